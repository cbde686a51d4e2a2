/*
 * Qt Test suite that drives the main window's step navigation: Start Here, Next and Previous, the
 * group toolbar buttons and their drop-down menus, the help button, and the save that a step
 * change asks for. Qt Test calls init before each test function and each data row, so every test
 * gets a fresh window from FirstStart, with help-topic requests recorded in m_topics; cleanup
 * destroys that window afterwards. The helpers in the anonymous namespace read what the user sees:
 * the section title, the question picture and the menu texts. File dialogs are answered from names
 * queued on the fixture's dialogs before the click that needs them.
 */
#include "app/window/PictureBox.h"
#include "app/window/StepPage.h"
#include "settings/Settings.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>

namespace {

// The label shows the step title in capitals, so callers compare it with UpperCaseAscii of the
// StepTitles entry.
QString ShownTitle(const TWindowFixture& fixture)
{
    return fixture.find<QLabel>("lbSection")->text();
}

// Tests compare this with a resource path of the form ":/pictures/question-N.png", where N is the
// step's group.
QString ShownPicture(const TWindowFixture& fixture)
{
    return fixture.find<TPictureBox>("ImageSection")->picture();
}

// Texts are collected in the menu's action order, so a comparison checks order as well as content.
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << ShownText(action);
    return texts;
}

// The lookup is by object name, and QAbstractButton matches both the push buttons and the tool
// buttons used here.
QAbstractButton* Button(const TWindowFixture& fixture, const char* name)
{
    return fixture.find<QAbstractButton>(name);
}

