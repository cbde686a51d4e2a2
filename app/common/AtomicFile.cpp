#include "app/common/AtomicFile.h"

#include <QSaveFile>

TFileWriteResult WriteFileAtomically(const QString& path, const QByteArray& data)
{
    return WriteFileAtomically(path, [&data](QIODevice& file) {
        return file.write(data) == data.size();
    });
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
