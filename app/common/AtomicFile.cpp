#include "app/common/AtomicFile.h"

#include <QSaveFile>

namespace {

// Writes until the data is written or a write fails. A write cut short (the disk filled up, a
// file-size limit) reports no error of its own; the next write then fails with the reason.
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

} // namespace

TFileWriteResult WriteFileAtomically(const QString& path, const QByteArray& data)
{
    return WriteFileAtomically(path, [&data](QIODevice& file) { return WriteWhole(file, data); });
}

TFileWriteResult WriteFileAtomically(const QString& path,
                                     const std::function<bool(QIODevice& file)>& write)
{
    using Outcome = TFileWriteResult::Outcome;
    QSaveFile file(path);
    // Unbuffered, so that a failing write is seen here and not lost in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {Outcome::NotCreated, file.errorString()};
    if (!write(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {Outcome::NotWritten, reason};
    }
    if (!file.commit()) // flushes, syncs and renames; removes the temporary file on failure
        return {Outcome::NotWritten, file.errorString()};
    return {};
}
