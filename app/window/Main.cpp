#include "app/window/Main.h"

#include "app/window/BeforeInput.h"
#include "app/window/BusyCursor.h"
#include "app/window/ButtonEnterKey.h"
#include "app/window/FinishBar.h"
#include "app/window/Fonts.h"
#include "app/window/GroupToolbar.h"
#include "app/window/HomePage.h"
#include "app/window/MainMenu.h"
#include "app/window/PlanOverview.h"
#include "app/window/RecentMenu.h"
#include "app/window/RecentPlansPanel.h"
#include "app/window/RecoveryNotice.h"
#include "app/window/StepPage.h"
#include "app/window/WindowKeys.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "common/TempFolder.h"
#include "plan/ExamplePlans.h"
#include "plan/KovaClass.h"
#include "plan/PlanProgress.h"
#include "plan/PlanRecovery.h"
#include "plan/PlanSession.h"
#include "plan/Recent.h"
#include "plan/RecentPlans.h"
#include "settings/Settings.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingLanguage.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QWidget* WhitePanel(const char* name)
{
    auto* panel = new QWidget;
    panel->setObjectName(QLatin1String(name));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

template <class Command> void TfrmMain::run(Command command)
{
    try {
        command();
    } catch (const EKovaError& error) {
        m_dialogs.showError(error.message());
    }
}

TfrmMain::TfrmMain(TDialogs& dialogs, TMainCommands commands, const QString& programFolder,
                   QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_commands(std::move(commands)),
      m_lastSteps(LastStepsFilePath()), m_placement(SettingsFilePath(), QStringLiteral("frmMain")),
      m_recovery(std::make_unique<TPlanRecovery>([this] { return recoverySnapshot(); },
                                                 RecoveryFolder(), &ReadKeepRecoveryCopy))
{
    // Made once every member holds its value: a child that arrives is an event for event().
    m_session = new TPlanSession(dialogs, RecentFilePath(), &PlansFolderForDialogs, this);
    setObjectName(QStringLiteral("frmMain"));
    UseInterfaceFont();
    setFont(PixelFont(11));
    setWindowTitle(QStringLiteral(" KOVA"));
    m_reopenMenu = BuildMainMenu(*menuBar(), *this);
    m_progress = new TPlanProgress(this);
    setCentralWidget(buildViews());
    buildStatusBar();
    connectPages();
    addKeyboardCommands();
    installEventFilter(new TButtonEnterKey(this));
    connectProgress();
    connectRecovery();

    m_recentMenu = new TRecentMenu(*m_reopenMenu, Recent(), this);
    connect(m_recentMenu, &TRecentMenu::chosen, this, &TfrmMain::ReopenItemClick);
    m_recentPlans = new TRecentPlansReader(LastStepsFilePath(), this);
    connect(m_recentPlans, &TRecentPlansReader::plansRead, this,
            [this](const QList<TRecentPlan>& plans) {
                m_home->showRecentPlans(plans, QDateTime::currentDateTime());
            });
    connectSession();

    FormCreate(programFolder.isEmpty() ? ProgramDataFolder() : programFolder);
}

TfrmMain::~TfrmMain() = default;

const TKova& TfrmMain::CurrentPlan() const
{
    return m_session->Plan();
}

const QString& TfrmMain::CurrentFileName() const
{
    return m_session->FileName();
}

TRecent& TfrmMain::Recent() const
{
    return m_session->Recent();
}

// ---- Start-up -------------------------------------------------------------------------------

void TfrmMain::FormCreate(const QString& programFolder)
{
    CreateWorkingFolders();
    CopySeedFiles(programFolder);
    resize(DefaultClientSize + QSize(0, menuBar()->sizeHint().height()));
    m_placement.Restore(*this);
    showHomePage();
}

bool TfrmMain::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &TfrmMain::afterFirstFrame);
    }
    fitPlacementToFrame(event->type());
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        FormActivate();
    }
    return handled;
}

