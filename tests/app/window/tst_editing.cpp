/*
 * Checks that edits in the home page fields and the step answer editor reach the open plan at
 * once, and that the caption and the Modified status follow them. Each test gets a first-start
 * window from FirstStart. loadIntoPlan puts content in as though it had been read from a file, and
 * showFirstStep brings step 1 into view with the plan unmodified before keys are sent. Further
 * rows cover dates beyond the date picker's range, characters kept through a save and a reload,
 * clipboard commands, and the default author taken from an account's comment and login.
 */
#include "app/window/HomePage.h"
#include "common/DefaultAuthor.h"
#include "document/Document.h"
#include "plan/DateSerial.h"
#include "plan/PlanFile.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

class TestEditing : public QObject
{
    Q_OBJECT

    QLineEdit* name() const { return m_fixture->find<QLineEdit>("EditKovaName"); }
    QLineEdit* author() const { return m_fixture->find<QLineEdit>("EditAuthor"); }
    QDateEdit* date() const { return m_fixture->find<QDateEdit>("DateEdit"); }
    QPlainTextEdit* answer() const { return m_fixture->find<QPlainTextEdit>("RichEdit1"); }
    // The status label reads " Modified" after a change and is empty otherwise.
    QString modified() const { return m_fixture->find<QLabel>("StatusModified")->text(); }
    QString caption() const { return m_fixture->window->windowTitle(); }

    // Step 1 in view, the editor focused, the plan unmodified.
    void showFirstStep()
    {
        m_fixture->window->btnPurposeClick();
        answer()->setFocus();
        // Tests that rely on this see only the changes that their own keys made.
        QVERIFY(!m_fixture->plan().Modified);
    }

private slots:
    void init()
    {
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    void newPlanShowsItsDefaults()
    {
        // The caption is the prefix followed by the plan's default name, with no star while the
        // plan is unmodified.
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Your marketing plan name..."));
        QCOMPARE(m_fixture->plan().Author, DefaultAuthorName());
        QCOMPARE(author()->text(), DefaultAuthorName());
        QVERIFY(!DefaultAuthorName().isEmpty());
        QCOMPARE(date()->date(), QDate::currentDate());
        QCOMPARE(answer()->toPlainText(), QString());
        QCOMPARE(modified(), QString());
        QCOMPARE(m_fixture->window->CurrentFileName(), QString());
    }

    void typingAtFirstStartReplacesTheNewPlansName()
    {
        // The name field has focus at a first start, and the test expects its default text to be
        // selected, so typing replaces the whole name.
        QCOMPARE(QApplication::focusWidget(), name());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fenwick Cycles"));
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("Fenwick Cycles"));
    }

