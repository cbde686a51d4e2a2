#pragma once

#include "common/Clock.h"
#include "plan/RecoverySchedule.h"
#include "plan/RecoveryStore.h"

#include <QThreadPool>
#include <functional>

class TDialogs;

// Keeps a recovery copy of the open plan while it has unsaved changes, so that a crash, a killed
// process or a power cut loses at most the last two seconds of typing after a pause, and at most
// the last five of typing that goes on without one; and at the start, offers the copies that
// earlier runs left behind. Its owner tells it of each change and of each clean end (a save, a
// plan replaced, a close the user answered); the plan is read through the snapshot function only
// when a copy is due, so typing costs no more than restarting a timer, and the copy is serialised
// and written on a thread of its own. Whether the user wants copies kept at all is asked each time
// one falls due, so that a change of the setting applies at once.
class TPlanRecovery
{
public:
    using TSnapshot = std::function<TRecoveryCopy()>;
    using TOpen = std::function<void(const TRecoveryCopy&)>;
    using TKeepCopy = std::function<bool()>;

    TPlanRecovery(TSnapshot snapshot, const QString& folder, TKeepCopy keepCopy);
    ~TPlanRecovery(); // waits for the writes and removals asked for

    void PlanChanged();
    // The plan needs no copy any more: the waiting write is dropped and the copy deleted.
    void PlanClean();

    // Asks about each abandoned copy, newest first: Recover hands the copy to open and ends the
    // questions (the copies not yet asked about stay for the next start), Discard deletes it,
    // Later keeps it. The copies that do not load are offered for removal in one question, where
    // the newest of them comes.
    void OfferAbandoned(TDialogs& dialogs, const TOpen& open);

    // Returns once the copy on disk is what was last asked for.
    void Wait();

    // Tests move time by hand; the clock must outlive this object.
    void UseClock(TClock& clock) { m_schedule.UseClock(clock); }
    const TRecoveryStore& Store() const { return m_store; }

private:
    void WriteCopy();
    bool OfferOne(TDialogs& dialogs, TAbandonedCopy& copy, const TOpen& open);
    void OfferRemoval(TDialogs& dialogs, std::vector<TAbandonedCopy>& copies);

    TSnapshot m_snapshot;
    TKeepCopy m_keepCopy;
    TRecoveryStore m_store;
    TSteadyClock m_steadyClock;
    TRecoverySchedule m_schedule;
    QThreadPool m_writer;
};