// What the first frame does not show waits until it is on the screen: the plan panel, behind the
// home page, and the window's icon, whose SVG needs an icon plugin loaded and pictures drawn for
// the window manager.
void TfrmMain::afterFirstFrame()
{
    ensurePlanPanel();
    setWindowIcon(QIcon(QStringLiteral(":/pictures/kova.svg")));
    readRecentPlans();
}

// The plan panel with its group toolbar, step page and overview, made once: after the first frame
// or as the start finishes, whichever comes first, and so before any command can reach it.
void TfrmMain::ensurePlanPanel()
{
    if (m_planPanel)
        return;
    m_views->addWidget(buildPlanPanel());
    connectPlanPanel();
    m_toolbar->placeButtons();
    showPlanProgress();
}

// The window manager frames the window some time after it is shown, and gives a window restored
// maximized its normal rectangle only when it is un-maximized: the placement is fitted on the
// first move or resize that knows the frame, and on each change of state until then.
void TfrmMain::fitPlacementToFrame(QEvent::Type type)
{
    if (m_frameFitted || !isVisible())
        return;
    if (type == QEvent::WindowStateChange) {
        m_placement.FitFrame(*this);
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) {
        // Set first, as fitting moves the window again.
        m_frameFitted = true;
        m_frameFitted = m_placement.FitFrame(*this);
    }
}

// The user can type the plan's name as soon as the new plan is shown. The rest of the start
// follows at the event loop's next turn, or at once when input comes first, before it is handled.
void TfrmMain::FormActivate()
{
    m_session->createPlan();
    TBeforeInput::Run(*this, [this] { finishStart(); });
}

void TfrmMain::finishStart()
{
    ensurePlanPanel();
    // A recent list or settings file that cannot be written is reported, and the start goes on:
    // the user still gets a plan to work on.
    run([this] {
        m_session->createRecentList();
        CreateDefaultSettings();
    });
    ReportUnreadableSettings(m_dialogs);
    runCommand(m_commands.scheduleUpdateCheck);
    loadRecentList();
    readRecentPlans();
    MyPlansFolder = ReadMyPlansFolder();
    BuildStepCatalogue();
    // The plan named on the command line opens before any recovery copy is offered: recovering
    // replaces that unmodified plan, where the other order would drop the recovered changes.
    if (!m_planAfterStart.isEmpty())
        run([this] { m_session->openFile(m_planAfterStart, true); });
    m_recovery->OfferAbandoned(m_dialogs,
                               [this](const TRecoveryCopy& copy) { restoreRecovered(copy); });
    // The dictionary loads once the window is up, so that it never delays the start.
    QTimer::singleShot(0, this, &TfrmMain::applySpellingChoice);
}

// A recent list that cannot be read or drawn starts the run empty, without a word.
void TfrmMain::loadRecentList()
{
    m_session->loadRecentList();
    m_recentListLoaded = true;
    rebuildRecentMenu();
}

// The home page's recent plans are read from their files once the window is on the screen with
// the recent list loaded, and again whenever the home page shows or the list changes under it.
// The reading runs on a thread of its own; the window never waits for it.
void TfrmMain::readRecentPlans()
{
    if (!m_painted || !m_recentListLoaded || m_views->currentWidget() != m_home)
        return;
    m_recentPlans->read(Recent().Items, TRecentPlansPanel::MaxPlans);
}

void TfrmMain::rebuildRecentMenu()
{
    try {
        m_recentMenu->RebuildMenu();
    } catch (const EKovaError&) {
    }
}

// The recovered plan opens as it was left: modified, with its file name (so that Save writes to
// it), at the step that was in view.
void TfrmMain::restoreRecovered(const TRecoveryCopy& copy)
{
    m_session->restore(copy.plan, copy.fileName); // unmodified: showing the step must not save it
    m_progress->showPlan(CurrentPlan());
    ShowPlan(copy.step == TRecoveryCopy::HomePage ? 1 : copy.step);
    if (copy.step == TRecoveryCopy::HomePage)
        showHomePage();
    else
        showPlanPanel();
    m_session->markUnsaved();
}

