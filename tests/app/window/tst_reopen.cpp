/*
 * Checks the Reopen menu of recent plans and the recent-list file behind it. It covers how opening
 * plans adds entries, how the file's lines are read and shown, and what choosing an entry does
 * when the plan exists, has vanished, no longer loads, or the open plan has unsaved edits. Helpers
 * save plans into the default plans folder, and read and write the recent file as CR LF lines.
 * They also list the menu items with " (off)" after disabled ones and trigger an item by the path
 * it shows. startWith replaces the running fixture, so a hand-written list is what the program
 * reads when it starts.
 */
#include "common/Folders.h"
#include "plan/Recent.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QLineEdit>
#include <QMenu>

namespace {

QString PlanFile(const QString& name)
{
    return DefaultPlansFolder() + u'/' + name + QStringLiteral(".kvp");
}

// Saves an otherwise empty plan named after its file and returns that file's path.
QString WritePlan(const QString& name)
{
    TKova plan;
    plan.KovaName = name;
    plan.SaveToFile(PlanFile(name));
    return PlanFile(name);
}

// Reads the recent file as CR LF lines. An unreadable file gives a single marker line, so any
// comparison against real paths fails.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable)")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Each line ends in CR LF, so splitting leaves an empty last element. An empty file splits to
    // one empty string and becomes an empty list.
    lines.removeLast(); // after the last CR LF
    return lines;
}

void WriteLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines)
        file.write(line.toUtf8() + "\r\n");
}

} // namespace

class TestReopen : public QObject
{
    Q_OBJECT

    QMenu* reopen() const { return m_fixture->find<QMenu>("mniReopen"); }
    TfrmMain& window() const { return *m_fixture->window; }

