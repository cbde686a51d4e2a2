#include "settings/dialogs/HelpWindow.h"

#include "app/window/WindowPlacement.h"
#include "common/Folders.h"
#include "plan/KovaClass.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

namespace {

// Help topics are numbered 1000 + the step number.
constexpr int StepTopicBase = 1000;

const char ContentsFileName[] = "index.html";

QPointer<THelpWindow> helpWindow;

// Shown in place of a page whose file is missing, so the window never stays blank.
QString MissingPageHtml(const QString& fileName)
{
    return QStringLiteral("<h3>This help page is missing</h3>"
                          "<p>KOVA could not find the file<br><tt>%1</tt></p>"
                          "<p>Installing KOVA again puts the help pages back in place.</p>")
        .arg(fileName.toHtmlEscaped());
}

constexpr QSize PreferredSize(700, 680);

// A new help window opens over the window the user asked from, on its screen.
void PlaceHelpWindow(QWidget& window)
{
    const QWidget* owner = QApplication::activeWindow();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect over = owner ? owner->frameGeometry() : screen->availableGeometry();
    window.setGeometry(HelpWindowRect(PreferredSize, over, screen->availableGeometry()));
}

// The one help window, made on first use and brought to the front on every later one.
THelpWindow& RaisedHelpWindow()
{
    if (!helpWindow) {
        helpWindow = new THelpWindow(HelpFolder());
        PlaceHelpWindow(*helpWindow);
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The help window never keeps the program running once the main window has closed.
        helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpWindow.data(),
                         [] { delete helpWindow.data(); });
    }
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    return *helpWindow;
}

} // namespace

THelpWindow::THelpWindow(const QString& helpFolder, QWidget* parent)
    : QMainWindow(parent), m_helpFolder(helpFolder), m_browser(new THelpBrowser(this))
{
    if (!m_helpFolder.endsWith(QLatin1Char('/')))
        m_helpFolder += QLatin1Char('/');

    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->document()->setDocumentMargin(14);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
        m_page = source;
        updateTitle();
    });
    setCentralWidget(m_browser);
    // The help's own picture; the desktop's default when the help folder is missing.
    const QString helpIcon = m_helpFolder + QStringLiteral("images/kova-help.svg");
    if (QFileInfo::exists(helpIcon))
        setWindowIcon(QIcon(helpIcon));
    buildToolBar();

    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    resize(PreferredSize);
    updateTitle();
}

void THelpWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(tr("Navigation"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->toggleViewAction()->setVisible(false);
    // The button that shows the tools a narrow window has no room for is named like the others.
    if (auto* more = bar->findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More tools"));

    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"),
                                   m_browser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"),
                                      m_browser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    QAction* contents =
        bar->addAction(windowIcon(), tr("Contents"), this, &THelpWindow::showContents);
    contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
}

void THelpWindow::showContents()
{
    showPage(QUrl::fromLocalFile(m_helpFolder + QLatin1String(ContentsFileName)));
}

void THelpWindow::showTopic(int topic)
{
    showPage(QUrl::fromLocalFile(m_helpFolder + HelpTopicFileName(topic)));
}

void THelpWindow::showPage(const QUrl& page)
{
    const QString fileName = page.toLocalFile();
    if (QFileInfo(fileName).isFile()) {
        // The browser does not load its own source again, and after a missing page it still
        // holds the page before.
        if (page == m_browser->source() && page != m_page)
            m_browser->reload();
        else
            m_browser->setSource(page);
        return;
    }
    m_page = page;
    m_browser->setHtml(MissingPageHtml(fileName));
    updateTitle();
}

void THelpWindow::followLink(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile())
        showPage(target);
    else
        OpenWithShell(link.toString()); // a web address or mail link: the desktop opens it
}

void THelpWindow::updateTitle()
{
    const QString help = tr("KOVA Help");
    const QString page = m_browser->documentTitle();
    // A page whose own title names the help (the contents page) is not named twice.
    if (page.isEmpty() || page.startsWith(help))
        setWindowTitle(page.isEmpty() ? help : page);
    else
        setWindowTitle(page + QStringLiteral(" - ") + help);
    // A screen reader announces the page by its title on reaching it.
    m_browser->setAccessibleName(windowTitle());
}

QRect HelpWindowRect(const QSize& preferred, const QRect& over, const QRect& area)
{
    const QSize size = preferred.boundedTo(area.size() * 0.9);
    QRect rect(QPoint(), size);
    rect.moveCenter(over.center());
    return PlaceOnScreens({rect.left(), rect.top(), qint64(rect.x()) + rect.width(),
                           qint64(rect.y()) + rect.height()},
                          {area}, QSize(0, 0));
}

QString HelpTopicFileName(int topic)
{
    if (topic > StepTopicBase && topic <= StepTopicBase + TKova::StepCount)
        return QStringLiteral("topic-%1.html").arg(topic);
    return QLatin1String(ContentsFileName);
}

QString HelpFolder()
{
    return ProgramDataFolder() + QStringLiteral("help/");
}

void ShowHelpContents()
{
    RaisedHelpWindow().showContents();
}

void ShowHelpTopic(int topic)
{
    RaisedHelpWindow().showTopic(topic);
}

THelpWindow* OpenHelpWindow()
{
    return helpWindow.data();
}
