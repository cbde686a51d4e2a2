/*
 * Checks the help that the build installs beside the program, and the commands that reach it.
 * initTestCase writes a fake xdg-open into a temporary folder and puts it first on PATH. Each call
 * of the fake records its argument count and first argument in a file that init deletes before
 * every test and that waitForOpened polls for. Page tests render each HTML file in a QTextBrowser
 * and walk its text blocks for anchors and images. They compare the results with the raw source,
 * the step titles and the example plans. Help window tests go through OpenHelpWindow, and cleanup
 * closes any window a test left, so each test starts without one.
 */
#include "common/Folders.h"
#include "common/MakerInfo.h"
#include "plan/ExamplePlans.h"
#include "plan/PlanProgress.h"
#include "plan/StepCatalogue.h"
#include "settings/Support.h"
#include "settings/dialogs/HelpWindow.h"
#include "tests/support/TestHome.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QQueue>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using TCommand = void (*)();
// Registers the plain function-pointer type with the meta-type system, so a data column can hold
// the command each row runs.
Q_DECLARE_METATYPE(TCommand)

namespace {

// Where the build puts the program, its help pages and KOVA.pdf.
const QString BinFolder = QStringLiteral(KOVA_BIN_DIR "/");
const QString HelpPages = BinFolder + QStringLiteral("help/");

// The support link of this release, written out in full.
const QString ReleaseSupportLink = QStringLiteral(
    "mailto:support@vantrel.example?subject=KOVA: Technical Support Enquiry&body=KOVA: Technical "
    "Support Enquiry%0A%0DInstalled Version: 1.2.0.0%0A%0D%0A%0DProvide details of your technical "
    "support enquiry below: %0A%0D%0A%0D");

// Lists the help folder's HTML files sorted by name. A missing folder gives an empty list.
QStringList HtmlPages()
{
    return QDir(HelpPages).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Reads a whole file as UTF-8. A file that cannot be opened yields an empty string, so the later
// checks fail on its content.
QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The targets of the links a reader can click in a rendered page, as the page writes them.
QStringList RenderedLinks(const QTextDocument& document)
{
    QStringList links;
    // Walks every fragment of every block. A link split across differently formatted fragments, or
    // the same target linked twice, adds its target more than once; removeDuplicates collapses
    // these.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().charFormat().anchorHref();
    links.removeDuplicates();
    return links;
}

// Image names in document order, with repeats kept, so their count can be compared with the number
// of img tags in the source.
QStringList RenderedPictures(const QTextDocument& document)
{
    QStringList pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    return pictures;
}

// The picture as the page shows it: the document keeps it as a pixmap once it has been laid out,
// as the file's bytes before.
QImage LoadedPicture(QTextDocument& document, const QString& name)
{
    // A resource the document never loaded gives an invalid variant. Its empty byte array decodes
    // to a null image, which the caller treats as a broken picture.
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QImage:
        return resource.value<QImage>();
    default:
        return QImage::fromData(resource.toByteArray());
    }
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private:
    // Temporary folder holding the fake opener script and its record file. It lives as long as the
    // test object.
    QTemporaryDir m_opener;

    // Every target handed to the desktop's opener lands in this file: the fake xdg-open that
    // initTestCase puts first on PATH writes its argument count and its first argument there.
    QString openedRecord() const { return m_opener.filePath(QStringLiteral("opened.txt")); }

    // The argument handed to the opener by the command just run, or a text saying what went
    // wrong: nothing opened, or the target split into several arguments.
    QString waitForOpened()
    {
        // Polls for up to 10 seconds. The script writes a .part file and renames it, so the record
        // appears only when complete.
        if (!QTest::qWaitFor([this] { return QFile::exists(openedRecord()); }, 10000))
            return QStringLiteral("<nothing opened>");
        const QStringList record = ReadText(openedRecord()).split(u'\n');
        // The first line is the argument count. Anything but 1 is reported: a target split in two,
        // for example, comes back as "<2 arguments>".
        if (record.value(0) != QLatin1String("1"))
            return QStringLiteral("<%1 arguments>").arg(record.value(0));
        // Rejoins the remaining lines, so a target containing newlines comes back whole.
        return record.mid(1).join(u'\n');
    }

    // Loads a page by its absolute path in the help folder. The returned browser is the caller's,
    // and its document lives only as long as that browser.
    QTextBrowser& renderPage(QTextBrowser& browser, const QString& page)
    {
        browser.setSource(QUrl::fromLocalFile(HelpPages + page));
        return browser;
    }

private slots:
    void initTestCase()
    {
        BuildStepCatalogue();
        const QString script = m_opener.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script prints $# and $1 into a .part file and then renames it, so waitForOpened
        // never reads a half-written record. The record path is single-quoted inside the script.
        file.write("#!/bin/sh\n"
                   "record='" +
                   QFile::encodeName(openedRecord()) +
                   "'\n"
                   "printf '%s\\n%s' \"$#\" \"$1\" > \"$record.part\"\n"
                   "mv \"$record.part\" \"$record\"\n");
        file.close();
        // Owner read, write and execute are enough, since the fake is started by this same test
        // process's user.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner));
        // Prepending with a colon separator puts the fake ahead of any real xdg-open for every
        // command this process starts.
        qputenv("PATH", QFile::encodeName(m_opener.path()) + ':' + qgetenv("PATH"));
    }

    // Deletes the record before each test, so waitForOpened sees only what that test opened.
    void init() { QFile::remove(openedRecord()); }

    void cleanup()
    {
        // Closes whatever help window the test left and then waits until none is reported, so the
        // next test's OpenHelpWindow starts fresh.
        if (THelpWindow* window = OpenHelpWindow())
            window->close();
        QTRY_VERIFY(!OpenHelpWindow());
    }

    // --- support commands

    void supportMailLink_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("link");
        QTest::newRow("nominal: this release") << "1.2.0.0" << ReleaseSupportLink;
        // With an empty version, the link keeps the "Installed Version:" label and leaves its
        // value blank; nothing else in the link changes.
        QTest::newRow("robustness: no version record")
            << ""
            << "mailto:support@vantrel.example?subject=KOVA: Technical Support Enquiry&body=KOVA: "
               "Technical Support Enquiry%0A%0DInstalled Version: %0A%0D%0A%0DProvide details of "
               "your technical support enquiry below: %0A%0D%0A%0D";
    }

