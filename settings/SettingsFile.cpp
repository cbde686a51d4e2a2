#include "settings/SettingsFile.h"

#include "app/common/AtomicFile.h"
#include "app/common/KovaError.h"
#include "app/common/SingleLine.h"
#include "settings/IniLines.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace {

// Values are read back up to this many characters.
constexpr qsizetype MaxValueLength = 2047;

// The file's bytes as they can be taken: a missing file is empty text.
struct TFileContent
{
    enum class Kind
    {
        Text,
        NotText,
        Unopenable
    };
    Kind kind = Kind::Text;
    QByteArray bytes;
};

// Text is UTF-8 without a NUL, with or without a byte-order mark. A UTF-16 or UTF-32 file, a NUL
// or any byte that is not UTF-8 means the file cannot be read whole and exactly.
bool IsText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

TFileContent ReadFileContent(const QString& path)
{
    using Kind = TFileContent::Kind;
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Kind::Unopenable, {}};
    QByteArray bytes = file.readAll();
    return {IsText(bytes) ? Kind::Text : Kind::NotText, bytes};
}

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key)
{
    const TFileContent content = ReadFileContent(path);
    if (content.kind != TFileContent::Kind::Text)
        return std::nullopt;
    const std::optional<QByteArray> value =
        TIniLines(content.bytes).value(section.toUtf8(), key.toUtf8());
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(*value).left(MaxValueLength);
}

std::optional<int> ParseInteger(const QString& text)
{
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int(text.mid(2).toUInt(&ok, 16)); // 32-bit: 0xFFFFFFFF is -1
    else
        value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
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

QDate TSettingsFile::readDate(const QString& section, const QString& key,
                              const QDate& defaultValue) const
{
    const std::optional<QString> text = ReadValue(m_path, section, key);
    if (!text)
        return defaultValue;
    const QDate date = QDate::fromString(*text, ShortDateFormat());
    return date.isValid() ? date : defaultValue;
}

void TSettingsFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const TFileContent before = ReadFileContent(m_path);
    // A file that is not text is left as it is: the user was told when the program started.
    if (before.kind == TFileContent::Kind::NotText)
        return;
    TIniLines lines(before.bytes);
    lines.setValue(section.toUtf8(), key.toUtf8(), SingleLine(value).toUtf8());
    // A file that exists but cannot be opened is not replaced: its other keys would be lost.
    if (before.kind == TFileContent::Kind::Unopenable || !WriteFileAtomically(m_path, lines.text()))
        throw EKovaError(
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_path)));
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

bool TSettingsFile::isText() const
{
    return ReadFileContent(m_path).kind != TFileContent::Kind::NotText;
}

bool TSettingsFile::exists() const
{
    return QFileInfo::exists(m_path);
}
