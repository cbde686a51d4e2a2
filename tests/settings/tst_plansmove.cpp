/*
 * Tests how plan files follow a change of the plans folder. PlansFolderChanged compares two folder
 * paths as text. MovePlanFiles moves .kvp plans and .pdf and .rtf documents from the top level of
 * the old folder. MovePlansToNewFolder does the same but reports kept or failed files through a
 * dialogs object. Before each test, init() recreates empty "My Marketing Plans" and "Shared Plans"
 * folders under one QTemporaryDir. TScriptedDialogs records each box it is asked to show, so the
 * tests check both the disk and the exact warnings. Letter case counts in names and folders, as on
 * Linux.
 */
#include "settings/PlansFolderMove.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

// Moving the plans and documents when the user changes the plans folder.
class TestPlansMove : public QObject
{
    Q_OBJECT

private:
    // m_root lives as long as the test object, so init() empties its two subfolders instead of
    // making a new root.
    QTemporaryDir m_root;
    QString m_old;
    QString m_new;

    // Callers pass the file's own name as its content, so a moved file can be recognised by what
    // it holds.
    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QStringList names(const QString& folder)
    {
        // Only files, sorted by byte value: "LOUD.KVP" and "Plan One.kvp" come before "a.pdf"
        // because upper-case letters sort before lower-case ones.
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_old = m_root.filePath(QStringLiteral("My Marketing Plans"));
        m_new = m_root.filePath(QStringLiteral("Shared Plans"));
        // Removing before mkpath clears the files that the previous test function left behind.
        QDir(m_old).removeRecursively();
        QDir(m_new).removeRecursively();
        QVERIFY(QDir().mkpath(m_old));
        QVERIFY(QDir().mkpath(m_new));
    }

    void folderChanged_data()
    {
        QTest::addColumn<QString>("oldFolder");
        QTest::addColumn<QString>("newFolder");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nominal: another folder") << "/home/ann/Plans"
                                                 << "/home/ann/Shared" << true;
        QTest::newRow("same text") << "/home/ann/Plans"
                                   << "/home/ann/Plans" << false;
        // "Plans" and "plans" are different folders when letter case counts.
        QTest::newRow("letter case only: another folder here") << "/home/ann/Plans"
                                                               << "/home/ann/plans" << true;
        // These paths need not exist. They are compared as cleaned text, so a trailing slash or a
        // ".." step that returns to the same folder gives no change.
        QTest::newRow("same folder, trailing slash") << "/home/ann/Plans"
                                                     << "/home/ann/Plans/" << false;
        QTest::newRow("same folder, through '..'") << "/home/ann/Plans"
                                                   << "/home/ann/Shared/../Plans" << false;
        // An empty new folder still counts as a change and is not treated as the same folder.
        QTest::newRow("robustness: empty new folder") << "/home/ann/Plans"
                                                      << "" << true;
    }

    void folderChanged()
    {
        QFETCH(QString, oldFolder);
        QFETCH(QString, newFolder);
        QFETCH(bool, changed);
        QCOMPARE(PlansFolderChanged(oldFolder, newFolder), changed);
    }

    void movesPlansThenPdfThenRtfLyingInTheOldFolder()
    {
        // Only the last suffix counts, in any letter case: ".KVP" moves, while ".kvp.bak", ".txt"
        // and ".doc" stay.
        for (const char* name : {"b.rtf", "a.pdf", "Plan One.kvp", "LOUD.KVP", "notes.txt",
                                 "plan.kvp.bak", "report.doc"})
            write(QDir(m_old).filePath(QString::fromLatin1(name)), name);
        QVERIFY(QDir(m_old).mkdir(QStringLiteral("Archive")));
        // A plan in a subfolder stays, because only the old folder's own entries are moved.
        write(m_old + QStringLiteral("/Archive/old.kvp"), "archived");

        const TPlansMoveResult result = MovePlanFiles(m_old, m_new);

        // The moved list follows the same byte order that names() gives for the new folder.
        QCOMPARE(result.moved, QStringList({"LOUD.KVP", "Plan One.kvp", "a.pdf", "b.rtf"}));
        QVERIFY(result.kept.isEmpty());
        QVERIFY(result.failed.isEmpty());
        QCOMPARE(names(m_new), QStringList({"LOUD.KVP", "Plan One.kvp", "a.pdf", "b.rtf"}));
        QCOMPARE(ReadAllOrMarker(m_new + QStringLiteral("/Plan One.kvp")),
                 QByteArray("Plan One.kvp"));
        QCOMPARE(names(m_old), QStringList({"notes.txt", "plan.kvp.bak", "report.doc"}));
        QCOMPARE(ReadAllOrMarker(m_old + QStringLiteral("/Archive/old.kvp")),
                 QByteArray("archived"));
    }