    void supportMailLink()
    {
        QFETCH(QString, version);
        QFETCH(QString, link);
        QCOMPARE(SupportMailLink(version), link);
    }

    void technicalSupportHandsTheExactLinkToTheDesktop()
    {
        OpenTechnicalSupport();
        // The desktop must receive the full link as one argument, character for character, spaces
        // included.
        QCOMPARE(waitForOpened(), ReleaseSupportLink);
    }

    void commandsOpenTheirTargets_data()
    {
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<QString>("target");
        QTest::newRow("nominal: user manual beside the program")
            << TCommand(&OpenUserManual) << ProgramDataFolder() + "KOVA.pdf";
        QTest::newRow("nominal: PDF reader download page")
            << TCommand(&OpenPdfReaderDownloadPage) << "https://get.adobe.com/reader/";
        QTest::newRow("nominal: maker's web site")
            << TCommand(&OpenMakerWebSite) << "https://www.vantrel.example/";
    }

    void commandsOpenTheirTargets()
    {
        QFETCH(TCommand, command);
        QFETCH(QString, target);
        command();
        QCOMPARE(waitForOpened(), target);
    }

    // --- help pages and manual, as the build installs them

    void everyPageRendersWithoutBrokenLinkOrPicture_data()
    {
        QTest::addColumn<QString>("page");
        const QStringList pages = HtmlPages();
        // Fails before any row is made if fewer than 16 pages are found, listing the pages that
        // were found.
        QVERIFY2(pages.size() >= 16, qPrintable(pages.join(", ")));
        for (const QString& page : pages)
            QTest::newRow(qPrintable(page)) << page;
    }

    void everyPageRendersWithoutBrokenLinkOrPicture()
    {
        QFETCH(QString, page);
        QTextBrowser browser;
        QTextDocument& document = *renderPage(browser, page).document();
        // Every page must carry a non-empty title element.
        QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty());

