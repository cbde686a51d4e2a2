/*
 * Opens files for reading only when they are regular and small enough. OpenRegularFile opens the
 * path without blocking, checks its type and size with fstat on that descriptor, and only then
 * hands the descriptor to the QFile; ReadRegularFile uses it to read the bytes. Names of resources
 * skip the descriptor and are checked through QFile. Until the QFile takes the descriptor, every
 * refusal goes through Refused, which closes it.
 */
#include "common/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TStatus = TFileOpening::TStatus;

// Closes a descriptor that no QFile has taken, so a refused file leaves no descriptor open.
TFileOpening Refused(int descriptor, TStatus status, const QString& reason = {})
{
    ::close(descriptor);
    return {status, reason};
}

// Qt's resources are built into the program, so nothing among them can block.
TFileOpening OpenResource(QFile& file, const QString& fileName, qint64 maxBytes)
{
    file.setFileName(fileName);
    if (!file.exists())
        return {TStatus::Missing, {}};
    if (file.size() > maxBytes)
        return {TStatus::TooLarge, {}};
    if (!file.open(QIODevice::ReadOnly))
        return {TStatus::Unopenable, file.errorString()};
    return {};
}

} // namespace

TFileOpening OpenRegularFile(QFile& file, const QString& fileName, qint64 maxBytes)
{
    if (fileName.startsWith(u':'))
        return OpenResource(file, fileName, maxBytes);
    // O_NONBLOCK keeps open() from waiting on a FIFO with no writer, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int descriptor = ::open(QFile::encodeName(fileName).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Read at once, before later calls can change errno.
        const int error = errno;
        // A path whose file or one of whose folders does not exist counts as Missing; any other
        // failure, such as no permission, counts as Unopenable.
        return {error == ENOENT || error == ENOTDIR ? TStatus::Missing : TStatus::Unopenable,
                QString::fromLocal8Bit(std::strerror(error))};
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return Refused(descriptor, TStatus::NotRegular);
    if (status.st_size > maxBytes)
        return Refused(descriptor, TStatus::TooLarge);
    // AutoCloseHandle gives the descriptor to the QFile, which closes it when the file is closed.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Refused(descriptor, TStatus::Unopenable, file.errorString());
    return {};
}

TFileOpening ReadRegularFile(const QString& fileName, qint64 maxBytes, QByteArray& data)
{
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, fileName, maxBytes);
    if (!opening)
        return opening;
    // At most maxBytes, so a file that grew after the size check is cut there, and one that shrank
    // gives fewer bytes.
    data = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return {TStatus::Unopenable, file.errorString()};
    return opening;
}
