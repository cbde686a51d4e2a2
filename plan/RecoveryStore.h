#pragma once

#include "common/AtomicFile.h"
#include "plan/KovaClass.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// What a recovery copy holds: the plan, and where the user was with it.
struct TRecoveryCopy
{
    static constexpr int HomePage = 0;

    TKova plan;
    QString fileName;    // the plan's own file; empty for a plan never saved
    int step = HomePage; // the step in view, 1 to 15, or HomePage
    QDateTime written;
};

// A recovery copy left by a program that ended without cleaning up. It is held (locked) for as
// long as this object lives, so that a second program starting at the same time never offers it
// too; dropping it without Discard leaves it for the next start.
class TAbandonedCopy
{
public:
    TAbandonedCopy(const QString& folder, const QString& id, std::unique_ptr<QLockFile> lock);
    TAbandonedCopy(TAbandonedCopy&&) noexcept;
    TAbandonedCopy& operator=(TAbandonedCopy&&) noexcept;
    ~TAbandonedCopy();

    // Empty when the copy does not load: cut short or damaged.
    const std::optional<TRecoveryCopy>& Copy() const { return m_copy; }
    // As far as they are known, also of a damaged copy: the plan's name (empty when unknown) and
    // when the copy was written.
    const QString& PlanName() const { return m_planName; }
    const QDateTime& Written() const { return m_written; }

    // Deletes the copy's files.
    void Discard();
    // Deletes the files of copies of one folder, which is read once however many they are.
    static void Discard(const std::vector<TAbandonedCopy*>& copies);

private:
    void Load();

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<TRecoveryCopy> m_copy;
    QString m_planName;
    QDateTime m_written;
};

// The recovery folder: one copy per running program, made of the plan in the plan file format
// (<id>.kvp) and a small description beside it (<id>.json: the plan's file name, the step in view,
// the plan's name and when it was written), each written through the atomic writer. The program
// that owns a copy holds its lock file (<id>.lock) for as long as it runs; a copy whose lock is
// free (its program crashed, was killed or lost its power) is abandoned.
class TRecoveryStore
{
public:
    explicit TRecoveryStore(const QString& folder);
    ~TRecoveryStore(); // gives up the lock: a copy still there is offered at the next start
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

    // Writes this program's copy, the plan first; a program that could not take its lock when
    // it started tries again first. When the copy could not be written, the result says why, and
    // the copy is either the previous one or, for the description only, behind by one write.
    TFileWriteResult Write(const TRecoveryCopy& copy);
    // Deletes this program's copy, if there is one.
    void Remove();
    // The plan file of this program's copy (it exists only while there is a copy).
    QString PlanPath() const;

    // The copies of programs no longer running, newest first, each locked until dropped. A lock
    // left by a crash without a copy is cleared on the way.
    std::vector<TAbandonedCopy> TakeAbandoned() const;

    const QString& folder() const { return m_folder; }

private:
    // Why no id could be claimed; empty when one was.
    QString ClaimId();

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
};
