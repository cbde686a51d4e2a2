/*
 * Checks the recent-plans panel on the home page and the step remembered for each plan. Helpers
 * write real plan files into the default plans folder, write the recent list that the program
 * reads at start, and store remembered steps through TLastSteps. startWith then builds a fresh
 * window and waits for TRecentPlansReader to signal plansRead before any test looks at the panel.
 * init clears the user's folders and makes the working folders again, so each test starts from
 * nothing. The tests click the panel's tiles and check which file and step open, which dialogs
 * were asked and what is remembered afterwards.
 */
#include "app/window/HomePage.h"
#include "app/window/RecentPlansPanel.h"
#include "common/Folders.h"
#include "plan/LastSteps.h"
#include "plan/Recent.h"
#include "plan/RecentPlans.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnnamedControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Saves a plan under its own name in the default plans folder, with steps 1 to answered filled;
// answered 4 fills steps 1 to 4. The returned path is the key that the recent list and the
// remembered steps use.
QString WritePlan(const QString& name, int answered = 0)
{
    TKova plan;
    plan.KovaName = name;
    for (int step = 1; step <= answered; ++step)
        plan.Steps[step] = QStringLiteral("Fresh bread every morning.");
    const QString path = DefaultPlansFolder() + u'/' + name + QStringLiteral(".kvp");
    plan.SaveToFile(path);
    return path;
}

void WriteRecentList(const QStringList& paths)
{
    // Each path is written with CR LF after it, so an empty QString becomes an empty line. A
    // failed QVERIFY here returns from this helper only, and the calling test goes on to its own
    // next check.
    QFile file(RecentFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QString& path : paths)
        file.write(path.toUtf8() + "\r\n");
}

TLastSteps LastSteps()
{
    // Each call builds a new object on the program's file path rather than keeping one across the
    // test.
    return TLastSteps(LastStepsFilePath());
}

} // namespace

class TestContinue : public QObject
{
    Q_OBJECT

    TfrmMain& window() const { return *m_fixture->window; }
    TRecentPlansPanel* panel() const
    {
        // Null when the window has no child of that name.
        return m_fixture->find<TRecentPlansPanel>("pnlRecentPlans");
    }
    QList<TRecentPlanButton*> buttons() const { return panel()->buttons(); }

