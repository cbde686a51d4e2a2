#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Opening a file can wait for ever (a FIFO without a writer blocks open()) and reading one may
// never end (a device), so every file KOVA reads is opened without waiting and read only when it
// is a regular file no larger than its reader expects.
struct TFileOpening
{
    enum class TStatus
    {
        Opened,
        Missing,
        Unopenable, // the system refused it: reason says why
        NotRegular, // a folder, FIFO, device or socket
        TooLarge
    };
    TStatus status = TStatus::Opened;
    QString reason;

    explicit operator bool() const { return status == TStatus::Opened; }
};

// Opens file for reading on the regular file that fileName names (a link is followed), when it
// holds at most maxBytes. The check is made on the open descriptor, so what is read is the file
// that was checked. A name starting with ':' is one of the program's resources.
TFileOpening OpenRegularFile(QFile& file, const QString& fileName, qint64 maxBytes);

// The whole of such a file into data; never more than maxBytes, even if the file grows.
TFileOpening ReadRegularFile(const QString& fileName, qint64 maxBytes, QByteArray& data);
