/*
 * Checks the two ways a user saves a plan as a document. Export goes through a save chooser whose
 * filter picks RTF, .docx or .odt, and PDF has a chooser of its own. Each test scripts the chosen
 * name, filter or button, then checks the chooser's request, the returned name, the messages and
 * exactly which files exist afterwards. Failures must leave existing files and folders as they
 * were. After a save, a message offers to open the file or its folder and tells when that fails.
 * The last test has pandoc read an exported RTF back to prove every text survives.
 */
#include "common/Folders.h"
#include "document/Export.h"
#include "document/rtf/RtfReader.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "tests/document/PdfInfoField.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace RtfTest;

namespace {

// The lead text placed before a create-file failure. notProduced adds the file and reason below
// it.
const QString NotProduced = QStringLiteral(
    "KOVA was not able to produce the marketing plan.\n\nPlease ensure that any existing marketing "
    "plan is closed\nbefore attempting to produce the marketing plan again.");

TKova plan()
{
    TKova plan;
    plan.KovaName = QStringLiteral("Summer campaign");
    // Step 1 holds a line break, so the RTF tests also see a multi-line answer read back whole
    // with its break.
    plan.Steps[1] = QStringLiteral("More customers\nin July");
    return plan;
}

// What the user reads when the file cannot be made: the composer's words, then the file and the
// system's reason.
QString notProduced(const QString& fileName, const QString& reason)
{
    return NotProduced + QStringLiteral("\n\nCannot create file %1: %2").arg(fileName, reason);
}

QString systemReason(int error)
{
    // Uses the C library's text for the error number, so expectations match the system's language.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString plansFolder()
{
    return QDir::temp().filePath(QStringLiteral("My Marketing Plans"));
}

QStringList filesIn(const QString& folder)
{
    // Hidden entries are listed too, so a leftover file whose name starts with a dot would show in
    // the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts with an empty plans folder and points MyPlansFolder at it, so the
        // chooser's start folder and every listing are known.
        QDir(plansFolder()).removeRecursively();
        QDir().mkpath(plansFolder());
        MyPlansFolder = plansFolder();
    }

    void dialogProposesNameAndFolder()
    {
        TScriptedDialogs dialogs;
        // An empty queued name acts as Cancel, so only the chooser's request is inspected.
        dialogs.files.enqueue(QString());
        ExportPlan(plan(), QString(), dialogs);
        QCOMPARE(dialogs.choosers.size(), 1);
        const TScriptedDialogs::Chooser& chooser = dialogs.choosers[0];
        QCOMPARE(chooser.kind, TScriptedDialogs::TChooserKind::Save);
        QCOMPARE(chooser.request.title, QStringLiteral("Export Marketing Plan As..."));
        // One string of description|pattern pairs. The order of the four pairs fixes the index
        // that saveFilters scripts in the filter tests below.
        QCOMPARE(chooser.request.filter,
                 QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Word Document (*.docx)|*.docx|"
                                "OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*"));
        QCOMPARE(chooser.request.defaultExtension, QStringLiteral("rtf"));
        QCOMPARE(chooser.request.initialFolder, plansFolder());
        // The proposal carries no extension, unlike the PDF chooser's, which ends in .pdf.
        QCOMPARE(chooser.request.proposedName, QStringLiteral("Summer campaign"));
        QVERIFY(chooser.request.promptOverwrite);
    }