// The step page holds the step in view: its question picture, title and navigation.
void VerifyStepPageOfCurrentStep(const TWindowFixture& fixture)
{
    // Steps are numbered from 1, so step - 1 indexes StepTitles and StepGuidance.
    const int step = fixture.window->CurrentStep();
    QCOMPARE(ShownTitle(fixture), UpperCaseAscii(StepTitles[step - 1]));
    QCOMPARE(ShownPicture(fixture),
             QStringLiteral(":/pictures/question-%1.png").arg(StepGroup(step)));
    // The expected guidance has its CRLF line ends turned into LF before it is compared with the
    // editor's plain text.
    QCOMPARE(fixture.find<QPlainTextEdit>("RichEdit2")->toPlainText(),
             QString(StepGuidance[step - 1]).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Previous is disabled only on step 1, and Next only on step 15, the last step.
    QCOMPARE(Button(fixture, "btnPrevious")->isEnabled(), step != 1);
    QCOMPARE(Button(fixture, "btnNext")->isEnabled(), step != 15);
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    // The help command is replaced by a lambda that records each requested topic, so tests can
    // check help requests without opening help.
    void init()
    {
        TMainCommands commands;
        commands.showHelpTopic = [this](int topic) { m_topics << topic; };
        // QVERIFY fails the test at this point if FirstStart did not return a fixture.
        m_fixture = FirstStart(commands);
        QVERIFY(m_fixture);
        // Any topic recorded during start-up is dropped, so the list holds only the topics the
        // test body asks for.
        m_topics.clear();
    }

    // The window is destroyed after each test, so no step, plan or dialog state reaches the next
    // one.
    void cleanup() { m_fixture.reset(); }

    // Both the Start Here button and the Your Plan picture button must open step 1 of the plan
    // panel.
    void startHereShowsStepOne_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("nominal: Start Here") << "btnStartHere";
        QTest::newRow("nominal: Your Plan picture") << "jvBitmapButton1";
    }

    void startHereShowsStepOne()
    {
        QFETCH(QString, control);
        // qPrintable yields a temporary char pointer that lives only until the end of this full
        // expression, which is long enough for the lookup.
        QTest::mouseClick(Button(*m_fixture, qPrintable(control)), Qt::LeftButton);
        QVERIFY(m_fixture->find<QWidget>("pnlKOVA")->isVisible());
        QVERIFY(!m_fixture->find<QWidget>("pnlHome")->isVisible());
        QCOMPARE(m_fixture->window->CurrentStep(), 1);
        QCOMPARE(ShownTitle(*m_fixture), QStringLiteral("1. DESIRED RESULT"));
        QVERIFY(
            m_fixture->find<QPlainTextEdit>("RichEdit2")->toPlainText().startsWith("Consider:"));
        // RichEdit1 is the step's editable text, and it starts empty on a first start.
        QCOMPARE(m_fixture->find<QPlainTextEdit>("RichEdit1")->toPlainText(), QString());
    }

    void nextWalksThroughAllSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("group");
        // There is one row per step from 1 to 15, and each row carries the group StepGroup
        // computes for that step.
        for (int step = 1; step <= 15; ++step)
            QTest::addRow("step %d", step) << step << StepGroup(step);
    }

    void nextWalksThroughAllSteps()
    {
        QFETCH(int, step);
        QFETCH(int, group);
        Button(*m_fixture, "btnStartHere")->click();
        // Reaching step N takes N - 1 Next clicks from step 1; for example, step 4 takes three
        // clicks.
        for (int shown = 1; shown < step; ++shown)
            Button(*m_fixture, "btnNext")->click();
        QCOMPARE(m_fixture->window->CurrentStep(), step);
        QCOMPARE(ShownTitle(*m_fixture), UpperCaseAscii(StepTitles[step - 1]));
        QCOMPARE(ShownPicture(*m_fixture), QStringLiteral(":/pictures/question-%1.png").arg(group));
        QCOMPARE(Button(*m_fixture, "btnPrevious")->isEnabled(), step != 1);
        QCOMPARE(Button(*m_fixture, "btnNext")->isEnabled(), step != 15);
    }

    void titlesAreInCapitals()
    {
        m_fixture->window->ShowPlan(4);
        QCOMPARE(ShownTitle(*m_fixture), QStringLiteral("4. TARGET AUDIENCE(S)"));
        m_fixture->window->ShowPlan(8);
        QCOMPARE(ShownTitle(*m_fixture), QStringLiteral("8. WHAT'S THE STORY?"));
        // Only ASCII letters change case: z becomes Z, while the curly apostrophe and é stay as
        // they are.
        QCOMPARE(UpperCaseAscii(QStringLiteral("aren’t é z")), QStringLiteral("AREN’T é Z"));
    }

    void previousAndNextStopAtTheEnds()
    {
        // Previous on step 1 and Next on step 15 leave the step unchanged, while Previous from 15
        // still moves inward to 14.
        m_fixture->window->ShowPlan(1);
        m_fixture->window->btnPreviousClick();
        QCOMPARE(m_fixture->window->CurrentStep(), 1);
        m_fixture->window->ShowPlan(15);
        m_fixture->window->btnNextClick();
        QCOMPARE(m_fixture->window->CurrentStep(), 15);
        m_fixture->window->btnPreviousClick();
        QCOMPARE(m_fixture->window->CurrentStep(), 14);
    }

    void groupButtonsShowTheirFirstStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("shown");
        // The menus show the groups as Purpose 1–3, Targets 4–6, Message 7–10 and Communication
        // 11–15; each row starts in another step and expects its group's first step, and the last
        // row clicks Purpose while already on step 1.
        QTest::newRow("nominal: Purpose from step 3") << "btnPurpose" << 3 << 1;
        QTest::newRow("nominal: Targets from step 6") << "btnTargets" << 6 << 4;
        QTest::newRow("nominal: Message from step 10") << "btnMessage" << 10 << 7;
        QTest::newRow("nominal: Communication from step 15") << "btnCommunication" << 15 << 11;
        QTest::newRow("nominal: Purpose on step 1 again") << "btnPurpose" << 1 << 1;
    }

    void groupButtonsShowTheirFirstStep()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, shown);
        Button(*m_fixture, "btnStartHere")->click();
        m_fixture->window->ShowPlan(from);
        QTest::mouseClick(Button(*m_fixture, qPrintable(button)), Qt::LeftButton, {},
                          QPoint(20, 20));
        QCOMPARE(m_fixture->window->CurrentStep(), shown);
    }

    void groupsShowTheirNameAndQuestion_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        // The rows pick steps inside each group, not always the first one: 2, the last Targets
        // step 6, 7 and the last step 15.
        QTest::newRow("Purpose") << 2 << "btnPurpose"
                                 << "Purpose"
                                 << "What are you trying to do?";
        QTest::newRow("Targets") << 6 << "btnTargets"
                                 << "Targets"
                                 << "Who do you want to get your message to?";
        QTest::newRow("Message") << 7 << "btnMessage"
                                 << "Message"
                                 << "What are you going to say?";
        QTest::newRow("Communication") << 15 << "btnCommunication"
                                       << "Communication"
                                       << "How are you going to say it?";
    }

    // The toolbar names the group, and a step's question picture tells screen readers its words.
    void groupsShowTheirNameAndQuestion()
    {
        QFETCH(int, step);
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, question);
        QCOMPARE(Button(*m_fixture, qPrintable(button))->text(), name);
        // The accessible name must equal the visible button text, so screen readers announce the
        // group name.
        QCOMPARE(Button(*m_fixture, qPrintable(button))->accessibleName(), name);
        m_fixture->window->ShowPlan(step);
        // The picture's accessible name follows the step shown, giving its group's question.
        QCOMPARE(m_fixture->find<QWidget>("ImageSection")->accessibleName(), question);
    }

    void stepMenusOfferTheirSteps_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // Menu items use the step titles in their normal case with the step number in front, while
        // the section label shows them in capitals.
        QTest::newRow("Purpose") << "popPurpose"
                                 << QStringList{"1. Desired Result", "2. Value", "3. Consequences"};
        QTest::newRow("Targets") << "popTargets"
                                 << QStringList{"4. Target Audience(s)",
                                                "5. What do they currently think and do?",
                                                "6. What we want them to think and do"};
        QTest::newRow("Message") << "popMessage"
                                 << QStringList{"7. Personality", "8. What's the Story?",
                                                "9. Single Minded Proposition (One Big Thing)",
                                                "10. Customer Benefit"};
        QTest::newRow("Communication")
            << "popCommunication"
            << QStringList{"11. Communication", "12. Measurement", "13. Investment",
                           "14. Resources", "15. Actions"};
    }

    void stepMenusOfferTheirSteps()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QCOMPARE(MenuTexts(m_fixture->find<QMenu>(qPrintable(menu))), items);
    }

    void stepMenuItemShowsItsStep()
    {
        Button(*m_fixture, "btnStartHere")->click();
        // Triggering the action directly shows its step without the menu ever being opened.
        m_fixture->find<QAction>("mniSinglemindedproposition")->trigger();
        QCOMPARE(m_fixture->window->CurrentStep(), 9);
        QCOMPARE(ShownTitle(*m_fixture),
                 QStringLiteral("9. SINGLE MINDED PROPOSITION (ONE BIG THING)"));
    }

    void dropDownMenuOpensBelowItsButton()
    {
        Button(*m_fixture, "btnStartHere")->click();
        auto* button = m_fixture->find<QToolButton>("btnMessage");
        QPoint shownAt;
        QStringList shownItems;
        // QToolButton::showMenu does not return until the popup closes, so the check runs from a
        // zero-delay timer that fires inside the popup's event loop, records the position and
        // items, and then closes the popup so showMenu can return.
        QTimer::singleShot(0, this, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            shownAt = popup->pos();
            shownItems = MenuTexts(popup);
            popup->close();
        });
        button->showMenu();
        // The popup's top-left corner sits at the button's bottom-left corner in global
        // coordinates, and its four items are steps 7 to 10 of the Message group.
        QCOMPARE(shownAt, button->mapToGlobal(QPoint(0, button->height())));
        QCOMPARE(shownItems.size(), 4);
        QCOMPARE(button->height(), 62);
    }

    void toolbarControlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        // The group buttons are 100 pixels wide and sit edge to edge from x 120 to 520; each
        // one-pixel line sits 6 pixels after the control before it and 5 before the next (Home
        // ends at 108, Shape1 is at 114, Purpose at 120), spanning y 12 to 60 inside the 4 to 65
        // button height.
        QTest::newRow("Home") << "btnHome" << QRect(8, 4, 100, 62);
        QTest::newRow("first line") << "Shape1" << QRect(114, 12, 1, 49);
        QTest::newRow("Purpose") << "btnPurpose" << QRect(120, 4, 100, 62);
        QTest::newRow("Targets") << "btnTargets" << QRect(220, 4, 100, 62);
        QTest::newRow("Message") << "btnMessage" << QRect(320, 4, 100, 62);
        QTest::newRow("Communication") << "btnCommunication" << QRect(420, 4, 100, 62);
        QTest::newRow("second line") << "Shape2" << QRect(526, 12, 1, 49);
        QTest::newRow("Print") << "btnDocuments" << QRect(532, 4, 100, 62);
    }

    void toolbarControlsSitAtTheirPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        // These rectangles are geometry relative to each control's parent widget.
        QCOMPARE(m_fixture->find<QWidget>(qPrintable(control))->geometry(), place);
    }

    // Home shows the home panel but keeps the step: after Home from step 5 the current step and
    // the title are still step 5's, and StepTitles[4] holds the title of step 5.
    void homeButtonKeepsTheStepPage()
    {
        Button(*m_fixture, "btnStartHere")->click();
        m_fixture->window->ShowPlan(5);
        Button(*m_fixture, "btnHome")->click();
        QVERIFY(m_fixture->find<QWidget>("pnlHome")->isVisible());
        QCOMPARE(m_fixture->window->CurrentStep(), 5);
        QCOMPARE(ShownTitle(*m_fixture), UpperCaseAscii(StepTitles[4]));
    }

    void helpButtonOpensTheStepsTopic()
    {
        Button(*m_fixture, "btnStartHere")->click();
        m_fixture->window->ShowPlan(7);
        QTest::mouseClick(Button(*m_fixture, "jvBitmapButton2"), Qt::LeftButton);
        QCOMPARE(m_topics, QList<int>({1007}));
    }

    // A plan that has a name but was never saved asks for a file on Next; the chooser proposes the
    // plan name in MyPlansFolder, the plan is written to the queued path, the step advances to 2,
    // Modified is cleared and the caption shows the plan name.
    void stepChangeOfANeverSavedPlanAsksForAFile()
    {
        Button(*m_fixture, "btnStartHere")->click();
        m_fixture->find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Spring Sale"));
        const QString file = DefaultPlansFolder() + QStringLiteral("/Spring Sale.kvp");
        // The answer is queued before the click because the chooser takes its reply from this
        // queue when it opens.
        m_fixture->dialogs.files.enqueue(file);
        Button(*m_fixture, "btnNext")->click();

        QCOMPARE(m_fixture->dialogs.choosers.size(), 1);
        const TFileDialogRequest& request = m_fixture->dialogs.choosers[0].request;
        QCOMPARE(request.proposedName, QStringLiteral("Spring Sale"));
        QCOMPARE(request.initialFolder, MyPlansFolder);
        QVERIFY(QFile::exists(file));
        QCOMPARE(m_fixture->window->CurrentStep(), 2);
        QVERIFY(!m_fixture->plan().Modified);
        QCOMPARE(m_fixture->window->windowTitle(), QStringLiteral("KOVA (Tarvenor): Spring Sale"));
    }

    // With an empty name queued as the answer, the step still moves to 2 but nothing is saved: the
    // plan stays modified, the typed text is kept in the plan's Steps[1], and the status label
    // reads " Modified" with a leading space.
    void cancelledSaveOfAStepChangeKeepsThePlanModified()
    {
        Button(*m_fixture, "btnStartHere")->click();
        QTest::keyClicks(m_fixture->find<QPlainTextEdit>("RichEdit1"), QStringLiteral("draft"));
        m_fixture->dialogs.files.enqueue(QString());
        Button(*m_fixture, "btnNext")->click();
        QCOMPARE(m_fixture->window->CurrentStep(), 2);
        QVERIFY(m_fixture->plan().Modified);
        QCOMPARE(m_fixture->plan().Steps[1], QStringLiteral("draft"));
        QCOMPARE(m_fixture->find<QLabel>("StatusModified")->text(), QStringLiteral(" Modified"));
    }

    // A path inside a folder that does not exist makes the save fail with ENOENT; unlike a
    // cancelled save, this keeps step 3, the caption and the modified flag, and shows one message
    // built from strerror.
    void failedSaveOfAStepChangeLeavesTheStep()
    {
        Button(*m_fixture, "btnStartHere")->click();
        m_fixture->window->ShowPlan(3);
        QTest::keyClicks(m_fixture->find<QPlainTextEdit>("RichEdit1"), QStringLiteral("x"));
        m_fixture->dialogs.files.enqueue(QStringLiteral("/no/such/folder/plan.kvp"));
        // The caption is captured before the click to prove that the failed save does not rename
        // the window.
        const QString caption = m_fixture->window->windowTitle();
        Button(*m_fixture, "btnNext")->click();
        QCOMPARE(
            m_fixture->dialogs.texts(),
            QStringList({"Cannot Save File: " + QString::fromLocal8Bit(strerror(ENOENT)) + '.'}));
        QCOMPARE(m_fixture->window->CurrentStep(), 3);
        QCOMPARE(m_fixture->window->windowTitle(), caption);
        QCOMPARE(ShownTitle(*m_fixture), UpperCaseAscii(StepTitles[2]));
        QVERIFY(m_fixture->plan().Modified);
    }

    // A save before a step that fails leaves the view in which the step was asked for: the home
    // page stays, and the plan panel never shows a step page that is not the step in view.
    void failedSaveBeforeAGroupKeepsTheView_data()
    {
        // In the stepBefore column, 0 means the step page was never shown; fromHome tells whether
        // the click comes from the home page or from the plan panel.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("stepBefore"); // 0: the step page was never shown
        QTest::addColumn<bool>("fromHome");
        // The rows cover the two home-page entries at first start, Start Here after going Home
        // from step 5, and a group button clicked inside the plan panel at step 2.
        QTest::newRow("robustness: Start Here at the first start") << "btnStartHere" << 0 << true;
        QTest::newRow("robustness: Your Plan picture at the first start")
            << "jvBitmapButton1" << 0 << true;
        QTest::newRow("robustness: Start Here after Home from step 5")
            << "btnStartHere" << 5 << true;
        QTest::newRow("robustness: Targets in the plan panel at step 2")
            << "btnTargets" << 2 << false;
    }

    void failedSaveBeforeAGroupKeepsTheView()
    {
        QFETCH(QString, control);
        QFETCH(int, stepBefore);
        QFETCH(bool, fromHome);
        if (stepBefore > 0) {
            Button(*m_fixture, "btnStartHere")->click();
            m_fixture->window->ShowPlan(stepBefore);
            if (fromHome)
                Button(*m_fixture, "btnHome")->click();
        }
        // Typing a name leaves the plan modified and unsaved, so the following click must save
        // before it can show a step.
        m_fixture->find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Unsaved"));
        m_fixture->dialogs.files.enqueue(QStringLiteral("/no/such/folder/plan.kvp"));
        QTest::mouseClick(Button(*m_fixture, qPrintable(control)), Qt::LeftButton);

        QCOMPARE(
            m_fixture->dialogs.texts(),
            QStringList({"Cannot Save File: " + QString::fromLocal8Bit(strerror(ENOENT)) + '.'}));
        QVERIFY(m_fixture->plan().Modified);
        // With no step shown before, the current step still reads 1: std::max(0, 1) is 1.
        QCOMPARE(m_fixture->window->CurrentStep(), std::max(stepBefore, 1));
        QCOMPARE(m_fixture->find<QWidget>("pnlHome")->isVisible(), fromHome);
        QCOMPARE(m_fixture->find<QWidget>("pnlKOVA")->isVisible(), !fromHome);
        // The step page is checked only when it was shown before the click, so it must still match
        // the step in view.
        if (stepBefore > 0)
            VerifyStepPageOfCurrentStep(*m_fixture);

        // Saved where it can be, the same click shows the group's first step.
        m_fixture->dialogs.files.enqueue(DefaultPlansFolder() + QStringLiteral("/Unsaved.kvp"));
        // The same click is repeated with a writable path, so this time the save succeeds.
        QTest::mouseClick(Button(*m_fixture, qPrintable(control)), Qt::LeftButton);
        QVERIFY(m_fixture->find<QWidget>("pnlKOVA")->isVisible());
        // Targets opens its first step, 4; Start Here and the Your Plan picture both open step 1.
        QCOMPARE(m_fixture->window->CurrentStep(), control == u"btnTargets" ? 4 : 1);
        VerifyStepPageOfCurrentStep(*m_fixture);
        // After a step is shown, keyboard focus is in the step's editable text, RichEdit1.
        QCOMPARE(QApplication::focusWidget(), m_fixture->find<QWidget>("RichEdit1"));
        QVERIFY(!m_fixture->plan().Modified);
    }

    // The guidance editor is read-only with Qt::NoFocus, so neither a click nor typing changes its
    // text or gives it focus.
    void guidanceCanBeReadButNotFocusedOrEdited()
    {
        Button(*m_fixture, "btnStartHere")->click();
        auto* guidance = m_fixture->find<QPlainTextEdit>("RichEdit2");
        QVERIFY(guidance->isReadOnly());
        QCOMPARE(guidance->focusPolicy(), Qt::NoFocus);
        const QString text = guidance->toPlainText();
        QTest::mouseClick(guidance->viewport(), Qt::LeftButton);
        QTest::keyClicks(guidance, QStringLiteral("typed"));
        QCOMPARE(guidance->toPlainText(), text);
        QVERIFY(!guidance->hasFocus());
    }

private:
    // The fixture is owned by the test and rebuilt in init for each test, and m_topics is filled
    // by the lambda that captures this.
    std::unique_ptr<TWindowFixture> m_fixture;
    QList<int> m_topics;
};

KOVA_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
