#include "tests/support/TestMakerKey.h"

#include "settings/update/MakerKey.h"

// Linked into every test in place of settings/update/MakerKey.cpp (tests/CMakeLists.txt), so that
// the program itself has no way to trust another key.
namespace {

QByteArray& OverriddenKey()
{
    static QByteArray key;
    return key;
}

} // namespace

QByteArray MakerKey::trustedKey()
{
    return OverriddenKey().isEmpty() ? makersKey() : OverriddenKey();
}

void OverrideSetupPublicKey(const QByteArray& publicKey)
{
    OverriddenKey() = publicKey;
}
