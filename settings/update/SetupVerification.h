#pragma once

#include "settings/update/SetupManifest.h"
#include "settings/update/SignatureCheck.h"
#include "settings/update/UpdateFiles.h"

#include <QString>

#include <optional>

// Why a downloaded update is refused, or that it is accepted.
enum class TSetupVerdict
{
    Accepted,
    BadSignature, // the manifest is missing, malformed or not signed with the maker's key
    OtherProduct, // the manifest is for another product
    NotNewer,     // the signed version is not newer than the running program
    NotAnnounced, // the signed version is not the one the version file announced
    WrongProgram, // the setup program is missing, or its size or SHA-256 differs
};

// Whether signature is key's Ed25519 signature of message, checked by the signature module of that
// name. When the module cannot be loaded nothing counts as signed: an update that cannot be
// checked is refused as one that is not the maker's, never taken unchecked.
bool IsSignedWith(const QByteArray& key, const QByteArray& signature, const QByteArray& message,
                  const char* module = SignatureModule);

// The manifest of a downloaded update, when it carries the maker's Ed25519 signature (64 bytes
// in its own file, nothing else) and is in the manifest's one form.
std::optional<TSetupManifest> ReadSignedManifest(const TSetupFiles& files);

// The manifest alone, checked before the program is fetched: signed by the maker, for this
// product, for a version newer than ownVersion and, unless announced is empty, exactly the
// version that the version file announced.
TSetupVerdict VerifyManifest(const TSetupFiles& files, const QString& ownVersion,
                             const QString& announced);

// The whole update, before it is offered for installation and again before it is started: the
// manifest as above, and a setup program of exactly the size and SHA-256 that it states.
TSetupVerdict VerifySetupProgram(const TSetupFiles& files, const QString& ownVersion,
                                 const QString& announced = {});
