#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole-file reads and writes for test fixtures.

// The file's bytes, or the marker "(unreadable)" when it cannot be read, so that a comparison
// with the expected content fails readably.
inline QByteArray ReadAllOrMarker(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(unreadable)");
}

// The file's bytes, or nothing when it cannot be read: a missing file reads as an empty one.
inline QByteArray ReadAllOrEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
