/*
 * Drives the main window from the keyboard the way a user does and checks what each key leads to.
 * The tests cover Tab order, names for screen readers, Enter and Space on buttons, the group menu
 * opened by keys, Ctrl+Tab and plain Tab in the answer, F1, Ctrl+PageUp/PageDown, Alt+Home and
 * unique access keys in every menu. Each test starts from a reset home and a fresh first-start
 * fixture. In that fixture the print and help commands are lambdas that only record calls, so
 * where() and the counters show what a key did. The last two tests call AssignAccessKeys directly
 * on a plain QMenu.
 */
#include "app/window/AccessKeys.h"
#include "common/Folders.h"
#include "plan/Recent.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The widgets that Tab reaches in the window, in order, as Qt's own focus chain walks them.
QList<QWidget*> TabChain(QWidget& window)
{
    QList<QWidget*> chain;
    // The focus chain is circular: the walk starts after the window and stops when it comes back
    // to the window.
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        // Only widgets that Tab could land on count, so widgets that take focus only by click,
        // hidden widgets and disabled widgets are left out.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            chain << widget;
    }
    return chain;
}

// Every menu of the program: the menu bar, its menus and submenus, and the toolbar's step menus
// (not the menus that Qt's own controls make for themselves).
QList<QWidget*> AllMenus(const QMainWindow& window)
{
    QList<QWidget*> menus{window.menuBar()};
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        const QString name = menu->objectName();
        // The program's menus are told apart by these object-name prefixes, so any menu without
        // them is ignored.
        if (name.startsWith(QLatin1String("mn")) || name.startsWith(QLatin1String("pop")))
            menus << menu;
    }
    return menus;
}

