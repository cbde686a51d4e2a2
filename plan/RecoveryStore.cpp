#include "plan/RecoveryStore.h"

#include "common/AtomicFile.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "common/RegularFile.h"
#include "plan/PlanFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>
#include <algorithm>

namespace {

constexpr int IdLength = 8;
constexpr int IdAttempts = 16;

const QString PlanSuffix = QStringLiteral(".kvp");
const QString DescriptionSuffix = QStringLiteral(".json");
const QString LockSuffix = QStringLiteral(".lock");

const QString FileNameKey = QStringLiteral("fileName");
const QString StepKey = QStringLiteral("step");
const QString PlanNameKey = QStringLiteral("planName");
const QString WrittenKey = QStringLiteral("written");

QString PathOf(const QString& folder, const QString& id, const QString& suffix)
{
    return folder + u'/' + id + suffix;
}

// A lock that only a running process holds: the age of a lock file says nothing here, since a
// program keeps its lock for as long as it runs.
std::unique_ptr<QLockFile> TryLock(const QString& folder, const QString& id)
{
    auto lock = std::make_unique<QLockFile>(PathOf(folder, id, LockSuffix));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QByteArray Description(const TRecoveryCopy& copy)
{
    QJsonObject description;
    description[FileNameKey] = copy.fileName;
    description[StepKey] = copy.step;
    description[PlanNameKey] = copy.plan.KovaName;
    description[WrittenKey] = copy.written.toUTC().toString(Qt::ISODateWithMs);
    return QJsonDocument(description).toJson();
}

// Entries of the folder that belong to copies. FIFOs, devices and sockets count, so that such an
// entry is offered as damaged and removed with its copy.
constexpr QDir::Filters CopyEntries = QDir::Files | QDir::System | QDir::Hidden;

// The ids of the copies and locks in the folder: each entry's name up to its first dot.
QSet<QString> IdsIn(const QString& folder)
{
    QSet<QString> ids;
    const QStringList names = QDir(folder).entryList(CopyEntries);
    for (const QString& name : names)
        ids.insert(name.section(u'.', 0, 0));
    return ids;
}

bool HasCopyFiles(const QString& folder, const QString& id)
{
    return QFileInfo::exists(PathOf(folder, id, PlanSuffix)) ||
           QFileInfo::exists(PathOf(folder, id, DescriptionSuffix));
}

// Why no lock file can be made in the folder, in the system's words: QLockFile tells only the kind
// of failure, so making one is tried by hand (and what that made is removed again).
QString NoLockReason(const QString& folder)
{
    QFile probe(PathOf(folder, RandomName(IdLength), LockSuffix));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    probe.remove();
    return QStringLiteral("No lock file could be written");
}

} // namespace

// ---- TAbandonedCopy -------------------------------------------------------------------------

TAbandonedCopy::TAbandonedCopy(const QString& folder, const QString& id,
                               std::unique_ptr<QLockFile> lock)
    : m_folder(folder), m_id(id), m_lock(std::move(lock))
{
    Load();
}

TAbandonedCopy::TAbandonedCopy(TAbandonedCopy&&) noexcept = default;
TAbandonedCopy& TAbandonedCopy::operator=(TAbandonedCopy&&) noexcept = default;
TAbandonedCopy::~TAbandonedCopy() = default;

// The description comes first, since it names even a copy whose plan does not load. Without
// one, the plan alone is still worth offering, from the time its file was written.
void TAbandonedCopy::Load()
{
    const QString planPath = PathOf(m_folder, m_id, PlanSuffix);
    // It holds the plan's name, so it is never larger than the plan may be.
    QByteArray descriptionData;
    const QJsonObject description = ReadRegularFile(PathOf(m_folder, m_id, DescriptionSuffix),
                                                    TPlanFile::MaxFileBytes, descriptionData)
                                        ? QJsonDocument::fromJson(descriptionData).object()
                                        : QJsonObject();
    m_planName = description[PlanNameKey].toString();
    m_written = QDateTime::fromString(description[WrittenKey].toString(), Qt::ISODateWithMs);
    if (!m_written.isValid())
        m_written = QFileInfo(planPath).lastModified();

    TRecoveryCopy copy;
    try {
        if (TPlanFile::Read(planPath, copy.plan) != TPlanFile::TReadResult::Read)
            return;
    } catch (const EKovaError&) {
        return; // a date that is not a number: the file was damaged
    }
    m_planName = copy.plan.KovaName;
    copy.fileName = description[FileNameKey].toString();
    const int step = description[StepKey].toInt(TRecoveryCopy::HomePage);
    copy.step = step >= 1 && step <= TKova::StepCount ? step : TRecoveryCopy::HomePage;
    copy.written = m_written;
    m_copy = std::move(copy);
}

void TAbandonedCopy::Discard()
{
    Discard({this});
}

void TAbandonedCopy::Discard(const std::vector<TAbandonedCopy*>& copies)
{
    if (copies.empty())
        return;
    QSet<QString> ids;
    for (TAbandonedCopy* copy : copies) {
        ids.insert(copy->m_id);
        copy->m_copy.reset();
    }
    // Every file of the copies, also a temporary file that a power cut left before its rename;
    // each lock goes when its copy does.
    QDir folder(copies.front()->m_folder);
    const QStringList names = folder.entryList(CopyEntries);
    for (const QString& name : names) {
        const QString id = name.section(u'.', 0, 0);
        if (ids.contains(id) && name != id + LockSuffix)
            folder.remove(name);
    }
}

// ---- TRecoveryStore -------------------------------------------------------------------------

TRecoveryStore::TRecoveryStore(const QString& folder) : m_folder(folder)
{
    ClaimId();
}

TRecoveryStore::~TRecoveryStore() = default;

// An id of this program's own: no file of another program's carries it, and its lock is ours.
// Without a lock no copy is written, since another program could take it for abandoned.
QString TRecoveryStore::ClaimId()
{
    CreateFolderPath(m_folder);
    for (int attempt = 0; attempt < IdAttempts; ++attempt) {
        const QString id = RandomName(IdLength);
        if (HasCopyFiles(m_folder, id))
            continue;
        if (auto lock = TryLock(m_folder, id)) {
            m_id = id;
            m_lock = std::move(lock);
            return {};
        }
    }
    return NoLockReason(m_folder);
}

QString TRecoveryStore::PlanPath() const
{
    return m_lock ? PathOf(m_folder, m_id, PlanSuffix) : QString();
}

// A folder that took no lock at the start (read-only, full) may take one now: the id is claimed
// here, on the thread that writes, and read elsewhere only once the writes are done.
TFileWriteResult TRecoveryStore::Write(const TRecoveryCopy& copy)
{
    if (!m_lock) {
        const QString reason = ClaimId();
        if (!m_lock)
            return {TFileWriteResult::TOutcome::NotCreated, reason};
    }
    const TFileWriteResult plan = WriteFileAtomically(PlanPath(), TPlanFile::Serialize(copy.plan));
    if (!plan)
        return plan;
    return WriteFileAtomically(PathOf(m_folder, m_id, DescriptionSuffix), Description(copy));
}

void TRecoveryStore::Remove()
{
    if (!m_lock)
        return;
    QFile::remove(PathOf(m_folder, m_id, DescriptionSuffix));
    QFile::remove(PlanPath());
}

std::vector<TAbandonedCopy> TRecoveryStore::TakeAbandoned() const
{
    std::vector<TAbandonedCopy> copies;
    for (const QString& id : IdsIn(m_folder)) {
        if (id == m_id || id.isEmpty())
            continue;
        auto lock = TryLock(m_folder, id);
        if (!lock)
            continue; // its program is running
        if (HasCopyFiles(m_folder, id))
            copies.emplace_back(m_folder, id, std::move(lock));
    }
    std::sort(copies.begin(), copies.end(), [](const TAbandonedCopy& a, const TAbandonedCopy& b) {
        return a.Written() > b.Written();
    });
    return copies;
}
