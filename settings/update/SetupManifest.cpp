/*
 * Writes the manifest text and reads it back. The parser checks the line layout and each value's
 * shape, then rebuilds the text from the parsed fields and accepts only an exact byte match, so a
 * manifest has one text alone.
 */
#include "settings/update/SetupManifest.h"

#include "settings/VersionInfo.h"

#include <QList>
#include <QRegularExpression>

namespace {

constexpr char FirstLine[] = "KOVA setup manifest 1";
constexpr qsizetype DigestSize = 32;

// The value of "key=value", or nothing when line is not that.
std::optional<QByteArray> Value(const QByteArray& line, const char* key)
{
    const QByteArray prefix = QByteArray(key) + '=';
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.mid(prefix.size());
}

} // namespace

QByteArray ManifestText(const TSetupManifest& manifest)
{
    return QByteArray(FirstLine) + '\n' + "product=" + manifest.product.toUtf8() + '\n' +
           "version=" + manifest.version.toUtf8() + '\n' +
           "size=" + QByteArray::number(manifest.size) + '\n' +
           "sha256=" + manifest.sha256.toHex() + '\n';
}

std::optional<TSetupManifest> ParseManifest(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    // Text ending in a line feed splits into five lines and an empty sixth, so a missing final
    // line feed or an extra line changes the count.
    if (lines.size() != 6 || lines[0] != FirstLine || !lines[5].isEmpty())
        return std::nullopt;
    const auto product = Value(lines[1], "product");
    const auto version = Value(lines[2], "version");
    const auto size = Value(lines[3], "size");
    const auto sha256 = Value(lines[4], "sha256");
    if (!product || !version || !size || !sha256)
        return std::nullopt;
    static const QRegularExpression hexDigest(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    static const QRegularExpression wholeNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,17}")));
    if (!IsVersionText(QString::fromLatin1(*version)) ||
        !hexDigest.match(QString::fromLatin1(*sha256)).hasMatch() ||
        !wholeNumber.match(QString::fromLatin1(*size)).hasMatch())
        return std::nullopt;
    TSetupManifest manifest;
    manifest.product = QString::fromUtf8(*product);
    manifest.version = QString::fromLatin1(*version);
    manifest.size = size->toLongLong();
    manifest.sha256 = QByteArray::fromHex(*sha256);
    // Only the one form is accepted: what was read must write back as the same bytes.
    if (manifest.sha256.size() != DigestSize || ManifestText(manifest) != text)
        return std::nullopt;
    return manifest;
}
