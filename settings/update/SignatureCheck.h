#pragma once

#include <QByteArray>

// What the signature module (it links libsodium) checks for the update's verification. Shared by
// the module and its caller.

// The module's file, found through the program's run path (common/Module.h).
inline constexpr char SignatureModule[] = "libkovasignature.so";

// Ed25519's sizes: a detached signature and a public key.
inline constexpr qsizetype SignatureSize = 64;
inline constexpr qsizetype SignatureKeySize = 32;

// Whether signature is key's Ed25519 signature of message. False for a key or a signature of
// another size too, and when the library cannot start.
extern "C" bool KovaVerifySignature(const QByteArray& key, const QByteArray& signature,
                                    const QByteArray& message) noexcept;