    void proposedNameIsUsableAsAFileName_data()
    {
        QTest::addColumn<QString>("planName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("nominal") << "Summer campaign"
                                 << "Summer campaign";
        // A slash would read as a folder separator, so it becomes a hyphen. Dots and letters
        // beyond ASCII are left alone.
        QTest::newRow("fault mended: a slash") << "Spring/Summer plan"
                                               << "Spring-Summer plan";
        QTest::newRow("dots kept") << "St. Ives Bakery"
                                   << "St. Ives Bakery";
        QTest::newRow("non-ASCII kept")
            << QString::fromUtf8("Zoë's café") << QString::fromUtf8("Zoë's café");
    }

    void proposedNameIsUsableAsAFileName()
    {
        QFETCH(QString, planName);
        QFETCH(QString, proposed);
        TKova named = plan();
        named.KovaName = planName;
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        ExportPlan(named, QString(), dialogs);
        QCOMPARE(dialogs.choosers.size(), 1);
        QCOMPARE(dialogs.choosers[0].request.proposedName, proposed);
    }

    void cancelWritesNothing()
    {
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        // Cancelling returns an empty name, shows no message and creates nothing, not even an
        // empty file.
        QCOMPARE(ExportPlan(plan(), QString(), dialogs), QString());
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(filesIn(plansFolder()), QStringList());
        QCOMPARE(dialogs.unexpected, 0);
    }

    void writesRtfWhateverTheExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("nominal: .rtf") << "plan.rtf";
        QTest::newRow(".doc") << "plan.doc";
        QTest::newRow(".txt") << "plan.txt";
    }

    void writesRtfWhateverTheExtension()
    {
        QFETCH(QString, name);
        const QString fileName = QDir(plansFolder()).filePath(name);
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        // With the default filter the format is RTF whatever the extension, and the chosen path is
        // returned unchanged.
        QCOMPARE(ExportPlan(plan(), QString(), dialogs), fileName);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(filesIn(plansFolder()), QStringList{name});
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TDocument document = ReadRtf(file.readAll());
        // Reading the file back with the program's own RTF reader checks the content, not just the
        // header.
        QVERIFY(Lines(document.body).contains(QStringLiteral("More customers\nin July")));
    }

