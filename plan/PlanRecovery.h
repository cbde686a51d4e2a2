#pragma once

#include "common/Clock.h"
#include "plan/RecoverySchedule.h"
#include "plan/RecoveryStore.h"

#include <QObject>
#include <QThreadPool>
#include <functional>

class TDialogs;
struct TFileWriteResult;

// Keeps a recovery copy of the open plan while it has unsaved changes, so that a crash, a killed
// process or a power cut loses at most the last two seconds of typing after a pause, and at most
// the last five of typing that goes on without one; and at the start, offers the copies that
// earlier runs left behind. Its owner tells it of each change and of each clean end (a save, a
// plan replaced, a close the user answered); the plan is read through the snapshot function only
// when a copy is due, so typing costs no more than restarting a timer, and the copy is serialised
// and written on a thread of its own. Whether the user wants copies kept at all is asked each time
// one falls due, so that a change of the setting applies at once. A copy that cannot be written
// is signalled, and so is the first written after it.
class TPlanRecovery : public QObject
{
    Q_OBJECT

public:
    using TSnapshot = std::function<TRecoveryCopy()>;
    using TOpen = std::function<void(const TRecoveryCopy&)>;
    using TKeepCopy = std::function<bool()>;

    TPlanRecovery(TSnapshot snapshot, const QString& folder, TKeepCopy keepCopy,
                  QObject* parent = nullptr);
    ~TPlanRecovery() override; // waits for the writes and removals asked for

    void PlanChanged();
    // The plan needs no copy any more: the waiting write is dropped and the copy deleted.
    void PlanClean();

    // Asks about each abandoned copy, newest first: Recover hands the copy to open and ends the
    // questions (the copies not yet asked about stay for the next start), Discard deletes it,
    // Later keeps it. The copies that do not load are offered for removal in one question, where
    // the newest of them comes.
    void OfferAbandoned(TDialogs& dialogs, const TOpen& open);

    // Returns once the copy on disk is what was last asked for, and its outcome signalled.
    void Wait();

    // Tests move time by hand; the clock must outlive this object.
    void UseClock(TClock& clock) { m_schedule.UseClock(clock); }
    const TRecoveryStore& Store() const { return m_store; }

Q_SIGNALS:
    // A copy could not be written, where copies were written before (or none was tried yet): the
    // folder, and the reason in the system's words. The copies that fail after it are tried at
    // each later change without a word more.
    void copyNotWritten(const QString& folder, const QString& reason);
    // A copy was written after copyNotWritten.
    void copyWrittenAgain();

private:
    void WriteCopy();
    void copyWriteEnded(const TFileWriteResult& result);
    bool OfferOne(TDialogs& dialogs, TAbandonedCopy& copy, const TOpen& open);
    void OfferRemoval(TDialogs& dialogs, std::vector<TAbandonedCopy>& copies);

    TSnapshot m_snapshot;
    TKeepCopy m_keepCopy;
    TRecoveryStore m_store;
    TSteadyClock m_steadyClock;
    TRecoverySchedule m_schedule;
    QThreadPool m_writer;
    bool m_failing = false; // the last copy tried was not written
};
