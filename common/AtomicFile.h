#pragma once

#include "common/FileNames.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// The outcome of an atomic write: written, or why not, in the system's words.
struct TFileWriteResult
{
    enum class TOutcome
    {
        Written,
        NotCreated, // the file was not touched: no folder, no permission, a folder of that name
        NotWritten  // the data did not reach the disk whole (disk full, a size limit)
    };
    TOutcome outcome = TOutcome::Written;
    QString reason;

    explicit operator bool() const { return outcome == TOutcome::Written; }
};

// The longest name of a file that can be replaced through a temporary file beside it, whose name
// is the file's with a unique ending (".XXXXXX") added. A file of a longer name is written in
// place, as below; names the program proposes stay within this.
constexpr int MaxReplaceableFileNameBytes = MaxFileNameBytes - 7;

// Every file the program writes is written here. The data goes to a temporary file beside the
// target, every write is checked, and the temporary file is synced and then takes the file's
// place. On failure the file is left exactly as it was and no temporary file remains.
// Where no temporary file can be made beside an existing file that the user may write (a shared
// folder, read-only for the user, or a name too long), the old content is first copied to the
// backup folder (Folders.h) and synced, and the file is then written in place and synced; the copy
// goes once the new content is on the disk. A write that fails half-way puts the old content back
// from the copy; should even that fail, the copy stays and the reason names it.
TFileWriteResult WriteFileAtomically(const QString& path, const QByteArray& data);
// The same for data that write puts into the file piece by piece, so that it need never be in
// memory whole; write gives false when it could not produce the data.
TFileWriteResult WriteFileAtomically(const QString& path,
                                     const std::function<bool(QIODevice& file)>& write);

// Writes until the data is written or a write fails. A write cut short (the disk filled up, a
// file-size limit) reports no error of its own; the next write then fails with the reason, which
// the device keeps.
bool WriteWhole(QIODevice& file, const QByteArray& data);
