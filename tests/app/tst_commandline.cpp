/*
 * Tests the program's command line: the help, version and usage texts, the manual page, and the
 * export of a saved plan to RTF, PDF, DOCX and ODT. The export is run two ways: in-process through
 * ExportFromCommandLine, with scripted dialogs that record each message, and as the built program
 * started through QProcess, whose streams and exit code are checked. init clears the settings
 * folder before each test, and most tests export the plan that savedPlan rewrites in the temporary
 * folder. File-size limits stand for a disk that fills up half way through a write.
 */
#include "app/CommandLine.h"
#include "app/CommandLineUsage.h"
#include "common/Folders.h"
#include "document/rtf/RtfReader.h"
#include "plan/KovaClass.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace RtfTest;

namespace {

QString path(const QString& name)
{
    // All fixtures and outputs share the system temporary folder, so a name used by two tests
    // names the same file.
    return QDir::temp().filePath(name);
}

QString savedPlan()
{
    // Only step 15 gets an answer, which is why each export warns with SavedPlanWarning about
    // steps 1 to 14.
    TKova plan;
    plan.KovaName = QStringLiteral("Command line plan");
    // The embedded newline lets each format's test check that a multi-line answer keeps its line
    // break.
    plan.Steps[15] = QStringLiteral("Ship it\nthen rest");
    const QString fileName = path(QStringLiteral("plan.kvp"));
    // Every call overwrites the same plan.kvp, so each caller gets a fresh plan even if an earlier
    // test touched it.
    plan.SaveToFile(fileName);
    return fileName;
}

// What the export says of the saved plan, which answers step 15 only; the export goes on.
const QString SavedPlanWarning =
    QStringLiteral("Steps 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 and 14 have no answer yet.");

TDocument readFile(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    // The whole file is parsed as RTF, so a test can inspect the body and footer lines of what the
    // export wrote.
    return ReadRtf(file.readAll());
}

// The files of the temporary folder whose names start with the name: the file itself, and any
// temporary file left beside it.
QStringList filesNamed(const QString& name)
{
    // QDir::Hidden makes hidden entries that match the pattern count too; the callers expect the
    // list to hold the target alone.
    return QDir::temp().entryList({name + u'*'}, QDir::Files | QDir::Hidden);
}

// A file-size limit for a program started, with the signal that the limit raises as a program
// starts with it: ending the process, unless the program itself ignores it.
void limitFileSize(QProcess& process, rlim_t bytes)
{
    // The lambda runs in the child after fork and before exec, so only the started program gets
    // the limit and the test process keeps its own.
    process.setChildProcessModifier([bytes] {
        // The child starts with the default action for SIGXFSZ, so exceeding the limit ends it
        // unless the program itself ignores or handles the signal.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        // Only the soft limit is lowered; the hard limit read back here is kept, and an
        // unprivileged process may lower its soft limit.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

// Far smaller than any plan document, larger than the settings file and the recent list.
constexpr int FileSizeLimit = 4096;

// Shown after an unknown option, listing all four forms; export errors show ExportSynopsis, the
// export form alone.
const QString Synopsis = QStringLiteral("Usage: kova [PLAN.kvp]\n"
                                        "       kova --export rtf|pdf|docx|odt PLAN.kvp OUT\n"
                                        "       kova --help\n"
                                        "       kova --version\n");
const QString ExportSynopsis =
    QStringLiteral("Usage: kova --export rtf|pdf|docx|odt PLAN.kvp OUT\n");

// What the program wrote on each of its streams, and its exit code.
struct TProgramRun
{
    QString out;
    QString err;
    int exitCode = -1;
};

TProgramRun Run(const QStringList& arguments)
{
    QProcess kova;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kova.setProcessEnvironment(environment);
    kova.start(QStringLiteral(KOVA_PROGRAM), arguments);
    // A timeout or a crash returns the default TProgramRun, whose exitCode of -1 fails any
    // comparison with an expected code of 0, 1 or 2.
    if (!kova.waitForFinished(60000) || kova.exitStatus() != QProcess::NormalExit)
        return {};
    return {QString::fromLocal8Bit(kova.readAllStandardOutput()),
            QString::fromLocal8Bit(kova.readAllStandardError()), kova.exitCode()};
}

// The text of the manual page as man shows it, on lines long enough that none is broken.
QString ManualPageText(QString* warnings)
{
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a width of 1000 columns man breaks no line, so a whole sentence of the page can be
    // searched for.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
    // A fixed UTF-8 locale keeps man's output in the encoding that the decoding below expects.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    man.setProcessEnvironment(environment);
    // --warnings makes man report formatting problems on standard error, which the test requires
    // to be empty; -l reads the page from the given file.
    man.start(QStringLiteral("man"), {"--warnings", "-l", KOVA_MANUAL_PAGE});
    if (!man.waitForFinished(60000))
        return {};
    *warnings = QString::fromUtf8(man.readAllStandardError());
    // simplified() turns every run of whitespace, line breaks included, into one space, so "term
    // meaning" matches however man lays out the two.
    return QString::fromUtf8(man.readAllStandardOutput()).simplified();
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each data row, so every run starts without a
    // settings folder.
    void init() { QDir(SettingsFolder()).removeRecursively(); }

    // The program itself, as a user calls it: which stream it writes, what, and its exit code.
    // Nothing of the window's start-up happens: no settings are written.
    void conventions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        // The program prints the help text followed by a newline.
        const QString help = HelpText() + u'\n';
        QTest::newRow("help") << QStringList{"--help"} << "out" << help << 0;
        // --help wins wherever it appears, even after a plan or among the export's arguments.
        QTest::newRow("help after a plan")
            << QStringList{"plan.kvp", "--help"} << "out" << help << 0;
        QTest::newRow("help among the export's arguments")
            << QStringList{"--export", "pdf", "--help"} << "out" << help << 0;
        QTest::newRow("version") << QStringList{"--version"} << "out"
                                 << "KOVA 1.2.0.0\n"
                                 << 0;
        QTest::newRow("version after a plan") << QStringList{"plan.kvp", "--version"} << "out"
                                              << "KOVA 1.2.0.0\n"
                                              << 0;
        QTest::newRow("unknown long option")
            << QStringList{"--frobnicate"} << "err"
            << "kova: Unknown option \"--frobnicate\".\n" + Synopsis << 2;
        // "-h" is not a short form of --help: it is rejected like any unknown option.
        QTest::newRow("unknown short option") << QStringList{"-h"} << "err"
                                              << "kova: Unknown option \"-h\".\n" + Synopsis << 2;
        // A plan followed by an unknown option still fails with exit code 2 and the full synopsis.
        QTest::newRow("unknown option after a plan")
            << QStringList{"plan.kvp", "--open"} << "err"
            << "kova: Unknown option \"--open\".\n" + Synopsis << 2;
        // Errors in the export form show only the export's synopsis, not all four forms.
        QTest::newRow("export of an unknown format")
            << QStringList{"--export", "doc", "plan.kvp", "plan.doc"} << "err"
            << "kova: Unknown export format \"doc\".\n" + ExportSynopsis << 2;
        QTest::newRow("export without its files")
            << QStringList{"--export", "pdf"} << "err"
            << "kova: Wrong arguments.\n" + ExportSynopsis << 2;
    }

    void conventions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, stream);
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        const TProgramRun run = Run(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The expected stream must match exactly and the other stream must be empty.
        QCOMPARE(stream == "out" ? run.out : run.err, text);
        QCOMPARE(stream == "out" ? run.err : run.out, QString());
        // None of these forms starts the window, so no settings folder may appear.
        QVERIFY(!QFileInfo::exists(SettingsFolder()));
    }

    // The help names every form and every exit code, after the forms alone.
    void helpDescribesEveryFormAndExitCode()
    {
        const QString help = HelpText();
        // The help opens with the synopsis and a blank line, then describes each form.
        QVERIFY(help.startsWith(Synopsis + u'\n'));
        for (const char* line :
             {"\n  kova [PLAN.kvp]\n    Starts KOVA and opens the plan file PLAN.kvp",
              "\n  kova --export rtf|pdf|docx|odt PLAN.kvp OUT\n    Writes the plan document",
              "\n  kova --help\n", "\n  kova --version\n", "\nExit status:\n  0\n", "\n  1\n",
              "\n  2\n    The arguments are wrong"})
            QVERIFY2(help.contains(QLatin1String(line)), line);
        // Each help line is at most 79 characters, so it fits an 80-column terminal.
        for (const QString& line : help.split(u'\n'))
            QVERIFY2(line.size() <= 79, qPrintable(line));
    }

    // The manual page is written from the same text: man shows every form, meaning and exit
    // code as the help has them, and finds nothing to warn about.
    void manualPageSaysWhatTheHelpSays()
    {
        QString warnings;
        const QString page = ManualPageText(&warnings);
        QCOMPARE(warnings, QString());
        // The manual page and the help both come from CommandLineUsage, so checking its entries
        // against both shows they agree.
        const TCommandLineUsage usage = CommandLineUsage();
        QVERIFY2(page.contains(QStringLiteral("kova - ") + usage.summary), qPrintable(page));
        QVERIFY(page.contains(VersionText()));
        for (const TUsageEntry& form : usage.forms) {
            QVERIFY2(page.contains(QStringLiteral("kova ") + form.term), qPrintable(form.term));
            QVERIFY2(page.contains(form.meaning), qPrintable(form.meaning));
            QVERIFY(HelpText().contains(QStringLiteral("kova ") + form.term));
        }
        for (const TUsageEntry& code : usage.exitCodes)
            QVERIFY2(page.contains(code.term + u' ' + code.meaning), qPrintable(code.meaning));
    }

    void firstRunExportsWithDefaultSettings()
    {
        const QString out = path(QStringLiteral("out.rtf"));
        TScriptedDialogs dialogs;
        // The dialogs record the messages instead of showing them; the only message expected is
        // the warning about the unanswered steps.
        QCOMPARE(ExportFromCommandLine({"--export", "rtf", savedPlan(), out}, dialogs), 0);
        QCOMPARE(dialogs.texts(), QStringList{SavedPlanWarning});
        // An export on a first run still writes the settings file.
        QVERIFY(QFileInfo::exists(SettingsFilePath()));
        const TDocument document = readFile(out);
        QVERIFY(Lines(document.body).contains(QStringLiteral("Command line plan")));
        QVERIFY(Lines(document.body).contains(QStringLiteral("Ship it\nthen rest")));
        // The defaults of a first start: the maker's footer and the sample logo.
        QVERIFY(Lines(document.footer)[2].startsWith(QStringLiteral("Produced by KOVA software")));
        QVERIFY(Lines(document.body).contains(QStringLiteral("{PICTURE}")));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The placeholder is replaced in failures() with a freshly saved plan, so rows that use it
        // get past loading and fail later.
        const QString plan = QStringLiteral("<plan>");
        QTest::newRow("plan missing")
            << QStringList{"--export", "rtf", path("none.kvp"), path("x.rtf")} << 1 << "";
        QTest::newRow("file cannot be created")
            << QStringList{"--export", "rtf", plan, QDir::tempPath()} << 1
            << "KOVA was not able to produce the marketing plan.";
        QTest::newRow("unknown format") << QStringList{"--export", "doc", plan, path("x.rtf")} << 2
                                        << "Unknown export format \"doc\".";
        QTest::newRow("pdf: file cannot be created")
            << QStringList{"--export", "pdf", plan, QDir::tempPath()} << 1
            << "KOVA was not able to produce the marketing plan.";
        QTest::newRow("docx: file cannot be created")
            << QStringList{"--export", "docx", plan, QDir::tempPath()} << 1
            << "KOVA was not able to produce the marketing plan.";
        QTest::newRow("odt: file cannot be created")
            << QStringList{"--export", "odt", plan, QDir::tempPath()} << 1
            << "KOVA was not able to produce the marketing plan.";
        // Three arguments are one too few for the export form, giving exit code 2.
        QTest::newRow("too few arguments")
            << QStringList{"--export", "rtf", plan} << 2 << "Wrong arguments.";
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        arguments.replaceInStrings(QStringLiteral("<plan>"), savedPlan());
        TScriptedDialogs dialogs;
        QCOMPARE(ExportFromCommandLine(arguments, dialogs), exitCode);
        QStringList texts = dialogs.texts();
        // removeOne drops the warning only where it was shown; either way exactly one message must
        // remain.
        texts.removeOne(SavedPlanWarning); // told for a plan that loaded, before the failure
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(message), qPrintable(texts[0]));
        // Only rows that name x.rtf can create it; no failed export may leave that file behind.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("x.rtf"))));
    }

    void planThatIsNotARegularFile_data() { AddUnusualFileRows("robustness"); }

    void planThatIsNotARegularFile()
    {
        QFETCH(TUnusualFile, unusual);
        // The data tag names the file, so each row makes its own unusual file.
        const QString plan = path(QString::fromUtf8(QTest::currentDataTag()) + ".kvp");
        MakeUnusualFile(unusual, plan);
        const QString out = path(QStringLiteral("unusual.pdf"));
        TScriptedDialogs dialogs;
        QCOMPARE(ExportFromCommandLine({"--export", "pdf", plan, out}, dialogs), 1);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Error During Load")});
        QVERIFY(!QFileInfo::exists(out));
        // Only one of the two removals applies, depending on whether MakeUnusualFile made a folder
        // or a file.
        QDir(plan).removeRecursively();
        QFile::remove(plan);
    }

    // The usage names every format that the export knows.
    void wrongArgumentsShowTheUsage()
    {
        TScriptedDialogs dialogs;
        QCOMPARE(ExportFromCommandLine({"--export", "doc", savedPlan(), path("x.doc")}, dialogs),
                 2);
        // The message is the error, then the export's usage line, which names every format.
        QCOMPARE(dialogs.texts(),
                 QStringList{"Unknown export format \"doc\".\nUsage: kova --export "
                             "rtf|pdf|docx|odt PLAN.kvp OUT"});
    }

    void fileSizeLimitKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("rtf") << "rtf";
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("docx") << "docx";
        QTest::newRow("odt") << "odt";
    }