QStringList Captions(const QWidget& menu)
{
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << action->text();
    return captions;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

    TfrmMain& window() const { return *m_fixture->window; }
    QPlainTextEdit* answer() const { return m_fixture->find<QPlainTextEdit>("RichEdit1"); }
    QWidget* home() const { return m_fixture->find<QWidget>("pnlHome"); }

    // Presses keys as the user does, on the widget that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sending the key to whichever widget has focus lets the window's shortcuts and key
        // handling act as they do for real input, so each test must first put the focus somewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    void showStep(int step)
    {
        window().showPlanPanel();
        window().ShowPlan(step);
    }

    // Puts the window in the view of a data row: "home page" or "step N".
    void showView(const QString& view)
    {
        // Only "step N" views move the window; "home page" relies on the window starting there.
        // For example, "step 15" gives mid(5) = "15", so step 15 is shown.
        if (view.startsWith(u"step "))
            showStep(view.mid(5).toInt());
    }

    // What the window shows, or the last command it ran: "printed", "home page", "overview" or
    // "step N".
    QString where() const
    {
        // The print flag is checked first because printing does not change the view, so the view
        // alone could not tell a print from no action at all.
        if (m_printed)
            return QStringLiteral("printed");
        if (home()->isVisible())
            return QStringLiteral("home page");
        if (m_fixture->find<QWidget>("pnlOverview")->isVisible())
            return QStringLiteral("overview");
        // When neither the home page nor the overview is visible, the step panel is taken to be
        // showing.
        return QStringLiteral("step %1").arg(window().CurrentStep());
    }

private slots:
    void init()
    {
        // Everything is reset before each test, so counts and topics recorded in one test never
        // carry into the next.
        ForgetEverything();
        m_topics.clear();
        m_contents = 0;
        m_printed = false;
        TMainCommands commands;
        commands.printPlan = [this](TfrmMain&) { m_printed = true; };
        commands.showHelpTopic = [this](int topic) { m_topics << topic; };
        commands.helpContents = [this](TfrmMain&) { ++m_contents; };
        m_fixture = FirstStart(commands);
        // FirstStart can yield an empty pointer, and this check turns that into a failure instead
        // of a null dereference later.
        QVERIFY(m_fixture);
    }

    // Drops the fixture so that the next test's init builds a new window.
    void cleanup() { m_fixture.reset(); }

    void everyButtonIsInTheTabChainWithANameForScreenReaders_data()
    {
        QTest::addColumn<bool>("planPanel");
        QTest::addColumn<QString>("button");
        // Rows marked false are checked on the home page, and rows marked true are checked on the
        // plan panel at step 2.
        QTest::newRow("Your Plan") << false << "jvBitmapButton1";
        QTest::newRow("Start Here") << false << "btnStartHere";
        for (const char* button :
             {"btnHome", "btnPurpose", "btnTargets", "btnMessage", "btnCommunication",
              "btnDocuments", "jvBitmapButton2", "btnNext"})
            QTest::newRow(button) << true << button;
    }

    void everyButtonIsInTheTabChainWithANameForScreenReaders()
    {
        QFETCH(bool, planPanel);
        QFETCH(QString, button);
        if (planPanel)
            showStep(2);
        auto* widget = m_fixture->find<QAbstractButton>(qPrintable(button));
        QVERIFY(TabChain(window()).contains(widget));
        // A button passes with either an accessible name or visible text on it.
        QVERIFY(!widget->accessibleName().isEmpty() || !widget->text().isEmpty());
        // Taking focus with the Tab reason shows the button really accepts keyboard focus, not
        // just that it sits in the chain.
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
    }

    void picturesHaveNamesForScreenReaders()
    {
        showStep(4);
        // Picture buttons need both a name and a description, the plain images need only a name,
        // and ImageSection must match the exact question text.
        for (const char* name : {"jvBitmapButton1", "jvBitmapButton2"}) {
            auto* button = m_fixture->find<QWidget>(name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
            QVERIFY2(!button->accessibleDescription().isEmpty(), name);
        }
        for (const char* name : {"Image3", "Image4", "Image6"})
            QVERIFY2(!m_fixture->find<QWidget>(name)->accessibleName().isEmpty(), name);
        QCOMPARE(m_fixture->find<QWidget>("ImageSection")->accessibleName(),
                 QStringLiteral("Who do you want to get your message to?"));
    }

    void pictureButtonsAnswerEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void pictureButtonsAnswerEnterAndSpace()
    {
        QFETCH(int, key);
        // The same key must work on both picture buttons: on jvBitmapButton1 it leaves the home
        // page for step 1, and on jvBitmapButton2 it asks the recording showHelpTopic for topic
        // 1001.
        auto* yourPlan = m_fixture->find<QWidget>("jvBitmapButton1");
        yourPlan->setFocus(Qt::TabFocusReason);
        press(key);
        QCOMPARE(window().CurrentStep(), 1);
        QVERIFY(!home()->isVisible());
        auto* moreHelp = m_fixture->find<QWidget>("jvBitmapButton2");
        moreHelp->setFocus(Qt::TabFocusReason);
        press(key);
        // Comparing the whole list also proves that the topic was asked for only once.
        QCOMPARE(m_topics, QList<int>({1001}));
    }

    void groupMenuOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Keypad Enter is sent with the keypad modifier, as a real keypad press is, so it is
        // tested separately from Return.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    void groupMenuOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showStep(1);
        auto* button = m_fixture->find<QToolButton>("btnMessage");
        button->setFocus(Qt::TabFocusReason);
        QString opened;
        // The menu runs its own modal loop inside press(), so the answering keys must be queued
        // before pressing. The zero-delay timer fires inside that loop once the popup is active.
        QTimer::singleShot(0, this, [&opened] {
            // If no QMenu popup is active, nothing is pressed and opened stays empty, so the
            // comparison below fails and the test does not wait on a menu.
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = popup->objectName();
                // Down reaches the first item, then the second; Enter chooses it.
                QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
        });
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(opened, QStringLiteral("popMessage"));
        // QTRY_COMPARE waits, because the step change from the second item of popMessage, expected
        // to be step 8, may only land after the menu's loop returns.
        QTRY_COMPARE(window().CurrentStep(), 8);
        // Focus comes back to the window, at the answer, once the menu has closed.
        QCOMPARE(window().focusWidget(), answer());
    }

    void enterOnHomeAndPrintClicksThem()
    {
        showStep(3);
        m_fixture->find<QWidget>("btnHome")->setFocus(Qt::TabFocusReason);
        // Return on a focused button must act as a click; here btnHome brings back the home page
        // from step 3.
        press(Qt::Key_Return);
        QVERIFY(home()->isVisible());
    }

    void enterClicksTheFocusedButton_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        const struct
        {
            const char* name;
            const char* view;
            const char* button;
            const char* shown;
        } buttons[] = {
            {"Start Here", "home page", "btnStartHere", "step 1"},
            {"Plan Overview", "home page", "btnSeePlan", "overview"},
            {"Previous", "step 5", "btnPrevious", "step 4"},
            {"Next", "step 5", "btnNext", "step 6"},
            {"finish bar Print", "step 15", "btnFinishPrint", "printed"},
        };
        // Each entry makes two rows, for example "Next, Enter" and "Next, keypad Enter", and both
        // expect step 6 after starting at step 5.
        for (const auto& button : buttons) {
            QTest::addRow("%s, Enter", button.name)
                << button.view << button.button << int(Qt::Key_Return) << int(Qt::NoModifier)
                << button.shown;
            QTest::addRow("%s, keypad Enter", button.name)
                << button.view << button.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                << button.shown;
        }
    }

    void enterClicksTheFocusedButton()
    {
        QFETCH(QString, view);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        showView(view);
        QWidget* focused = nullptr;
        // Several buttons can share one object name on different pages, so the visible one is
        // taken, and if more than one is visible the last is used.
        for (auto* candidate : window().findChildren<QPushButton*>(button)) {
            if (candidate->isVisible())
                focused = candidate;
        }
        QVERIFY(focused);
        focused->setFocus(Qt::TabFocusReason);
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(where(), shown);
    }

    void tooltipsNameTheKeysOfTheirButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Next Step") << "btnNext" << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
        QTest::newRow("Previous Step") << "btnPrevious" << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
        QTest::newRow("Home") << "btnHome" << QKeySequence(Qt::ALT | Qt::Key_Home);
        QTest::newRow("More Help") << "jvBitmapButton2" << QKeySequence(Qt::Key_F1);
        QTest::newRow("Print") << "btnDocuments" << QKeySequence(Qt::CTRL | Qt::Key_P);
    }

    void tooltipsNameTheKeysOfTheirButtons()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        showStep(2);
        const QString toolTip = m_fixture->find<QWidget>(qPrintable(button))->toolTip();
        // NativeText spells the keys the way this platform shows them, so the tooltip must end
        // with that text in parentheses, such as " (Ctrl+P)".
        const QString written = keys.toString(QKeySequence::NativeText);
        QVERIFY2(toolTip.endsWith(QStringLiteral(" (%1)").arg(written)), qPrintable(toolTip));
    }

    // The item shows the key beside it; the key stays the window's, which opens the contents once.
    void helpContentsShowsF1()
    {
        QCOMPARE(m_fixture->find<QAction>("mniHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));
        press(Qt::Key_F1);
        QCOMPARE(m_contents, 1);
    }

    void controlTabLeavesTheAnswerAndTabTypes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("answer");
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Plain Tab types a tab character into the answer and keeps focus there. With Control the
        // focus leaves, forwards to btnPrevious or back to jvBitmapButton2, and the text stays
        // "Cakes".
        QTest::newRow("Tab types a tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "RichEdit1"
                                         << "Cakes\t";
        QTest::newRow("Ctrl+Tab moves on")
            << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "btnPrevious"
            << "Cakes";
        QTest::newRow("Ctrl+Shift+Tab moves back")
            << int(Qt::Key_Backtab) << ctrlShift << "jvBitmapButton2"
            << "Cakes";
        // Shift+Tab can arrive either as Key_Backtab or as Key_Tab with Shift, so both forms must
        // move the focus back.
        QTest::newRow("Ctrl+Shift+Tab as Tab with Shift")
            << int(Qt::Key_Tab) << ctrlShift << "jvBitmapButton2"
            << "Cakes";
    }

    void controlTabLeavesTheAnswerAndTabTypes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, answer);
        showStep(5);
        // keyClicks types straight into the answer, but press() goes to the focus widget, so these
        // rows rely on the answer having the focus after showStep(5).
        QTest::keyClicks(this->answer(), QStringLiteral("Cakes"));
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(this->answer()->toPlainText(), answer);
    }

    void f1OpensTheHelpOfTheView()
    {
        // On the home page F1 opens the contents. On step 7 it asks for topic 1007 instead, and
        // the contents count stays at 1.
        press(Qt::Key_F1);
        QCOMPARE(m_contents, 1);
        QCOMPARE(m_topics, QList<int>());
        showStep(7);
        press(Qt::Key_F1);
        QCOMPARE(m_topics, QList<int>({1007}));
        QCOMPARE(m_contents, 1);
    }

    void controlPageDownAndUpChangeTheStep()
    {
        showStep(3);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window().CurrentStep(), 4);
        QCOMPARE(QApplication::focusWidget(), answer());
        // Two presses back from step 4 give step 2. At step 15, Ctrl+PageDown must leave the step
        // unchanged.
        press(Qt::Key_PageUp, Qt::ControlModifier);
        press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(window().CurrentStep(), 2);
        showStep(15);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window().CurrentStep(), 15);
    }

    void controlPageDownSavesAsNextDoes()
    {
        const QString path = DefaultPlansFolder() + QStringLiteral("/keys.kvp");
        // Queues the path that the fixture's dialogs hand out when a file is asked for, so the
        // save triggered by moving on writes there.
        m_fixture->dialogs.files.enqueue(path);
        showStep(5);
        answer()->setFocus();
        QTest::keyClicks(answer(), QStringLiteral("Riders"));
        // Typing must first mark the plan modified, otherwise the unmodified check after the step
        // change would prove nothing.
        QVERIFY(window().CurrentPlan().Modified);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window().CurrentStep(), 6);
        QVERIFY(!window().CurrentPlan().Modified);
        QCOMPARE(window().CurrentFileName(), path);
        QVERIFY(ReadAllOrEmpty(path).contains("Riders"));
    }

    void stepKeysDoNothingOnTheHomePage()
    {
        showStep(5);
        window().showHomePage();
        // The focus is put in a home-page field so the key has a receiver. The step must stay 5
        // and the home page must stay shown.
        m_fixture->find<QWidget>("EditAuthor")->setFocus();
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window().CurrentStep(), 5);
        QVERIFY(home()->isVisible());
    }

    void altHomeShowsTheHomePage()
    {
        showStep(9);
        answer()->setFocus();
        press(Qt::Key_Home, Qt::AltModifier);
        QVERIFY(home()->isVisible());
        // Alt+Home changes the view but keeps the current step at 9.
        QCOMPARE(window().CurrentStep(), 9);
    }

    void previousAndNextPutTheFocusInTheAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("step");
        QTest::newRow("Next") << "btnNext" << 6;
        QTest::newRow("Previous") << "btnPrevious" << 4;
    }

    void previousAndNextPutTheFocusInTheAnswer()
    {
        QFETCH(QString, button);
        QFETCH(int, step);
        showStep(5);
        auto* widget = m_fixture->find<QAbstractButton>(qPrintable(button));
        widget->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QCOMPARE(window().CurrentStep(), step);
        QCOMPARE(QApplication::focusWidget(), answer());
    }

    void dateFieldIsOneTabStop()
    {
        auto* date = m_fixture->find<QDateEdit>("DateEdit");
        date->setFocus(Qt::TabFocusReason);
        // Tab from the date field must jump straight to btnStartHere instead of moving through the
        // date's sections. One Shift+Tab must come back, and a second must reach EditAuthor.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_fixture->find<QWidget>("btnStartHere"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), date);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_fixture->find<QWidget>("EditAuthor"));
    }

    void everyItemOfEveryMenuHasItsOwnAccessKey()
    {
        // The Reopen submenu with plans, one of them with an ampersand and one without letters.
        TRecent recent(RecentFilePath());
        // "plan" and "plan 2" share their first letters, so their keys must differ, and "123" has
        // only digits to offer.
        for (const char* name : {"Tom & Jerry", "plan", "plan 2", "123"}) {
            const QString path = DefaultPlansFolder() + u'/' + name + QStringLiteral(".kvp");
            QVERIFY(WriteAll(path, "x"));
            recent.add(path);
        }
        // The fixture is rebuilt after the recent list is written, so the new window loads the
        // four plans when it starts.
        m_fixture.reset();
        m_fixture = std::make_unique<TWindowFixture>();
        QVERIFY(m_fixture->start());
        QCOMPARE(m_fixture->find<QMenu>("mniReopen")->actions().size(), 4);

        const QList<QWidget*> menus = AllMenus(window());
        // menu bar, File, Reopen, New from Example, Edit, Help, Help on the web, 4 steps
        QCOMPARE(menus.size(), 11);
        for (const QWidget* menu : menus) {
            QSet<QChar> keys;
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QChar key = AccessKey(action->text());
                QVERIFY2(!key.isNull(), qPrintable(action->text()));
                // On a clash, the message lists all the captions of that menu joined by "|".
                QVERIFY2(!keys.contains(key), qPrintable(Captions(*menu).join(u'|')));
                keys.insert(key);
            }
        }
    }

    void accessKeysAreAssigned_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("assigned");
        QTest::newRow("nominal: first letters") << QStringList{"User Manual", "Help Contents"}
                                                << QStringList{"&User Manual", "&Help Contents"};
        // The marked C of "&Check" is taken before "Copy" is handled, so Copy falls to its next
        // letter, o.
        QTest::newRow("a marked key is kept and taken")
            << QStringList{"Help", "&Check", "Copy"} << QStringList{"&Help", "&Check", "C&opy"};
        QTest::newRow("no two alike, whatever the case")
            << QStringList{"Help", "help on the web", "HELP"}
            << QStringList{"&Help", "h&elp on the web", "HE&LP"};
        QTest::newRow("digits of step captions")
            << QStringList{"11. Communication", "12. Measurement", "13. Investment"}
            << QStringList{"&11. Communication", "1&2. Measurement", "1&3. Investment"};
        // "&&" is a literal ampersand, so "&& x" gets x and "Tom && Jerry" gets T, which leaves
        // "T" with nothing free and unchanged.
        QTest::newRow("robustness: a doubled ampersand is no mark")
            << QStringList{"&& x", "Tom && Jerry", "T"}
            << QStringList{"&& &x", "&Tom && Jerry", "T"};
        // Only the first &P keeps its mark. "&Preferences..." moves to r, and "&Print", with P and
        // r both taken, moves to i.
        QTest::newRow("a key marked twice is kept by the first")
            << QStringList{"&Paste", "&Preferences...", "&Print"}
            << QStringList{"&Paste", "P&references...", "Pr&int"};
        // "ab" takes a and "ba" takes b, "--" has no letter, and "a" has nothing left, so the last
        // two stay unmarked.
        QTest::newRow("robustness: nothing free")
            << QStringList{"ab", "ba", "--", "a"} << QStringList{"&ab", "&ba", "--", "a"};
        // Ü and ü count as the same letter, so "über" moves on to b.
        QTest::newRow("robustness: non-ASCII letters")
            << QStringList{"Überblick", "über"} << QStringList{"&Überblick", "ü&ber"};
    }

    void accessKeysAreAssigned()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, assigned);
        QMenu menu;
        for (const QString& caption : captions)
            menu.addAction(caption);
        AssignAccessKeys(menu);
        QCOMPARE(Captions(menu), assigned);
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
    // These record what the commands installed in init() received: the help topics in order, the
    // number of calls to the contents and whether printing was asked for.
    QList<int> m_topics;
    int m_contents = 0;
    bool m_printed = false;
};

KOVA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
