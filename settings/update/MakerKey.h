#pragma once

#include <QByteArray>

#include <cstddef>

namespace MakerKey {

// The maker's Ed25519 public key. Setup programs are signed with the matching private key, which
// the maker keeps for release signing and which is never part of the source tree.
inline constexpr std::size_t PublicKeySize = 32;
inline constexpr unsigned char SetupPublicKey[PublicKeySize] = {
    0x90, 0x5c, 0x0b, 0x43, 0x72, 0x03, 0xcd, 0x54, 0x21, 0x0d, 0x67, 0x36, 0x61, 0x1d, 0x00, 0xf5,
    0x62, 0xaa, 0x49, 0x73, 0xd6, 0x90, 0x9a, 0xae, 0x70, 0x50, 0xca, 0xe8, 0xcd, 0xaf, 0x2c, 0xfa};

inline QByteArray makersKey()
{
    return QByteArray(reinterpret_cast<const char*>(SetupPublicKey), qsizetype(PublicKeySize));
}

// The key that update manifests must be signed with. The program trusts the maker's alone; the
// tests link a definition of their own in place of MakerKey.cpp's, so that they can sign with a
// key pair they make (tests/support/TestMakerKey.h).
QByteArray trustedKey();

} // namespace MakerKey
