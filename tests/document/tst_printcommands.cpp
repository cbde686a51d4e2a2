#include "common/Folders.h"
#include "common/KovaError.h"
#include "document/Document.h"
#include "document/PrintCommands.h"
#include "document/layout/DocumentRenderer.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "tests/document/PdfInfoField.h"
#include "tests/document/SampleDocument.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

// Builds a 300-word sample plan with a non-ASCII name and a 3000-word fifth step, so that it spans
// several pages. The modified flag is passed through so tests can check that printing or
// previewing leaves it as it was.
TKova SamplePlanObject(bool modified)
{
    TKova plan = SamplePlanOfWords(300);
    plan.KovaName = QString::fromUtf8("Café Growth Plan");
    plan.Steps[4] = SampleWords(3000, 4);
    plan.Modified = modified;
    return plan;
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printCancelledBuildsNothing();
    void printPrintsEveryPage_data();
    void printPrintsEveryPage();
    void printerPreparedForA4();
    void printedPages_data();
    void printedPages();
    void printHonoursTheRangeAndCopies_data();
    void printHonoursTheRangeAndCopies();
    void rangeOutsideThePlanIsReported();
    void previewWritesAndOpensNewFiles();
    void previewNamesAreNew();
    void previewNeverOverwrites();
    void previewWithoutTempFolderTellsTheUser();
    void previewThatCannotBeShownSaysWhereItIs_data();
    void previewThatCannotBeShownSaysWhereItIs();

private:
    QStringList opened() const;

    // Shared by every test, so its log keeps entries from earlier tests; compare against a count
    // taken before the call.
    TStandInOpener m_opener; // logs what it opens
};

void TestPrintCommands::initTestCase()
{
    CreateWorkingFolders();
    CreateDefaultSettings();
}

QStringList TestPrintCommands::opened() const
{
    return m_opener.opened();
}

void TestPrintCommands::printCancelledBuildsNothing()
{
    TScriptedDialogs dialogs;
    // Scripts the print dialog as cancelled; nothing may then be written or asked, and the plan
    // stays modified.
    dialogs.printers.enqueue(false);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    const TKova plan = SamplePlanObject(true);
    PrintPlan(plan, dialogs, printer);
    QCOMPARE(dialogs.printDialogs, 1);
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(!QFileInfo::exists(printer.outputFileName()));
    QVERIFY(plan.Modified);
}

void TestPrintCommands::printPrintsEveryPage_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("nominal: modified plan") << true;
    QTest::newRow("nominal: saved plan") << false;
}

void TestPrintCommands::printPrintsEveryPage()
{
    QFETCH(bool, modified);
    TScriptedDialogs dialogs;
    dialogs.printers.enqueue(true);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    const TKova plan = SamplePlanObject(modified);
    PrintPlan(plan, dialogs, printer);
    QCOMPARE(dialogs.unexpected, 0);
    QVERIFY(dialogs.asked.isEmpty());
    // Lays out the same plan a second time so the PDF's page count can be checked against the
    // renderer's; at least 6 pages makes sure the plan really spans several pages.
    const int pages = TDocumentRenderer(TfrmDocument(plan).BuildDocument()).pageCount();
    QVERIFY(pages >= 6);
    QCOMPARE(PdfInfoField(printer.outputFileName(), QStringLiteral("Pages")).toInt(), pages);
    QVERIFY(PdfInfoField(printer.outputFileName(), QStringLiteral("Page size")).contains("A4"));
    QCOMPARE(plan.Modified, modified);
}

void TestPrintCommands::printerPreparedForA4()
{
    QPrinter printer;
    // Starts from Letter and landscape so the test shows that PreparePrinter replaces them, not
    // that they happened to be the defaults.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    PreparePrinter(printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(printer.fullPage());
}

void TestPrintCommands::printedPages_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<bool>("lastPageFirst");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages");
    // From and to are 1-based, and 0 to 0 means every page; results are 0-based indices. For
    // example, pages 2 to 3 with last page first gives {2, 1}, and two uncollated copies of pages
    // 1 to 2 give {0, 0, 1, 1}.
    QTest::newRow("nominal: every page") << 0 << 0 << false << 1 << true << QList<int>{0, 1, 2};
    QTest::newRow("pages 1 to 1") << 1 << 1 << false << 1 << true << QList<int>{0};
    QTest::newRow("pages 2 to 3, last first") << 2 << 3 << true << 1 << true << QList<int>{2, 1};
    QTest::newRow("two copies, collated")
        << 0 << 0 << false << 2 << true << QList<int>{0, 1, 2, 0, 1, 2};
    QTest::newRow("two copies, not collated")
        << 1 << 2 << false << 2 << false << QList<int>{0, 0, 1, 1};
    // With 3 pages, 2 to 99 is cut to pages 2 and 3, giving {1, 2}. A range wholly past the end
    // gives an empty list rather than an error here.
    QTest::newRow("robustness: range past the end is cut")
        << 2 << 99 << false << 1 << true << QList<int>{1, 2};
    QTest::newRow("robustness: range wholly past the end")
        << 5 << 9 << false << 1 << true << QList<int>{};
}

