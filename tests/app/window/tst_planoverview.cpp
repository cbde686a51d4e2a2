/*
 * Drives the main window's plan overview through a test fixture. It checks how the tree groups the
 * fifteen steps under four coloured headings, and what each step row shows: a status icon, a word
 * count with a "short" hint, and the answer's first line. It also checks the summary line, the
 * legend and the finish bar with its document commands. For each test, init builds a fresh fixture
 * with steps 1, 2 and 7 answered and opens the overview, and cleanup drops it. Several tests type
 * into the answer editor or click rows and then read the overview back, so they rely on the
 * overview following edits without any reload.
 */
#include "app/window/FinishBar.h"
#include "app/window/PlanOverview.h"
#include "app/window/StatusIcon.h"
#include "common/Folders.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/StepTexts.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

class TestPlanOverview : public QObject
{
    Q_OBJECT

    TPlanOverview* overview() const { return m_fixture->find<TPlanOverview>("pnlOverview"); }
    // The overview and its tree are looked up by object name on each call, so the helpers always
    // reach the widgets of the current fixture, including one replaced within a test.
    QTreeWidget* list() const { return overview()->stepList(); }

private slots:
    // Runs before each test, so every test starts with the same three answers and the overview in
    // view.
    void init()
    {
        // FirstStart gives a fixture started as on a first run, or null, which the next line turns
        // into a test failure.
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
        m_fixture->loadIntoPlan([](TKova& plan) {
            // The leading newline makes the answer's first line blank, so the overview has to skip
            // it. The eight words (Grow, workshop, takings, by, 30%, by, next, March) are under
            // the 25-word mark and show as "short · 8".
            plan.Steps[1] = QStringLiteral("\nGrow workshop takings by 30%\nby next March");
            // Forty words is over the short mark, so this step shows a plain count of "40".
            plan.Steps[2] = Words(40);
            // Three words, shown as "short · 3".
            plan.Steps[7] = QStringLiteral("Friendly, honest, local");
        });
        // The plan as the window would have it after an Open.
        m_fixture->window->progress().showPlan(m_fixture->plan());
        // The overview is shown last, so every test begins with it visible and built from the
        // refreshed plan.
        m_fixture->window->showOverview();
    }

    // Dropping the fixture after each test means the next init builds a new window, with no
    // selection or edits carried over.
    void cleanup() { m_fixture.reset(); }

    void listsTheStepsUnderTheirGroups()
    {
        // Four headings sit at the top level, and their child counts 3 + 3 + 4 + 5 add up to the
        // fifteen steps.
        QCOMPARE(list()->topLevelItemCount(), 4);
        QList<int> steps;
        for (int group = 0; group < 4; ++group)
            steps << list()->topLevelItem(group)->childCount();
        QCOMPARE(steps, QList<int>({3, 3, 4, 5}));
        QVERIFY(list()->topLevelItem(2)->text(0).startsWith(QStringLiteral("Message")));
        // stepItem finds a row by its step number. Step 9 is the third step of the Message group,
        // and its text joins the number and the step's title.
        QCOMPARE(overview()->stepItem(9)->text(0),
                 QStringLiteral("9. Single Minded Proposition (One Big Thing)"));
    }

