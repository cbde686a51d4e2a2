#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The entries of a zip archive as libzip reads them, in the order the archive holds them: for the
// tests of the Word and OpenDocument files.
struct TZipEntry
{
    QString name;
    bool stored = false; // kept as it is, not compressed
    QByteArray data;
};

// Every entry of the archive; none when it is not a zip archive libzip can read whole.
QList<TZipEntry> ReadZipEntries(const QByteArray& archive);
// The names alone, in order.
QStringList ZipEntryNames(const QList<TZipEntry>& entries);
// The data of the entry of that name; empty when there is none.
QByteArray ZipEntryData(const QList<TZipEntry>& entries, const QString& name);