    // A disk that fills up half way through: the old file stays, and no temporary file is left.
    void fileSizeLimitKeepsTheOldFile()
    {
        QFETCH(QString, format);
        const QString name = QStringLiteral("limited.") + format;
        // The old content must survive a failed write byte for byte.
        QVERIFY(WriteAll(path(name), "old content"));
        const QString plan = savedPlan();
        TScriptedDialogs dialogs;
        int exitCode = 0;
        {
            // The inner block limits the limit's lifetime to the export call, so the files below
            // are read and compared without it.
            const TFileSizeLimit limit(FileSizeLimit);
            exitCode = ExportFromCommandLine({"--export", format, plan, path(name)}, dialogs);
        }
        QCOMPARE(exitCode, 1);
        // Two messages: the warning about the empty steps, then the failed write.
        QCOMPARE(dialogs.texts().size(), 2); // the empty steps, then the failed write
        QCOMPARE(dialogs.texts().first(), SavedPlanWarning);
        // The target still holds its old content, so the export never wrote it in place.
        QCOMPARE(ReadAllOrMarker(path(name)), QByteArray("old content"));
        // Only the target matches the name, so no temporary file was left beside it.
        QCOMPARE(filesNamed(name), QStringList{name});
    }

    // The program itself reports the failed write; the limit does not end it half way.
    void programUnderFileSizeLimit_data() { fileSizeLimitKeepsTheOldFile_data(); }

