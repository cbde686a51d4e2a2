/*
 * Turns recent list paths into TRecentPlan entries for the home page by reading each plan file,
 * and formats their progress and save times as text. ReadRecentPlans walks the list from its
 * newest end and skips empty paths, repeated paths and files the plan reader rejects, until it has
 * count plans. TRecentPlansReader runs that walk on a pool of one thread and posts the result back
 * to its own thread, numbering each read so that only the newest is delivered.
 */
#include "plan/RecentPlans.h"

#include "common/KovaError.h"
#include "common/ShortDateFormat.h"
#include "common/SingleLine.h"
#include "plan/KovaClass.h"
#include "plan/LastSteps.h"
#include "plan/PlanFile.h"
#include "plan/PlanProgress.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <optional>

namespace {

// A read result other than Read and an EKovaError both give nullopt, and the caller then skips the
// file.
std::optional<TKova> ReadPlan(const QString& path)
{
    TKova plan;
    try {
        if (TPlanFile::Read(path, plan) == TPlanFile::TReadResult::Read)
            return plan;
    } catch (const EKovaError&) {
        // A date that is no number: the file is no plan this list can offer.
    }
    return std::nullopt;
}

// A blank name falls back to the file name less its last suffix: "/p/My plan.kvp" gives "My plan".
QString NameOf(const TKova& plan, const QString& path)
{
    const QString name = SingleLine(plan.KovaName).trimmed();
    return name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
}

// StepCount less the steps that EmptySteps reports: with 4 of 15 empty, 11.
int AnsweredSteps(const TKova& plan)
{
    return TKova::StepCount - int(EmptySteps(plan).size());
}

} // namespace

QList<TRecentPlan> ReadRecentPlans(const QStringList& recentItems, const TLastSteps& lastSteps,
                                   int count)
{
    QList<TRecentPlan> plans;
    QSet<QString> seen;
    for (auto item = recentItems.crbegin(); item != recentItems.crend(); ++item) {
        // Only plans that were read count toward count, so unreadable entries do not use it up; a
        // count of 0 or less gives an empty list.
        if (plans.size() >= count)
            break;
        // A path is marked seen before it is read, so a repeat of a path that failed is not read
        // again.
        if (item->isEmpty() || seen.contains(*item))
            continue;
        seen.insert(*item);
        const std::optional<TKova> plan = ReadPlan(*item);
        if (!plan)
            continue;
        plans.append({*item, NameOf(*plan, *item), AnsweredSteps(*plan), lastSteps.stepOf(*item),
                      QFileInfo(*item).lastModified()});
    }
    return plans;
}

QString ProgressText(const TRecentPlan& plan)
{
    return QStringLiteral("step %1 of %2 · %3")
        .arg(plan.step)
        .arg(TKova::StepCount)
        .arg(AnsweredStepsText(plan.answered));
}

QString SavedText(const QDateTime& saved, const QDateTime& now)
{
    const QString time = QLocale().toString(saved.time(), QLocale::ShortFormat);
    // daysTo counts calendar days: a save at 23:59 seen at 00:01 the next day is "yesterday". A
    // date in the future gives a negative number and falls through to the date.
    const qint64 daysAgo = saved.date().daysTo(now.date());
    if (daysAgo == 0)
        return QStringLiteral("saved today at %1").arg(time);
    if (daysAgo == 1)
        return QStringLiteral("saved yesterday at %1").arg(time);
    return QStringLiteral("saved %1").arg(saved.date().toString(ShortDateFormat()));
}

QString SavedDay(const QDateTime& saved, const QDateTime& now)
{
    const qint64 daysAgo = saved.date().daysTo(now.date());
    if (daysAgo == 0)
        return QStringLiteral("today");
    if (daysAgo == 1)
        return QStringLiteral("yesterday");
    return QLocale().toString(saved.date(), saved.date().year() == now.date().year()
                                                ? QStringLiteral("d MMM")
                                                : QStringLiteral("d MMM yyyy"));
}

TRecentPlansReader::TRecentPlansReader(const QString& lastStepsFile, QObject* parent)
    : QObject(parent), m_lastStepsFile(lastStepsFile)
{
    // One thread makes the reads run one after another.
    m_thread.setMaxThreadCount(1);
}

TRecentPlansReader::~TRecentPlansReader()
{
    // clear drops queued reads and waitForDone waits for the running one, so the captured this
    // outlives every task.
    m_thread.clear();
    m_thread.waitForDone();
}

void TRecentPlansReader::read(const QStringList& recentItems, int count)
{
    // The result is delivered only if no later read has raised m_newestRead by then: with reads 1
    // and 2 queued, the answer to 1 arrives when the number is 2 and is dropped.
    const int readNumber = ++m_newestRead;
    m_thread.start([this, recentItems, count, readNumber, lastSteps = m_lastStepsFile] {
        const QList<TRecentPlan> plans = ReadRecentPlans(recentItems, TLastSteps(lastSteps), count);
        // Queued to this object: dropped should it be gone by then (it waits for this thread).
        QMetaObject::invokeMethod(
            this,
            [this, plans, readNumber] {
                if (readNumber == m_newestRead)
                    Q_EMIT plansRead(plans);
            },
            Qt::QueuedConnection);
    });
}