        // Every address in the source, the style sheet included, names a file of the help.
        static const QRegularExpression address(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        // Scans the raw source rather than the rendered document, so the style sheet link and
        // every picture address are checked even if they render nothing.
        const QString source = ReadText(HelpPages + page);
        for (const auto& match : address.globalMatch(source)) {
            const QUrl target = QUrl(match.captured(1));
            // Only relative addresses without a #fragment pass, so no page points outside the help
            // folder or into part of a page.
            QVERIFY2(target.isRelative() && !target.hasFragment(), qPrintable(match.captured(1)));
            QVERIFY2(QFileInfo(HelpPages + target.path()).isFile(), qPrintable(match.captured(1)));
        }

        // What the reader sees: pictures that decode, and a way back to the contents.
        const QStringList pictures = RenderedPictures(document);
        for (const QString& picture : pictures)
            QVERIFY2(!LoadedPicture(document, picture).isNull(), qPrintable(picture));
        // Equal counts show that no img tag was dropped in rendering. Only tags written as "<img "
        // with a following space are counted.
        QCOMPARE(pictures.size(), source.count(QLatin1String("<img ")));
        // Every page other than the contents must link straight back to index.html.
        if (page != QLatin1String("index.html"))
            QVERIFY(RenderedLinks(document).contains(QStringLiteral("index.html")));
    }

    void stepPagesFollowTheSteps_data()
    {
        QTest::addColumn<int>("step");
        // Steps 1 to 15 map to topic-1001.html through topic-1015.html.
        for (int step = 1; step <= 15; ++step)
            QTest::addRow("step %d", step) << step;
    }

