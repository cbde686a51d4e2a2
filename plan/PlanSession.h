#pragma once

#include "common/Dialogs.h"

#include <QObject>
#include <functional>
#include <memory>

class TKova;
class TRecent;

// The open plan, the file it came from and the recent plans list, with the edits and the file
// commands that change them: the plan's name, author, date and answers, New, Open, Reopen, Save,
// Save As and the save prompts before New, Open and closing. It alone writes the plan and its
// modified flag. Every question and file choice goes through the dialogs interface; a failed write
// throws EKovaError and leaves the plan and its file as they were. The window listens to the
// signals and shows what changed; nothing here knows a widget.
class TPlanSession : public QObject
{
    Q_OBJECT

public:
    // The folder the open and save dialogs start in, asked each time one of them shows: the
    // plans folder in use may change, or have gone and need making again.
    using TPlansFolder = std::function<QString()>;
    // A file's path after the plans folder moved (its own path when it did not move).
    using TNewPath = std::function<QString(const QString&)>;

    TPlanSession(TDialogs& dialogs, const QString& recentFile, TPlansFolder plansFolder,
                 QObject* parent = nullptr);
    ~TPlanSession() override;

    const TKova& Plan() const { return *m_plan; }
    const QString& FileName() const { return m_fileName; }
    TRecent& Recent() const { return *m_recent; }
    // Whether the plan has changes that its file (or, for a plan never saved, no file) holds.
    bool isModified() const;

    // The user's edits. Each changes the plan only when the value is another than the plan's,
    // and such a change marks the plan modified.
    void setName(const QString& name);
    void setAuthor(const QString& author);
    void setDate(double dateCreated);
    void setAnswer(int step, const QString& text);
    // Marks the plan as holding changes that no file has, as each edit does: for a plan brought
    // back from a recovery copy, once the window has shown it (showing a step of a modified plan
    // would save it first).
    void markUnsaved();

    // A new plan with its default values (the user's name, today, the name to type over), without
    // a prompt: the plan of the start.
    void createPlan();
    // File > New: the save prompt, then a new plan. False when the user cancelled.
    bool newPlan();
    // File > New from Example: the save prompt, then the given plan as a new, unsaved one.
    bool newFrom(const TKova& plan);
    // File > Open: the save prompt, the open dialog, then the chosen file. False when nothing
    // opened.
    bool open();
    // A plan of the Reopen list: the save prompt, then the file; a file that has gone is reported
    // and leaves the list. Reopen does not move the file in the list. False when nothing opened.
    bool reopen(const QString& path);
    // Makes the plan in the file the open one, without a prompt. A file that does not load
    // changes nothing (the loader has told the user why) and returns false.
    bool openFile(const QString& path, bool addToRecent);
    // File > Save: the plan's own file, or the save dialog for a plan never saved.
    void save();
    // File > Save As: always the save dialog; the file is listed only by a later Save.
    void saveAs();
    // The save prompt of closing the window: false when the user cancelled.
    bool promptBeforeClose();

    // A plan brought back from a recovery copy, with the file it belongs to, unmodified until
    // markUnsaved; no prompt, and neither planCreated nor planOpened: the caller shows it.
    void restore(const TKova& plan, const QString& fileName);
    // Writes an empty recent list when there is none, at the start. Throws EKovaError on a
    // failed write.
    void createRecentList();
    // Reads the recent list; a list that cannot be read starts empty, without a word.
    void loadRecentList();
    // After the plans folder moved: the file name and the recent entries follow the files that
    // moved, so that the next Save writes the moved file, not a new one left behind.
    void followMovedPlans(const TNewPath& newPath);

Q_SIGNALS:
    // The modified flag changed: set by the first edit, cleared by a save or another plan.
    void modifiedChanged(bool modified);
    // The plan in memory changed: an edit, or a recovered plan marked unsaved.
    void edited();
    // An edit changed the answer to a step (1 to 15).
    void answerChanged(int step, const QString& answer);
    // The open plan is about to make way for another (New, Open, Reopen, a recovered plan): its
    // file name is still the one it had.
    void planClosing();
    // A new plan in memory is the open one (New, New from Example, the start).
    void planCreated();
    // A plan read from its file is the open one.
    void planOpened();
    // Save or Save As ended, or a prompt saved the plan; written tells whether the file was
    // written (the plan in memory is then the one on disk).
    void saveEnded(bool written);
    // A file of the Reopen list had gone and left the list.
    void recentListReread();
    // Reading a plan file began (true) or ended (false, also when it failed or threw).
    void busyChanged(bool busy);

private:
    enum class TPromptFilter
    {
        AsBefore,
        PlanFilesOnly
    };

    bool promptToSave(TPromptFilter filter, bool addToRecent);
    // Writes the plan to path (asking for it when empty; false when the user cancelled) and makes
    // it the plan's file.
    bool writeTo(QString path, bool addToRecent);
    void presetSaveDialog();
    void makeCurrent(std::unique_ptr<TKova> plan, const QString& fileName);
    void carryText(QString& field, const QString& text);
    void setModified(bool modified);
    void forgetPlanFile(const QString& path);

    TDialogs& m_dialogs;
    TPlansFolder m_plansFolder;
    std::unique_ptr<TKova> m_plan;
    QString m_fileName;
    TRecent* m_recent = nullptr;
    // The save dialog keeps what its last use set, as the one dialog of the window would.
    TFileDialogRequest m_saveRequest;
};