// ---- Composition ----------------------------------------------------------------------------

QWidget* TfrmMain::buildViews()
{
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("bvlMenu"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);

    m_home = new THomePage;
    m_views = new QStackedWidget;
    m_views->addWidget(m_home);
    m_recoveryNotice = new TRecoveryNotice;

    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addWidget(m_recoveryNotice);
    layout->addWidget(m_views, 1);
    return client;
}

QWidget* TfrmMain::buildPlanPanel()
{
    m_toolbar = new TGroupToolbar;
    m_stepPage = new TStepPage(*m_progress);
    m_overview = new TPlanOverview(*m_progress);
    m_notebook = new QStackedWidget;
    m_notebook->setObjectName(QStringLiteral("nbkKOVA"));
    m_notebook->addWidget(m_stepPage);
    m_notebook->addWidget(m_overview);

    m_planPanel = WhitePanel("pnlKOVA");
    auto* layout = new QVBoxLayout(m_planPanel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_notebook, 1);
    return m_planPanel;
}

void TfrmMain::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setFixedHeight(19);
    auto* user = new QLabel(QStringLiteral(" User:"));
    user->setObjectName(QStringLiteral("StatusUser"));
    user->setFixedWidth(300);
    m_modifiedPanel = new QLabel;
    m_modifiedPanel->setObjectName(QStringLiteral("StatusModified"));
    m_modifiedPanel->setFixedWidth(50);
    // How far the plan has got: the words of the step in view, and the steps answered.
    m_wordsPanel = new QLabel;
    m_wordsPanel->setObjectName(QStringLiteral("StatusWords"));
    m_wordsPanel->setFixedWidth(90);
    m_answeredPanel = new QLabel;
    m_answeredPanel->setObjectName(QStringLiteral("StatusAnswered"));
    m_answeredPanel->setFixedWidth(140);
    for (QLabel* panel : {user, m_modifiedPanel, m_wordsPanel, m_answeredPanel}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel);
    }
}

void TfrmMain::connectPages()
{
    connect(m_home, &THomePage::startClicked, this, &TfrmMain::btnPurposeClick);
    connect(m_home, &THomePage::seePlanClicked, this, &TfrmMain::btnPlanClick);
    connect(m_home, &THomePage::nameEdited, this, &TfrmMain::EditKovaNameChange);
    connect(m_home, &THomePage::authorEdited, this, &TfrmMain::EditAuthorChange);
    connect(m_home, &THomePage::dateEdited, this, &TfrmMain::DateEditChange);
    connect(m_home, &THomePage::recentPlanChosen, this, &TfrmMain::openRecentPlan);
}

void TfrmMain::connectPlanPanel()
{
    connect(m_toolbar, &TGroupToolbar::homeClicked, this, &TfrmMain::btnHomeClick);
    connect(m_toolbar, &TGroupToolbar::groupClicked, this, &TfrmMain::showGroup);
    connect(m_toolbar, &TGroupToolbar::stepChosen, this, &TfrmMain::StepMenuItemClick);
    connect(m_toolbar, &TGroupToolbar::printClicked, this, &TfrmMain::mniPrintClick);
    connect(m_toolbar, &TGroupToolbar::planClicked, this, &TfrmMain::btnPlanClick);
    connect(m_overview, &TPlanOverview::stepChosen, this, &TfrmMain::StepMenuItemClick);

    connect(m_stepPage, &TStepPage::answerEdited, this, &TfrmMain::RichEdit1Change);
    connect(m_stepPage, &TStepPage::previousClicked, this, &TfrmMain::btnPreviousClick);
    connect(m_stepPage, &TStepPage::nextClicked, this, &TfrmMain::btnNextClick);
    connect(m_stepPage, &TStepPage::helpClicked, this, &TfrmMain::jvBitmapButton2click);
    for (TFinishBar* finish : {m_stepPage->finishBar(), m_overview->finishBar()}) {
        connect(finish, &TFinishBar::printClicked, this, &TfrmMain::mniPrintClick);
        connect(finish, &TFinishBar::saveAsPdfClicked, this, &TfrmMain::mniSaveAsPdfClick);
        connect(finish, &TFinishBar::exportClicked, this, &TfrmMain::mniExportClick);
    }
}