void TestPrintCommands::printedPages()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(bool, lastPageFirst);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, pages);
    const TPrintRequest request{fromPage, toPage, lastPageFirst, copies, collate};
    // Every row is run against a 3-page document.
    QCOMPARE(PrintedPages(3, request), pages);
}

void TestPrintCommands::printHonoursTheRangeAndCopies_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("printed");
    QTest::newRow("pages 1 to 1") << 1 << 1 << 1 << 1;
    // The printed count is the pages in range times the copies: 2 pages times 2 copies gives 4
    // pages in the PDF.
    QTest::newRow("pages 2 to 3, two copies") << 2 << 3 << 2 << 4;
}

void TestPrintCommands::printHonoursTheRangeAndCopies()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(int, printed);
    TScriptedDialogs dialogs;
    dialogs.printers.enqueue(true);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(fromPage, toPage);
    printer.setCopyCount(copies);
    PrintPlan(SamplePlanObject(false), dialogs, printer);
    QCOMPARE(PdfInfoField(printer.outputFileName(), QStringLiteral("Pages")).toInt(), printed);
}

void TestPrintCommands::rangeOutsideThePlanIsReported()
{
    TScriptedDialogs dialogs;
    dialogs.printers.enqueue(true);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // Pages 90 to 99 lie past the plan's end. Unlike PrintedPages, which just returns nothing,
    // PrintPlan must throw and leave no file behind.
    printer.setFromTo(90, 99);
    QVERIFY_THROWS_EXCEPTION(EKovaError, PrintPlan(SamplePlanObject(false), dialogs, printer));
    QVERIFY(!QFileInfo::exists(printer.outputFileName()));
}

void TestPrintCommands::previewWritesAndOpensNewFiles()
{
    const QStringList before = opened();
    TScriptedDialogs dialogs;
    const TKova plan = SamplePlanObject(true);
    QObject context;
    // Two previews of the same plan must give two distinct files. The empty lambda is the
    // save-as-PDF callback, which is not used here.
    PrintPreviewPlan(plan, dialogs, &context, [] {});
    PrintPreviewPlan(plan, dialogs, &context, [] {});
    // QTRY_COMPARE keeps the event loop running until the opener has logged both files, so the
    // opening may happen after the call returns.
    QTRY_COMPARE(opened().size(), before.size() + 2);
    QVERIFY(dialogs.asked.isEmpty());
    const QStringList files = opened().mid(before.size());
    QVERIFY(files[0] != files[1]);
    for (const QString& file : files) {
        // Each preview lies in TempFolder and carries the plan's name and author in the PDF's
        // information.
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(TempFolder()).absoluteFilePath());
        QCOMPARE(PdfInfoField(file, QStringLiteral("Title")), plan.KovaName);
        QCOMPARE(PdfInfoField(file, QStringLiteral("Author")), plan.Author);
        QCOMPARE(PdfInfoField(file, QStringLiteral("Producer")), QStringLiteral("Vantrel"));
    }
    QVERIFY(plan.Modified);
}

void TestPrintCommands::previewNamesAreNew()
{
    const QString name = NewPreviewFileName();
    QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(TempFolder()).absoluteFilePath());
    // The name is EM_ followed by nine characters from the digits and the listed capitals, then
    // .pdf; the file must not exist yet.
    const QRegularExpression pattern(QStringLiteral("^EM_[0-9ABCDEFGHKMNPQRSTUVWXYZ]{9}\\.pdf$"));
    QVERIFY2(pattern.match(QFileInfo(name).fileName()).hasMatch(), qPrintable(name));
    QVERIFY(!QFileInfo::exists(name));
}

