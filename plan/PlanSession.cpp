#include "plan/PlanSession.h"

#include "common/Captions.h"
#include "common/DefaultAuthor.h"
#include "common/KovaError.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "plan/Recent.h"
#include "settings/PlansFolderMove.h"
#include "settings/Settings.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

const QString NewPlanName = QStringLiteral("Your marketing plan name...");
const QString SaveQuestion =
    QStringLiteral("Would you like to save changes to the current marketing plan?");
const QString PlanFilter = QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*");
const QString PlanFilesOnlyFilter = QStringLiteral("Kova Files|*.kvp");
const QString PlanExtension = QStringLiteral("kvp");

} // namespace

TPlanSession::TPlanSession(TDialogs& dialogs, const QString& recentFile, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_plan(std::make_unique<TKova>()),
      m_recent(new TRecent(recentFile, this))
{
    m_saveRequest.title = QStringLiteral("Save Marketing Plan As...");
    m_saveRequest.filter = PlanFilter;
    m_saveRequest.defaultExtension = PlanExtension;
    m_saveRequest.promptOverwrite = true;
}

TPlanSession::~TPlanSession() = default;

// ---- New --------------------------------------------------------------------------------------

void TPlanSession::CreatePlan()
{
    TKova plan;
    plan.Author = DefaultAuthorName();
    plan.KovaName = NewPlanName;
    plan.DateCreated = TodaySerial();
    MakeCurrent(std::make_unique<TKova>(plan), QString());
    emit planCreated();
}

bool TPlanSession::New()
{
    if (!PromptToSave(PromptFilter::PlanFilesOnly, false))
        return false;
    CreatePlan();
    return true;
}

bool TPlanSession::NewFrom(const TKova& plan)
{
    if (!PromptToSave(PromptFilter::PlanFilesOnly, false))
        return false;
    MakeCurrent(std::make_unique<TKova>(plan), QString());
    emit planCreated();
    return true;
}

// ---- Open and Reopen --------------------------------------------------------------------------

bool TPlanSession::Open()
{
    if (!PromptToSave(PromptFilter::AsBefore, true))
        return false;
    TFileDialogRequest request;
    request.title = QStringLiteral("Open existing Marketing Plan...");
    request.filter = PlanFilter;
    request.defaultExtension = PlanExtension;
    request.initialFolder = PlansFolderForDialogs();
    request.mustExist = true;
    const QString path = m_dialogs.openFileName(request);
    return !path.isEmpty() && OpenFile(path, true);
}

bool TPlanSession::Reopen(const QString& path)
{
    if (!PromptToSave(PromptFilter::AsBefore, true))
        return false;
    if (!QFile::exists(path)) {
        m_dialogs.tell(QStringLiteral("Error during load"), QStringLiteral("File not found"),
                       TDialogs::Icon::Warning);
        ForgetPlanFile(path);
        return false;
    }
    return OpenFile(path, false);
}

bool TPlanSession::OpenFile(const QString& path, bool addToRecent)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    auto plan = std::make_unique<TKova>();
    if (!plan->LoadFromFile(path, m_dialogs))
        return false;
    if (addToRecent)
        m_recent->Add(path);
    MakeCurrent(std::move(plan), path);
    emit planOpened();
    return true;
}

// A vanished plan leaves the list and its file; the list is read back from the file.
void TPlanSession::ForgetPlanFile(const QString& path)
{
    m_recent->Remove(path);
    m_recent->Save();
    LoadRecentList();
    emit recentListReread();
}

// ---- Save -------------------------------------------------------------------------------------

void TPlanSession::Save()
{
    PresetSaveDialog();
    emit saveEnded(WriteTo(m_fileName, true));
}

void TPlanSession::SaveAs()
{
    PresetSaveDialog();
    emit saveEnded(WriteTo(QString(), false));
}

bool TPlanSession::PromptBeforeClose()
{
    return PromptToSave(PromptFilter::PlanFilesOnly, false);
}

// Asks whether to save a modified plan and saves it on Yes. False when the user cancelled, in the
// prompt or in the save dialog of a plan never saved: the command then stops and the changes are
// kept. The prompts of New and of closing leave the save dialog offering plan files only.
bool TPlanSession::PromptToSave(PromptFilter filter, bool addToRecent)
{
    PresetSaveDialog();
    if (filter == PromptFilter::PlanFilesOnly)
        m_saveRequest.filter = PlanFilesOnlyFilter;
    if (!m_plan->Modified)
        return true;
    switch (m_dialogs.ask(MessageCaption(), SaveQuestion, TDialogs::Icon::Question,
                          TDialogs::Buttons::YesNoCancel)) {
    case TDialogs::Answer::No:
        return true;
    case TDialogs::Answer::Yes:
        break;
    default:
        return false;
    }
    if (!WriteTo(m_fileName, addToRecent))
        return false;
    emit saveEnded(true);
    return true;
}

bool TPlanSession::WriteTo(QString path, bool addToRecent)
{
    if (path.isEmpty()) {
        // Looked at only when the dialog shows: a plans folder that has gone is made again then.
        m_saveRequest.initialFolder = PlansFolderForDialogs();
        path = m_dialogs.saveFileName(m_saveRequest);
    }
    if (path.isEmpty())
        return false;
    m_plan->SaveToFile(path);
    m_fileName = path;
    if (addToRecent)
        m_recent->Add(path);
    m_plan->Modified = false;
    return true;
}

// The save dialog proposes the open plan's own name, not what its last use left in it; it starts
// in the plans folder in use (WriteTo).
void TPlanSession::PresetSaveDialog()
{
    m_saveRequest.proposedName = m_plan->ProposedFileName();
}

// ---- State ------------------------------------------------------------------------------------

void TPlanSession::MakeCurrent(std::unique_ptr<TKova> plan, const QString& fileName)
{
    m_plan = std::move(plan);
    m_plan->Modified = false;
    m_fileName = fileName;
}

void TPlanSession::Restore(const TKova& plan, const QString& fileName)
{
    MakeCurrent(std::make_unique<TKova>(plan), fileName);
}

void TPlanSession::LoadRecentList()
{
    if (!QFile::exists(m_recent->FileName))
        return;
    try {
        m_recent->Load();
    } catch (const EKovaError&) {
    }
}

void TPlanSession::FollowMovedPlans(const TPlansMoveResult& moved)
{
    const auto newPath = [&moved](const QString& path) { return moved.newPath(path); };
    m_fileName = newPath(m_fileName);
    m_recent->ReplacePaths(newPath);
}
