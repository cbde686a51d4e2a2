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
enum class TSpecialFile
{
    Fifo,
    CharacterDevice, // a link to /dev/zero: only root may make a device node
    Folder,
    HugeSparseFile // 2 GB that take no room on the disk
};

inline void MakeSpecialFile(TSpecialFile kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case TSpecialFile::Fifo:
        made = ::mkfifo(name.constData(), 0600) == 0;
        break;
    case TSpecialFile::CharacterDevice:
        made = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case TSpecialFile::Folder:
        made = QDir().mkdir(path);
        break;
    case TSpecialFile::HugeSparseFile: {
        QFile file(path);
        made = file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30);
        break;
    }
    }
    if (!made)
        qFatal("cannot make the special file %s", name.constData());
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
inline QList<QPair<const char*, TSpecialFile>> SpecialFileKinds()
{
    return {{"FIFO", TSpecialFile::Fifo},
            {"character device", TSpecialFile::CharacterDevice},
            {"folder", TSpecialFile::Folder},
            {"2 GB sparse file", TSpecialFile::HugeSparseFile}};
}

// One row of a table for each kind, named "<group>: <kind>", in a column "special".
inline void AddSpecialFileRows(const char* group)
{
    QTest::addColumn<TSpecialFile>("special");
    for (const auto& [name, special] : SpecialFileKinds())
        QTest::addRow("%s: %s", group, name) << special;
}
