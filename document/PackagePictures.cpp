/*
 * Stores each added picture uncompressed as a file in the package's folder. It keeps the picture's
 * name and media type in adding order, for files().
 */
#include "document/PackagePictures.h"

#include "document/ZipPackage.h"

TPackagePictures::TPackagePictures(TZipPackage& package, const QString& folder)
    : m_package(package), m_folder(folder)
{}

QString TPackagePictures::add(const TPicture& picture)
{
    // The number is the count already added plus one, so a third picture that is a JPEG becomes
    // image3.jpeg.
    const QString name =
        QStringLiteral("image%1.%2").arg(m_files.size() + 1).arg(extension(picture));
    m_package.add(m_folder + u'/' + name, picture.data, TZipPackage::TCompression::Stored);
    m_files.append({name, mediaType(picture)});
    return name;
}

QString TPackagePictures::extension(const TPicture& picture)
{
    return picture.format == TPicture::TFormat::Jpeg ? QStringLiteral("jpeg")
                                                     : QStringLiteral("png");
}

QString TPackagePictures::mediaType(const TPicture& picture)
{
    return QStringLiteral("image/") + extension(picture);
}
