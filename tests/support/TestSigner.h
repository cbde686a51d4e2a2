#pragma once

#include <QByteArray>
#include <QString>

// A release as the maker signs it: the manifest of a setup program and its detached signature.
struct TSignedRelease
{
    QByteArray manifest;
    QByteArray signature;
};

// A key pair made for one test, standing in for the maker's: it signs releases the way the
// maker's release signing does (a 64-byte Ed25519 signature of the manifest, in a file of its own).
class TTestSigner
{
public:
    TTestSigner();

    QByteArray publicKey() const { return m_publicKey; }
    QByteArray sign(const QByteArray& data) const;
    // The manifest naming product, version and program's size and SHA-256, signed.
    TSignedRelease signRelease(const QByteArray& program, const QString& version,
                               const QString& product = QStringLiteral("KOVA")) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};