    // Each row pairs a top-level position with its heading text, its foreground colour and the
    // step numbers that must hang under it.
    void groupHeadingsShowTheirGroup_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<int>>("steps");
        // The heading joins the group name and its question with two spaces, a middle dot and two
        // spaces.
        QTest::newRow("Purpose") << 0
                                 << QStringLiteral("Purpose  \u00b7  What are you trying to do?")
                                 << QColor(0xb5, 0x47, 0x3a) << QList<int>{1, 2, 3};
        QTest::newRow("Targets") << 1
                                 << QStringLiteral(
                                        "Targets  \u00b7  Who do you want to get your message to?")
                                 << QColor(0xb0, 0x76, 0x13) << QList<int>{4, 5, 6};
        QTest::newRow("Message") << 2
                                 << QStringLiteral("Message  \u00b7  What are you going to say?")
                                 << QColor(0x2f, 0x8a, 0x57) << QList<int>{7, 8, 9, 10};
        QTest::newRow("Communication")
            << 3 << QStringLiteral("Communication  \u00b7  How are you going to say it?")
            << QColor(0x00, 0x62, 0x9f) << QList<int>{11, 12, 13, 14, 15};
    }

    void groupHeadingsShowTheirGroup()
    {
        QFETCH(int, row);
        QFETCH(QString, heading);
        QFETCH(QColor, colour);
        QFETCH(QList<int>, steps);
        QTreeWidgetItem* group = list()->topLevelItem(row);
        QCOMPARE(group->text(0), heading);
        QCOMPARE(group->foreground(0).color(), colour);
        for (int step : steps)
            QCOMPARE(overview()->stepItem(step)->parent(), group);
        // The count is checked after the parent checks, so the group is proved to hold these steps
        // and no others.
        QCOMPARE(group->childCount(), steps.size());
    }

    void showsStatusWordsAndFirstLine_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<TStepStatus>("status");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("firstLine");
        // Step 1's first line is the text after the blank line that opens the answer.
        QTest::newRow("short, first line after a blank one")
            << 1 << TStepStatus::Answered << "short \u00b7 8"
            << "Grow workshop takings by 30%";
        QTest::newRow("answered in full") << 2 << TStepStatus::Answered << "40" << Words(40);
        QTest::newRow("short") << 7 << TStepStatus::Answered << "short \u00b7 3"
                               << "Friendly, honest, local";
        // Step 12 has no answer. Its count column is empty and its first-line column shows a
        // placeholder.
        QTest::newRow("empty") << 12 << TStepStatus::Empty << ""
                               << "No answer yet";
    }

    void showsStatusWordsAndFirstLine()
    {
        QFETCH(int, step);
        QFETCH(TStepStatus, status);
        QFETCH(QString, words);
        QFETCH(QString, firstLine);
        QTreeWidgetItem* item = overview()->stepItem(step);
        // Icons are compared as pictures, by rendering the row's icon and the status icon, rather
        // than as objects.
        QCOMPARE(Picture(item->icon(0)), Picture(StepStatusIcon(status)));
        QCOMPARE(item->text(1), words);
        QCOMPARE(item->text(2), firstLine);
        QCOMPARE(item->toolTip(0), StepStatusText(status));
        // Only a short count carries a tooltip on the word column. A plain or empty count has an
        // empty tooltip.
        QCOMPARE(item->toolTip(1), words.startsWith(QStringLiteral("short"))
                                       ? QStringLiteral("short: under 25 words, still answered")
                                       : QString());
        // Steps 1, 2 and 7 are answered, so short answers count toward the total just as full ones
        // do.
        QCOMPARE(m_fixture->find<QLabel>("lblOverviewSummary")->text(),
                 QStringLiteral("3 of 15 steps answered"));
    }

    // The legend names both statuses and says what the hint "short" means; no word of it tells
    // of a step that is not finished.
    void legendSaysWhatTheMarksMean()
    {
        // Gathers the text of every label inside the heading panel, both the legend entries and
        // the summary.
        QStringList texts;
        for (const QLabel* label :
             m_fixture->find<QWidget>("pnlOverviewHeading")->findChildren<QLabel*>())
            texts << label->text();
        texts.removeAll(QString()); // the pictures
        // Sorting makes the comparison independent of the order in which the labels are laid out.
        texts.sort();
        QCOMPARE(texts, QStringList({"3 of 15 steps answered", "Answered", "No answer yet",
                                     "Plan Overview", "short: under 25 words, still answered"}));
    }

    void followsTheAnswersAsTheyAreTyped()
    {
        // ShowPlan(12) opens step 12 in the editor, so the text typed next becomes that step's
        // answer.
        m_fixture->window->ShowPlan(12);
        m_fixture->find<QPlainTextEdit>("RichEdit1")->setPlainText(Words(30));
        m_fixture->window->showOverview();
        // Thirty words is over the short mark, so the count is plain and the total rises from 3 to
        // 4.
        QCOMPARE(overview()->stepItem(12)->text(1), QStringLiteral("30"));
        QCOMPARE(m_fixture->find<QLabel>("lblOverviewSummary")->text(),
                 QStringLiteral("4 of 15 steps answered"));
        // This time the overview is not shown again before its row is read. The row has to follow
        // the editor even while the overview is hidden.
        m_fixture->window->ShowPlan(12);
        m_fixture->find<QPlainTextEdit>("RichEdit1")->setPlainText(Words(24));
        // Twenty-four words falls just under the 25-word mark, so the hint returns. The total
        // stays at 4 because a short answer still counts as answered.
        QCOMPARE(overview()->stepItem(12)->text(1), QStringLiteral("short \u00b7 24"));
        QCOMPARE(m_fixture->find<QLabel>("lblOverviewSummary")->text(),
                 QStringLiteral("4 of 15 steps answered"));
    }

    void clickOpensTheStep()
    {
        QTreeWidgetItem* item = overview()->stepItem(8);
        // Scrolling first gives the row an on-screen rectangle, so the click lands on it.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
        // One click opens the step: step 8 becomes current, the editor shows and the overview
        // hides.
        QCOMPARE(m_fixture->window->CurrentStep(), 8);
        QVERIFY(m_fixture->find<QWidget>("RichEdit1")->isVisible());
        QVERIFY(!overview()->isVisible());
    }

    void enterOpensTheStep()
    {
        // This is the keyboard path. Return on the current row opens the step, as a click does.
        list()->setCurrentItem(overview()->stepItem(13));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(m_fixture->window->CurrentStep(), 13);
        QVERIFY(!overview()->isVisible());
    }

    // ---- the finish bar: under the overview, and under the answer of the last step

    void finishBarNamesTheStepsStillEmpty()
    {
        TFinishBar* bar = overview()->finishBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->headline(), QStringLiteral("Finish your plan"));
        // Every step init left empty is named, in order, with commas and "and" before the last.
        // Steps 1, 2 and 7 are missing from the list.
        QCOMPARE(bar->detail(), QStringLiteral("Steps 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14 and "
                                               "15 have no answer yet."));
        m_fixture->window->ShowPlan(3);
        m_fixture->find<QPlainTextEdit>("RichEdit1")->setPlainText(QStringLiteral("Cakes"));
        // Answering step 3 in the editor takes it off the list at once, without reshowing the
        // overview.
        QCOMPARE(bar->detail(), QStringLiteral("Steps 4, 5, 6, 8, 9, 10, 11, 12, 13, 14 and 15 "
                                               "have no answer yet."));
        // Once every step has text and the progress display is refreshed, the bar swaps the list
        // for the ready message.
        m_fixture->loadIntoPlan([](TKova& plan) {
            for (int step = 1; step <= TKova::StepCount; ++step)
                plan.Steps[step] = QStringLiteral("Written");
        });
        m_fixture->window->progress().showPlan(m_fixture->plan());
        QCOMPARE(bar->headline(), QStringLiteral("Your plan is ready"));
        QCOMPARE(bar->detail(), QStringLiteral("Print it, or save it to send or keep."));
    }

    void finishBarOnTheLastStepOnly()
    {
        // Counts every visible finish bar in the window after a step is opened, so the bar under
        // the overview is included in the count.
        const auto shown = [this](int step) {
            m_fixture->window->ShowPlan(step);
            const QList<TFinishBar*> bars = m_fixture->window->findChildren<TFinishBar*>();
            return std::count_if(bars.begin(), bars.end(),
                                 [](const TFinishBar* bar) { return bar->isVisible(); });
        };
        // Step 14, the one before the last, shows none and step 15 shows exactly one. Going back
        // to step 1 hides it again.
        QCOMPARE(shown(14), 0);
        QCOMPARE(shown(15), 1);
        QCOMPARE(shown(1), 0);
    }

    void finishButtonsRunTheDocumentCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        // Each button is tried in both places where a bar appears. The test reads the place back
        // from the start of the data tag.
        for (const char* place : {"overview", "step 15"}) {
            QTest::addRow("%s: Print", place) << "btnFinishPrint"
                                              << "print";
            QTest::addRow("%s: Save as PDF", place) << "btnFinishSaveAsPdf"
                                                    << "pdf";
            QTest::addRow("%s: Export", place) << "btnFinishExport"
                                               << "export";
        }
    }

    void finishButtonsRunTheDocumentCommands()
    {
        QFETCH(QString, button);
        QFETCH(QString, command);
        QStringList run;
        // The print, PDF and export commands are replaced by recorders. A new fixture started with
        // them takes the place of the one from init.
        TMainCommands commands;
        commands.printPlan = [&run](TfrmMain&) { run << QStringLiteral("print"); };
        commands.saveAsPdf = [&run](TfrmMain&) { run << QStringLiteral("pdf"); };
        commands.exportPlan = [&run](TfrmMain&) { run << QStringLiteral("export"); };
        m_fixture = FirstStart(std::move(commands));
        QVERIFY(m_fixture);
        if (QString::fromUtf8(QTest::currentDataTag()).startsWith(u"overview")) {
            m_fixture->window->showOverview();
        } else {
            // For the step 15 case, the plan panel is shown before the last step is opened.
            m_fixture->window->showPlanPanel();
            m_fixture->window->ShowPlan(TKova::StepCount);
        }
        QPushButton* shown = nullptr;
        // Both bars hold buttons with the same object name, so the one that is visible is the one
        // clicked.
        for (auto* candidate : m_fixture->window->findChildren<QPushButton*>(button)) {
            if (candidate->isVisible())
                shown = candidate;
        }
        QVERIFY(shown);
        // Each finish button has to carry an accessible description.
        QVERIFY(!shown->accessibleDescription().isEmpty());
        shown->click();
        // One click runs only the matching command, and runs it once.
        QCOMPARE(run, QStringList{command});
    }

    void groupHeadingsOpenNothing()
    {
        // Row 1 is a group heading (Targets), not a step.
        QTreeWidgetItem* heading = list()->topLevelItem(1);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(heading).center());
        QVERIFY(overview()->isVisible());
        // The current step stays at 1, the step init left current, so clicking a heading opened
        // nothing.
        QCOMPARE(m_fixture->window->CurrentStep(), 1);
    }

    void reachedFromHomePageAndToolbar_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("home page") << "btnSeePlan";
        QTest::newRow("toolbar") << "btnPlan";
    }

    void reachedFromHomePageAndToolbar()
    {
        QFETCH(QString, button);
        // Starting from step 4 moves the window away from the overview. The home page case then
        // goes to the home page, where its button lives.
        m_fixture->window->ShowPlan(4);
        if (button == u"btnSeePlan")
            m_fixture->window->showHomePage();
        m_fixture->find<QAbstractButton>(qPrintable(button))->click();
        QVERIFY(overview()->isVisible());
        // Reaching the overview leaves the StatusWords label empty.
        QCOMPARE(m_fixture->find<QLabel>("StatusWords")->text(), QString());
    }

    // A step chosen in the overview of one plan is not chosen in the next one's.
    void anotherPlanShowsTheOverviewWithNothingChosen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new plan") << "new";
        QTest::newRow("opened plan") << "open";
    }

    void anotherPlanShowsTheOverviewWithNothingChosen()
    {
        QFETCH(QString, command);
        // Step 8 is chosen first, so the check after switching plans has a selection to lose.
        list()->setCurrentItem(overview()->stepItem(8));
        QCOMPARE(list()->selectedItems(), QList<QTreeWidgetItem*>{overview()->stepItem(8)});
        if (command == u"new") {
            m_fixture->window->mniNewClick();
        } else {
            // For the opened case, a second plan is saved into the default folder and its path
            // queued for the scripted file dialog.
            TKova other;
            other.KovaName = QStringLiteral("Other plan");
            const QString path = DefaultPlansFolder() + QStringLiteral("/other.kvp");
            other.SaveToFile(path);
            m_fixture->dialogs.files.enqueue(path);
            m_fixture->window->mniOpenClick();
            QCOMPARE(m_fixture->plan().KovaName, other.KovaName);
        }
        m_fixture->window->showOverview();
        // After the switch, nothing is selected and the current row is no longer step 8.
        QCOMPARE(list()->selectedItems(), QList<QTreeWidgetItem*>());
        QVERIFY(list()->currentItem() != overview()->stepItem(8));
    }

    void resizesWithTheWindow()
    {
        const int width = list()->width();
        m_fixture->window->resize(m_fixture->window->size() + QSize(200, 100));
        // All the added window width goes to the tree. QTRY_COMPARE waits for the layout to catch
        // up with the resize.
        QTRY_COMPARE(list()->width(), width + 200);
    }

private:
    // Owns the window and its scripted dialogs. Set by init, replaced by the finish-button test
    // and reset by cleanup.
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestPlanOverview)
#include "tst_planoverview.moc"