    // Paths that named a moved file lead to it in the new folder; every other path stays.
    void newPathFollowsOnlyMovedFiles_data()
    {
        QTest::addColumn<QString>("path"); // under the test's root; "" is an empty path
        QTest::addColumn<QString>("now");
        QTest::newRow("nominal: moved plan") << "My Marketing Plans/moved.kvp"
                                             << "Shared Plans/moved.kvp";
        // The ".." is resolved before the path is compared with the old folder.
        QTest::newRow("moved plan, folder written through '..'")
            << "Shared Plans/../My Marketing Plans/moved.kvp"
            << "Shared Plans/moved.kvp";
        QTest::newRow("moved document") << "My Marketing Plans/moved.rtf"
                                        << "Shared Plans/moved.rtf";
        // kept.kvp already exists in the new folder, so it stays where it was and its path is
        // unchanged.
        QTest::newRow("kept: same name in the new folder") << "My Marketing Plans/kept.kvp"
                                                           << "My Marketing Plans/kept.kvp";
        QTest::newRow("not a plan file") << "My Marketing Plans/notes.txt"
                                         << "My Marketing Plans/notes.txt";
        QTest::newRow("moved name, other folder") << "Elsewhere/moved.kvp"
                                                  << "Elsewhere/moved.kvp";
        QTest::newRow("moved name, in a subfolder") << "My Marketing Plans/Archive/moved.kvp"
                                                    << "My Marketing Plans/Archive/moved.kvp";
        // MOVED.kvp is a different name from moved.kvp, so its path is not followed.
        QTest::newRow("moved name in another letter case") << "My Marketing Plans/MOVED.kvp"
                                                           << "My Marketing Plans/MOVED.kvp";
        QTest::newRow("robustness: empty path") << ""
                                                << "";
    }

    void newPathFollowsOnlyMovedFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, now);
        for (const char* name : {"moved.kvp", "moved.rtf", "kept.kvp", "notes.txt"})
            write(QDir(m_old).filePath(QString::fromLatin1(name)), name);
        // This pre-existing file stops the old kept.kvp from moving.
        write(m_new + QStringLiteral("/kept.kvp"), "already there");
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("Elsewhere"))));
        // "" is passed through as is, so the empty row tests newPath on an empty path and not on
        // the root folder.
        const auto underRoot = [this](const QString& relative) {
            return relative.isEmpty() ? relative : m_root.filePath(relative);
        };
        TScriptedDialogs dialogs;

        const TPlansMoveResult result = MovePlansToNewFolder(m_old, m_new, dialogs);

        QCOMPARE(result.moved, QStringList({"moved.kvp", "moved.rtf"}));
        QCOMPARE(result.newPath(underRoot(path)), underRoot(now));
    }

    // Neither same-named file is overwritten in either folder, while launch.kvp, which has no
    // clash, still moves.
    void sameNamedFileInNewFolderIsKeptSafe()
    {
        write(m_old + QStringLiteral("/budget.kvp"), "old budget");
        write(m_old + QStringLiteral("/launch.kvp"), "launch");
        write(m_old + QStringLiteral("/budget.pdf"), "old pdf");
        write(m_new + QStringLiteral("/budget.kvp"), "new budget");
        write(m_new + QStringLiteral("/budget.pdf"), "new pdf");
        TScriptedDialogs dialogs;

        MovePlansToNewFolder(m_old, m_new, dialogs);

        QCOMPARE(ReadAllOrMarker(m_old + QStringLiteral("/budget.kvp")), QByteArray("old budget"));
        QCOMPARE(ReadAllOrMarker(m_new + QStringLiteral("/budget.kvp")), QByteArray("new budget"));
        QCOMPARE(ReadAllOrMarker(m_old + QStringLiteral("/budget.pdf")), QByteArray("old pdf"));
        QCOMPARE(ReadAllOrMarker(m_new + QStringLiteral("/budget.pdf")), QByteArray("new pdf"));
        QCOMPARE(ReadAllOrMarker(m_new + QStringLiteral("/launch.kvp")), QByteArray("launch"));
        QVERIFY(!QFile::exists(m_old + QStringLiteral("/launch.kvp")));

        // One warning lists all kept names, each on its own line indented by four spaces, and
        // names the old folder with native separators; a moved file is not listed.
        QCOMPARE(dialogs.asked.size(), 1);
        const TScriptedDialogs::Asked& box = dialogs.asked.constFirst();
        QCOMPARE(box.caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(box.icon, TDialogs::TIcon::Warning);
        QVERIFY(box.text.contains(QStringLiteral("\n    budget.kvp\n    budget.pdf")));
        QVERIFY(box.text.contains(QStringLiteral("same name")));
        QVERIFY(box.text.contains(QDir::toNativeSeparators(m_old)));
        QVERIFY(!box.text.contains(QStringLiteral("launch.kvp")));
    }

    void nothingMovesWithoutTwoDistinctFolders_data()
    {
        QTest::addColumn<QString>("newFolder");
        // The folder does not exist, so nothing moves and no box is shown.
        QTest::newRow("new folder missing") << "Nowhere";
        // A folder "my marketing plans" is created, but "MY MARKETING PLANS" must still count as
        // missing, because case-insensitive matching would find a folder.
        QTest::newRow("new folder missing, old one in another letter case") << "MY MARKETING PLANS";
        QTest::newRow("same folder, written with a trailing slash") << "My Marketing Plans/";
        QTest::newRow("same folder, written through '..'") << "Shared Plans/../My Marketing Plans";
    }

    void nothingMovesWithoutTwoDistinctFolders()
    {
        QFETCH(QString, newFolder);
        // filePath leaves a trailing slash or ".." in the text, so MovePlansToNewFolder must see
        // through them itself.
        const QString target = m_root.filePath(newFolder);
        // init() does not clean this lower-case folder, so the test removes it at the end.
        QDir().mkpath(m_root.filePath(QStringLiteral("my marketing plans")));
        write(m_old + QStringLiteral("/plan.kvp"), "plan");
        TScriptedDialogs dialogs;

        MovePlansToNewFolder(m_old, target, dialogs);

        QCOMPARE(ReadAllOrMarker(m_old + QStringLiteral("/plan.kvp")), QByteArray("plan"));
        // A refused target leaves no box at all, not even a warning.
        QVERIFY(dialogs.asked.isEmpty());
        QDir(m_root.filePath(QStringLiteral("my marketing plans"))).removeRecursively();
    }

    // "Plans" and "plans" are two folders here: a change of letter case moves the plans.
    void letterCaseChangeMovesThePlans()
    {
        // On a file system where letter case counts, this is a second, distinct folder.
        const QString other = m_root.filePath(QStringLiteral("my marketing plans"));
        QVERIFY(QDir().mkpath(other));
        write(m_old + QStringLiteral("/plan.kvp"), "plan");
        write(m_old + QStringLiteral("/plan.pdf"), "document");
        TScriptedDialogs dialogs;

        const TPlansMoveResult result = MovePlansToNewFolder(m_old, other, dialogs);

        QCOMPARE(result.moved, QStringList({"plan.kvp", "plan.pdf"}));
        QCOMPARE(names(other), QStringList({"plan.kvp", "plan.pdf"}));
        QVERIFY(names(m_old).isEmpty());
        QCOMPARE(ReadAllOrMarker(other + QStringLiteral("/plan.kvp")), QByteArray("plan"));
        QVERIFY(dialogs.asked.isEmpty());
        // Removed here because init() only clears the two standard folders.
        QVERIFY(QDir(other).removeRecursively());
    }

    void missingOldFolderMovesNothing()
    {
        // With no old folder there is nothing to move and nothing to report.
        QVERIFY(QDir(m_old).removeRecursively());
        TScriptedDialogs dialogs;
        MovePlansToNewFolder(m_old, m_new, dialogs);
        QVERIFY(names(m_new).isEmpty());
        QVERIFY(dialogs.asked.isEmpty());
    }

    void refusedMoveIsReported()
    {
        // The superuser ignores the permission bits, so the refusal could not happen.
        if (geteuid() == 0)
            QSKIP("the superuser may write into a read-only folder");
        write(m_old + QStringLiteral("/plan.kvp"), "plan");
        // With no write permission, no entry can be created in the new folder and the move fails.
        QFile::setPermissions(m_new, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TScriptedDialogs dialogs;

        MovePlansToNewFolder(m_old, m_new, dialogs);

        // Write permission is restored before any check, because a failing QCOMPARE returns at
        // once and would leave the folder read-only.
        QFile::setPermissions(m_new, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
        QCOMPARE(ReadAllOrMarker(m_old + QStringLiteral("/plan.kvp")), QByteArray("plan"));
        QCOMPARE(dialogs.asked.size(), 1);
        // The failure box lists each failed file under "could not be moved:", indented by four
        // spaces.
        QVERIFY(
            dialogs.asked[0].text.contains(QStringLiteral("could not be moved:\n    plan.kvp")));
    }
};

KOVA_TEST_MAIN(TestPlansMove)
#include "tst_plansmove.moc"
