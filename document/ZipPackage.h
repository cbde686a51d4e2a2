#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A zip archive made in memory, its entries in the order they were added: the container of Word
// (.docx) and OpenDocument (.odt) files. Packed by libzip.
class TZipPackage
{
public:
    enum class TCompression
    {
        Stored,  // as it is: what a reader must find without unpacking (ODF's mimetype)
        Deflated // where that pays: an entry of a few kilobytes, or of megabytes, is stored
    };

    // Adds an entry named by its path inside the archive ("word/document.xml").
    void add(const QString& path, const QByteArray& data,
             TCompression compression = TCompression::Deflated);

    // The archive's bytes. A failure of the zip library is thrown as EKovaError.
    QByteArray pack() const;

private:
    struct TEntry
    {
        QByteArray path;
        QByteArray data;
        TCompression compression;
    };
    QList<TEntry> m_entries;
};
