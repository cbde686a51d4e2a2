/*
 * Makes an Ed25519 key pair with libsodium for each signer and signs data with detached
 * signatures. signRelease hashes the program with SHA-256, builds the manifest text from product,
 * version, size and digest, and signs exactly those bytes.
 */
#include "tests/support/TestSigner.h"

#include "settings/update/SetupManifest.h"

#include <QCryptographicHash>

#include <sodium.h>

namespace {

unsigned char* Bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

} // namespace

TTestSigner::TTestSigner()
    : m_publicKey(crypto_sign_PUBLICKEYBYTES, '\0'), m_secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    // sodium_init must succeed before any other libsodium call; when the library is already
    // started it returns 1, which passes this check.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_keypair(Bytes(m_publicKey), Bytes(m_secretKey));
}

QByteArray TTestSigner::sign(const QByteArray& data) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    // A detached signature always has crypto_sign_BYTES bytes, so its length is not asked for
    // (nullptr).
    crypto_sign_detached(Bytes(signature), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char*>(m_secretKey.constData()));
    return signature;
}

TSignedRelease TTestSigner::signRelease(const QByteArray& program, const QString& version,
                                        const QString& product) const
{
    const QByteArray manifest =
        ManifestText({product, version, program.size(),
                      QCryptographicHash::hash(program, QCryptographicHash::Sha256)});
    // The signature covers the manifest's exact bytes, so a verifier must be given the same text
    // unchanged.
    return {manifest, sign(manifest)};
}
