/*
 * Loads a logo's bytes from the built-in resource or from a size-limited regular file, then
 * decodes them from an in-memory buffer. Every failure becomes an EKovaError that names the file
 * and the reason.
 */
#include "settings/LogoPicture.h"

#include "common/KovaError.h"
#include "common/RegularFile.h"
#include "settings/SettingsKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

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

QByteArray ReadLogoFile(const QString& fileName)
{
    QByteArray data;
    const TFileOpening opening = ReadRegularFile(fileName, MaxLogoFileBytes, data);
    switch (opening.status) {
    case TFileOpening::TStatus::Opened:
        return data;
    case TFileOpening::TStatus::NotRegular:
        throw CannotLoad(fileName, QStringLiteral("it is not a picture file"));
    case TFileOpening::TStatus::TooLarge:
        throw CannotLoad(fileName, QStringLiteral("the file is larger than 20 MB"));
    case TFileOpening::TStatus::Missing:
    case TFileOpening::TStatus::Unopenable:
        // A missing or unopenable file is reported with the reason the open gave.
        break;
    }
    throw CannotLoad(fileName, opening.reason);
}

} // namespace

TLogo ReadLogo(const QString& logoPathName)
{
    // Only the exact text, letter case included, picks the sample.
    const bool sample = logoPathName == QLatin1String(SettingsKeys::SampleLogo);
    TLogo logo;
    logo.data = sample ? ReadSampleLogo() : ReadLogoFile(logoPathName);
    QBuffer buffer(&logo.data);
    // The buffer reads logo.data in place; the picture is decoded before logo is returned.
    buffer.open(QIODevice::ReadOnly);
    logo.format = QImageReader::imageFormat(&buffer); // by content alone, never by name
    QImageReader reader(&buffer, logo.format);
    logo.picture = reader.read();
    // A picture that decodes to nothing is refused with the reader's own error text.
    if (logo.picture.isNull() || logo.picture.height() <= 0)
        throw CannotLoad(sample ? QString::fromLatin1(SampleLogoResource) : logoPathName,
                         reader.errorString());
    return logo;
}