    void programUnderFileSizeLimit()
    {
        QFETCH(QString, format);
        const QString name = QStringLiteral("program-limited.") + format;
        QVERIFY(WriteAll(path(name), "old content"));
        QProcess kova;
        // The modifier must be set before start, since it runs as the child is created.
        limitFileSize(kova, FileSizeLimit);
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", format, savedPlan(), path(name)});
        QVERIFY(kova.waitForFinished(60000));
        // A normal exit shows that SIGXFSZ did not end the program; it reported the failure and
        // exited with 1.
        QCOMPARE(kova.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kova.exitCode(), 1);
        QVERIFY(kova.readAllStandardError().startsWith("kova: "));
        QCOMPARE(ReadAllOrMarker(path(name)), QByteArray("old content"));
        QCOMPARE(filesNamed(name), QStringList{name});
    }

    // The document never replaces the plan it is made from, whatever path or link names it: the
    // program says why, ends with 1 and leaves the plan byte for byte.
    void outputThatIsThePlanIsRefused_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("output"); // given as the user would, in the plan's folder
        QTest::newRow("fault mended: the same path") << "pdf"
                                                     << "plan.kvp";
        QTest::newRow("fault mended: a \"./\" path") << "pdf"
                                                     << "./plan.kvp";
        QTest::newRow("fault mended: a symbolic link to the plan") << "pdf"
                                                                   << "link.pdf";
        QTest::newRow("fault mended: a hard link to the plan") << "pdf"
                                                               << "hard.pdf";
        QTest::newRow("RTF, the same path") << "rtf"
                                            << "plan.kvp";
        QTest::newRow("RTF, an absolute path through \"..\"") << "rtf"
                                                              << "<folder>/sub/../plan.kvp";
    }

    void outputThatIsThePlanIsRefused()
    {
        QFETCH(QString, format);
        QFETCH(QString, output);
        QTemporaryDir folder;
        // The placeholder becomes this test's folder, giving an absolute path that passes through
        // sub and back.
        output.replace(QStringLiteral("<folder>"), folder.path());
        const QString plan = folder.filePath(QStringLiteral("plan.kvp"));
        QVERIFY(QFile::copy(savedPlan(), plan));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        // A symbolic link to the plan under a different name, so comparing names alone would not
        // find that it is the plan.
        QVERIFY(QFile::link(plan, folder.filePath(QStringLiteral("link.pdf"))));
        // link() makes a hard link: hard.pdf and plan.kvp are two names for one file, so only
        // comparing the files themselves can tell.
        QVERIFY(link(QFile::encodeName(plan).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("hard.pdf"))).constData()) ==
                0);
        const QByteArray before = ReadAllOrMarker(plan);
        QProcess kova;
        // Running in the folder makes the relative plan.kvp and the outputs resolve there.
        kova.setWorkingDirectory(folder.path());
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", format, "plan.kvp", output});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 1);
        // The message repeats the output path exactly as it was given.
        QCOMPARE(QString::fromLocal8Bit(kova.readAllStandardError()),
                 QStringLiteral("kova: The marketing plan document cannot be written over the plan "
                                "it is made from:\n%1\n\nPlease choose another file name.\n")
                     .arg(output));
        QCOMPARE(ReadAllOrMarker(plan), before);
        // The symbolic link is still a link, not replaced by a written file.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("link.pdf"))).isSymLink());
        // Exactly the three files remain, so the refusal created no new file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"hard.pdf", "link.pdf", "plan.kvp"}));
    }

    // A symbolic link to another file is written as before: the link stays, and the file it
    // leads to receives the document.
    void outputThroughASymbolicLinkWritesTheFileItLeadsTo()
    {
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("plan.kvp"));
        QVERIFY(QFile::copy(savedPlan(), plan));
        const QString target = folder.filePath(QStringLiteral("target.pdf"));
        const QString linked = folder.filePath(QStringLiteral("link.pdf"));
        QVERIFY(WriteAll(target, "old content"));
        QVERIFY(QFile::link(target, linked));
        const QByteArray before = ReadAllOrMarker(plan);
        TScriptedDialogs dialogs;
        // The plan is in the same folder as the link, but the link leads to target.pdf, so the
        // export is allowed.
        QCOMPARE(ExportFromCommandLine({"--export", "pdf", plan, linked}, dialogs), 0);
        // The link itself stays and still leads to the target.
        QCOMPARE(QFileInfo(linked).symLinkTarget(), target);
        // The file the link leads to now holds a PDF.
        QVERIFY(ReadAllOrMarker(target).startsWith("%PDF-"));
        QCOMPARE(ReadAllOrMarker(plan), before);
    }

    // The PDF form writes the same document as a PDF and opens no viewer.
    void pdfExport()
    {
        const QString out = path(QStringLiteral("out.pdf"));
        QTemporaryDir bin; // a stand-in for the desktop's opener, which would leave a trace
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script appends its first argument to opened.log in its own folder, so every opening
        // is recorded.
        opener.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened.log\"\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // From here on, path in this method names the saved PATH value, not the helper function.
        const QByteArray path = qgetenv("PATH");
        // Putting the script's folder first in PATH means a program that looks up xdg-open finds
        // this script first.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        TScriptedDialogs dialogs;
        // The format is given in capitals, so it is matched regardless of case.
        const int exitCode = ExportFromCommandLine({"--export", "PDF", savedPlan(), out}, dialogs);
        // PATH is restored right after the export, before pdftotext and pandoc are looked up.
        qputenv("PATH", path);
        QCOMPARE(exitCode, 0);
        QCOMPARE(dialogs.texts(), QStringList{SavedPlanWarning});
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Command line plan")));
        QVERIFY(text.contains(QStringLiteral("Ship it\nthen rest")));
        // The document fills two pages and the page footer counts them.
        QVERIFY(text.contains(QStringLiteral("Page 2 of 2")));
        // The opener, started now, logs after any that the export would have started.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        OpenWithShell(QStringLiteral("marker"));
        qputenv("PATH", path);
        const QString log = bin.filePath(QStringLiteral("opened.log"));
        // QTRY_VERIFY waits, since the opener runs on its own and may log after OpenWithShell
        // returns.
        QTRY_VERIFY(QFile(log).size() > 0);
        QFile opened(log);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // The log must hold only the marker: an opening started by the export would have written
        // its path first.
        QCOMPARE(opened.readAll(), QByteArray("marker\n"));
    }

    void wordFormatsExport_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("docx") << "docx";
        QTest::newRow("odt") << "odt";
    }

    // The Word and OpenDocument forms write the same document, which pandoc reads, with the same
    // word to the user as the RTF form; the program ends with 0.
    void wordFormatsExport()
    {
        QFETCH(QString, format);
        const QString out = path(QStringLiteral("out.") + format);
        TScriptedDialogs dialogs;
        QCOMPARE(ExportFromCommandLine({"--export", format, savedPlan(), out}, dialogs), 0);
        QCOMPARE(dialogs.texts(), QStringList{SavedPlanWarning});
        // Both formats must begin with the same four-byte signature.
        QVERIFY(ReadAllOrMarker(out).startsWith("PK\x03\x04"));
        QProcess pandoc;
        // The format names given here are also the names of pandoc's readers; --wrap=none keeps
        // each line of the answer whole for the comparison.
        pandoc.start(QStringLiteral("pandoc"), {"-f", format, "-t", "plain", "--wrap=none", out});
        QVERIFY(pandoc.waitForFinished(60000));
        const QString text = QString::fromUtf8(pandoc.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Command line plan")));
        // pandoc sets the answer in its table, each line indented.
        QVERIFY(text.contains(QStringLiteral("  Ship it\n  then rest")));

        const QString program = path(QStringLiteral("program.") + format);
        QProcess kova;
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", format, savedPlan(), program});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 0);
        // Run as a program, the export writes the warning to standard error with the "kova: "
        // prefix, and still ends with 0.
        QVERIFY(kova.readAllStandardError().contains("kova: " + SavedPlanWarning.toUtf8() + '\n'));
        QVERIFY(ReadAllOrMarker(program).startsWith("PK\x03\x04"));
    }

    // The program itself, as a user would call it.
    void program()
    {
        const QString out = path(QStringLiteral("program.rtf"));
        // One QProcess is started several times in turn; each run is awaited before the next
        // start.
        QProcess kova;
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "rtf", savedPlan(), out});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 0);
        QVERIFY(kova.readAllStandardError().contains("kova: " + SavedPlanWarning.toUtf8() + '\n'));
        QVERIFY(Lines(readFile(out).body).contains(QStringLiteral("Command line plan")));

        const QString pdf = path(QStringLiteral("program.pdf"));
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "pdf", savedPlan(), pdf});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 0);
        // Only the size of the PDF is checked here, as a sign that a real document was written.
        QVERIFY(QFile(pdf).size() > 1000);

        // A plan that does not exist gives exit code 1 and a message on standard error.
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "rtf", path("none.kvp"), out});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 1);
        QVERIFY(kova.readAllStandardError().startsWith("kova: "));

        const QString fifo = path(QStringLiteral("program-fifo.kvp"));
        MakeUnusualFile(TUnusualFile::Fifo, fifo);
        // The test waits at most 60 seconds, so the program must reject the FIFO rather than wait
        // for something to write to it.
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "pdf", fifo, pdf});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 1);
        // The message must be exactly the load error, prefixed "kova: ", with nothing else on
        // standard error.
        QCOMPARE(kova.readAllStandardError(), QByteArray("kova: Error During Load\n"));
        QFile::remove(fifo);
    }
};

KOVA_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
