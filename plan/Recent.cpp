/*
 * Keeps the recent plan list in Items and mirrors it in FileName, reading it through a size-capped
 * regular-file read and rewriting it whole through an atomic write. When load fails for any reason
 * other than a missing file, it sets m_keepFile, and save then returns without writing, so add,
 * reset, replacePaths and createIfMissing all leave that file untouched. add and replacePaths save
 * before they emit changed, while pruneMissing and remove change only memory and wait for a later
 * save.
 */
#include "plan/Recent.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"
#include "common/RegularFile.h"
#include "common/SingleLine.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A CR LF pair counts as one break, and a final break adds no entry: "a\r\nb\rc\n" gives "a", "b",
// "c", while "\n\n" gives two empty entries.
QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start).toString();
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start).toString();
    return lines;
}

} // namespace

TRecent::TRecent(const QString& fileName, QObject* parent) : QObject(parent), FileName(fileName)
{}

void TRecent::load()
{
    QByteArray data;
    const TFileOpening opening = ReadRegularFile(FileName, MaxFileBytes, data);
    // A missing file also throws, but m_keepFile stays false, so a later save may create it.
    if (!opening) {
        if (opening.status != TFileOpening::TStatus::Missing) // a missing file holds nothing
            m_keepFile = true;
        throw EKovaError(
            QStringLiteral("Cannot open file \"%1\"").arg(QDir::toNativeSeparators(FileName)));
    }
    // Bytes from the first NUL on are cut before UTF-8 decoding.
    const qsizetype nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    Items = SplitLines(QString::fromUtf8(data));
}

void TRecent::save() const
{
    if (m_keepFile)
        return;
    QByteArray data;
    for (const QString& item : Items)
        data += SingleLine(item).toUtf8() + "\r\n";
    if (!WriteFileAtomically(FileName, data))
        throw EKovaError(
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(FileName)));
}

void TRecent::createIfMissing() const
{
    if (!QFileInfo::exists(FileName))
        save();
}

void TRecent::add(const QString& path)
{
    // Removing before appending moves a listed path to the newest end; a sixth distinct path makes
    // the list 6 long, and the loop then drops the oldest entry.
    Items.removeAll(path);
    Items.append(path);
    while (Items.size() > MaxItems)
        Items.removeFirst();
    save();
    emit changed();
}

void TRecent::pruneMissing()
{
    Items.removeIf([](const QString& item) { return !QFileInfo(item).isFile(); });
}

void TRecent::reset()
{
    Items.clear();
    // A file of 0 bytes holds the empty list already (a first start's, each start while the list
    // stays empty): writing it again would only wait for the disk.
    const QFileInfo file(FileName);
    if (file.isFile() && file.size() == 0)
        return;
    save();
}

void TRecent::remove(const QString& path)
{
    Items.removeAll(path);
}

void TRecent::replacePaths(const std::function<QString(const QString&)>& newPath)
{
    QStringList replaced;
    for (const QString& item : Items)
        replaced << newPath(item);
    // A list that no path changed costs no write and no signal.
    if (replaced == Items)
        return;
    Items = replaced;
    save();
    emit changed();
}
