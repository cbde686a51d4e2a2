#include "settings/SettingsFile.h"

#include "app/AtomicFile.h"
#include "app/KovaError.h"
#include "app/SingleLine.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SimpleIni.h>
#include <optional>
#include <string>

namespace {

// Values are read back up to this many characters.
constexpr qsizetype MaxValueLength = 2047;

// The file's bytes: empty for a missing file, nothing when it exists but cannot be read.
std::optional<QByteArray> ReadFileData(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ParseIni(const QByteArray& data, CSimpleIniA& ini)
{
    ini.SetUnicode(true); // UTF-8; a byte-order mark is skipped
    ini.SetSpaces(false); // entries stay key=value
    return ini.LoadData(data.constData(), std::size_t(data.size())) >= 0;
}

bool IsCommentLine(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    return text.startsWith(';') || text.startsWith('#');
}

// The comment lines at the end of the file, after its last section or entry. The parser keeps a
// comment only with the section or entry that follows it, so these are added back after saving.
QByteArray TrailingComments(const QByteArray& data)
{
    const QByteArrayList lines = data.split('\n');
    QByteArrayList comments;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (IsCommentLine(*line))
            comments.prepend(line->trimmed());
        else if (!line->trimmed().isEmpty())
            return comments.isEmpty() ? QByteArray() : "\n" + comments.join('\n') + '\n';
    }
    return {}; // a file of comments only: the parser keeps them as the file's own comment
}

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key)
{
    const std::optional<QByteArray> data = ReadFileData(path);
    CSimpleIniA ini;
    if (!data || !ParseIni(*data, ini))
        return std::nullopt;
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData());
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value).left(MaxValueLength);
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
    // A file that exists but cannot be read is not replaced: its other keys would be lost.
    const std::optional<QByteArray> before = ReadFileData(m_path);
    CSimpleIniA ini;
    std::string after;
    const bool stored =
        before && ParseIni(*before, ini) &&
        ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                     SingleLine(value).toUtf8().constData()) >= 0 &&
        ini.Save(after) >= 0 &&
        WriteFileAtomically(m_path, QByteArray::fromStdString(after) + TrailingComments(*before));
    if (!stored)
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

bool TSettingsFile::exists() const
{
    return QFileInfo::exists(m_path);
}
