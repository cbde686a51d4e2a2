#include "settings/LogoPicture.h"

#include "app/KovaError.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QImageReader>

QImage ReadLogoPicture(const QString& logoPathName)
{
    const bool sample = logoPathName == QLatin1String(SettingsKeys::SampleLogo);
    QImageReader reader(sample ? QString::fromLatin1(SampleLogoResource) : logoPathName);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw EKovaError(
            QStringLiteral("Cannot load the picture %1: %2")
                .arg(QDir::toNativeSeparators(reader.fileName()), reader.errorString()));
    return picture;
}
