#pragma once

#include "document/ZipPacking.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A zip archive made in memory, its entries in the order they were added: the container of Word
// (.docx) and OpenDocument (.odt) files. Packed by the zip module, which links libzip.
class TZipPackage
{
public:
    using TCompression = TZipCompression;

    // Adds an entry named by its path inside the archive ("word/document.xml").
    void add(const QString& path, const QByteArray& data,
             TCompression compression = TCompression::Deflated);

    // The archive's bytes. A failure of the zip library is thrown as EKovaError.
    QByteArray pack() const;

private:
    QList<TPackedEntry> m_entries;
};
