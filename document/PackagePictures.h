#pragma once

#include "document/DocumentModel.h"

#include <QList>
#include <QString>

class TZipPackage;

// The pictures of a document as files in a folder of its package, named in the order they are
// met: image1.png, image2.jpeg, ... They are stored as they are: PNG and JPEG are compressed
// already.
class TPackagePictures
{
public:
    struct TFile
    {
        QString name; // "image1.png"
        QString mediaType;
    };

    TPackagePictures(TZipPackage& package, const QString& folder);

    // Adds the picture's file to the package; gives its name in the folder.
    QString add(const TPicture& picture);
    const QList<TFile>& files() const { return m_files; }

    // The extension and the media type of the kind of picture.
    static QString extension(const TPicture& picture);
    static QString mediaType(const TPicture& picture);

private:
    TZipPackage& m_package;
    QString m_folder;
    QList<TFile> m_files;
};
