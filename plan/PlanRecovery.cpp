#include "plan/PlanRecovery.h"

#include "common/AtomicFile.h"
#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/ShortDateFormat.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

const QString Recover = QStringLiteral("Recover");
const QString Discard = QStringLiteral("Discard");
const QString Later = QStringLiteral("Later");

QString Named(const QString& planName)
{
    return planName.isEmpty() ? QStringLiteral("an unnamed marketing plan") : planName;
}

QString DateAndTime(const QDateTime& written)
{
    const QLocale locale;
    const QDateTime local = written.toLocalTime();
    return locale.toString(local.date(), ShortDateFormat()) + u' ' +
           locale.toString(local.time(), QLocale::ShortFormat);
}

QString RemovalQuestion(const std::vector<TAbandonedCopy*>& damaged)
{
    if (damaged.size() == 1)
        return QStringLiteral("KOVA found unsaved changes to %1 from %2, but they are damaged and "
                              "cannot be recovered. Remove them?")
            .arg(Named(damaged[0]->PlanName()), DateAndTime(damaged[0]->Written()));
    return QStringLiteral("KOVA found %1 copies of unsaved changes that are damaged and cannot be "
                          "recovered. Remove them?")
        .arg(damaged.size());
}

} // namespace

TPlanRecovery::TPlanRecovery(TSnapshot snapshot, const QString& folder, TKeepCopy keepCopy,
                             QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot)), m_keepCopy(std::move(keepCopy)),
      m_store(folder), m_schedule(m_steadyClock, [this] { WriteCopy(); })
{
    // One thread, so that writes and removals reach the disk in the order they were asked for.
    m_writer.setMaxThreadCount(1);
}

TPlanRecovery::~TPlanRecovery()
{
    m_writer.waitForDone();
}

void TPlanRecovery::PlanChanged()
{
    m_schedule.Changed();
}

void TPlanRecovery::PlanClean()
{
    m_schedule.Cancel();
    m_writer.start([this] { m_store.Remove(); });
}

void TPlanRecovery::Wait()
{
    m_writer.waitForDone();
    // The outcomes of those writes wait in this thread's queue: they are told now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// The plan is copied here (its texts are shared, so this costs next to nothing) and serialised
// and written on the writer's thread: a file synced to disk can take longer than a key press may.
// The outcome comes back to this object's thread, in the order of the writes.
void TPlanRecovery::WriteCopy()
{
    if (!m_keepCopy()) {
        m_writer.start([this] { m_store.Remove(); });
        return;
    }
    TRecoveryCopy copy = m_snapshot();
    copy.written = QDateTime::currentDateTimeUtc();
    m_writer.start([this, copy = std::move(copy)] {
        const TFileWriteResult result = m_store.Write(copy);
        QMetaObject::invokeMethod(
            this, [this, result] { copyWriteEnded(result); }, Qt::QueuedConnection);
    });
}

// A copy that cannot be written is tried again at the next change. The user hears of the first
// that fails and of the first written after it: the failures between would tell them nothing new
// every few seconds while they type.
void TPlanRecovery::copyWriteEnded(const TFileWriteResult& result)
{
    const bool failing = !result;
    if (failing == m_failing)
        return;
    m_failing = failing;
    if (failing)
        emit copyNotWritten(m_store.folder(), result.reason);
    else
        emit copyWrittenAgain();
}

void TPlanRecovery::OfferAbandoned(TDialogs& dialogs, const TOpen& open)
{
    std::vector<TAbandonedCopy> copies = m_store.TakeAbandoned();
    bool damagedOffered = false;
    for (TAbandonedCopy& copy : copies) {
        if (copy.Copy()) {
            if (OfferOne(dialogs, copy, open))
                return;
        } else if (!damagedOffered) {
            damagedOffered = true;
            OfferRemoval(dialogs, copies);
        }
    }
}

// True when the copy was recovered.
bool TPlanRecovery::OfferOne(TDialogs& dialogs, TAbandonedCopy& copy, const TOpen& open)
{
    const QString text = QStringLiteral("KOVA found unsaved changes to %1 from %2. Recover them?")
                             .arg(Named(copy.PlanName()), DateAndTime(copy.Written()));
    const QStringList choices{Recover, Discard, Later};
    const QString chosen =
        choices.value(dialogs.choose(MessageCaption(), text, TDialogs::TIcon::Question, choices));
    if (chosen == Recover) {
        open(*copy.Copy());
        // Ours before the old one goes, so that the recovered plan is never without a copy.
        m_schedule.Cancel();
        WriteCopy();
        Wait();
        copy.Discard();
        return true;
    }
    if (chosen == Discard)
        copy.Discard();
    return false;
}

// The copies that do not load, in one question: a single one is named, with its time; more are
// counted, so that a folder full of them never means a question for each.
void TPlanRecovery::OfferRemoval(TDialogs& dialogs, std::vector<TAbandonedCopy>& copies)
{
    std::vector<TAbandonedCopy*> damaged;
    for (TAbandonedCopy& copy : copies)
        if (!copy.Copy())
            damaged.push_back(&copy);
    if (dialogs.ask(MessageCaption(), RemovalQuestion(damaged), TDialogs::TIcon::Warning,
                    TDialogs::TButtons::YesNo) == TDialogs::TAnswer::Yes)
        TAbandonedCopy::Discard(damaged);
}