    // The filter chosen decides the format; under "All Files" the document stays RTF.
    void filterChoosesTheFormat_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("mark"); // bytes that only that format holds near its start
        QTest::newRow("nominal: Rich Text Format") << 0 << "plan.rtf" << QByteArray("{\\rtf1");
        // A .docx package names [Content_Types].xml among its first entries. An .odt must store
        // its mimetype entry first and uncompressed, so the entry name runs straight into the
        // media type.
        QTest::newRow("Word Document") << 1 << "plan.docx" << QByteArray("[Content_Types].xml");
        QTest::newRow("OpenDocument Text")
            << 2 << "plan.odt" << QByteArray("mimetypeapplication/vnd.oasis.opendocument.text");
        // Index 3, All Files, keeps RTF even when the extension names another format.
        QTest::newRow("All Files: .docx stays RTF") << 3 << "plan.docx" << QByteArray("{\\rtf1");
        QTest::newRow("All Files: .odt stays RTF") << 3 << "plan.odt" << QByteArray("{\\rtf1");
    }

    void filterChoosesTheFormat()
    {
        QFETCH(int, filter);
        QFETCH(QString, name);
        QFETCH(QByteArray, mark);
        const QString fileName = QDir(plansFolder()).filePath(name);
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        dialogs.saveFilters.enqueue(filter);
        QCOMPARE(ExportPlan(plan(), QString(), dialogs), fileName);
        QVERIFY(dialogs.asked.isEmpty());
        // On failure, the message shows the first bytes that were written.
        QVERIFY2(ReadAllOrMarker(fileName).left(200).contains(mark),
                 ReadAllOrMarker(fileName).left(60).constData());
    }

    void failureShowsMessageAndKeepsTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder of that name") << "plan.rtf/"
                                               << "Filename refers to a directory";
        QTest::newRow("missing folder") << "gone/plan.rtf" << systemReason(ENOENT);
    }

    void failureShowsMessageAndKeepsTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        // A folder named plan.rtf is made first. cleanPath drops the trailing slash, so the first
        // row targets that folder and the second a file under a folder that does not exist.
        QDir(plansFolder()).mkpath(QStringLiteral("plan.rtf"));
        const QString fileName = QDir::cleanPath(QDir(plansFolder()).filePath(target));
        const QStringList before = filesIn(plansFolder());
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        QCOMPARE(ExportPlan(plan(), QString(), dialogs), QString());
        QCOMPARE(dialogs.texts(), QStringList{notProduced(fileName, reason)});
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
        // The listing is unchanged and the plan.rtf folder stays empty, so a failed export creates
        // nothing beside or inside the target.
        QCOMPARE(filesIn(plansFolder()), before);
        QCOMPARE(filesIn(QDir(plansFolder()).filePath(QStringLiteral("plan.rtf"))), QStringList());
    }

    void readOnlyFileIsLeftUnchanged()
    {
        // Effective user 0 passes permission checks, so the read-only file would be written and
        // the test would prove nothing.
        if (geteuid() == 0)
            QSKIP("root may write any file");
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("held.rtf"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old content");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner);
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        ExportPlan(plan(), QString(), dialogs);
        // The reason names the existing file as not writable, and the old bytes are still there
        // afterwards.
        QCOMPARE(dialogs.texts(),
                 QStringList{notProduced(
                     fileName, QStringLiteral("Existing file %1 is not writable").arg(fileName))});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old content"));
    }

    // A shared folder that the user may not write into, holding a document the user may write:
    // the export writes it in place, with no word about closing a marketing plan.
    void exportOverAWritableFileInAReadOnlyFolder()
    {
        if (geteuid() == 0)
            QSKIP("root makes files in read-only folders, so the export writes as anywhere");
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("shared.rtf"));
        QVERIFY(WriteAll(fileName, "old content"));
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        {
            // The read-only guard lives only in this block, so the checks below run after it is
            // gone.
            const TReadOnlyFolder readOnly(plansFolder());
            ExportPlan(plan(), QString(), dialogs);
        }
        QCOMPARE(dialogs.texts(), QStringList());
        // No message and still one file: the export needed no new entry in the folder, and the RTF
        // holds the plan's answer.
        QCOMPARE(filesIn(plansFolder()), QStringList{QStringLiteral("shared.rtf")});
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(Lines(ReadRtf(file.readAll()).body)
                    .contains(QStringLiteral("More customers\nin July")));
    }

    // In a read-only folder, a file that does not exist yet cannot be made: the message says why.
    void exportOfANewFileInAReadOnlyFolderNamesTheReason()
    {
        if (geteuid() == 0)
            QSKIP("root makes files in read-only folders");
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("new.rtf"));
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        {
            const TReadOnlyFolder readOnly(plansFolder());
            ExportPlan(plan(), QString(), dialogs);
        }
        // With no existing file to write into, creation fails with EACCES and the folder stays
        // empty.
        QCOMPARE(dialogs.texts(), QStringList{notProduced(fileName, systemReason(EACCES))});
        QCOMPARE(filesIn(plansFolder()), QStringList());
    }

    // The plans folder has gone: the dialog starts in it made again, or in the documents folder
    // where it cannot be made.
    void dialogStartsInThePlansFolderMadeAgain_data()
    {
        QTest::addColumn<bool>("canBeMade");
        QTest::newRow("fault mended: folder deleted") << true;
        QTest::newRow("folder cannot be made") << false;
    }

    void dialogStartsInThePlansFolderMadeAgain()
    {
        QFETCH(bool, canBeMade);
        // A regular file in the temp folder. A path beneath it cannot become a folder, which is
        // how the second row makes the plans folder impossible to create.
        const QString blocker = QDir::temp().filePath(QStringLiteral("not a folder"));
        QVERIFY(WriteAll(blocker, "x"));
        QDir(plansFolder()).removeRecursively();
        MyPlansFolder = canBeMade ? plansFolder() : blocker + QStringLiteral("/plans");
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        ExportPlan(plan(), QString(), dialogs);
        QCOMPARE(dialogs.choosers.size(), 1);
        // A plans folder that can be made again is made before the chooser opens. Otherwise the
        // chooser falls back to the documents folder.
        QCOMPARE(dialogs.choosers[0].request.initialFolder,
                 canBeMade ? plansFolder() : GetDocumentsFolder());
        // In the second row nothing may create the real plans folder, which this test removed.
        QVERIFY(QFileInfo(plansFolder()).isDir() == canBeMade);
        QFile::remove(blocker);
    }

    // ---- Save as PDF

    void savePdfDialogProposesNameAndFolder()
    {
        // The folder passed in becomes the chooser's start folder as given, even though it was
        // never created.
        const QString folder = QDir::temp().filePath(QStringLiteral("last.pdf.folder"));
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        QCOMPARE(SavePlanAsPdf(plan(), QString(), folder, dialogs), QString());
        QCOMPARE(dialogs.choosers.size(), 1);
        const TFileDialogRequest& request = dialogs.choosers[0].request;
        QCOMPARE(dialogs.choosers[0].kind, TScriptedDialogs::TChooserKind::Save);
        QCOMPARE(request.title, QStringLiteral("Save Marketing Plan as PDF"));
        QCOMPARE(request.filter, QStringLiteral("PDF Document (*.pdf)|*.pdf"));
        QCOMPARE(request.defaultExtension, QStringLiteral("pdf"));
        QCOMPARE(request.initialFolder, folder);
        // Unlike the export, the proposed name already ends in .pdf.
        QCOMPARE(request.proposedName, QStringLiteral("Summer campaign.pdf"));
        QVERIFY(request.promptOverwrite);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(filesIn(plansFolder()), QStringList());
    }

    void savePdfWritesThePreviewsDocument()
    {
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("St. Ives 2027.pdf"));
        // An older file at the target is replaced with no message, and the chooser's request asks
        // it to prompt before overwriting.
        QVERIFY(WriteAll(fileName, "an older PDF"));
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        QCOMPARE(SavePlanAsPdf(plan(), QString(), plansFolder(), dialogs), fileName);
        QVERIFY(dialogs.asked.isEmpty());
        // The PDF's info carries the plan's name as title and an A4 page, and no second file
        // appears.
        QCOMPARE(PdfInfoField(fileName, QStringLiteral("Title")), plan().KovaName);
        QVERIFY(PdfInfoField(fileName, QStringLiteral("Page size")).contains(u"A4"));
        QCOMPARE(filesIn(plansFolder()), QStringList{QStringLiteral("St. Ives 2027.pdf")});
    }

    void savePdfFailuresKeepTheFiles_data()
    {
        QTest::addColumn<QString>("target"); // <plan> is the plan's own file
        QTest::addColumn<QString>("message");
        QTest::newRow("robustness: the plan's own file")
            << "<plan>"
            << "The marketing plan document cannot be written over the plan";
        QTest::newRow("robustness: missing folder") << "gone/plan.pdf" << NotProduced;
    }

    void savePdfFailuresKeepTheFiles()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        const QString planFile = QDir(plansFolder()).filePath(QStringLiteral("mine.kvp"));
        // The plan's own file is saved first and its bytes kept, to prove neither failure touches
        // it.
        plan().SaveToFile(planFile);
        const QByteArray saved = ReadAllOrMarker(planFile);
        TScriptedDialogs dialogs;
        // The <plan> row targets the plan's own file, which is refused with its own message. The
        // other row fails at creation and gets the lead text, so only the start of each message is
        // compared.
        dialogs.files.enqueue(target == u"<plan>" ? planFile
                                                  : QDir(plansFolder()).filePath(target));
        QCOMPARE(SavePlanAsPdf(plan(), planFile, plansFolder(), dialogs), QString());
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY2(dialogs.asked[0].text.startsWith(message), qPrintable(dialogs.asked[0].text));
        QCOMPARE(filesIn(plansFolder()), QStringList{QStringLiteral("mine.kvp")});
        QCOMPARE(ReadAllOrMarker(planFile), saved);
    }

    // ---- the message after a document was written

    void toldWhereTheDocumentWent_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("opened"); // <file>, <folder> or nothing
        QTest::newRow("nominal: Open") << "Open"
                                       << "<file>";
        QTest::newRow("Show in Folder") << "Show in Folder"
                                        << "<folder>";
        QTest::newRow("Close") << "Close"
                               << "";
    }

    void toldWhereTheDocumentWent()
    {
        QFETCH(QString, pick);
        QFETCH(QString, opened);
        // opened() returns the paths that the message's buttons asked to open.
        const TStandInOpener opener;
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("Zoë's plan.pdf"));
        TScriptedDialogs dialogs;
        dialogs.picks << pick;
        QObject context;
        // The opening can arrive after this call returns, so the checks below wait for it rather
        // than comparing at once.
        TellWhereTheDocumentWent(fileName, dialogs, &context);
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(dialogs.asked[0].text,
                 QStringLiteral("Your marketing plan was saved as:\n\n    ") + fileName);
        QCOMPARE(dialogs.asked[0].choices, (QStringList{"Open", "Show in Folder", "Close"}));
        if (opened.isEmpty()) {
            QTest::qWait(100); // nothing may arrive
            QCOMPARE(opener.opened(), QStringList());
            return;
        }
        opened.replace(QStringLiteral("<file>"), fileName);
        // Show in Folder opens the folder holding the file, here the plans folder.
        opened.replace(QStringLiteral("<folder>"), plansFolder());
        QTRY_COMPARE(opener.opened(), QStringList{opened});
        // A successful open adds no second message.
        QCOMPARE(dialogs.asked.size(), 1);
    }

    void failureToOpenIsTold_data()
    {
        QTest::addColumn<QByteArray>("opener"); // empty: no opener at all
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("told");
        QTest::newRow("robustness: no program for the file")
            << QByteArray("#!/bin/sh\nexit 3\n") << "Open"
            << "It could not be opened";
        QTest::newRow("robustness: no opener, Open") << QByteArray() << "Open"
                                                     << "It could not be opened";
        QTest::newRow("robustness: no opener, Show in Folder") << QByteArray() << "Show in Folder"
                                                               << "could not be shown";
    }

    void failureToOpenIsTold()
    {
        QFETCH(QByteArray, opener);
        QFETCH(QString, pick);
        QFETCH(QString, told);
        const TStandInOpener failing(opener);
        TScriptedDialogs dialogs;
        dialogs.picks << pick;
        QObject context;
        TellWhereTheDocumentWent(QDir(plansFolder()).filePath(QStringLiteral("plan.rtf")), dialogs,
                                 &context);
        // The failure is told in a second message, waited for because it can come after the call
        // returns. It must name the file's folder.
        QTRY_COMPARE(dialogs.asked.size(), 2);
        QVERIFY2(dialogs.asked[1].text.contains(told), qPrintable(dialogs.asked[1].text));
        QVERIFY(dialogs.asked[1].text.contains(plansFolder()));
    }

    // Another reader of RTF, pandoc, finds every text of an exported plan: letters beyond ASCII
    // in and beyond the code page, and the answers in all fifteen tables. (Characters beyond the
    // first Unicode plane are left out here: pandoc reads each half of one as a character.)
    void pandocReadsEveryText()
    {
        TKova awkward = plan();
        awkward.KovaName = QStringLiteral("Zo\u00eb \u00d1\u00fa\u00f1ez caf\u00e9");
        awkward.Author = QStringLiteral("\u5c71\u7530 \u592a\u90ce \u2013 \u0160koda \u20ac5");
        // Each answer carries its step number twice, so all fifteen differ and a missing table
        // cannot hide behind another's identical text.
        for (int step = 1; step <= TKova::StepCount; ++step)
            awkward.Steps[step] =
                QStringLiteral("Answer %1: na\u00efve \u201cquoted\u201d "
                               "\u6771\u4eac \u0416\u0443\u043a \u03b1\u03b2 end %1")
                    .arg(step);
        const QString fileName = QDir(plansFolder()).filePath(QStringLiteral("awkward.rtf"));
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        ExportPlan(awkward, QString(), dialogs);
        QVERIFY(dialogs.asked.isEmpty());

        QProcess pandoc;
        // No wrapping and a very wide column keep each text on one line, so the contains checks
        // below see it whole.
        pandoc.start(QStringLiteral("pandoc"),
                     {"-f", "rtf", "-t", "plain", "--wrap=none", "--columns=100000", fileName});
        // Waits up to 60 seconds, so a pandoc that is missing or hangs fails here.
        QVERIFY(pandoc.waitForFinished(60000));
        QCOMPARE(pandoc.exitCode(), 0);
        const QString text = QString::fromUtf8(pandoc.readAllStandardOutput());
        // The name, the author and every step's answer must all appear in pandoc's plain-text
        // output.
        QStringList expected = {awkward.KovaName, awkward.Author};
        for (int step = 1; step <= TKova::StepCount; ++step)
            expected << awkward.Steps[step];
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece));
    }
};

KOVA_TEST_MAIN(TestExport)
#include "tst_export.moc"
