#pragma once

#include <QByteArray>
#include <QString>

// A key pair made for one test, standing in for the maker's: it signs setup programs the way the
// maker's release signing does (a 64-byte Ed25519 signature in the file's ".sig" beside it).
class TTestSigner
{
public:
    TTestSigner();

    QByteArray publicKey() const { return m_publicKey; }
    QByteArray sign(const QByteArray& data) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};
