/*
 * Reads a zip archive held in memory with libzip. ReadZipEntries opens a read-only,
 * consistency-checked source over the array and reads each entry through ReadEntry in index order.
 * It returns an empty list if opening or any single entry fails. The other two functions only
 * search the list it returns.
 */
#include "tests/document/ZipEntries.h"

#include <zip.h>

#include <QStringList>

namespace {

bool ReadEntry(zip_t* archive, zip_uint64_t index, TZipEntry& entry)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A failing stat leaves the entry unread and reports failure.
    if (zip_stat_index(archive, index, 0, &stat) < 0)
        return false;
    entry.name = QString::fromUtf8(stat.name);
    // ZIP_CM_STORE means the entry is kept without compression.
    entry.stored = stat.comp_method == ZIP_CM_STORE;
    entry.data.resize(qsizetype(stat.size));
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return false;
    // A short read, fewer bytes than the stat's size, counts as failure.
    const zip_int64_t read = zip_fread(file, entry.data.data(), stat.size);
    zip_fclose(file);
    return read == zip_int64_t(stat.size);
}

} // namespace

QList<TZipEntry> ReadZipEntries(const QByteArray& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    // freep is 0, so libzip never frees the QByteArray's data; the array must outlive the zip
    // handle.
    zip_source_t* source = zip_source_buffer_create(archive.constData(), archive.size(), 0, &error);
    zip_t* zip =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    // If opening fails the source is still owned here and freed; if it succeeds the zip owns it
    // and zip_discard frees both.
    if (!zip) {
        zip_source_free(source);
        return {};
    }
    QList<TZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        TZipEntry entry;
        if (!ReadEntry(zip, zip_uint64_t(i), entry)) {
            // One unreadable entry clears the list, so callers never see part of an archive.
            entries.clear();
            break;
        }
        entries.append(entry);
    }
    // zip_discard closes without writing anything back.
    zip_discard(zip);
    return entries;
}

QStringList ZipEntryNames(const QList<TZipEntry>& entries)
{
    QStringList names;
    for (const TZipEntry& entry : entries)
        names.append(entry.name);
    return names;
}

QByteArray ZipEntryData(const QList<TZipEntry>& entries, const QString& name)
{
    for (const TZipEntry& entry : entries) {
        // The first entry of that name wins if names repeat.
        if (entry.name == name)
            return entry.data;
    }
    return QByteArray();
}
