#include "settings/SettingsFile.h"

#include "app/KovaError.h"

#include <QFile>
#include <QSaveFile>
#include <SimpleIni.h>
#include <string>

namespace {

void LoadIni(CSimpleIniA& ini, const QString& path)
{
    ini.SetUnicode();
    ini.SetSpaces(false);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
    }
}

} // namespace

TSettingsFile::TSettingsFile(const QString& path) : m_path(path)
{}

QString TSettingsFile::readString(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    CSimpleIniA ini;
    LoadIni(ini, m_path);
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData());
    return value ? QString::fromUtf8(value) : defaultValue;
}

int TSettingsFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    bool ok = false;
    const int value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                          ? text.mid(2).toInt(&ok, 16)
                          : text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool TSettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QDate TSettingsFile::readDate(const QString& section, const QString& key,
                              const QDate& defaultValue) const
{
    const QDate date =
        QDate::fromString(readString(section, key, QString()), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date : defaultValue;
}

void TSettingsFile::writeString(const QString& section, const QString& key, const QString& value)
{
    CSimpleIniA ini;
    LoadIni(ini, m_path);
    ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                 value.toUtf8().constData());
    std::string data;
    ini.Save(data);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), static_cast<qint64>(data.size())) !=
            static_cast<qint64>(data.size()) ||
        !file.commit())
        throw EKovaError(QStringLiteral("Unable to write to %1").arg(m_path));
}

void TSettingsFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void TSettingsFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TSettingsFile::writeDate(const QString& section, const QString& key, const QDate& value)
{
    writeString(section, key, value.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TSettingsFile::exists() const
{
    return QFile::exists(m_path);
}
