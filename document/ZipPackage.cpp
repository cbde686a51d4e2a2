/*
 * Collects entries in memory and hands them all at once to the zip module. That module answers a
 * failure as text, which pack throws as an error.
 */
#include "document/ZipPackage.h"

#include "common/KovaError.h"
#include "common/Module.h"

void TZipPackage::add(const QString& path, const QByteArray& data, TCompression compression)
{
    m_entries.append({path.toUtf8(), data, compression});
}

QByteArray TZipPackage::pack() const
{
    static const auto packZip = KOVA_MODULE_FUNCTION(ZipModule, KovaPackZip);
    const TZipPacked packed = packZip(m_entries);
    if (!packed.failure.isEmpty())
        throw EKovaError(QStringLiteral("The document could not be packed: ") + packed.failure);
    return packed.bytes;
}
