// The signature module: checks Ed25519 signatures with libsodium. It is loaded on first use
// (common/Module.h) and uses nothing of the program but the shared declarations.
#include "settings/update/SignatureCheck.h"

#include <sodium.h>

static_assert(SignatureSize == crypto_sign_BYTES);
static_assert(SignatureKeySize == crypto_sign_PUBLICKEYBYTES);

namespace {

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

bool KovaVerifySignature(const QByteArray& key, const QByteArray& signature,
                         const QByteArray& message) noexcept
{
    return sodium_init() >= 0 && key.size() == SignatureKeySize &&
           signature.size() == SignatureSize &&
           crypto_sign_verify_detached(Bytes(signature), Bytes(message),
                                       static_cast<unsigned long long>(message.size()),
                                       Bytes(key)) == 0;
}
