/*
 * Exercises the command-line export in two ways: ExportFromCommandLine is called in process with
 * scripted dialogs that record every message, and the built program is run as a child process.
 * Each test starts from a deleted settings folder. It writes a fresh plan file to the temporary
 * directory through savedPlan and reads the RTF output back with ReadRtf to check its text.
 */
#include "app/CommandLine.h"
#include "app/Folders.h"
#include "document/RtfReader.h"
#include "plan/KovaClass.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QProcess>

using namespace RtfTest;

namespace {

QString path(const QString& name)
{
    return QDir::temp().filePath(name);
}

// Saves a plan with a name and a two-line answer for step 15 as plan.kvp in the temporary
// directory, and returns its path. Each call overwrites the same file.
QString savedPlan()
{
    TKova plan;
    plan.KovaName = QStringLiteral("Command line plan");
    plan.Steps[15] = QStringLiteral("Ship it\nthen rest");
    const QString fileName = path(QStringLiteral("plan.kvp"));
    plan.SaveToFile(fileName);
    return fileName;
}

TDocument readFile(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return ReadRtf(file.readAll());
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Removing the settings folder makes each test a first start, with no settings file.
    void init() { QDir(SettingsFolder()).removeRecursively(); }

    void firstRunExportsWithDefaultSettings()
    {
        const QString out = path(QStringLiteral("out.rtf"));
        TScriptedDialogs dialogs;
        QCOMPARE(ExportFromCommandLine({"--export", "rtf", savedPlan(), out}, dialogs), 0);
        QVERIFY(dialogs.asked.isEmpty());
        // The export writes a settings file when none exists, and asks nothing while doing so.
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
        // Plan paths are only known at run time, so the rows hold this marker and failures() swaps
        // in a freshly saved plan.
        const QString plan = QStringLiteral("<plan>");
        // Exit code 1 covers failing to read the plan or to write the output, and 2 covers bad
        // arguments. An empty message matches any text, since every string starts with the empty
        // string.
        QTest::newRow("plan missing")
            << QStringList{"--export", "rtf", path("none.kvp"), path("x.rtf")} << 1 << "";
        QTest::newRow("file cannot be created")
            << QStringList{"--export", "rtf", plan, QDir::tempPath()} << 1
            << "KOVA was not able to produce the marketing plan.";
        QTest::newRow("unknown format") << QStringList{"--export", "pdf", plan, path("x.pdf")} << 2
                                        << "Unknown export format \"pdf\".";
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
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY2(dialogs.asked[0].text.startsWith(message), qPrintable(dialogs.asked[0].text));
        // No row may leave x.rtf behind, including the rows whose output has a different name.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("x.rtf"))));
    }

    // The program itself, as a user would call it.
    void program()
    {
        const QString out = path(QStringLiteral("program.rtf"));
        QProcess kova;
        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "rtf", savedPlan(), out});
        // Waits up to 60000 milliseconds, so a hang fails the test instead of blocking it.
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 0);
        QVERIFY(Lines(readFile(out).body).contains(QStringLiteral("Command line plan")));

        kova.start(QStringLiteral(KOVA_PROGRAM), {"--export", "rtf", path("none.kvp"), out});
        QVERIFY(kova.waitForFinished(60000));
        QCOMPARE(kova.exitCode(), 1);
        // The program reports errors on standard error, behind a fixed prefix.
        QVERIFY(kova.readAllStandardError().startsWith("kova: "));
    }
};

KOVA_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
