#pragma once

#include "app/window/MainCommands.h"
#include "app/window/WindowPlacement.h"
#include "common/Dialogs.h"
#include "plan/LastSteps.h"
#include "settings/PlansFolderMove.h"

#include <QEvent>
#include <QMainWindow>
#include <memory>

class QLabel;
class QMenu;
class QStackedWidget;
class TGroupToolbar;
class THomePage;
class TKova;
class TPlanRecovery;
class TPlanOverview;
class TPlanProgress;
class TPlanSession;
class TRecent;
class TRecentMenu;
class TRecentPlansReader;
class TRecoveryNotice;
class TStepPage;
struct TRecoveryCopy;

// The program's window: the home page with the plan's details, the plan panel that walks through
// the fifteen steps, the menus and the status bar. The open plan, its file, its modified flag and
// the recent list are the plan session's: the window hands it the user's edits, shows what its
// signals say and keeps the step in view. Every command catches EKovaError and shows it with the
// standard error display; every question goes through the dialogs it was given.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize DefaultClientSize{786, 570};
    static inline const QString CaptionPrefix = QStringLiteral("KOVA (Tarvenor): ");

    TfrmMain(TDialogs& dialogs, TMainCommands commands = {}, const QString& programFolder = {},
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    const TKova& CurrentPlan() const;
    const QString& CurrentFileName() const;
    int CurrentStep() const { return m_step; }
    TRecent& Recent() const;
    TDialogs& dialogs() const { return m_dialogs; }
    TPlanRecovery& recovery() const { return *m_recovery; }
    // How much of the open plan is written; follows every edit of an answer.
    TPlanProgress& progress() const { return *m_progress; }
    // Set by the update checker when the user agreed to install the downloaded update on close.
    bool InstallUpdateOnClose = false;

    // Shows step 1 to 15 of the plan; a modified plan is saved first. Throws EKovaError when that
    // save fails, and then nothing changes on screen.
    void ShowPlan(int step);
    void CheckNavigation();
    void showHomePage();
    void showPlanPanel();
    // The plan at a glance, in the plan panel under the toolbar.
    void showOverview();
    // After the plans folder moved: the open plan's file name and the recent entries follow the
    // files that moved.
    void followMovedPlans(const TPlansMoveResult& moved);
    // Checks the answers' spelling in the language chosen in the settings file (or the locale's).
    void applySpellingChoice();
    // A plan file to open, as File > Open does, once the start-up has made the new plan (the
    // file named on the command line).
    void openAfterStart(const QString& path) { m_planAfterStart = path; }

public Q_SLOTS:
    void mniNewClick();
    // File > New from Example: the example plan of that number (see ExamplePlans) as a new plan.
    void mniNewFromExampleClick(int example);
    void mniOpenClick();
    void mniSaveClick();
    void mniSaveAsClick();
    void mniExportClick();
    void mniSaveAsPdfClick();
    void mniPrintClick();
    void mniPrintPreviewClick();
    void mniExitClick();
    void mniCutClick();
    void mniCopyClick();
    void mniPasteClick();
    void mniPreferencesClick();
    void mniUserManualClick();
    void mniHelpContentsClick();
    void mniTechnicalSupportClick();
    void mniDownloadAcrobatReaderClick();
    void mniCheckForUpdatesClick();
    void mniVisitTheZOKWebSiteClick();
    void mniAboutClick();

    void btnNextClick();
    void btnPreviousClick();
    void btnPurposeClick();
    void btnTargetsClick();
    void btnHomeClick();
    void btnPlanClick();
    void StepMenuItemClick(int step);
    void jvBitmapButton2click();
    void ReopenItemClick(const QString& path);
    // "Continue" or another recent plan on the home page: opened as Reopen opens it, at the step
    // that was in view when it was last saved or closed.
    void openRecentPlan(const QString& path);

    void EditKovaNameChange();
    void EditAuthorChange();
    void DateEditChange();
    void RichEdit1Change();

Q_SIGNALS:
    // The window's close goes through (the user did not cancel the save prompt): emitted at the
    // close's end, before the window hides, so that work still running for it can stop.
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up
    void FormCreate(const QString& programFolder);
    void FormActivate();
    void finishStart();
    void afterFirstFrame();
    void ensurePlanPanel();
    void fitPlacementToFrame(QEvent::Type type);
    void loadRecentList();
    void readRecentPlans();
    void restoreRecovered(const TRecoveryCopy& copy);
    void FormClose(QCloseEvent* event);
    void savePlacement();
    // Composition
    QWidget* buildViews();
    QWidget* buildPlanPanel();
    void buildStatusBar();
    void connectPages();
    void connectPlanPanel();
    void addKeyboardCommands();
    void helpForView();
    void nextStepKey();
    void previousStepKey();
    void connectProgress();
    void connectRecovery();
    bool stepInView() const;
    // Plan state
    void showStepInPanel(int step);
    void showGroup(int firstStep);
    void showNewPlan();
    void showOpenedPlan();
    void showSaveEnded(bool written);
    void rebuildRecentMenu();
    void rememberStep();
    void showCaption(bool changed);
    void ShowModified(bool modified);
    void showEdited();
    void showPlanAsOnDisk();
    TRecoveryCopy recoverySnapshot() const;
    void showProgress(int step);
    void showPlanProgress();
    void showWordCount();
    void connectSession();
    void sendToFocus(const char* method);
    // Runs a command, showing an EKovaError it throws with the standard error display.
    template <class Command> void run(Command command);
    void runCommand(const TMainCommands::TWindowCommand& command);

    TDialogs& m_dialogs;
    TMainCommands m_commands;
    TPlanSession* m_session = nullptr;
    int m_step = 1;
    int m_stepOnOpen = 1; // the step that a plan being opened shows
    TLastSteps m_lastSteps;
    TRecentPlansReader* m_recentPlans = nullptr;
    bool m_activated = false;
    bool m_painted = false;
    bool m_recentListLoaded = false;
    bool m_frameFitted = false; // the placement is fitted to the window manager's frame
    QString m_planAfterStart;
    TWindowPlacement m_placement;
    TRecentMenu* m_recentMenu = nullptr;
    std::unique_ptr<TPlanRecovery> m_recovery;
    TPlanProgress* m_progress = nullptr;

    QMenu* m_reopenMenu = nullptr;
    QStackedWidget* m_views = nullptr;
    THomePage* m_home = nullptr;
    QWidget* m_planPanel = nullptr;
    TGroupToolbar* m_toolbar = nullptr;
    QStackedWidget* m_notebook = nullptr;
    TStepPage* m_stepPage = nullptr;
    TPlanOverview* m_overview = nullptr;
    TRecoveryNotice* m_recoveryNotice = nullptr;
    QLabel* m_modifiedPanel = nullptr;
    QLabel* m_wordsPanel = nullptr;
    QLabel* m_answeredPanel = nullptr;
};
