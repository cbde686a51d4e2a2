#include "common/Folders.h"
#include "document/Export.h"
#include "document/rtf/RtfReader.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace RtfTest;

namespace {

const QString NotProduced = QStringLiteral(
    "KOVA was not able to produce the marketing plan.\n\nPlease ensure that any existing marketing "
    "plan is closed\nbefore attempting to produce the marketing plan again.");

TKova plan()
{
    TKova plan;
    plan.KovaName = QStringLiteral("Summer campaign");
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
    return QString::fromLocal8Bit(std::strerror(error));
}

QString plansFolder()
{
    return QDir::temp().filePath(QStringLiteral("My Marketing Plans"));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(plansFolder()).removeRecursively();
        QDir().mkpath(plansFolder());
        MyPlansFolder = plansFolder();
    }

    void dialogProposesNameAndFolder()
    {
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        ExportPlan(plan(), QString(), dialogs);
        QCOMPARE(dialogs.choosers.size(), 1);
        const TScriptedDialogs::Chooser& chooser = dialogs.choosers[0];
        QCOMPARE(chooser.kind, TScriptedDialogs::TChooserKind::Save);
        QCOMPARE(chooser.request.title, QStringLiteral("Export Marketing Plan As..."));
        QCOMPARE(chooser.request.filter,
                 QStringLiteral("Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*"));
        QCOMPARE(chooser.request.defaultExtension, QStringLiteral("rtf"));
        QCOMPARE(chooser.request.initialFolder, plansFolder());
        QCOMPARE(chooser.request.proposedName, QStringLiteral("Summer campaign"));
        QVERIFY(chooser.request.promptOverwrite);
    }

    void proposedNameIsUsableAsAFileName_data()
    {
        QTest::addColumn<QString>("planName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("nominal") << "Summer campaign"
                                 << "Summer campaign";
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
        ExportPlan(plan(), QString(), dialogs);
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
        ExportPlan(plan(), QString(), dialogs);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(filesIn(plansFolder()), QStringList{name});
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TDocument document = ReadRtf(file.readAll());
        QVERIFY(Lines(document.body).contains(QStringLiteral("More customers\nin July")));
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
        QDir(plansFolder()).mkpath(QStringLiteral("plan.rtf"));
        const QString fileName = QDir::cleanPath(QDir(plansFolder()).filePath(target));
        const QStringList before = filesIn(plansFolder());
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(fileName);
        ExportPlan(plan(), QString(), dialogs);
        QCOMPARE(dialogs.texts(), QStringList{notProduced(fileName, reason)});
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
        QCOMPARE(filesIn(plansFolder()), before);
        QCOMPARE(filesIn(QDir(plansFolder()).filePath(QStringLiteral("plan.rtf"))), QStringList());
    }

    void readOnlyFileIsLeftUnchanged()
    {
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
            const TReadOnlyFolder readOnly(plansFolder());
            ExportPlan(plan(), QString(), dialogs);
        }
        QCOMPARE(dialogs.texts(), QStringList());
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
        const QString blocker = QDir::temp().filePath(QStringLiteral("not a folder"));
        QVERIFY(WriteAll(blocker, "x"));
        QDir(plansFolder()).removeRecursively();
        MyPlansFolder = canBeMade ? plansFolder() : blocker + QStringLiteral("/plans");
        TScriptedDialogs dialogs;
        dialogs.files.enqueue(QString());
        ExportPlan(plan(), QString(), dialogs);
        QCOMPARE(dialogs.choosers.size(), 1);
        QCOMPARE(dialogs.choosers[0].request.initialFolder,
                 canBeMade ? plansFolder() : GetDocumentsFolder());
        QVERIFY(QFileInfo(plansFolder()).isDir() == canBeMade);
        QFile::remove(blocker);
    }

    // Another reader of RTF, pandoc, finds every text of an exported plan: letters beyond ASCII
    // in and beyond the code page, and the answers in all fifteen tables. (Characters beyond the
    // first Unicode plane are left out here: pandoc reads each half of one as a character.)
    void pandocReadsEveryText()
    {
        TKova awkward = plan();
        awkward.KovaName = QStringLiteral("Zo\u00eb \u00d1\u00fa\u00f1ez caf\u00e9");
        awkward.Author = QStringLiteral("\u5c71\u7530 \u592a\u90ce \u2013 \u0160koda \u20ac5");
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
        pandoc.start(QStringLiteral("pandoc"),
                     {"-f", "rtf", "-t", "plain", "--wrap=none", "--columns=100000", fileName});
        QVERIFY(pandoc.waitForFinished(60000));
        QCOMPARE(pandoc.exitCode(), 0);
        const QString text = QString::fromUtf8(pandoc.readAllStandardOutput());
        QStringList expected = {awkward.KovaName, awkward.Author};
        for (int step = 1; step <= TKova::StepCount; ++step)
            expected << awkward.Steps[step];
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece));
    }
};

KOVA_TEST_MAIN(TestExport)
#include "tst_export.moc"
