/*
 * Reads strings from the version record, which is compiled into the program as a settings-file
 * resource, and compares dotted version texts.
 */
#include "settings/VersionInfo.h"

#include "settings/SettingsFile.h"

#include <QRegularExpression>

#include <optional>

namespace {

const char* const VersionRecord = ":/version/version.ini";
const char* const StringTable = "StringFileInfo\\080904E4";

QString StringName(TVersionType type)
{
    switch (type) {
    case TVersionType::vtCompanyName:
        return QStringLiteral("CompanyName");
    case TVersionType::vtFileDescription:
        return QStringLiteral("FileDescription");
    case TVersionType::vtFileVersion:
        return QStringLiteral("FileVersion");
    case TVersionType::vtInternalName:
        return QStringLiteral("InternalName");
    case TVersionType::vtLegalCopyright:
        return QStringLiteral("LegalCopyright");
    case TVersionType::vtLegalTradeMark:
        return QStringLiteral("LegalTradeMark");
    case TVersionType::vtOriginalFileName:
        return QStringLiteral("OriginalFileName");
    case TVersionType::vtProductName:
        return QStringLiteral("ProductName");
    case TVersionType::vtProductVersion:
        return QStringLiteral("ProductVersion");
    case TVersionType::vtComments:
        return QStringLiteral("Comments");
    }
    // Reached only for a value outside the enum, which then reads as a missing string.
    return {};
}

std::optional<qlonglong> WholeNumber(QStringView text)
{
    bool ok = false;
    // Base 10 only. An empty part, as in "1..2" or "1.", fails, and so does a part too large for
    // 64 bits.
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QString ReadVersionInfo(TVersionType type)
{
    return TSettingsFile(QString::fromLatin1(VersionRecord))
        .readString(QString::fromLatin1(StringTable), StringName(type), QString());
}

bool IsNewerVersion(const QString& candidate, const QString& current)
{
    QStringView rest = candidate;
    QStringView own = current;
    // Each pass compares one part. Example: "1.3" against "1.2": the first parts 1 and 1 are
    // equal, so both views move past their dots. Then neither has a dot, left(-1) yields the whole
    // rest, and 3 > 2 gives true.
    for (;;) {
        const qsizetype restDot = rest.indexOf(u'.');
        const qsizetype ownDot = own.indexOf(u'.');
        // As soon as one text has a dot where the other has none, the result is false before this
        // pass's parts are compared. So "1.2" against "1.2.0" is false, and so is "2" against
        // "1.5".
        if ((restDot < 0) != (ownDot < 0))
            return false;
        const std::optional<qlonglong> part = WholeNumber(rest.left(restDot));
        const std::optional<qlonglong> ownPart = WholeNumber(own.left(ownDot));
        if (!part || !ownPart)
            return false;
        // The last part, or the first unequal one, decides.
        if (restDot < 0 || *part != *ownPart)
            return *part > *ownPart;
        rest = rest.mid(restDot + 1);
        own = own.mid(ownDot + 1);
    }
}

bool IsVersionText(const QString& text)
{
    // Static, so the pattern is compiled once. Anchored, so "1.3a" or a leading space does not
    // match.
    static const QRegularExpression dottedNumbers(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    return dottedNumbers.match(text).hasMatch();
}
