#pragma once

#include <QByteArray>

// Tests sign update manifests with a key pair of their own (TTestSigner): this makes the program
// trust its public key in place of the maker's. An empty key brings the maker's back.
void OverrideSetupPublicKey(const QByteArray& publicKey);