// Keys for commands that have a button but no menu item. They act on the view in which their
// button is: the step keys do nothing while the home page is in view.
void TfrmMain::addKeyboardCommands()
{
    struct TKeyCommand
    {
        const char* name;
        QKeySequence keys;
        void (TfrmMain::*handler)();
    };
    const TKeyCommand commands[] = {
        {"actHelpForView", HelpKeys, &TfrmMain::helpForView},
        {"actNextStep", NextStepKeys, &TfrmMain::nextStepKey},
        {"actPreviousStep", PreviousStepKeys, &TfrmMain::previousStepKey},
        {"actHomePage", HomePageKeys, &TfrmMain::btnHomeClick},
    };
    for (const TKeyCommand& command : commands) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(command.name));
        action->setShortcut(command.keys);
        connect(action, &QAction::triggered, this, command.handler);
        addAction(action);
    }
}

// F1: the help page of the step in view, as More Help shows it; the contents on the home page.
void TfrmMain::helpForView()
{
    if (stepInView())
        jvBitmapButton2click();
    else
        mniHelpContentsClick();
}

void TfrmMain::nextStepKey()
{
    if (stepInView())
        btnNextClick();
}

void TfrmMain::previousStepKey()
{
    if (stepInView())
        btnPreviousClick();
}

void TfrmMain::connectProgress()
{
    connect(m_progress, &TPlanProgress::stepChanged, this, &TfrmMain::showProgress);
    connect(m_progress, &TPlanProgress::planChanged, this, &TfrmMain::showPlanProgress);
}

void TfrmMain::showPlanProgress()
{
    for (int step = 1; step <= TKova::StepCount; ++step)
        showProgress(step);
}

// Recovery copies that cannot be written are told in a bar over the views, which never stops the
// typing that the copies are there to keep.
void TfrmMain::connectRecovery()
{
    connect(m_recovery.get(), &TPlanRecovery::copyNotWritten, m_recoveryNotice,
            &TRecoveryNotice::showNotWritten);
    connect(m_recovery.get(), &TPlanRecovery::copyWrittenAgain, m_recoveryNotice,
            &TRecoveryNotice::showWrittenAgain);
}

// ---- Views and steps ------------------------------------------------------------------------

void TfrmMain::showHomePage()
{
    m_views->setCurrentWidget(m_home);
    showWordCount();
    readRecentPlans();
}

void TfrmMain::showPlanPanel()
{
    m_views->setCurrentWidget(m_planPanel);
    showWordCount();
}

void TfrmMain::showOverview()
{
    showPlanPanel();
    m_notebook->setCurrentWidget(m_overview);
    showWordCount();
    m_overview->stepList()->setFocus();
}

void TfrmMain::ShowPlan(int step)
{
    if (m_session->isModified())
        m_session->save();
    showCaption(false);
    m_step = step;
    m_stepPage->showQuestionPicture(
        QStringLiteral(":/pictures/question-%1.png").arg(StepGroup(step)),
        QString::fromUtf8(groupOfStep(step).question));
    CheckNavigation();
    m_home->showDetails(CurrentPlan().KovaName, CurrentPlan().Author, CurrentPlan().DateCreated);
    m_stepPage->showTitle(step, StepTitles.value(step - 1));
    m_stepPage->showGuidance(StepGuidance.value(step - 1));
    m_stepPage->fillAnswer(CurrentPlan().Steps[step]);
    m_notebook->setCurrentWidget(m_stepPage);
    showWordCount();
    // The user goes on writing where the step's answer is.
    m_stepPage->answerEditor()->setFocus();
}

