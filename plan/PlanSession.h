#pragma once

#include "common/Dialogs.h"

#include <QObject>
#include <memory>

class TKova;
class TRecent;
struct TPlansMoveResult;

// The open plan, the file it came from and the recent plans list, with the file commands that
// change them: New, Open, Reopen, Save, Save As and the save prompts before New, Open and closing.
// Every question and file choice goes through the dialogs interface; a failed write throws
// EKovaError and leaves the plan and its file as they were. The window listens to the signals and
// shows what changed; nothing here knows a widget.
class TPlanSession : public QObject
{
    Q_OBJECT

public:
    TPlanSession(TDialogs& dialogs, const QString& recentFile, QObject* parent = nullptr);
    ~TPlanSession() override;

    TKova& Plan() const { return *m_plan; }
    const QString& FileName() const { return m_fileName; }
    TRecent& Recent() const { return *m_recent; }

    // A new plan with its default values (the user's name, today, the name to type over), without
    // a prompt: the plan of the start.
    void CreatePlan();
    // File > New: the save prompt, then a new plan. False when the user cancelled.
    bool New();
    // File > New from Example: the save prompt, then the given plan as a new, unsaved one.
    bool NewFrom(const TKova& plan);
    // File > Open: the save prompt, the open dialog, then the chosen file. False when nothing
    // opened.
    bool Open();
    // A plan of the Reopen list: the save prompt, then the file; a file that has gone is reported
    // and leaves the list. Reopen does not move the file in the list. False when nothing opened.
    bool Reopen(const QString& path);
    // Makes the plan in the file the open one, without a prompt. A file that does not load
    // changes nothing (the loader has told the user why) and returns false.
    bool OpenFile(const QString& path, bool addToRecent);
    // File > Save: the plan's own file, or the save dialog for a plan never saved.
    void Save();
    // File > Save As: always the save dialog; the file is listed only by a later Save.
    void SaveAs();
    // The save prompt of closing the window: false when the user cancelled.
    bool PromptBeforeClose();

    // A plan brought back from a recovery copy, with the file it belongs to; no prompt, no
    // signal: the caller shows it.
    void Restore(const TKova& plan, const QString& fileName);
    // Reads the recent list; a list that cannot be read starts empty, without a word.
    void LoadRecentList();
    // After the plans folder moved: the file name and the recent entries follow the files that
    // moved, so that the next Save writes the moved file, not a new one left behind.
    void FollowMovedPlans(const TPlansMoveResult& moved);

Q_SIGNALS:
    // A new plan in memory is the open one (New, New from Example, the start).
    void planCreated();
    // A plan read from its file is the open one.
    void planOpened();
    // Save or Save As ended, or a prompt saved the plan; written tells whether the file was
    // written (the plan in memory is then the one on disk).
    void saveEnded(bool written);
    // A file of the Reopen list had gone and left the list.
    void recentListReread();

private:
    enum class PromptFilter
    {
        AsBefore,
        PlanFilesOnly
    };

    bool PromptToSave(PromptFilter filter, bool addToRecent);
    // Writes the plan to path (asking for it when empty; false when the user cancelled) and makes
    // it the plan's file.
    bool WriteTo(QString path, bool addToRecent);
    void PresetSaveDialog();
    void MakeCurrent(std::unique_ptr<TKova> plan, const QString& fileName);
    void ForgetPlanFile(const QString& path);

    TDialogs& m_dialogs;
    std::unique_ptr<TKova> m_plan;
    QString m_fileName;
    TRecent* m_recent = nullptr;
    // The save dialog keeps what its last use set, as the one dialog of the window would.
    TFileDialogRequest m_saveRequest;
};
