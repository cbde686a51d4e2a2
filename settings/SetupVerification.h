#pragma once

#include <QByteArray>
#include <QString>

// The detached signature that comes with a setup program: the same path with ".sig" added.
QString SetupSignaturePath(const QString& setupPath);

// True only when the file at setupPath carries a valid Ed25519 signature of the maker in its
// ".sig" file (64 bytes, nothing else). A missing, short, long or wrong signature, or an empty or
// unreadable file, is rejected.
bool VerifySetupProgram(const QString& setupPath);

// Tests sign with a key pair of their own: this puts its public key in place of the maker's.
// An empty key brings the maker's back.
void OverrideSetupPublicKey(const QByteArray& publicKey);