    // Lists the menu items in menu order and marks each disabled one, so "none (off)" stands for
    // an empty menu.
    QStringList shown() const
    {
        QStringList items;
        for (const QAction* action : reopen()->actions())
            items << ShownText(action) +
                         (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return items;
    }

    // Triggers the first item whose shown text is the path, and fails the test when no item
    // matches.
    void choose(const QString& path)
    {
        for (QAction* action : reopen()->actions()) {
            if (ShownText(action) == path) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no item for ") + path));
    }

    // Queues the path for the scripted file dialog, runs File Open and checks that the plan became
    // the current file.
    void open(const QString& path)
    {
        m_fixture->dialogs.files.enqueue(path);
        window().mniOpenClick();
        QCOMPARE(window().CurrentFileName(), path);
    }

    // Starts the program with a recent list written by hand.
    void startWith(const QStringList& lines)
    {
        // The old fixture is dropped and the file written before the new fixture starts, so the
        // new window reads these lines at start.
        m_fixture.reset();
        CreateWorkingFolders();
        WriteLines(RecentFilePath(), lines);
        m_fixture = std::make_unique<TWindowFixture>();
        QVERIFY(m_fixture->start());
    }

private slots:
    void init()
    {
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    void sixOpenedPlansLeaveTheLastFiveNewestFirst()
    {
        QStringList plans;
        for (int i = 1; i <= 6; ++i) {
            plans << WritePlan(QStringLiteral("plan %1").arg(i));
            open(plans.last());
        }
        // Six opens leave five lines in the file, oldest first: plans 2 to 6. The menu shows the
        // same five, newest first.
        QCOMPARE(ReadLines(RecentFilePath()), plans.mid(1));
        QCOMPARE(shown(), QStringList({plans[5], plans[4], plans[3], plans[2], plans[1]}));
    }

    void handWrittenListShowsItsLastSevenLines()
    {
        QStringList plans;
        for (int i = 1; i <= 10; ++i)
            plans << WritePlan(QStringLiteral("plan %1").arg(i));
        startWith(plans);
        // From a hand-written file of ten lines, the menu shows the last seven (plans 4 to 10),
        // newest first. That is more than the five the program keeps when it writes the file.
        QStringList newestSeven = plans.mid(3);
        std::reverse(newestSeven.begin(), newestSeven.end());
        QCOMPARE(shown(), newestSeven);
        QCOMPARE(ReadLines(RecentFilePath()), plans); // drawing the menu writes nothing
        open(WritePlan(QStringLiteral("eleven")));
        // The first open after that rewrites the file, cutting it to five entries.
        QCOMPARE(ReadLines(RecentFilePath()).size(), 5);
    }

    void emptyLinesAndMissingFilesAreNotShown()
    {
        const QString plan = WritePlan(QStringLiteral("there"));
        // Empty lines and paths whose files are missing are skipped, leaving only the existing
        // plan.
        startWith({QString(), PlanFile(QStringLiteral("gone")), plan, QString()});
        QCOMPARE(shown(), QStringList({plan}));
    }

    void emptyListShowsNone()
    {
        startWith({PlanFile(QStringLiteral("gone"))});
        // When no entry is usable, the menu holds one disabled "none" item and the file is left
        // empty.
        QCOMPARE(shown(), QStringList({"none (off)"}));
        QCOMPARE(QFileInfo(RecentFilePath()).size(), 0);
    }

    void ampersandInAPathIsShownAsItIs()
    {
        // Menus treat "&" as a shortcut marker, so the path must still be shown with its ampersand
        // and still match when chosen.
        const QString plan = WritePlan(QStringLiteral("Tom & Jerry"));
        open(plan);
        QCOMPARE(ShownText(reopen()->actions().first()), plan);
        window().mniNewClick();
        choose(plan);
        QCOMPARE(window().CurrentFileName(), plan);
    }

    void reopenOpensThePlanWithoutMovingItsEntry()
    {
        const QString first = WritePlan(QStringLiteral("first"));
        const QString second = WritePlan(QStringLiteral("second"));
        open(first);
        open(second);
        // Choosing from a new plan opens the listed plan at step 1, unmodified, without moving its
        // entry in memory or on disk.
        window().mniNewClick();
        choose(first);
        QCOMPARE(window().CurrentFileName(), first);
        QCOMPARE(window().CurrentPlan().KovaName, QStringLiteral("first"));
        QCOMPARE(window().CurrentStep(), 1);
        QVERIFY(m_fixture->find<QWidget>("pnlKOVA")->isVisible());
        QVERIFY(!window().CurrentPlan().Modified);
        QCOMPARE(window().Recent().Items, QStringList({first, second}));
        QCOMPARE(ReadLines(RecentFilePath()), QStringList({first, second}));
    }

    void vanishedPlanIsReportedAndForgotten()
    {
        const QString kept = WritePlan(QStringLiteral("kept"));
        const QString gone = WritePlan(QStringLiteral("gone"));
        open(kept);
        open(gone);
        // The file is deleted after it is listed. Choosing it then raises one warning, drops its
        // entry, and leaves the open plan's file name as it was.
        QFile::remove(gone);
        choose(gone);
        QCOMPARE(m_fixture->dialogs.asked.size(), 1);
        QCOMPARE(m_fixture->dialogs.asked[0].text, QStringLiteral("File not found"));
        QCOMPARE(m_fixture->dialogs.asked[0].caption, QStringLiteral("Error during load"));
        QCOMPARE(m_fixture->dialogs.asked[0].icon, TDialogs::TIcon::Warning);
        QCOMPARE(shown(), QStringList({kept}));
        QCOMPARE(ReadLines(RecentFilePath()), QStringList({kept}));
        QCOMPARE(window().CurrentFileName(), gone); // the open plan stays as it was
    }

    void planThatFailsToLoadKeepsItsEntry()
    {
        const QString plan = WritePlan(QStringLiteral("soon broken"));
        open(plan);
        window().mniNewClick();
        // Overwriting the plan with bytes that are not a plan makes the load fail. The window
        // keeps its unnamed new plan, and the entry stays in the list.
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a plan");
        file.close();
        choose(plan);
        QCOMPARE(window().CurrentFileName(), QString());
        QCOMPARE(window().Recent().Items, QStringList({plan}));
        QCOMPARE(shown(), QStringList({plan}));
    }

    void modifiedPlanAnsweredYesStillOpensTheChosenPlan()
    {
        const QString chosen = WritePlan(QStringLiteral("chosen"));
        const QString current = WritePlan(QStringLiteral("current"));
        open(chosen);
        open(current);
        open(chosen);
        // Renaming the open plan, which is the file named chosen, marks it modified, so choosing
        // another entry raises the save prompt answered Yes below.
        m_fixture->find<QLineEdit>("EditKovaName")->setText(QStringLiteral("current, edited"));
        m_fixture->dialogs.answers.enqueue(TDialogs::TAnswer::Yes);
        choose(current); // the save moves "chosen" (the open plan's file) to the newest end
        QCOMPARE(window().CurrentFileName(), current);
        QCOMPARE(window().CurrentPlan().KovaName, QStringLiteral("current"));
        TKova saved;
        // The file named chosen now holds the edited name, so the Yes answer saved the open plan
        // before switching.
        QVERIFY(saved.LoadFromFile(chosen, m_fixture->dialogs));
        QCOMPARE(saved.KovaName, QStringLiteral("current, edited"));
        QCOMPARE(window().Recent().Items, QStringList({current, chosen}));
    }

    void cancelInThePromptOpensNothing()
    {
        const QString plan = WritePlan(QStringLiteral("plan"));
        open(plan);
        window().mniNewClick();
        m_fixture->find<QLineEdit>("EditKovaName")->setText(QStringLiteral("new work"));
        // With Cancel, the chosen plan is not opened and the unsaved new plan keeps its edits and
        // stays unnamed.
        m_fixture->dialogs.answers.enqueue(TDialogs::TAnswer::Cancel);
        choose(plan);
        QCOMPARE(window().CurrentPlan().KovaName, QStringLiteral("new work"));
        QCOMPARE(window().CurrentFileName(), QString());
    }

private:
    // Owns the window and its scripted dialogs. Set by init and startWith, and reset by cleanup.
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestReopen)
#include "tst_reopen.moc"
