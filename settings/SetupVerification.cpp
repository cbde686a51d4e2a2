/*
 * Checks a downloaded setup program against an Ed25519 detached signature using libsodium. The
 * public key is the built-in one unless tests have placed another in OverriddenKey. The signature
 * and program are each read whole within size limits, and any read failure yields an empty array,
 * which VerifySetupProgram treats as a rejection.
 */
#include "settings/SetupVerification.h"

#include "settings/MakerKey.h"

#include <QFile>

#include <sodium.h>

namespace {

// A setup program is a few megabytes; anything past this is not one of the maker's.
constexpr qint64 LargestSetupProgram = qint64(1) << 30;

// Fails the build if the embedded key length differs from libsodium's.
static_assert(MakerKey::PublicKeySize == crypto_sign_PUBLICKEYBYTES);

QByteArray& OverriddenKey()
{
    // Empty means no override is in place.
    static QByteArray key;
    return key;
}

QByteArray PublicKey()
{
    if (!OverriddenKey().isEmpty())
        return OverriddenKey();
    return QByteArray(reinterpret_cast<const char*>(MakerKey::SetupPublicKey),
                      qsizetype(MakerKey::PublicKeySize));
}

// The signature, or an empty array when the file does not hold exactly one.
QByteArray ReadSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a signature is read, so a longer file gives 65 bytes and is rejected.
    const QByteArray signature = file.read(crypto_sign_BYTES + 1);
    return signature.size() == crypto_sign_BYTES ? signature : QByteArray();
}

QByteArray ReadSetupProgram(const QString& path)
{
    QFile file(path);
    // The size is checked before readAll, so a file over 1 GiB is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestSetupProgram)
        return {};
    return file.readAll();
}

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QString SetupSignaturePath(const QString& setupPath)
{
    return setupPath + QStringLiteral(".sig");
}

bool VerifySetupProgram(const QString& setupPath)
{
    // A negative result means libsodium could not start; 0 and 1 both mean it is ready.
    if (sodium_init() < 0)
        return false;
    const QByteArray key = PublicKey();
    const QByteArray signature = ReadSignature(SetupSignaturePath(setupPath));
    // An override of the wrong length is rejected here instead of being passed to libsodium.
    if (key.size() != crypto_sign_PUBLICKEYBYTES || signature.isEmpty())
        return false;
    const QByteArray program = ReadSetupProgram(setupPath);
    if (program.isEmpty())
        return false;
    // Zero only for a signature that matches these exact bytes under this key.
    return crypto_sign_verify_detached(Bytes(signature), Bytes(program),
                                       static_cast<unsigned long long>(program.size()),
                                       Bytes(key)) == 0;
}

void OverrideSetupPublicKey(const QByteArray& publicKey)
{
    // An empty array restores the built-in key, because PublicKey tests for emptiness.
    OverriddenKey() = publicKey;
}