    void stepPagesFollowTheSteps()
    {
        QFETCH(int, step);
        QTextBrowser browser;
        const QTextDocument& document =
            *renderPage(browser, QStringLiteral("topic-%1.html").arg(1000 + step)).document();
        // StepTitles is indexed from zero, so step 7 checks StepTitles[6] against topic-1007.html.
        QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), StepTitles[step - 1]);
        QVERIFY(document.toPlainText().contains(StepTitles[step - 1]));

        const QStringList links = RenderedLinks(document);
        // Step 1 goes back to example.html and step 15 goes on to finishing.html. Step 7, for
        // example, must link to topic-1006.html and topic-1008.html.
        const QString previous = step == 1 ? QStringLiteral("example.html")
                                           : QStringLiteral("topic-%1.html").arg(999 + step);
        const QString next = step == 15 ? QStringLiteral("finishing.html")
                                        : QStringLiteral("topic-%1.html").arg(1001 + step);
        QVERIFY2(links.contains(previous), qPrintable(links.join(", ")));
        QVERIFY2(links.contains(next), qPrintable(links.join(", ")));
        // Every step page must contain all four headings in its plain text.
        for (const char* heading : {"What this step is for", "Questions to ask yourself",
                                    "Example: Fenwick Cycles", "Common mistakes"})
            QVERIFY2(document.toPlainText().contains(QLatin1String(heading)), heading);
    }

    // Each step's page leads to the answers that the example plans give to that step.
    void stepPagesShowTheExamplesAnswers_data() { stepPagesFollowTheSteps_data(); }

    void stepPagesShowTheExamplesAnswers()
    {
        QFETCH(int, step);
        QTextBrowser topicBrowser;
        const QTextDocument& topic =
            *renderPage(topicBrowser, QStringLiteral("topic-%1.html").arg(1000 + step)).document();
        const QString examplesPage = QStringLiteral("examples-%1.html").arg(1000 + step);
        QVERIFY(RenderedLinks(topic).contains(examplesPage));
        QVERIFY(topic.toPlainText().contains(
            QStringLiteral("See how the examples answered this step")));

        QTextBrowser browser;
        const QTextDocument& examples = *renderPage(browser, examplesPage).document();
        QVERIFY(examples.toPlainText().contains(StepTitles[step - 1]));
        // Every example plan must appear both by its business name and by the first line of its
        // answer to this step.
        for (const TExamplePlan& example : ExamplePlans()) {
            const TKova plan = LoadExamplePlan(example);
            QVERIFY2(examples.toPlainText().contains(example.business),
                     qPrintable(example.business));
            // plan.Steps is indexed by the step number itself, unlike StepTitles, which is indexed
            // by step - 1.
            QString firstLine = FirstLine(plan.Steps[step]);
            if (firstLine.startsWith(QLatin1String("- ")))
                firstLine = firstLine.mid(2); // shown as a bullet
            QVERIFY2(examples.toPlainText().contains(firstLine), qPrintable(firstLine));
        }
    }

    void everyPageIsReachableFromTheContents()
    {
        // Breadth-first walk over rendered links, starting at the contents page. reached holds
        // each page once, so links that form a cycle still let the walk end.
        QSet<QString> reached{QStringLiteral("index.html")};
        QQueue<QString> waiting{{QStringLiteral("index.html")}};
        while (!waiting.isEmpty()) {
            // A fresh browser for each page keeps one page's document and history apart from the
            // next.
            QTextBrowser browser;
            for (const QString& link :
                 RenderedLinks(*renderPage(browser, waiting.dequeue()).document()))
                if (!reached.contains(link)) {
                    reached.insert(link);
                    waiting.enqueue(link);
                }
        }
        const QStringList pages = HtmlPages();
        // Equal sets mean that every HTML file is reachable and that no link names a page outside
        // those files.
        QCOMPARE(reached, QSet<QString>(pages.begin(), pages.end()));
    }

    void manualIsBuiltBesideTheProgram()
    {
        const QString manual = BinFolder + QStringLiteral("KOVA.pdf");
        QProcess info;
        // Needs pdfinfo and pdftotext installed. waitForFinished returns false if the tool cannot
        // start.
        info.start(QStringLiteral("pdfinfo"), {manual});
        QVERIFY(info.waitForFinished());
        QCOMPARE(info.exitCode(), 0);
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(details.contains(
                     QRegularExpression(QStringLiteral("Title: +KOVA \\(Tarvenor\\) User Manual"))),
                 qPrintable(details));
        const auto pages = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(details);
        // A missing Pages line gives an empty capture, whose toInt is 0, so the check fails.
        QVERIFY(pages.captured(1).toInt() >= 4);

        QProcess text;
        // The "-" output name makes pdftotext write the text to standard output.
        text.start(QStringLiteral("pdftotext"), {manual, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(words.contains(QLatin1String("Version 1.2.0.0")));
        QVERIFY(words.contains(QLatin1String("Saving and opening plans")));
    }

    // --- the help window

    void groupPicturesAreTheToolbars_data()
    {
        QTest::addColumn<QString>("group");
        for (const char* group : {"purpose", "targets", "message", "communication"})
            QTest::newRow(group) << QString::fromLatin1(group);
    }

    void groupPicturesAreTheToolbars()
    {
        QFETCH(QString, group);
        // The help's group pictures must be byte-identical to the program's tool bar resources, so
        // changing one without the other fails here.
        QFile help(HelpPages + QStringLiteral("images/%1.svg").arg(group));
        QFile toolbar(QStringLiteral(":/pictures/toolbar-%1.svg").arg(group));
        QVERIFY(help.open(QIODevice::ReadOnly));
        QVERIFY(toolbar.open(QIODevice::ReadOnly));
        QCOMPARE(help.readAll(), toolbar.readAll());
    }

    void contentsTitleNamesTheHelpOnce()
    {
        ShowHelpContents();
        QCOMPARE(OpenHelpWindow()->windowTitle(), QStringLiteral("KOVA Help: Contents"));
    }

    void helpWindowRect_data()
    {
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("nominal: centred over the main window")
            << QRect(100, 100, 1000, 800) << QRect(0, 0, 1600, 1200) << QRect(250, 160, 700, 680);
        QTest::newRow("200 %: 90 % of a 960 x 540 screen")
            << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QRect(130, 27, 700, 486);
        QTest::newRow("kept on the screen beside a window at its edge")
            << QRect(1500, 1000, 400, 400) << QRect(0, 0, 1600, 1200) << QRect(900, 520, 700, 680);
        QTest::newRow("robustness: a window off the screen")
            << QRect(-5000, -5000, 300, 300) << QRect(0, 30, 1024, 738) << QRect(0, 30, 700, 664);
    }

    void helpWindowRect()
    {
        QFETCH(QRect, over);
        QFETCH(QRect, area);
        QFETCH(QRect, rect);
        QCOMPARE(HelpWindowRect(QSize(700, 680), over, area), rect);
        // Whatever the inputs, the result must lie inside the available area.
        QVERIFY(area.contains(rect));
    }

    void showHelpTopicOpensThatStepsPage()
    {
        // Topic 1007 is step 7. The window title is the page title followed by " - " and the
        // help's name.
        ShowHelpTopic(1007);
        THelpWindow* window = OpenHelpWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->currentPage(),
                 QUrl::fromLocalFile(ProgramDataFolder() + QStringLiteral("help/topic-1007.html")));
        QCOMPARE(window->browser()->documentTitle(), QStringLiteral("7. Personality"));
        QCOMPARE(window->windowTitle(), QStringLiteral("7. Personality - KOVA Help"));
    }

    void showHelpTopic_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("page");
        QTest::newRow("nominal: step 1") << 1001 << "topic-1001.html";
        QTest::newRow("nominal: step 15") << 1015 << "topic-1015.html";
        // Numbers outside 1001 to 1015, including bare step numbers and negatives, fall back to
        // the contents page.
        QTest::newRow("robustness: 1000 is no step") << 1000 << "index.html";
        QTest::newRow("robustness: 1016 is no step") << 1016 << "index.html";
        QTest::newRow("robustness: a step number, not a topic") << 7 << "index.html";
        QTest::newRow("robustness: negative") << -1007 << "index.html";
    }

    void showHelpTopic()
    {
        QFETCH(int, topic);
        QFETCH(QString, page);
        ShowHelpTopic(topic);
        QCOMPARE(OpenHelpWindow()->currentPage().fileName(), page);
        // Even the fallback must show a page with a title, not a blank one.
        QVERIFY(!OpenHelpWindow()->browser()->documentTitle().isEmpty());
    }

    // The second show reuses the same window, so its browser history holds both pages in order for
    // backward and forward.
    void oneWindowKeepsItsHistory()
    {
        ShowHelpContents();
        THelpWindow* window = OpenHelpWindow();
        QCOMPARE(window->currentPage().fileName(), QStringLiteral("index.html"));
        ShowHelpTopic(1003);
        QCOMPARE(OpenHelpWindow(), window);
        QCOMPARE(window->currentPage().fileName(), QStringLiteral("topic-1003.html"));

        window->browser()->backward();
        QCOMPARE(window->currentPage().fileName(), QStringLiteral("index.html"));
        window->browser()->forward();
        QCOMPARE(window->currentPage().fileName(), QStringLiteral("topic-1003.html"));
    }

    // Shown only when the window is too narrow for the tool bar, and then named like the rest.
    void toolBarButtonForToolsWithoutRoomHasAName()
    {
        // Looked up by the object name the tool bar gives its extension button, so it is found
        // even while the button is hidden.
        ShowHelpContents();
        auto* more =
            OpenHelpWindow()->findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(more);
        QCOMPARE(QAccessible::queryAccessibleInterface(more)->text(QAccessible::Name),
                 QStringLiteral("More tools"));
    }

    void clickedLinksStayInHelpOrGoToTheDesktop()
    {
        ShowHelpTopic(1007);
        QTextBrowser* browser = OpenHelpWindow()->browser();

        // Emitting anchorClicked directly drives the window's handler. A relative page stays in
        // the help browser, while the web site is handed to the opener and leaves the current page
        // as it was.
        emit browser->anchorClicked(QUrl(QStringLiteral("topic-1008.html")));
        QCOMPARE(OpenHelpWindow()->currentPage().fileName(), QStringLiteral("topic-1008.html"));

        emit browser->anchorClicked(QUrl(QString::fromLatin1(MakerInfo::WebSite)));
        QCOMPARE(waitForOpened(), QString::fromLatin1(MakerInfo::WebSite));
        QCOMPARE(OpenHelpWindow()->currentPage().fileName(), QStringLiteral("topic-1008.html"));
    }

    void missingPageShowsWhichFileIsMissing()
    {
        QTemporaryDir partialHelp;
        // Only the contents page is copied, so every topic page is missing from this folder.
        QVERIFY(QFile::copy(HelpPages + "index.html", partialHelp.filePath("index.html")));
        THelpWindow window(partialHelp.path());
        window.showContents();

        window.showTopic(1007);
        const QString missing = partialHelp.filePath(QStringLiteral("topic-1007.html"));
        // The window still moves to the missing page's address, shows that full path in its text,
        // and drops the page name from its title.
        QCOMPARE(window.currentPage(), QUrl::fromLocalFile(missing));
        QVERIFY(
            window.browser()->toPlainText().contains(QLatin1String("This help page is missing")));
        QVERIFY(window.browser()->toPlainText().contains(missing));
        QCOMPARE(window.windowTitle(), QStringLiteral("KOVA Help"));

        // Returning to the contents afterwards shows the real page again, so the missing-page text
        // does not stay.
        window.showContents();
        QCOMPARE(window.currentPage().fileName(), QStringLiteral("index.html"));
        QVERIFY(window.browser()->toPlainText().contains(QLatin1String("The fifteen steps")));
    }
};

KOVA_TEST_MAIN(TestHelp)
#include "tst_help.moc"
