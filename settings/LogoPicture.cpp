#include "settings/LogoPicture.h"

#include "common/KovaError.h"
#include "settings/SettingsKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

EKovaError CannotLoad(const QString& fileName, const QString& reason)
{
    return EKovaError(QStringLiteral("Cannot load the picture %1: %2")
                          .arg(QDir::toNativeSeparators(fileName), reason));
}

QByteArray ReadSampleLogo()
{
    QFile file(QString::fromLatin1(SampleLogoResource));
    if (!file.open(QIODevice::ReadOnly))
        throw CannotLoad(file.fileName(), file.errorString());
    return file.readAll();
}

// The file is opened without waiting (a FIFO with no writer would block the open) and checked
// on the open descriptor, so that what is read is the regular file that was checked.
QByteArray ReadLogoFile(const QString& fileName)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw CannotLoad(fileName, QString::fromLocal8Bit(strerror(errno)));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw CannotLoad(fileName, file.errorString());
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        throw CannotLoad(fileName, QStringLiteral("it is not a picture file"));
    if (status.st_size > MaxLogoFileBytes)
        throw CannotLoad(fileName, QStringLiteral("the file is larger than 20 MB"));
    // Bounded even if the file grows after the check.
    return file.read(MaxLogoFileBytes);
}

} // namespace

TLogo ReadLogo(const QString& logoPathName)
{
    const bool sample = logoPathName == QLatin1String(SettingsKeys::SampleLogo);
    TLogo logo;
    logo.data = sample ? ReadSampleLogo() : ReadLogoFile(logoPathName);
    QBuffer buffer(&logo.data);
    buffer.open(QIODevice::ReadOnly);
    logo.format = QImageReader::imageFormat(&buffer); // by content alone, never by name
    QImageReader reader(&buffer, logo.format);
    logo.picture = reader.read();
    if (logo.picture.isNull() || logo.picture.height() <= 0)
        throw CannotLoad(sample ? QString::fromLatin1(SampleLogoResource) : logoPathName,
                         reader.errorString());
    return logo;
}