    void typingAfterNewReplacesTheNewPlansName()
    {
        // The No answers the save question that New raises on the modified plan; the empty file
        // name is queued for any chooser that comes up.
        m_fixture->dialogs.files.enqueue(QString());
        m_fixture->dialogs.answers.enqueue(TDialogs::TAnswer::No);
        QTest::keyClicks(name(), QStringLiteral("First"));
        m_fixture->window->btnPurposeClick();
        m_fixture->window->mniNewClick();
        QCOMPARE(QApplication::focusWidget(), name());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Second"));
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("Second"));
    }

    void oneLetterInTheNameIsCarriedAtOnce()
    {
        name()->setFocus();
        // end(false) moves the cursor to the end without selecting, so the X is appended rather
        // than replacing the name.
        name()->end(false);
        QTest::keyClick(name(), Qt::Key_X);
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("Your marketing plan name...x"));
        // The star in the caption and the status label both mark the plan as modified.
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Your marketing plan name...x*"));
        QCOMPARE(modified(), QStringLiteral(" Modified"));
    }

    void clearedNameLeavesThePrefixAndTheStar()
    {
        // Clearing the name leaves only the caption's prefix and the star.
        name()->clear();
        QCOMPARE(m_fixture->plan().KovaName, QString());
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): *"));
    }

    void typingAndErasingTheSameLetterChangesNothing()
    {
        name()->setFocus();
        name()->end(false);
        QTest::keyClick(name(), Qt::Key_X);
        // The save needs a file name because the plan has none yet.
        m_fixture->dialogs.files.enqueue(DefaultPlansFolder() + QStringLiteral("/x.kvp"));
        m_fixture->window->mniSaveClick();
        QVERIFY(!m_fixture->plan().Modified);
        // Setting the text the plan already holds is no change, so the plan stays unmodified after
        // the save.
        name()->setText(QStringLiteral("Your marketing plan name...x"));
        QVERIFY(!m_fixture->plan().Modified);
    }

    void authorIsCarriedWithTheUnchangedName()
    {
        // The author change marks the plan modified, and the caption keeps the unchanged name with
        // a star.
        author()->setText(QStringLiteral("Ann, Bob"));
        QCOMPARE(m_fixture->plan().Author, QStringLiteral("Ann, Bob"));
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Your marketing plan name...*"));
        QVERIFY(m_fixture->plan().Modified);
    }

    void choosingTheSameDateChangesNothing()
    {
        // A new plan is dated today, so setting today is no change.
        date()->setDate(QDate::currentDate());
        QVERIFY(!m_fixture->plan().Modified);
        date()->setDate(QDate(2024, 2, 29));
        QCOMPARE(m_fixture->plan().DateCreated, DateToSerial(QDate(2024, 2, 29)));
        QVERIFY(m_fixture->plan().Modified);
        QCOMPARE(modified(), QStringLiteral(" Modified"));
    }

    void dateWithATimeOfDayIsShownWithoutChangingThePlan()
    {
        // The .5 is kept as a time of day. The picker shows only the day, and the plan stays
        // unmodified; picking the next day keeps the fraction, so 46005.5 becomes 46006.5.
        m_fixture->loadIntoPlan([](TKova& plan) { plan.DateCreated = 46005.5; });
        m_fixture->window->ShowPlan(1);
        QCOMPARE(date()->date(), QDate(2025, 12, 14));
        QVERIFY(!m_fixture->plan().Modified);
        date()->setDate(QDate(2025, 12, 15));
        QCOMPARE(m_fixture->plan().DateCreated, 46006.5);
    }

    // The home page shows the day that the plan document prints, and a day beyond the picker's
    // range as the nearest one it can show; either way the plan keeps its own value.
    void homePageShowsTheDayTheDocumentPrints_data()
    {
        QTest::addColumn<QString>("dateText"); // as the plan file holds it
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<bool>("printedAsShown"); // false: the picker cannot show that day
        // Each row writes the date text straight into a file, so values that the picker could
        // never produce still reach it.
        QTest::newRow("nominal: whole day") << "46005" << QDate(2025, 12, 14) << true;
        QTest::newRow("nominal: time of day") << "46005.75" << QDate(2025, 12, 14) << true;
        // This value is shown as the following day, because the printed document rounds it into
        // that day.
        QTest::newRow("nominal: last moment of a day, rounded into the next as printed")
            << "46005.9999999999" << QDate(2025, 12, 15) << true;
        QTest::newRow("robustness: negative with a time of day")
            << "-1.5" << QDate(1899, 12, 29) << true;
        QTest::newRow("robustness: negative fraction of the epoch's day")
            << "-0.25" << QDate(1899, 12, 30) << true;
        QTest::newRow("robustness: the picker's first day")
            << "-657434" << QDate(100, 1, 1) << true;
        // false: the picker shows its first day, which is not the day the document prints.
        QTest::newRow("robustness: year 99") << "-657634" << QDate(100, 1, 1) << false;
        QTest::newRow("robustness: before year 1") << "-700000" << QDate(100, 1, 1) << false;
        QTest::newRow("robustness: year 10000 and later")
            << "3000000" << QDate(9999, 12, 31) << false;
        // Values this far out are clamped to the picker's last or first day.
        QTest::newRow("robustness: far beyond any year") << "1E300" << QDate(9999, 12, 31) << false;
        QTest::newRow("robustness: far before any year") << "-1E300" << QDate(100, 1, 1) << false;
    }

    void homePageShowsTheDayTheDocumentPrints()
    {
        QFETCH(QString, dateText);
        QFETCH(QDate, shown);
        QFETCH(bool, printedAsShown);
        QTemporaryDir folder;
        const QString file = folder.filePath("dated.kvp");
        // A minimal plan file that holds only a name and the date text of the row.
        QVERIFY(WriteAll(file, "<?xml version=\"1.0\"?><Kova><Plan><KovaName>Dated</KovaName>"
                               "<Date>" +
                                   dateText.toUtf8() + "</Date></Plan></Kova>"));
        m_fixture->dialogs.files.enqueue(file);
        m_fixture->window->mniOpenClick();
        // Every row must load without any message to the user.
        QCOMPARE(m_fixture->dialogs.texts(), QStringList());
        const double value = TextToSerial(dateText);
        QCOMPARE(m_fixture->plan().DateCreated, value);

        QCOMPARE(date()->date(), shown);
        TMergeContents printed;
        // The document's planDateCreated merge field gives the text that the printed plan shows
        // for the date.
        TfrmDocument(m_fixture->plan()).wprtDocumentMailMergeGetText("planDateCreated", printed);
        QCOMPARE(date()->text() == printed.text, printedAsShown);
        // Shown, the date is still the plan's own, and a save writes it as it was.
        QVERIFY(!m_fixture->plan().Modified);
        QCOMPARE(modified(), QString());
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Dated"));
        // Saving writes back to the same file it was opened from, and the re-read value must equal
        // the loaded one exactly.
        m_fixture->window->mniSaveClick();
        TKova saved;
        QCOMPARE(TPlanFile::Read(file, saved), TPlanFile::TReadResult::Read);
        QCOMPARE(saved.DateCreated, value);
    }

    void dayPickedForADateThePickerCannotShowIsTheNewDate()
    {
        // A value far beyond the picker's range is shown as its last day; a picked day then
        // replaces the whole-day part and keeps the .25, giving 46005.25.
        m_fixture->loadIntoPlan([](TKova& plan) { plan.DateCreated = 3000000.25; });
        m_fixture->window->ShowPlan(1);
        QCOMPARE(date()->date(), QDate(9999, 12, 31));
        date()->setDate(QDate(2025, 12, 14));
        QCOMPARE(m_fixture->plan().DateCreated, 46005.25);
        QVERIFY(m_fixture->plan().Modified);
    }

    void arrowKeysChangeNothingAndTypingCarriesTheWholeText()
    {
        m_fixture->loadIntoPlan(
            [](TKova& plan) { plan.Steps[1] = QStringLiteral("first line\nsecond"); });
        showFirstStep();
        // Cursor keys move without editing, so the plan stays unmodified.
        QTest::keyClick(answer(), Qt::Key_Down);
        QTest::keyClick(answer(), Qt::Key_End);
        QVERIFY(!m_fixture->plan().Modified);
        QCOMPARE(modified(), QString());
        QTest::keyClick(answer(), Qt::Key_S);
        // Down then End put the cursor at the end of the second line, so the S is appended there
        // and the whole text is carried.
        QCOMPARE(m_fixture->plan().Steps[1], QStringLiteral("first line\nseconds"));
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Your marketing plan name...*"));
        QCOMPARE(modified(), QStringLiteral(" Modified"));
    }

    void answerKeepsLineFeedsAndTabs()
    {
        showFirstStep();
        QTest::keyClick(answer(), Qt::Key_A);
        // Return adds a line feed and Tab adds a tab character rather than moving focus, and the
        // editor keeps focus after both.
        QTest::keyClick(answer(), Qt::Key_Return);
        QTest::keyClick(answer(), Qt::Key_Tab);
        QTest::keyClick(answer(), Qt::Key_B);
        QCOMPARE(m_fixture->plan().Steps[1], QStringLiteral("a\n\tb"));
        QVERIFY(answer()->hasFocus());
    }

    // A loaded answer changes only where the user typed: the editor holds no-break spaces, line
    // and paragraph separators, tabs and CR LF as they came, and a save keeps them.
    // A loaded answer changes only where the user typed: the editor keeps no-break spaces, line
    // and paragraph separators, tabs and CR LF as they came, and a save keeps them (the plan
    // file, being XML, reads a CR or CR LF back as a line feed).
    void answerKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("readBack"); // from the saved file, before the typed "x"
        // Holds a no-break space, a line separator, a paragraph separator and a tab between
        // letters.
        const QString all = QStringLiteral("a\u00A0b\u2028c\u2029d\te");
        QTest::newRow("fault mended: all of them") << all << all;
        QTest::newRow("fault mended: no-break space")
            << QStringLiteral("10\u00A0km") << QStringLiteral("10\u00A0km");
        QTest::newRow("fault mended: line separator")
            << QStringLiteral("one\u2028two") << QStringLiteral("one\u2028two");
        QTest::newRow("fault mended: paragraph separators")
            << QStringLiteral("\u2029x\u2029\u2029") << QStringLiteral("\u2029x\u2029\u2029");
        // The editor carries CR LF and the lone CR as they were loaded, but the XML file reads
        // both back as line feeds.
        QTest::newRow("fault mended: CR LF and a lone CR")
            << QStringLiteral("a\r\nb\rc\n") << QStringLiteral("a\nb\nc\n");
        QTest::newRow("tab and line feeds")
            << QStringLiteral("\tindented\n\nlast") << QStringLiteral("\tindented\n\nlast");
        // U+FDD0 and U+FDD1 mark frame boundaries inside Qt's text documents, yet in a plan answer
        // they must come through as plain characters.
        QTest::newRow("robustness: Qt's frame marks")
            << QStringLiteral("a\uFDD0b\uFDD1c") << QStringLiteral("a\uFDD0b\uFDD1c");
    }

    void answerKeepsEveryCharacter()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, readBack);
        m_fixture->loadIntoPlan([&loaded](TKova& plan) { plan.Steps[1] = loaded; });
        showFirstStep();
        answer()->moveCursor(QTextCursor::End);
        QTest::keyClick(answer(), Qt::Key_X);
        // Only the typed x is added; everything loaded before it is carried unchanged.
        QCOMPARE(m_fixture->plan().Steps[1], loaded + u'x');

        const QString file = DefaultPlansFolder() + QStringLiteral("/kept.kvp");
        m_fixture->dialogs.files.enqueue(file);
        m_fixture->window->mniSaveClick();
        TKova saved;
        // The saved file is read into a separate plan, so the check sees what was written rather
        // than what the window holds.
        QVERIFY(saved.LoadFromFile(file, m_fixture->dialogs));
        QCOMPARE(saved.Steps[1], readBack + u'x');
    }

    void breaksTypedInTheEditorAreLineFeeds_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QList<int>>("keys"); // from the start of the last line
        QTest::addColumn<QString>("carried");
        // A paragraph separator already in the text stays, and a Return typed anywhere adds a line
        // feed, not another separator.
        QTest::newRow("Return at the end")
            << QStringLiteral("a\u2029b") << QList<int>{Qt::Key_End, Qt::Key_Return}
            << QStringLiteral("a\u2029b\n");
        QTest::newRow("Return at the start of the line after a separator")
            << QStringLiteral("a\u2029b") << QList<int>{Qt::Key_Return}
            << QStringLiteral("a\u2029\nb");
        QTest::newRow("Return inside the line after a separator")
            << QStringLiteral("a\u2029bc") << QList<int>{Qt::Key_Right, Qt::Key_Return}
            << QStringLiteral("a\u2029b\nc");
        // Backspace at the start of the line after the separator removes the separator and joins a
        // and b.
        QTest::newRow("Backspace takes the separator away")
            << QStringLiteral("a\u2029b") << QList<int>{Qt::Key_Backspace} << QStringLiteral("ab");
    }

    void breaksTypedInTheEditorAreLineFeeds()
    {
        QFETCH(QString, loaded);
        QFETCH(QList<int>, keys);
        QFETCH(QString, carried);
        m_fixture->loadIntoPlan([&loaded](TKova& plan) { plan.Steps[1] = loaded; });
        showFirstStep();
        answer()->moveCursor(QTextCursor::End); // at the start of the last line
        answer()->moveCursor(QTextCursor::StartOfBlock);
        for (int key : keys)
            QTest::keyClick(answer(), Qt::Key(key));
        QCOMPARE(m_fixture->plan().Steps[1], carried);
    }

    void answerGoesToTheStepInView()
    {
        m_fixture->window->btnPurposeClick();
        m_fixture->window->ShowPlan(6);
        answer()->setFocus();
        QTest::keyClicks(answer(), QStringLiteral("six"));
        QCOMPARE(m_fixture->plan().Steps[6], QStringLiteral("six"));
        // Step 1 stays empty, so the typing went only to the step in view.
        QCOMPARE(m_fixture->plan().Steps[1], QString());
    }

    void everyKindOfChangeIsCarriedAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("nominal: paste by keyboard") << "ctrl+v";
        QTest::newRow("nominal: paste from the Edit menu") << "menu paste";
        QTest::newRow("nominal: cut from the Edit menu") << "menu cut";
        QTest::newRow("nominal: undo") << "undo";
        QTest::newRow("nominal: drop") << "drop";
    }

    void everyKindOfChangeIsCarriedAtOnce()
    {
        QFETCH(QString, how);
        m_fixture->loadIntoPlan([](TKova& plan) { plan.Steps[1] = QStringLiteral("base"); });
        showFirstStep();
        // The clipboard is set for the paste rows; the other rows do not use it.
        QGuiApplication::clipboard()->setText(QStringLiteral(" pasted"));
        answer()->moveCursor(QTextCursor::End);
        if (how == "ctrl+v") {
            QTest::keyClick(answer(), Qt::Key_V, Qt::ControlModifier);
        } else if (how == "menu paste") {
            m_fixture->window->mniPasteClick();
        } else if (how == "menu cut") {
            // Cutting everything leaves the editor empty, and the plan must then hold the empty
            // text too.
            answer()->selectAll();
            m_fixture->window->mniCutClick();
        } else if (how == "undo") {
            QTest::keyClicks(answer(), QStringLiteral("xy"));
            // Undo returns the text to base, so for this row only the editor may still read base
            // and the plan may stay unmodified; the relaxed checks below allow just that.
            answer()->undo();
        } else if (how == "drop") {
            QMimeData data;
            data.setText(QStringLiteral(" dropped"));
            // The drop lands at the text cursor. The drag-enter event comes first, since Qt
            // delivers a drop only to a widget that accepted the drag entering it.
            const QPoint at = answer()->cursorRect(answer()->textCursor()).center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(answer()->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(answer()->viewport(), &drop);
        }
        QVERIFY(answer()->toPlainText() != QStringLiteral("base") || how == "undo");
        // For every way of changing the text, the plan must hold exactly what the editor shows.
        QCOMPARE(m_fixture->plan().Steps[1], answer()->toPlainText());
        QVERIFY(m_fixture->plan().Modified || how == "undo");
    }

    void clipboardCommandsActOnTheFocusedEdit()
    {
        name()->setFocus();
        name()->selectAll();
        // Copy acts on the selection in the focused name field.
        m_fixture->window->mniCopyClick();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Your marketing plan name..."));
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted Plan"));
        // Paste replaces the selected name and marks the plan modified.
        m_fixture->window->mniPasteClick();
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("Pasted Plan"));
        QCOMPARE(caption(), QStringLiteral("KOVA (Tarvenor): Pasted Plan*"));
        m_fixture->find<QWidget>("btnStartHere")->setFocus();
        m_fixture->window->mniPasteClick(); // a button ignores it
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("Pasted Plan"));
    }

    void longNameFromAFileIsShownWhole()
    {
        // 40000 characters is more than QLineEdit's default maximum length of 32767, so the name
        // shows whole only if the field allows more.
        const QString longName(40000, u'n');
        m_fixture->loadIntoPlan([&longName](TKova& plan) { plan.KovaName = longName; });
        m_fixture->window->ShowPlan(1);
        QCOMPARE(name()->text(), longName);
        QCOMPARE(m_fixture->plan().KovaName, longName);
        QVERIFY(!m_fixture->plan().Modified);
    }

    void nameWithQtsModifiedMarkIsShownAsTyped()
    {
        // Qt reads [*] in a window title as the place of its modified mark, so the caption holds
        // the typed text doubled for it to show as typed.
        name()->setText(QStringLiteral("A [*] B"));
        QCOMPARE(m_fixture->plan().KovaName, QStringLiteral("A [*] B"));
        QVERIFY(caption().contains(QStringLiteral("A [*][*] B")));
    }

    void defaultAuthorFromTheAccount_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("author");
        // The full name is the comment up to its first comma. An empty, all-comma or blank full
        // name falls back to the login.
        QTest::newRow("nominal: full name with office fields") << "Ann Smith,Room 4,555-1234,"
                                                               << "ann"
                                                               << "Ann Smith";
        QTest::newRow("nominal: full name alone") << "Ann Smith"
                                                  << "ann"
                                                  << "Ann Smith";
        QTest::newRow("robustness: empty comment") << ""
                                                   << "ann"
                                                   << "ann";
        QTest::newRow("robustness: comment of commas") << ",,,"
                                                       << "ann"
                                                       << "ann";
        QTest::newRow("robustness: blank full name") << "  ,Room 4"
                                                     << "ann"
                                                     << "ann";
    }

    void defaultAuthorFromTheAccount()
    {
        QFETCH(QString, comment);
        QFETCH(QString, login);
        QFETCH(QString, author);
        // Checks the rule alone, with no window involved.
        QCOMPARE(AuthorFromAccount(comment, login), author);
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestEditing)
#include "tst_editing.moc"
