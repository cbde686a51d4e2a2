#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// The outcome of an atomic write: written, or why not, in the system's words.
struct TFileWriteResult
{
    enum class Outcome
    {
        Written,
        NotCreated, // the temporary file could not be made: no folder, no permission, a folder
        NotWritten  // it was made, but the data did not reach the disk whole (disk full, limit)
    };
    Outcome outcome = Outcome::Written;
    QString reason;

    explicit operator bool() const { return outcome == Outcome::Written; }
};

// Every file the program writes is written here. The data goes to a temporary file beside the
// target, every write is checked, and the temporary file is synced and then takes the file's
// place. On failure the file is left exactly as it was and no temporary file remains.
TFileWriteResult WriteFileAtomically(const QString& path, const QByteArray& data);
// The same for data that write puts into the file piece by piece, so that it need never be in
// memory whole; write gives false when it could not produce the data.
TFileWriteResult WriteFileAtomically(const QString& path,
                                     const std::function<bool(QIODevice& file)>& write);
