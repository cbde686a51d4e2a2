/*
 * Holds the open plan, its file name and the list of recent files, and carries out the New, Open,
 * Reopen, Save and Save As commands through the given dialogs. Edits change a field only when the
 * value differs, then mark the plan unsaved and emit edited. Each command that replaces the plan
 * first runs promptToSave, which may save, and then makeCurrent swaps in the new plan as
 * unmodified. Saving goes through writeTo, which asks for a path only when none is known.
 * m_saveRequest is kept between saves and partly preset again each time.
 */
#include "plan/PlanSession.h"

#include "common/Captions.h"
#include "common/DefaultAuthor.h"
#include "common/KovaError.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "plan/Recent.h"

#include <QFile>
#include <QScopeGuard>

namespace {

const QString NewPlanName = QStringLiteral("Your marketing plan name...");
const QString SaveQuestion =
    QStringLiteral("Would you like to save changes to the current marketing plan?");
// Each pair holds a description and its pattern, separated by bars.
const QString PlanFilter = QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*");
const QString PlanFilesOnlyFilter = QStringLiteral("Kova Files|*.kvp");
const QString PlanExtension = QStringLiteral("kvp");

} // namespace

// Only the fixed parts of the save request are set here. proposedName and initialFolder are filled
// in before each use. The filter starts as PlanFilter until promptToSave narrows it, and AsBefore
// then leaves whatever was set last.
TPlanSession::TPlanSession(TDialogs& dialogs, const QString& recentFile, TPlansFolder plansFolder,
                           QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_plansFolder(std::move(plansFolder)),
      m_plan(std::make_unique<TKova>()), m_recent(new TRecent(recentFile, this))
{
    m_saveRequest.title = QStringLiteral("Save Marketing Plan As...");
    m_saveRequest.filter = PlanFilter;
    m_saveRequest.defaultExtension = PlanExtension;
    m_saveRequest.promptOverwrite = true;
}

TPlanSession::~TPlanSession() = default;

bool TPlanSession::isModified() const
{
    return m_plan->Modified;
}

// ---- Edits ------------------------------------------------------------------------------------

void TPlanSession::setName(const QString& name)
{
    carryText(m_plan->KovaName, name);
}

void TPlanSession::setAuthor(const QString& author)
{
    carryText(m_plan->Author, author);
}

void TPlanSession::setDate(double dateCreated)
{
    // This is an exact comparison of the serial date. Setting the same value marks nothing
    // unsaved.
    if (dateCreated == m_plan->DateCreated)
        return;
    m_plan->DateCreated = dateCreated;
    markUnsaved();
}

void TPlanSession::setAnswer(int step, const QString& text)
{
    QString& answer = m_plan->Steps[step];
    if (text == answer)
        return;
    answer = text;
    markUnsaved();
    // This is emitted after markUnsaved, so listeners already see the plan as modified.
    emit answerChanged(step, text);
}

void TPlanSession::carryText(QString& field, const QString& text)
{
    if (text == field)
        return;
    field = text;
    markUnsaved();
}

void TPlanSession::markUnsaved()
{
    setModified(true);
    emit edited();
}

void TPlanSession::setModified(bool modified)
{
    // modifiedChanged fires once per change of state, not once per key press.
    if (modified == m_plan->Modified)
        return;
    m_plan->Modified = modified;
    emit modifiedChanged(modified);
}

// ---- New --------------------------------------------------------------------------------------

void TPlanSession::createPlan()
{
    TKova plan;
    plan.Author = DefaultAuthorName();
    plan.KovaName = NewPlanName;
    plan.DateCreated = TodaySerial();
    // An empty file name makes the first Save open the save dialog, through writeTo.
    makeCurrent(std::make_unique<TKova>(plan), QString());
    emit planCreated();
}

bool TPlanSession::newPlan()
{
    if (!promptToSave(TPromptFilter::PlanFilesOnly, false))
        return false;
    createPlan();
    return true;
}

bool TPlanSession::newFrom(const TKova& plan)
{
    if (!promptToSave(TPromptFilter::PlanFilesOnly, false))
        return false;
    makeCurrent(std::make_unique<TKova>(plan), QString());
    emit planCreated();
    return true;
}

// ---- Open and Reopen --------------------------------------------------------------------------

bool TPlanSession::open()
{
    if (!promptToSave(TPromptFilter::AsBefore, true))
        return false;
    TFileDialogRequest request;
    request.title = QStringLiteral("Open existing Marketing Plan...");
    request.filter = PlanFilter;
    request.defaultExtension = PlanExtension;
    request.initialFolder = m_plansFolder();
    request.mustExist = true;
    const QString path = m_dialogs.openFileName(request);
    // An empty path means the dialog was cancelled. The current plan stays, even after it may have
    // been saved in the prompt.
    return !path.isEmpty() && openFile(path, true);
}

bool TPlanSession::reopen(const QString& path)
{
    if (!promptToSave(TPromptFilter::AsBefore, true))
        return false;
    // A missing file is reported and dropped from the recent list. The prompt to save has already
    // run by then.
    if (!QFile::exists(path)) {
        m_dialogs.tell(QStringLiteral("Error during load"), QStringLiteral("File not found"),
                       TDialogs::TIcon::Warning);
        forgetPlanFile(path);
        return false;
    }
    return openFile(path, false);
}

bool TPlanSession::openFile(const QString& path, bool addToRecent)
{
    emit busyChanged(true);
    // busyChanged(false) is sent on every way out, including a failed load and an exception.
    const auto idle = qScopeGuard([this] { emit busyChanged(false); });
    auto plan = std::make_unique<TKova>();
    // The new plan is loaded into its own object, so a failed load leaves the current plan and its
    // file name untouched.
    if (!plan->LoadFromFile(path, m_dialogs))
        return false;
    if (addToRecent)
        m_recent->add(path);
    makeCurrent(std::move(plan), path);
    emit planOpened();
    return true;
}

// A vanished plan leaves the list and its file; the list is read back from the file.
void TPlanSession::forgetPlanFile(const QString& path)
{
    m_recent->remove(path);
    m_recent->save();
    loadRecentList();
    emit recentListReread();
}

// ---- Save -------------------------------------------------------------------------------------

void TPlanSession::save()
{
    presetSaveDialog();
    emit saveEnded(writeTo(m_fileName, true));
}

void TPlanSession::saveAs()
{
    presetSaveDialog();
    emit saveEnded(writeTo(QString(), false));
}

bool TPlanSession::promptBeforeClose()
{
    return promptToSave(TPromptFilter::PlanFilesOnly, false);
}

// Asks whether to save a modified plan and saves it on Yes. False when the user cancelled, in the
// prompt or in the save dialog of a plan never saved: the command then stops and the changes are
// kept. The prompts of New and of closing leave the save dialog offering plan files only.
bool TPlanSession::promptToSave(TPromptFilter filter, bool addToRecent)
{
    presetSaveDialog();
    if (filter == TPromptFilter::PlanFilesOnly)
        m_saveRequest.filter = PlanFilesOnlyFilter;
    // The filter and proposed name are set even when nothing needs saving, so a later Save As sees
    // them.
    if (!isModified())
        return true;
    // Cancel, and any answer other than Yes or No, stops the command.
    switch (m_dialogs.ask(MessageCaption(), SaveQuestion, TDialogs::TIcon::Question,
                          TDialogs::TButtons::YesNoCancel)) {
    case TDialogs::TAnswer::No:
        return true;
    case TDialogs::TAnswer::Yes:
        break;
    default:
        return false;
    }
    // A plan never saved has an empty m_fileName, so the save dialog opens here. Cancelling it
    // returns false.
    if (!writeTo(m_fileName, addToRecent))
        return false;
    emit saveEnded(true);
    return true;
}

bool TPlanSession::writeTo(QString path, bool addToRecent)
{
    if (path.isEmpty()) {
        // Looked at only when the dialog shows: a plans folder that has gone is made again then.
        m_saveRequest.initialFolder = m_plansFolder();
        path = m_dialogs.saveFileName(m_saveRequest);
    }
    if (path.isEmpty())
        return false;
    // If SaveToFile throws, the file name, the recent list and the modified flag all stay as they
    // were.
    m_plan->SaveToFile(path);
    m_fileName = path;
    if (addToRecent)
        m_recent->add(path);
    setModified(false);
    return true;
}

// The save dialog proposes the open plan's own name, not what its last use left in it; it starts
// in the plans folder in use (WriteTo).
void TPlanSession::presetSaveDialog()
{
    m_saveRequest.proposedName = m_plan->ProposedFileName();
}

// ---- State ------------------------------------------------------------------------------------

// The plan that goes takes its changes with it: the one that comes is unmodified.
void TPlanSession::makeCurrent(std::unique_ptr<TKova> plan, const QString& fileName)
{
    // This is read before the swap, while isModified still refers to the old plan. planClosing is
    // also sent while the old plan is current.
    const bool wasModified = isModified();
    emit planClosing();
    m_plan = std::move(plan);
    // This is set directly rather than through setModified, so modifiedChanged depends on the old
    // plan's state, not the new one's.
    m_plan->Modified = false;
    m_fileName = fileName;
    if (wasModified)
        emit modifiedChanged(false);
}

void TPlanSession::restore(const TKova& plan, const QString& fileName)
{
    makeCurrent(std::make_unique<TKova>(plan), fileName);
}

void TPlanSession::createRecentList()
{
    m_recent->createIfMissing();
}

void TPlanSession::loadRecentList()
{
    // Without a list file, the list in memory is kept. A load error is ignored with no message.
    if (!QFile::exists(m_recent->FileName))
        return;
    try {
        m_recent->load();
    } catch (const EKovaError&) {
    }
}

void TPlanSession::followMovedPlans(const TNewPath& newPath)
{
    // The current file name is mapped too, so later saves go to the moved file.
    m_fileName = newPath(m_fileName);
    m_recent->replacePaths(newPath);
}
