#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

#include <sys/stat.h>

// What a path may name that is not a regular file of a likely size: a reader that opens such a
// thing the usual way waits for ever (a FIFO without a writer), never reaches its end (a device)
// or reads for minutes (a huge file).
enum class TUnusualFile
{
    Fifo,
    CharacterDevice, // a link to /dev/zero: only root may make a device node
    Folder,
    HugeSparseFile // 2 GB that take no room on the disk
};

inline void MakeUnusualFile(TUnusualFile kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case TUnusualFile::Fifo:
        made = ::mkfifo(name.constData(), 0600) == 0;
        break;
    case TUnusualFile::CharacterDevice:
        made = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case TUnusualFile::Folder:
        made = QDir().mkdir(path);
        break;
    case TUnusualFile::HugeSparseFile: {
        QFile file(path);
        made = file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30);
        break;
    }
    }
    if (!made)
        qFatal("cannot make the unusual file %s", name.constData());
}

// What the path names, without following a link, for comparing before and after: "FIFO", "link",
// "folder", "file of N bytes" or "missing".
inline QString FileKind(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file of %1 bytes").arg(status.st_size);
}

// Each kind with its name for a table's rows.
inline QList<QPair<const char*, TUnusualFile>> UnusualFileKinds()
{
    return {{"FIFO", TUnusualFile::Fifo},
            {"character device", TUnusualFile::CharacterDevice},
            {"folder", TUnusualFile::Folder},
            {"2 GB sparse file", TUnusualFile::HugeSparseFile}};
}

// One row of a table for each kind, named "<group>: <kind>", in a column "unusual".
inline void AddUnusualFileRows(const char* group)
{
    QTest::addColumn<TUnusualFile>("unusual");
    for (const auto& [name, unusual] : UnusualFileKinds())
        QTest::addRow("%s: %s", group, name) << unusual;
}
