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

// Parses the file into ini (a missing file reads as an empty one); false when the file exists but
// cannot be read.
bool LoadIni(const QString& path, CSimpleIniA& ini)
{
    ini.SetUnicode(true); // UTF-8; a byte-order mark is skipped
    ini.SetSpaces(false); // entries stay key=value
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    return ini.LoadData(data.constData(), std::size_t(data.size())) >= 0;
}

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key)
{
    CSimpleIniA ini;
    if (!LoadIni(path, ini))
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
    CSimpleIniA ini;
    std::string data;
    const bool stored =
        LoadIni(m_path, ini) &&
        ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                     SingleLine(value).toUtf8().constData()) >= 0 &&
        ini.Save(data) >= 0 &&
        WriteFileAtomically(m_path, QByteArray(data.data(), qsizetype(data.size())));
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