void TfrmMain::CheckNavigation()
{
    m_stepPage->enableNavigation(m_step != 1, m_step != TKova::StepCount);
    m_stepPage->showFinishBar(m_step == TKova::StepCount);
}

// The plan panel at a step. The view changes only once the step is on its page, so that a save
// that fails before it leaves the window as it was, never on a page of another step.
void TfrmMain::showStepInPanel(int step)
{
    ShowPlan(step);
    showPlanPanel();
}

// A group's button, or "Start Here": the plan panel with the group's first step.
void TfrmMain::showGroup(int firstStep)
{
    run([this, firstStep] { showStepInPanel(firstStep); });
}

void TfrmMain::btnNextClick()
{
    run([this] {
        if (m_step >= 1 && m_step < TKova::StepCount)
            ShowPlan(m_step + 1);
    });
}

void TfrmMain::btnPreviousClick()
{
    run([this] {
        if (m_step > 1 && m_step <= TKova::StepCount)
            ShowPlan(m_step - 1);
    });
}

void TfrmMain::btnPurposeClick()
{
    showGroup(StepGroups[0].firstStep);
}
void TfrmMain::btnTargetsClick()
{
    showGroup(StepGroups[1].firstStep);
}
void TfrmMain::btnHomeClick()
{
    showHomePage();
}
void TfrmMain::btnPlanClick()
{
    showOverview();
}

void TfrmMain::StepMenuItemClick(int step)
{
    run([this, step] { ShowPlan(step); });
}

void TfrmMain::jvBitmapButton2click()
{
    run([this] {
        if (m_commands.showHelpTopic)
            m_commands.showHelpTopic(1000 + m_step);
    });
}

// ---- Plan editing ---------------------------------------------------------------------------

// A plan made in memory is the open one: attached to no file, unmodified, on the home page.
void TfrmMain::showNewPlan()
{
    const TKova& plan = CurrentPlan();
    m_step = 1;
    showCaption(false);
    m_home->showDetails(plan.KovaName, plan.Author, plan.DateCreated);
    if (m_stepPage) // a step page made later starts empty
        m_stepPage->fillAnswer(QString());
    m_progress->showPlan(plan);
    showHomePage();
    m_home->selectName();
    m_recovery->PlanClean();
}

// A plan read from its file is the open one, at its first step (or, from the home page's recent
// plans, where the user was).
void TfrmMain::showOpenedPlan()
{
    m_progress->showPlan(CurrentPlan());
    showPlanAsOnDisk();
    showStepInPanel(m_stepOnOpen);
}

void TfrmMain::showSaveEnded(bool written)
{
    if (written) {
        showPlanAsOnDisk();
        rememberStep();
    }
    showCaption(false);
}

// The step in view is kept for the plan's file whenever the plan is saved, makes way for another
// or is closed with the window, so that the home page can go back to it.
void TfrmMain::rememberStep()
{
    m_lastSteps.remember(CurrentFileName(), m_step);
}