    // Matches the text exactly and returns the first such tile, or null. The newest plan's tile
    // reads "Continue " before its name, and the others show the bare name.
    TRecentPlanButton* button(const QString& text) const
    {
        for (TRecentPlanButton* button : buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // The plan panel counts as shown whenever the home page is hidden.
    bool planPanelShown() const { return !window().findChild<THomePage*>()->isVisible(); }

    // Starts the program with the plans as its recent list (oldest first), and waits until the
    // home page has read them.
    void startWith(const QStringList& recent)
    {
        // The list is written before the window is made, because the home page reads it when the
        // window starts.
        WriteRecentList(recent);
        startAgain();
    }

    // Starts the program in the home as it is, and waits until the home page has read the recent
    // plans.
    void startAgain()
    {
        // The new fixture replaces the old one, and the old window goes with it.
        m_fixture = std::make_unique<TWindowFixture>();
        m_fixture->create();
        // The spy exists before show, so a plansRead emitted while showing is caught. If it
        // already came, wait is skipped; otherwise wait blocks until the signal arrives or its
        // default timeout ends.
        QSignalSpy read(window().findChild<TRecentPlansReader*>(), &TRecentPlansReader::plansRead);
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QVERIFY(!read.isEmpty() || read.wait());
    }

    // Waits for the home page to read the recent plans again after a change.
    void waitForRereading()
    {
        // The change that starts the rereading must come before this call, and the rereading must
        // not have finished yet: an emission before the spy exists is missed and the wait fails.
        QSignalSpy read(window().findChild<TRecentPlansReader*>(), &TRecentPlansReader::plansRead);
        QVERIFY(read.wait());
    }

private slots:
    void init()
    {
        ForgetEverything();
        // ForgetEverything removed the default plans folder, and WritePlan needs it back to save
        // into.
        CreateWorkingFolders();
    }

    void cleanup() { m_fixture.reset(); }

    void firstStartShowsNoRecentPlans()
    {
        startWith({});
        QVERIFY(panel()->isHidden());
        QVERIFY(buttons().isEmpty());
        // The new plan's name is still ready to be typed over.
        QVERIFY(m_fixture->find<QLineEdit>("EditKovaName")->hasFocus());
    }

    void listOfPlansThatAreGoneShowsNothing()
    {
        // A path to a missing file and an empty line both give no tile, so the panel stays hidden.
        startWith({DefaultPlansFolder() + QStringLiteral("/gone.kvp"), QString()});
        QVERIFY(panel()->isHidden());
    }

    void returnShowsContinueWithTheNewestPlanAndTheOthers()
    {
        // A file that is not a plan, a missing path and three real plans go into the list. Only
        // the three real plans get tiles.
        const QString broken = DefaultPlansFolder() + QStringLiteral("/broken.kvp");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a plan");
        file.close();
        const QString hollis = WritePlan(QStringLiteral("Hollis Bakery"), 4);
        const QString sunrise = WritePlan(QStringLiteral("Sunrise Bakery"), 11);
        // Sunrise is last in the oldest-first list, so it gets the Continue tile. Its remembered
        // step 10 and its 11 answered steps make up the detail line.
        LastSteps().remember(sunrise, 10);
        startWith({WritePlan(QStringLiteral("Garden Café"), 2), hollis, broken,
                   DefaultPlansFolder() + QStringLiteral("/gone.kvp"), sunrise});

        QVERIFY(panel()->isVisible());
        // The three tiles are Sunrise, Hollis and Garden; the broken file and the missing one are
        // dropped.
        QCOMPARE(buttons().size(), 3);
        TRecentPlanButton* continuePlan = button(QStringLiteral("Continue Sunrise Bakery"));
        QVERIFY(continuePlan);
        QCOMPARE(continuePlan->detail(), QStringLiteral("step 10 of 15 · 11 of 15 steps answered"));
        // The tooltip starts with the full path and a line break.
        QVERIFY(continuePlan->toolTip().startsWith(sunrise + u'\n'));
        QCOMPARE(continuePlan->accessibleName(), QStringLiteral("Continue Sunrise Bakery"));
        QVERIFY(continuePlan->accessibleDescription().startsWith(
            QStringLiteral("step 10 of 15 · 11 of 15 steps answered, saved today at ")));
        QVERIFY(button(QStringLiteral("Hollis Bakery")));
        QVERIFY(button(QStringLiteral("Garden Café")));
        // Reachable by Tab after the home page's own buttons, Continue first.
        QWidget* seePlan = m_fixture->find<QWidget>("btnSeePlan");
        // The Continue tile comes straight after btnSeePlan in the focus chain.
        QCOMPARE(seePlan->nextInFocusChain(), continuePlan);
        for (TRecentPlanButton* each : buttons())
            QVERIFY(each->focusPolicy() & Qt::TabFocus);
        const QStringList unnamed = UnnamedControls(window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        // Nothing of it covers the page's controls.
        for (const char* name : {"EditKovaName", "EditAuthor", "DateEdit", "btnStartHere",
                                 "btnSeePlan", "jvBitmapButton1"}) {
            QWidget* control = m_fixture->find<QWidget>(name);
            // Both rectangles are mapped into window coordinates, so a control and the panel under
            // different parents can be compared.
            const QRect area(control->mapTo(&window(), QPoint()), control->size());
            const QRect plans(panel()->mapTo(&window(), QPoint()), panel()->size());
            QVERIFY2(!area.intersects(plans), name);
        }
    }

    void continueLandsOnTheStepLastInView_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("shown");
        // A remembered 0 counts as never seen, and Continue lands on step 1.
        QTest::newRow("step 10") << 10 << 10;
        QTest::newRow("the last step") << 15 << 15;
        QTest::newRow("never seen") << 0 << 1;
    }

    void continueLandsOnTheStepLastInView()
    {
        QFETCH(int, remembered);
        QFETCH(int, shown);
        const QString older = WritePlan(QStringLiteral("Older"));
        const QString plan = WritePlan(QStringLiteral("Sunrise Bakery"), 11);
        LastSteps().remember(plan, remembered);
        startWith({older, plan});
        button(QStringLiteral("Continue Sunrise Bakery"))->click();
        QCOMPARE(window().CurrentFileName(), plan);
        QCOMPARE(window().CurrentStep(), shown);
        QVERIFY(planPanelShown());
        QCOMPARE(window().Recent().Items, QStringList({older, plan})); // as Reopen leaves it
        // Nothing was asked because the first-start plan had no changes to save.
        QVERIFY(m_fixture->dialogs.asked.isEmpty());
    }

    void enterOnAFocusedPlanOpensIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterOnAFocusedPlanOpensIt()
    {
        QFETCH(int, key);
        const QString older = WritePlan(QStringLiteral("Older"));
        LastSteps().remember(older, 6);
        startWith({older, WritePlan(QStringLiteral("Newer"))});
        TRecentPlanButton* tile = button(QStringLiteral("Older"));
        tile->setFocus(Qt::TabFocusReason);
        // Keypad Enter is sent with KeypadModifier, as a keypad sends it; both keys must open the
        // focused tile.
        QTest::keyClick(tile, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(window().CurrentFileName(), older);
        QCOMPARE(window().CurrentStep(), 6);
    }

    void menuReopenStillShowsTheFirstStep()
    {
        const QString plan = WritePlan(QStringLiteral("Plan"));
        LastSteps().remember(plan, 9);
        startWith({plan});
        // Reopening from the menu ignores the remembered step 9 and shows step 1.
        window().ReopenItemClick(plan);
        QCOMPARE(window().CurrentFileName(), plan);
        QCOMPARE(window().CurrentStep(), 1);
    }

    void continueAsksFirstToSaveAModifiedPlan_data()
    {
        QTest::addColumn<TDialogs::TAnswer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        // Yes saves the typed plan to the queued file and then opens; No opens without saving;
        // Cancel keeps the modified plan and opens nothing.
        QTest::newRow("Yes") << TDialogs::TAnswer::Yes << true << true;
        QTest::newRow("No") << TDialogs::TAnswer::No << true << false;
        QTest::newRow("Cancel") << TDialogs::TAnswer::Cancel << false << false;
    }

    void continueAsksFirstToSaveAModifiedPlan()
    {
        QFETCH(TDialogs::TAnswer, answer);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        const QString plan = WritePlan(QStringLiteral("Sunrise Bakery"));
        LastSteps().remember(plan, 10);
        startWith({plan});
        // Typing a name modifies the new plan, so Continue has to ask about saving first.
        m_fixture->find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Typed tonight"));
        const QString typed = DefaultPlansFolder() + QStringLiteral("/Typed tonight.kvp");
        m_fixture->dialogs.answers.enqueue(answer);
        // The file path answers the save dialog; it is used only when the answer is Yes.
        m_fixture->dialogs.files.enqueue(typed);

        button(QStringLiteral("Continue Sunrise Bakery"))->click();

        QCOMPARE(m_fixture->dialogs.asked.size(), 1); // the save prompt, and nothing else
        QCOMPARE(QFile::exists(typed), saved);
        QCOMPARE(window().CurrentFileName(), opened ? plan : QString());
        // Without opening, the window keeps the new plan and the test expects step 1.
        QCOMPARE(window().CurrentStep(), opened ? 10 : 1);
        if (!opened) {
            QCOMPARE(window().CurrentPlan().KovaName, QStringLiteral("Typed tonight"));
            QVERIFY(window().CurrentPlan().Modified);
        }
    }

    void continueToAPlanDeletedSinceStart()
    {
        const QString older = WritePlan(QStringLiteral("Older"));
        const QString deleted = WritePlan(QStringLiteral("Deleted"));
        startWith({older, deleted});
        // The file is removed after the panel read it, so its tile still exists when clicked.
        QVERIFY(QFile::remove(deleted));
        button(QStringLiteral("Continue Deleted"))->click();

        QCOMPARE(m_fixture->dialogs.asked.size(), 1);
        QCOMPARE(m_fixture->dialogs.asked[0].caption, QStringLiteral("Error during load"));
        QCOMPARE(m_fixture->dialogs.asked[0].text, QStringLiteral("File not found"));
        // The failed load drops the deleted plan from the recent list.
        QCOMPARE(window().Recent().Items, QStringList{older});
        QVERIFY(!planPanelShown());
        // After the change the panel reads again, and Older, now the only plan, becomes the
        // Continue tile; QTRY keeps polling until it appears.
        QTRY_VERIFY(button(QStringLiteral("Continue Older")));
        QCOMPARE(buttons().size(), 1);
    }

    void continueToTheOpenPlanGoesBackToItsStep()
    {
        const QString plan = WritePlan(QStringLiteral("Plan"));
        startWith({plan});
        button(QStringLiteral("Continue Plan"))->click();
        window().StepMenuItemClick(5);
        m_fixture->find<QPlainTextEdit>("RichEdit1")->setPlainText(QStringLiteral("unsaved"));
        // Going home starts a fresh reading, and waitForRereading holds until the tile for the
        // still-open plan is there.
        window().btnHomeClick();
        waitForRereading();
        button(QStringLiteral("Continue Plan"))->click();
        QVERIFY(m_fixture->dialogs.asked.isEmpty()); // nothing to save: the plan stays open
        QCOMPARE(window().CurrentStep(), 5);
        // The unsaved answer survives because the open plan is shown again, not loaded again from
        // its file.
        QCOMPARE(window().CurrentPlan().Steps[5], QStringLiteral("unsaved"));
        QVERIFY(planPanelShown());
    }

    // ---- Where the user was is kept ----

    void stepInViewIsKeptWhenThePlanIsSaved()
    {
        const QString plan = WritePlan(QStringLiteral("Plan"));
        startWith({plan});
        button(QStringLiteral("Continue Plan"))->click();
        window().StepMenuItemClick(7);
        // A save records the step in view, 7, for the plan.
        window().mniSaveClick();
        QCOMPARE(LastSteps().stepOf(plan), 7);
    }

    void stepInViewIsKeptWhenAnotherPlanTakesItsPlace()
    {
        const QString first = WritePlan(QStringLiteral("First"));
        const QString second = WritePlan(QStringLiteral("Second"));
        startWith({first, second});
        button(QStringLiteral("First"))->click();
        window().StepMenuItemClick(4);
        // Opening another plan in its place records the step that the leaving plan had in view.
        window().ReopenItemClick(second);
        QCOMPARE(LastSteps().stepOf(first), 4);
    }

    void stepInViewIsKeptWhenTheWindowClosesAndFoundAfterTheNextStart()
    {
        const QString plan = WritePlan(QStringLiteral("Plan"));
        startWith({plan});
        button(QStringLiteral("Continue Plan"))->click();
        window().StepMenuItemClick(12);
        window().btnHomeClick(); // the home page in view keeps the step last shown
        // close must succeed without a prompt because nothing changed; the step in view must be
        // written by then.
        QVERIFY(window().close());
        QCOMPARE(LastSteps().stepOf(plan), 12);

        // A new window on the same folders reads the kept step back into the tile's detail line.
        startAgain();
        QCOMPARE(button(QStringLiteral("Continue Plan"))->detail(),
                 QStringLiteral("step 12 of 15 · 0 of 15 steps answered"));
        button(QStringLiteral("Continue Plan"))->click();
        QCOMPARE(window().CurrentStep(), 12);
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestContinue)
#include "tst_continue.moc"
