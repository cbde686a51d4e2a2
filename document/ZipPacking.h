#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the zip module (it links libzip) is given to pack an archive, and what it answers. Shared
// by the module and the zip package that calls it.

// The module's file, found through the program's run path (common/Module.h).
inline constexpr char ZipModule[] = "libkovazip.so";

enum class TZipCompression
{
    Stored,  // as it is: what a reader must find without unpacking (ODF's mimetype)
    Deflated // where that pays: an entry of a few kilobytes, or of megabytes, is stored
};

struct TPackedEntry
{
    QByteArray path; // inside the archive, in UTF-8 ("word/document.xml")
    QByteArray data;
    TZipCompression compression = TZipCompression::Deflated;
};

struct TZipPacked
{
    QByteArray bytes;
    QString failure; // libzip's reason when the archive could not be packed
};

// The archive of the entries, in their order.
extern "C" TZipPacked KovaPackZip(const QList<TPackedEntry>& entries) noexcept;
