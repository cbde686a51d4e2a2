#pragma once

#include "app/Folders.h"

#include <QDate>
#include <QString>

class TSettingsFile
{
public:
    explicit TSettingsFile(const QString& path = SettingsFilePath());

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    QDate readDate(const QString& section, const QString& key, const QDate& defaultValue) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeDate(const QString& section, const QString& key, const QDate& value);
    bool exists() const;

private:
    QString m_path;
};
