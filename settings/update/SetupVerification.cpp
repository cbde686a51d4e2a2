/*
 * Decides whether a downloaded update may be used. ReadSignedManifest reads the manifest and its
 * detached signature under tight size caps. It has the signature checked against the maker's key
 * through the separately loaded module, and parses the text only after that check passes.
 * VerifyManifest adds CheckManifest's tests of product, version and announced version.
 * VerifySetupProgram repeats all of that from the files and then hashes the setup program against
 * the manifest's size and SHA-256. Nothing is kept between calls, so each verdict rests on the
 * files as they are at that moment.
 */
#include "settings/update/SetupVerification.h"

#include "common/KovaError.h"
#include "common/Module.h"
#include "settings/VersionInfo.h"
#include "settings/update/MakerKey.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// A manifest is a few lines; anything longer is not one of the maker's.
constexpr qint64 LargestManifest = 4096;

// Ties the trusted key's declared length to the length the module's size test demands; if they
// differed, every update would fail as BadSignature.
static_assert(MakerKey::PublicKeySize == SignatureKeySize);

// The file's bytes, or nothing when it cannot be read or holds more than largest bytes.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 largest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is requested so that an oversized file shows itself. With the
    // 64-byte signature limit, a 65-byte file is refused here, while a shorter one passes and is
    // left to the module's size test.
    const QByteArray data = file.read(largest + 1);
    if (data.size() > largest || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

bool IsSignedByMaker(const QByteArray& message, const QByteArray& signature)
{
    return IsSignedWith(MakerKey::trustedKey(), signature, message);
}

// Whether the file has the manifest's size and SHA-256, read in pieces so that memory stays low.
bool MatchesManifest(const QString& path, const TSetupManifest& manifest)
{
    QFile file(path);
    // The size is compared before hashing, so a file of the wrong length is refused without being
    // read.
    if (!file.open(QIODevice::ReadOnly) || file.size() != manifest.size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads to the end of the file, and a read error makes it false, which counts as a
    // mismatch.
    return hash.addData(&file) && hash.result() == manifest.sha256;
}

TSetupVerdict CheckManifest(const TSetupManifest& manifest, const QString& ownVersion,
                            const QString& announced)
{
    // The tests run in this order, so a manifest for another product reports OtherProduct even
    // when its version is also old.
    if (manifest.product != QString::fromUtf8(ManifestProduct))
        return TSetupVerdict::OtherProduct;
    if (!IsNewerVersion(manifest.version, ownVersion))
        return TSetupVerdict::NotNewer;
    // An empty announced version skips this test, as VerifySetupProgram's default argument does.
    if (!announced.isEmpty() && manifest.version != announced)
        return TSetupVerdict::NotAnnounced;
    return TSetupVerdict::Accepted;
}

} // namespace

bool IsSignedWith(const QByteArray& key, const QByteArray& signature, const QByteArray& message,
                  const char* module)
{
    try {
        // An EKovaError raised on the way to the module's function is logged, and the signature
        // counts as invalid.
        return KOVA_MODULE_FUNCTION(module, KovaVerifySignature)(key, signature, message);
    } catch (const EKovaError& error) {
        qWarning("%s", qPrintable(error.message()));
        return false;
    }
}

std::optional<TSetupManifest> ReadSignedManifest(const TSetupFiles& files)
{
    const std::optional<QByteArray> text = ReadSmallFile(files.manifest, LargestManifest);
    const std::optional<QByteArray> signature = ReadSmallFile(files.signature, SignatureSize);
    // The signature is checked only when both files were read, and only over the exact bytes that
    // were read.
    if (!text || !signature || !IsSignedByMaker(*text, *signature))
        return std::nullopt;
    // Signed text that does not parse still yields nothing, which both verdict functions report as
    // BadSignature.
    return ParseManifest(*text);
}

TSetupVerdict VerifyManifest(const TSetupFiles& files, const QString& ownVersion,
                             const QString& announced)
{
    const std::optional<TSetupManifest> manifest = ReadSignedManifest(files);
    if (!manifest)
        return TSetupVerdict::BadSignature;
    return CheckManifest(*manifest, ownVersion, announced);
}

TSetupVerdict VerifySetupProgram(const TSetupFiles& files, const QString& ownVersion,
                                 const QString& announced)
{
    // The manifest is read and its signature checked afresh, not reused from VerifyManifest, so
    // the files on disk now are what is judged.
    const std::optional<TSetupManifest> manifest = ReadSignedManifest(files);
    if (!manifest)
        return TSetupVerdict::BadSignature;
    const TSetupVerdict verdict = CheckManifest(*manifest, ownVersion, announced);
    if (verdict != TSetupVerdict::Accepted)
        return verdict;
    return MatchesManifest(files.program, *manifest) ? TSetupVerdict::Accepted
                                                     : TSetupVerdict::WrongProgram;
}
