#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The built-in sample logo, shown for the logo setting "sample"; the one name of its resource.
inline constexpr char SampleLogoResource[] = ":/pictures/sample-logo.bmp";

// A logo file is read only up to this size: a logo is a small picture, and a larger file (or one
// that never ends, such as a device) would hold up the document and fill the memory.
inline constexpr qint64 MaxLogoFileBytes = 20 * 1024 * 1024;

// A logo as read from its file: the picture, and the file's bytes with the format their content
// shows ("png", "jpeg", ...), so that a document can keep a JPEG as it is.
struct TLogo
{
    QImage picture;
    QByteArray data;
    QByteArray format;
};

// The logo of a logo setting: the built-in sample logo for "sample" (exact, with case), otherwise
// the picture file it names, recognised by its content whatever its name. Only a regular file of
// at most MaxLogoFileBytes is read. Throws EKovaError when there is no picture to show.
TLogo ReadLogo(const QString& logoPathName);
