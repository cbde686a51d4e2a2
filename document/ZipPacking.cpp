// The zip module: packs archives with libzip. It is loaded on first use (common/Module.h) and
// uses nothing of the program but the shared declarations.
#include "document/ZipPacking.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {

// The fastest deflate: the parts are markup and text, which compress well at any level, and a
// long plan's export takes several times as long at the default level for a file a few per cent
// smaller.
constexpr zip_uint32_t DeflateLevel = 1;
// Entries outside these sizes are stored. Deflating a small one saves a few kilobytes and costs
// more time than writing them, since the compressor is set up for each; deflating one of
// megabytes, the text of a plan of hundreds of pages, takes longer than the rest of the export
// together, for a file that is large either way.
constexpr qsizetype SmallestDeflated = 16 * 1024;
constexpr qsizetype LargestDeflated = 1024 * 1024;

struct TSourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TSource = std::unique_ptr<zip_source_t, TSourceFree>;

struct TArchiveDiscard
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TArchive = std::unique_ptr<zip_t, TArchiveDiscard>;

// Nothing is thrown out of the module: KovaPackZip answers the reason instead.
[[noreturn]] void Fail(zip_error_t* error)
{
    throw std::runtime_error(zip_error_strerror(error));
}

// The bytes that the archive left in its source when it was closed.
QByteArray ReadSource(zip_source_t* source)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(source) < 0)
        Fail(zip_source_error(source));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read != zip_int64_t(stat.size))
        Fail(zip_source_error(source));
    return bytes;
}

void AddEntry(zip_t* archive, const TPackedEntry& entry)
{
    // The entries' data outlive the archive, so libzip reads it where it is.
    zip_source_t* data = zip_source_buffer(archive, entry.data.constData(), entry.data.size(), 0);
    const zip_int64_t index =
        data ? zip_file_add(archive, entry.path.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        zip_source_free(data);
        Fail(zip_get_error(archive));
    }
    const bool stored = entry.compression == TZipCompression::Stored ||
                        entry.data.size() < SmallestDeflated || entry.data.size() > LargestDeflated;
    const zip_int32_t method = stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    const zip_uint32_t level = method == ZIP_CM_DEFLATE ? DeflateLevel : 0;
    if (zip_set_file_compression(archive, zip_uint64_t(index), method, level) < 0)
        Fail(zip_get_error(archive));
}

QByteArray Pack(const QList<TPackedEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    const TSource source(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!source)
        Fail(&error);
    TArchive archive(zip_open_from_source(source.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        Fail(&error);
    zip_source_keep(source.get()); // the archive lets go of it when closed; we read it after
    for (const TPackedEntry& entry : entries)
        AddEntry(archive.get(), entry);
    if (zip_close(archive.get()) < 0)
        Fail(zip_get_error(archive.get()));
    archive.release(); // closed, and so freed
    return ReadSource(source.get());
}

} // namespace

TZipPacked KovaPackZip(const QList<TPackedEntry>& entries) noexcept
{
    try {
        return {Pack(entries), {}};
    } catch (const std::exception& error) {
        return {{}, QString::fromLocal8Bit(error.what())};
    }
}