void TestPrintCommands::previewNeverOverwrites()
{
    QTemporaryDir dir;
    for (const char* taken : {"EM_AAAAAAAAA.pdf", "EM_BBBBBBBBB.pdf"}) {
        QFile file(dir.filePath(QString::fromLatin1(taken)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an earlier preview");
    }
    QStringList draws{QStringLiteral("AAAAAAAAA"), QStringLiteral("BBBBBBBBB"),
                      QStringLiteral("AAAAAAAAA"), QStringLiteral("CCCCCCCCC")};
    // Draws are taken in order. AAAAAAAAA and BBBBBBBBB are taken, AAAAAAAAA is still taken, and
    // CCCCCCCCC is free. So all four are used up, the result is EM_CCCCCCCCC.pdf, and the earlier
    // preview keeps its content.
    const QString name = NewPreviewFileName(dir.path(), [&] { return draws.takeFirst(); });
    QCOMPARE(name, dir.filePath(QStringLiteral("EM_CCCCCCCCC.pdf")));
    QVERIFY(draws.isEmpty());
    QCOMPARE(ReadAllOrEmpty(dir.filePath(QStringLiteral("EM_AAAAAAAAA.pdf"))),
             QByteArray("an earlier preview"));
}

void TestPrintCommands::previewWithoutTempFolderTellsTheUser()
{
    const QStringList before = opened();
    // Without the temp folder the preview cannot be written, so the user must get an error message
    // and no viewer may start.
    QVERIFY(QDir(TempFolder()).removeRecursively());
    TScriptedDialogs dialogs;
    QObject context;
    PrintPreviewPlan(SamplePlanObject(false), dialogs, &context, [] {});
    // Recreates the folder before any check, so a failing check still leaves it in place for the
    // tests that follow.
    CreateWorkingFolders();
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked[0].text.startsWith(
        QStringLiteral("KOVA was not able to produce the marketing plan.")));
    QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
    QCOMPARE(opened(), before); // no viewer started
}

void TestPrintCommands::previewThatCannotBeShownSaysWhereItIs_data()
{
    QTest::addColumn<QByteArray>("opener"); // the desktop's opener; empty: there is none
    QTest::addColumn<QString>("pick");      // the user's answer to the message
    QTest::newRow("fault mended: no program for PDF files")
        << QByteArray("#!/bin/sh\nexit 3\n") << "Save as PDF...";
    QTest::newRow("fault mended: opener killed")
        << QByteArray("#!/bin/sh\nkill -9 $$\n") << "Close";
    QTest::newRow("fault mended: no opener at all") << QByteArray() << "Save as PDF...";
}

void TestPrintCommands::previewThatCannotBeShownSaysWhereItIs()
{
    QFETCH(QByteArray, opener);
    QFETCH(QString, pick);
    // Held in an optional so that this failing opener can be destroyed at a known point, once its
    // message has appeared.
    std::optional<TStandInOpener> failing(std::in_place, opener);
    // A listing taken beforehand, so the single new file can be picked out as the preview.
    const QStringList before = QDir(TempFolder()).entryList(QDir::Files);
    TScriptedDialogs dialogs;
    dialogs.picks << pick;
    QObject context;
    int savesAsPdf = 0;

    PrintPreviewPlan(SamplePlanObject(false), dialogs, &context, [&savesAsPdf] { ++savesAsPdf; });

    // Waits until the opener's failure has produced the message, which can come after
    // PrintPreviewPlan returns.
    QTRY_COMPARE(dialogs.asked.size(), 1);
    failing.reset();
    const QStringList written = QDir(TempFolder()).entryList(QDir::Files);
    QCOMPARE(written.size(), before.size() + 1);
    QString preview;
    for (const QString& name : written) {
        if (!before.contains(name))
            preview = QDir(TempFolder()).filePath(name);
    }
    // The message must be exactly PreviewNotOpenedMessage for the written file and must name its
    // path.
    QCOMPARE(dialogs.asked[0].text, PreviewNotOpenedMessage(preview));
    QVERIFY(dialogs.asked[0].text.contains(preview));
    QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
    QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Information);
    // The preview goes with the temp folder: the message offers to keep the plan as a PDF.
    QCOMPARE(dialogs.asked[0].choices, (QStringList{"Save as PDF...", "Close"}));
    // The callback runs only when the user picks Save as PDF...; after Close it must not run.
    QCOMPARE(savesAsPdf, pick == u"Save as PDF..." ? 1 : 0);
    // The preview stays on disk and holds at least one page even though it was never shown.
    QVERIFY(PdfInfoField(preview, QStringLiteral("Pages")).toInt() > 0);
}

KOVA_TEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
