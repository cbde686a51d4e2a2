#include "plan/LastSteps.h"

#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "plan/KovaClass.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

const QString PlansKey = QStringLiteral("plans");
const QString FileKey = QStringLiteral("file");
const QString StepKey = QStringLiteral("step");

bool IsStep(int step)
{
    return step >= 1 && step <= TKova::StepCount;
}

} // namespace

int TLastSteps::stepOf(const QString& path) const
{
    const QList<TEntry> entries = read().value_or(QList<TEntry>());
    const auto found = std::find_if(entries.crbegin(), entries.crend(),
                                    [&path](const TEntry& entry) { return entry.file == path; });
    return found == entries.crend() ? 1 : found->step;
}

void TLastSteps::remember(const QString& path, int step) const
{
    if (path.isEmpty() || !IsStep(step))
        return;
    std::optional<QList<TEntry>> kept = read();
    if (!kept)
        return;
    QList<TEntry>& entries = *kept;
    entries.removeIf([&path](const TEntry& entry) { return entry.file == path; });
    entries.append({path, step});
    if (entries.size() > MaxPlans)
        entries.remove(0, entries.size() - MaxPlans);
    write(entries);
}

// Entries that do not name a file and a step are passed over; the others keep their order. A file
// that is there but cannot be read as a record (not a regular file, too large, unreadable) gives
// nothing, and is never written over: it is not one that KOVA wrote.
std::optional<QList<TLastSteps::TEntry>> TLastSteps::read() const
{
    QByteArray data;
    const TFileOpening opening = ReadRegularFile(m_fileName, MaxFileBytes, data);
    if (opening.status == TFileOpening::TStatus::Missing)
        return QList<TEntry>();
    if (!opening)
        return std::nullopt;
    QList<TEntry> entries;
    const QJsonArray plans = QJsonDocument::fromJson(data).object().value(PlansKey).toArray();
    for (const QJsonValue& plan : plans) {
        const QString file = plan[FileKey].toString();
        const int step = plan[StepKey].toInt();
        if (!file.isEmpty() && IsStep(step))
            entries.append({file, step});
    }
    return entries;
}

void TLastSteps::write(const QList<TEntry>& entries) const
{
    QJsonArray plans;
    for (const TEntry& entry : entries)
        plans.append(QJsonObject{{FileKey, entry.file}, {StepKey, entry.step}});
    // The outcome is not asked for: a step that was not kept means step 1 next time.
    WriteFileAtomically(m_fileName, QJsonDocument(QJsonObject{{PlansKey, plans}}).toJson());
}
