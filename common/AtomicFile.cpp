#include "common/AtomicFile.h"

#include "common/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

using TOutcome = TFileWriteResult::TOutcome;

constexpr qint64 CopyChunk = 64 * 1024;

// Copies what remains of from into to, a piece at a time, so that a large file is never in memory
// whole.
bool CopyAll(QIODevice& from, QIODevice& to)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(CopyChunk);
        if (chunk.isEmpty() || !WriteWhole(to, chunk))
            return false;
    }
    return true;
}

// Puts what was written to the file on the disk; reason tells why not.
bool SyncToDisk(QFileDevice& file, QString& reason)
{
    if (!file.flush()) {
        reason = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// A file that may be written in place: an existing file (links followed) that the user may write.
bool IsWritableFile(const QString& path)
{
    const QFileInfo target(path);
    return target.isFile() && target.isWritable();
}

// An existing file is replaced through a temporary file named after the file it replaces (links
// followed); where that name would be too long, the replacement fails only at the end, once the
// data has been written.
bool IsReplaceable(const QString& path)
{
    const QString target = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    return QFile::encodeName(target).size() <= MaxReplaceableFileNameBytes;
}

// The old content of a file written in place, copied to the backup folder before the file is
// touched: it is put back when the write fails, and goes when the new content is on the disk. A
// copy that could not be put back stays, and its path is named in the reason. The copy is named
// after the file, with a unique ending (QTemporaryFile's pattern).
class TKeptCopy
{
public:
    explicit TKeptCopy(const QString& original)
        : m_original(original),
          m_copy(BackupFolder() + u'/' +
                 CutToFileNameBytes(QFileInfo(original).fileName(), MaxReplaceableFileNameBytes) +
                 QStringLiteral(".XXXXXX"))
    {}

    // Copies the original's bytes to a file of a unique name and syncs it.
    bool make(QString& reason)
    {
        CreateFolderPath(BackupFolder());
        QFile original(m_original);
        if (!original.open(QIODevice::ReadOnly)) {
            reason = original.errorString();
            return false;
        }
        if (!m_copy.open()) {
            reason = QDir::toNativeSeparators(BackupFolder()) + QStringLiteral(": ") +
                     m_copy.errorString();
            return false;
        }
        if (!CopyAll(original, m_copy)) {
            reason = original.error() != QFileDevice::NoError ? original.errorString()
                                                              : m_copy.errorString();
            return false;
        }
        return SyncToDisk(m_copy, reason);
    }

    // Writes the old bytes over the original again; false when even that fails, and the copy
    // then stays where it is.
    bool restore()
    {
        QFile original(m_original);
        QString ignored;
        if (m_copy.seek(0) && original.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
            CopyAll(m_copy, original) && SyncToDisk(original, ignored))
            return true;
        m_copy.setAutoRemove(false);
        return false;
    }

    QString path() const { return QDir::toNativeSeparators(m_copy.fileName()); }

private:
    QString m_original;
    QTemporaryFile m_copy; // removed with this object unless restore failed
};

// For a file in a folder where no temporary file can be made (a shared folder that is read-only
// for the user, while the file is not): keeps a copy of the old content, writes the file in place
// and syncs it. cause is why the temporary file could not be made.
TFileWriteResult WriteInPlace(const QString& path,
                              const std::function<bool(QIODevice& file)>& write,
                              const QString& cause)
{
    TKeptCopy copy(path);
    QString reason;
    if (!copy.make(reason))
        return {TOutcome::NotCreated,
                cause + QStringLiteral("; no copy of the old file could be kept (%1)").arg(reason)};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {TOutcome::NotCreated, file.errorString()};
    if (write(file) && SyncToDisk(file, reason))
        return {};
    if (reason.isEmpty())
        reason = file.errorString();
    file.close();
    if (!copy.restore())
        reason +=
            QStringLiteral("; the old file could not be put back and is kept as ") + copy.path();
    return {TOutcome::NotWritten, reason};
}

} // namespace

bool WriteWhole(QIODevice& file, const QByteArray& data)
{
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 chunk = file.write(data.constData() + written, data.size() - written);
        if (chunk <= 0)
            return false;
        written += chunk;
    }
    return true;
}

TFileWriteResult WriteFileAtomically(const QString& path, const QByteArray& data)
{
    return WriteFileAtomically(path, [&data](QIODevice& file) { return WriteWhole(file, data); });
}

TFileWriteResult WriteFileAtomically(const QString& path,
                                     const std::function<bool(QIODevice& file)>& write)
{
    if (IsWritableFile(path) && !IsReplaceable(path))
        return WriteInPlace(path, write,
                            QStringLiteral("The name is too long for a temporary file"));
    QSaveFile file(path);
    // Unbuffered, so that a failing write is seen here and not lost in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (IsWritableFile(path))
            return WriteInPlace(path, write, file.errorString());
        return {TOutcome::NotCreated, file.errorString()};
    }
    if (!write(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {TOutcome::NotWritten, reason};
    }
    if (!file.commit()) // flushes, syncs and renames; removes the temporary file on failure
        return {TOutcome::NotWritten, file.errorString()};
    return {};
}
