#include "settings/SettingsFile.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"
#include "common/RegularFile.h"
#include "common/ShortDateFormat.h"
#include "common/SingleLine.h"
#include "common/Windows1252.h"
#include "settings/IniLines.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Values are read back up to this many UTF-16 units.
constexpr qsizetype MaxValueLength = 2047;
// A settings file takes a few kilobytes; a much larger one is not a settings file.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

enum class TEncoding
{
    Utf8,
    Windows1252
};

// The file's bytes as they can be taken: a missing file is empty text.
struct TFileContent
{
    enum class TKind
    {
        Text,
        NotText,
        Unopenable
    };
    TKind kind = TKind::Text;
    TEncoding encoding = TEncoding::Utf8;
    QByteArray bytes;
};

// A UTF-16 or UTF-32 file in either byte order (UTF-32 LE begins with the UTF-16 LE mark).
bool HasWideByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
           bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

// The control bytes that text in neither encoding holds: those below a space but tab, LF, FF
// and CR, and DEL. NUL is among them, and so is any UTF-16 or UTF-32 text without its mark.
bool IsBinaryByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    const bool textControl = byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
    return (byte < 0x20 && !textControl) || byte == 0x7F;
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

// UTF-8 when the bytes are UTF-8 (pure ASCII, and so an empty file, too); otherwise the code
// page of the Windows systems the file comes from, where every byte is a character. Nothing
// for a file that is not text at all.
std::optional<TEncoding> EncodingOf(const QByteArray& bytes)
{
    if (HasWideByteOrderMark(bytes) || std::any_of(bytes.begin(), bytes.end(), IsBinaryByte))
        return std::nullopt;
    return IsUtf8(bytes) ? TEncoding::Utf8 : TEncoding::Windows1252;
}

QString Decoded(const QByteArray& bytes, TEncoding encoding)
{
    return encoding == TEncoding::Utf8 ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

QByteArray Encoded(const QString& text, TEncoding encoding)
{
    return encoding == TEncoding::Utf8 ? text.toUtf8() : ToWindows1252(text);
}

TFileContent ReadFileContent(const QString& path)
{
    using TKind = TFileContent::TKind;
    QByteArray bytes;
    const TFileOpening opening = ReadRegularFile(path, MaxFileBytes, bytes);
    if (opening.status == TFileOpening::TStatus::Missing)
        return {};
    if (!opening)
        return {TKind::Unopenable, TEncoding::Utf8, {}};
    const std::optional<TEncoding> encoding = EncodingOf(bytes);
    if (!encoding)
        return {TKind::NotText, TEncoding::Utf8, bytes};
    return {TKind::Text, *encoding, bytes};
}

// The first MaxValueLength units, or one fewer where the cut would split a surrogate pair.
QString Shortened(QString value)
{
    if (value.size() > MaxValueLength)
        value.truncate(value[MaxValueLength - 1].isHighSurrogate() ? MaxValueLength - 1
                                                                   : MaxValueLength);
    return value;
}

// The values held for this run, by file, then by section and key in lower case (names match
// without regard to case).
QHash<QString, QHash<QString, QString>>& HeldValues()
{
    static QHash<QString, QHash<QString, QString>> held;
    return held;
}

QString HeldName(const QString& section, const QString& key)
{
    return section.toLower() + u'/' + key.toLower();
}

std::optional<QString> HeldValue(const QString& path, const QString& section, const QString& key)
{
    const auto file = HeldValues().constFind(path);
    if (file == HeldValues().cend())
        return std::nullopt;
    const auto value = file->constFind(HeldName(section, key));
    return value == file->cend() ? std::nullopt : std::optional(*value);
}

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key)
{
    if (std::optional<QString> held = HeldValue(path, section, key))
        return Shortened(*held);
    const TFileContent content = ReadFileContent(path);
    if (content.kind != TFileContent::TKind::Text)
        return std::nullopt;
    const std::optional<QByteArray> value =
        TIniLines(content.bytes)
            .value(Encoded(section, content.encoding), Encoded(key, content.encoding));
    if (!value)
        return std::nullopt;
    return Shortened(Decoded(*value, content.encoding));
}

// Numbers and dates may stand with spaces around them; only text values keep theirs.
std::optional<int> ParseInteger(const QString& value)
{
    const QString text = value.trimmed();
    bool ok = false;
    int number = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = int(text.mid(2).toUInt(&ok, 16)); // 32-bit: 0xFFFFFFFF is -1
    else
        number = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

EKovaError UnableToWrite(const QString& path)
{
    return EKovaError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace

TSettingsFile::TSettingsFile(const QString& path) : m_path(path)
{}

QString TSettingsFile::readString(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    return ReadValue(m_path, section, key).value_or(defaultValue);
}

int TSettingsFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const std::optional<QString> text = ReadValue(m_path, section, key);
    return text ? ParseInteger(*text).value_or(defaultValue) : defaultValue;
}

bool TSettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TSettingsFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeStrings({{section, key, value}});
}

void TSettingsFile::writeStrings(const QList<TEntry>& entries)
{
    const TFileContent before = ReadFileContent(m_path);
    // A file that is not text, or that exists but cannot be opened, is never replaced: what it
    // holds would be lost.
    if (before.kind != TFileContent::TKind::Text)
        throw UnableToWrite(m_path);
    const TEncoding encoding = before.encoding;
    TIniLines lines(before.bytes);
    for (const TEntry& entry : entries)
        lines.setValue(Encoded(entry.section, encoding), Encoded(entry.key, encoding),
                       Encoded(SingleLine(entry.value), encoding));
    if (!WriteFileAtomically(m_path, lines.text()))
        throw UnableToWrite(m_path);
    for (const TEntry& entry : entries) {
        if (isHeld(entry.section, entry.key))
            HeldValues()[m_path].remove(HeldName(entry.section, entry.key));
    }
}

void TSettingsFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void TSettingsFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeInteger(section, key, value ? 1 : 0);
}

void TSettingsFile::writeDate(const QString& section, const QString& key, const QDate& value)
{
    writeString(section, key, value.toString(ShortDateFormat()));
}

void TSettingsFile::holdForThisRun(const QString& section, const QString& key, const QString& value)
{
    HeldValues()[m_path].insert(HeldName(section, key), SingleLine(value));
}

bool TSettingsFile::isHeld(const QString& section, const QString& key) const
{
    return HeldValue(m_path, section, key).has_value();
}

bool TSettingsFile::isText() const
{
    return ReadFileContent(m_path).kind != TFileContent::TKind::NotText;
}

bool TSettingsFile::exists() const
{
    return QFileInfo::exists(m_path);
}