// The caption names the plan; the star marks an edit since the caption was last rebuilt.
void TfrmMain::showCaption(bool changed)
{
    QString caption =
        CaptionPrefix + CurrentPlan().KovaName + (changed ? QStringLiteral("*") : QString());
    // Qt reads "[*]" in a caption as its own modified mark; doubled it stands for itself.
    setWindowTitle(caption.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

void TfrmMain::ShowModified(bool modified)
{
    m_modifiedPanel->setText(modified ? QStringLiteral(" Modified") : QString());
}

// The star in the caption, and a recovery copy due after the last change.
void TfrmMain::showEdited()
{
    showCaption(true);
    m_recovery->PlanChanged();
}

void TfrmMain::EditKovaNameChange()
{
    m_session->setName(m_home->nameEdit()->text());
}

void TfrmMain::EditAuthorChange()
{
    m_session->setAuthor(m_home->authorEdit()->text());
}

void TfrmMain::DateEditChange()
{
    m_session->setDate(m_home->dateValue());
}

void TfrmMain::applySpellingChoice()
{
    TSpellChecker& checker = m_stepPage->spellChecker();
    checker.setLanguage(SpellingLanguageFor(ReadSpellingChoice(), checker.installedLanguages()));
}

// Every change of the answer's text, however it came (typing, paste, drop, undo), is in the plan
// at once, so that no save or document can miss it.
void TfrmMain::RichEdit1Change()
{
    m_session->setAnswer(m_step, m_stepPage->answerText());
}

void TfrmMain::showProgress(int step)
{
    if (m_toolbar) // a toolbar made later shows the plan's progress as it is made
        m_toolbar->showStepStatus(step, m_progress->status(step));
    m_answeredPanel->setText(u' ' + m_progress->answeredSummary());
    if (step == m_step)
        showWordCount();
}

bool TfrmMain::stepInView() const
{
    return m_views->currentWidget() == m_planPanel && m_notebook->currentWidget() == m_stepPage;
}

// The word count belongs to the step in view; the home page and the overview show none.
void TfrmMain::showWordCount()
{
    const int words = m_progress->wordCount(m_step);
    m_wordsPanel->setText(!stepInView() ? QString()
                          : words == 1  ? QStringLiteral(" 1 word")
                                        : QStringLiteral(" %1 words").arg(words));
}

// The plan in memory is the one on disk: its recovery copy has served.
void TfrmMain::showPlanAsOnDisk()
{
    m_stepPage->answerEditor()->document()->setModified(false);
    m_recovery->PlanClean();
}

// The plan is copied (its texts are shared, not duplicated) only when a recovery copy is due.
TRecoveryCopy TfrmMain::recoverySnapshot() const
{
    TRecoveryCopy copy;
    copy.plan = CurrentPlan();
    copy.fileName = CurrentFileName();
    copy.step = m_views->currentWidget() == m_home ? TRecoveryCopy::HomePage : m_step;
    return copy;
}

// The platform's clipboard commands go to the focused control; one without them ignores them.
void TfrmMain::sendToFocus(const char* method)
{
    QObject* target = QApplication::focusWidget();
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(target))
        target = spinBox->findChild<QLineEdit*>();
    const QByteArray signature = QByteArray(method) + "()";
    if (target && target->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(target, method);
}

void TfrmMain::mniCutClick()
{
    sendToFocus("cut");
}
void TfrmMain::mniCopyClick()
{
    sendToFocus("copy");
}
void TfrmMain::mniPasteClick()
{
    sendToFocus("paste");
}

// ---- File commands --------------------------------------------------------------------------

void TfrmMain::connectSession()
{
    connect(m_session, &TPlanSession::modifiedChanged, this, &TfrmMain::ShowModified);
    connect(m_session, &TPlanSession::edited, this, &TfrmMain::showEdited);
    connect(m_session, &TPlanSession::answerChanged, m_progress, &TPlanProgress::showAnswer);
    connect(m_session, &TPlanSession::planClosing, this, &TfrmMain::rememberStep);
    connect(m_session, &TPlanSession::planCreated, this, &TfrmMain::showNewPlan);
    connect(m_session, &TPlanSession::planOpened, this, &TfrmMain::showOpenedPlan);
    connect(m_session, &TPlanSession::saveEnded, this, &TfrmMain::showSaveEnded);
    connect(m_session, &TPlanSession::recentListReread, this, [this] {
        rebuildRecentMenu();
        readRecentPlans();
    });
    connect(m_session, &TPlanSession::busyChanged, this, &showBusyCursor);
    connect(&Recent(), &TRecent::changed, this, [this] {
        run([this] { m_recentMenu->RebuildMenu(); });
        readRecentPlans();
    });
}

void TfrmMain::mniNewClick()
{
    run([this] { m_session->newPlan(); });
}

void TfrmMain::mniNewFromExampleClick(int example)
{
    run([this, example] { m_session->newFrom(LoadExamplePlan(ExamplePlans().at(example))); });
}

void TfrmMain::mniOpenClick()
{
    run([this] { m_session->open(); });
}

void TfrmMain::ReopenItemClick(const QString& path)
{
    run([this, path] { m_session->reopen(path); });
}

void TfrmMain::openRecentPlan(const QString& path)
{
    run([this, path] {
        // The open plan goes on where it is: reading its file again would lose its changes.
        if (path == CurrentFileName()) {
            showStepInPanel(m_step);
            return;
        }
        m_stepOnOpen = m_lastSteps.stepOf(path);
        const auto firstStepAgain = qScopeGuard([this] { m_stepOnOpen = 1; });
        m_session->reopen(path);
    });
}

void TfrmMain::followMovedPlans(const TPlansMoveResult& moved)
{
    m_session->followMovedPlans([&moved](const QString& path) { return moved.newPath(path); });
}

void TfrmMain::mniSaveClick()
{
    run([this] { m_session->save(); });
}

void TfrmMain::mniSaveAsClick()
{
    run([this] { m_session->saveAs(); });
}

void TfrmMain::mniExitClick()
{
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    FormClose(event);
}

void TfrmMain::FormClose(QCloseEvent* event)
{
    bool closing = false;
    try {
        closing = m_session->promptBeforeClose();
    } catch (const EKovaError& error) {
        m_dialogs.showError(error.message());
        event->ignore();
        return;
    }
    EmptyTempFolder();
    if (closing) {
        savePlacement();
        rememberStep();
        m_recovery->PlanClean();
    }
    if (closing && InstallUpdateOnClose)
        runCommand(m_commands.startSetupProgram);
    event->setAccepted(closing);
    if (closing)
        emit this->closing();
}

// Written while the window is still shown, when its frame is known, so that the next start gets
// the same outer rectangle. The window is going and the program with it: a placement that cannot
// be written is not worth a message.
void TfrmMain::savePlacement()
{
    try {
        m_placement.Save(*this);
    } catch (const EKovaError&) {
    }
}

// ---- Commands that other parts of the program carry out --------------------------------------

void TfrmMain::runCommand(const TMainCommands::TWindowCommand& command)
{
    run([this, &command] {
        if (command)
            command(*this);
    });
}

void TfrmMain::mniExportClick()
{
    runCommand(m_commands.exportPlan);
}
void TfrmMain::mniSaveAsPdfClick()
{
    runCommand(m_commands.saveAsPdf);
}
void TfrmMain::mniPrintClick()
{
    runCommand(m_commands.printPlan);
}
void TfrmMain::mniPrintPreviewClick()
{
    runCommand(m_commands.printPreview);
}
void TfrmMain::mniPreferencesClick()
{
    runCommand(m_commands.preferences);
}
void TfrmMain::mniUserManualClick()
{
    runCommand(m_commands.userManual);
}
void TfrmMain::mniHelpContentsClick()
{
    runCommand(m_commands.helpContents);
}
void TfrmMain::mniTechnicalSupportClick()
{
    runCommand(m_commands.technicalSupport);
}
void TfrmMain::mniDownloadAcrobatReaderClick()
{
    runCommand(m_commands.downloadAcrobatReader);
}
void TfrmMain::mniCheckForUpdatesClick()
{
    runCommand(m_commands.checkForUpdates);
}
void TfrmMain::mniVisitTheZOKWebSiteClick()
{
    runCommand(m_commands.visitWebSite);
}
void TfrmMain::mniAboutClick()
{
    runCommand(m_commands.about);
}
