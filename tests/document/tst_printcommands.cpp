#include "app/Folders.h"
#include "document/DocumentRenderer.h"
#include "document/PdfWriter.h"
#include "document/PrintCommands.h"
#include "tests/document/SampleDocument.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString PdfInfoField(const QString& file, const QString& field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QByteArray Contents(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printCancelledBuildsNothing();
    void printPrintsEveryPage();
    void printerPreparedForA4();
    void previewNamesAreNewFiles();
    void previewNeverOverwrites();
    void twoPreviewsGiveTwoFiles();
    void previewIntoMissingFolderCannotCreate();
};

void TestPrintCommands::initTestCase()
{
    CreateWorkingFolders();
    QVERIFY(QFileInfo(TempFolder()).isDir());
}

void TestPrintCommands::printCancelledBuildsNothing()
{
    TScriptedDialogs dialogs;
    dialogs.printers.enqueue(false);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    int builds = 0;
    PrintCommand(dialogs, printer, [&] {
        ++builds;
        return SampleDocument(SamplePlan(10));
    });
    QCOMPARE(dialogs.printDialogs, 1);
    QCOMPARE(builds, 0);
    QVERIFY(!QFileInfo::exists(printer.outputFileName()));
}

void TestPrintCommands::printPrintsEveryPage()
{
    TScriptedDialogs dialogs;
    dialogs.printers.enqueue(true);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    TSamplePlan plan = SamplePlan(300);
    plan.answers[3] = SampleWords(3000, 4);
    int builds = 0;
    PrintCommand(dialogs, printer, [&] {
        ++builds;
        return SampleDocument(plan);
    });
    QCOMPARE(builds, 1);
    QCOMPARE(dialogs.unexpected, 0);
    const int pages = TDocumentRenderer(SampleDocument(plan)).pageCount();
    QCOMPARE(PdfInfoField(printer.outputFileName(), QStringLiteral("Pages")).toInt(), pages);
    QVERIFY(PdfInfoField(printer.outputFileName(), QStringLiteral("Page size")).contains("A4"));
}

void TestPrintCommands::printerPreparedForA4()
{
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    PreparePrinter(printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(printer.fullPage());
}

void TestPrintCommands::previewNamesAreNewFiles()
{
    const QString name = NewPreviewFileName();
    QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(TempFolder()).absoluteFilePath());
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
    const QString name = NewPreviewFileName(dir.path(), [&] { return draws.takeFirst(); });
    QCOMPARE(name, dir.filePath(QStringLiteral("EM_CCCCCCCCC.pdf")));
    QVERIFY(draws.isEmpty());
    QCOMPARE(Contents(dir.filePath(QStringLiteral("EM_AAAAAAAAA.pdf"))),
             QByteArray("an earlier preview"));
}

void TestPrintCommands::twoPreviewsGiveTwoFiles()
{
    const TSamplePlan plan = SamplePlan(50);
    QStringList written;
    const auto buildPdf = [&](const QString& fileName) {
        TPdfExport pdf{fileName, plan.name, plan.author, false};
        pdf.write(SampleDocument(plan));
        written.append(fileName);
    };
    PrintPreviewCommand(buildPdf);
    PrintPreviewCommand(buildPdf);
    QCOMPARE(written.size(), 2);
    QVERIFY(written[0] != written[1]);
    for (const QString& file : written)
        QCOMPARE(PdfInfoField(file, QStringLiteral("Producer")), QStringLiteral("Vantrel"));
}

void TestPrintCommands::previewIntoMissingFolderCannotCreate()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Temp"));
    const QString name = NewPreviewFileName(folder, [] { return QStringLiteral("123456789"); });
    const TPdfExport pdf{name, QStringLiteral("t"), QStringLiteral("a"), false};
    QCOMPARE(ThrownMessage([&] { pdf.write(SampleDocument(SamplePlan(10))); }),
             QStringLiteral("Cannot create file ") + name);
    QVERIFY(!QFileInfo::exists(folder));
}

KOVA_TEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
