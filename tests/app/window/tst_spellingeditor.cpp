/*
 * Tests that misspelt words in a plain-text answer editor get spell-check underlines, that the
 * spelling context menu offers suggestions and mends words, and that the language chooser lists
 * the dictionaries. A TCheckedEditor bundles a TSpellChecker, a QPlainTextEdit, a
 * TSpellingHighlighter and a TSpellingMenu; its show() sets the text and waits until the
 * highlighter no longer reports checking. Helpers then read the underlines back from each block's
 * layout formats. LongParagraph builds one paragraph far longer than
 * TSpellingHighlighter::MaxCharactersAtOnce, so tests exercise piecewise checking and, in
 * AroundView mode, underlining near the view. The last two tests repeat the behaviour in the main
 * window, through FirstStart, and watch the plan's modified state.
 */
#include "app/window/SpellingHighlighter.h"
#include "app/window/SpellingMenu.h"
#include "app/window/StepPage.h"
#include "settings/dialogs/SpellingChoice.h"
#include "spelling/SpellChecker.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Language code given to every TCheckedEditor's checker, and expected as the step page's language
// in the main-window tests.
const QString British = QStringLiteral("en_GB");

// Underlines are recognised by their SpellCheckUnderline style alone, so any other underline or
// colour in a range is not counted.
bool IsSpellingMark(const QTextLayout::FormatRange& range)
{
    return range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline;
}

// The underlined words of the document, in order.
QStringList Underlined(const QTextDocument& document)
{
    QStringList words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The marks live in the layout's format ranges, not in the text, and range.start is
        // relative to the block, so the word is cut from block.text().
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (IsSpellingMark(range))
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

// Separators become "--" so that whole menus compare as string lists, e.g. suggestions, "--",
// "Ignore All", "Add to Dictionary", "--", then the standard entries.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

// Returns the first top-level action whose text matches exactly, or nullptr; submenus are not
// searched.
QAction* ActionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Where a highlighter underlines a paragraph longer than it checks at once.
enum class TUnderlines
{
    // The highlighter is built on the document alone.
    WholeText,
    // The highlighter is built on the editor, so it can tell which part of the text is in the
    // viewport.
    AroundView, // as the step page sets it up
};

// An answer editor with spelling checked in British English.
struct TCheckedEditor
{
    // Declaration order matters: checker and editor are constructed before highlighter and menu,
    // which take references to them, and are destroyed after them.
    TSpellChecker checker;
    QPlainTextEdit editor;
    TSpellingHighlighter highlighter;
    TSpellingMenu menu{editor, checker};

    // Chooses the highlighter's constructor by mode: the editor itself for AroundView, only its
    // document for WholeText.
    explicit TCheckedEditor(TUnderlines underlines = TUnderlines::WholeText)
        : highlighter(underlines == TUnderlines::AroundView
                          ? TSpellingHighlighter(checker, editor)
                          : TSpellingHighlighter(checker, editor.document()))
    {
        // British spelling, so words spelt the British way count as right in every test of this
        // editor.
        checker.setLanguage(British);
        // As the step page has it: the scroll bar's coming and going does not resize the view.
        editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A fixed 500 by 300 size gives every test a view of known height; the view tests change
        // only the height.
        editor.resize(500, 300);
        // Shown so that the editor has a laid-out viewport and real cursor rectangles, which
        // pointAt and inView depend on.
        editor.show();
    }

    // Puts the text in and waits until every paragraph has had its check.
    bool show(const QString& text)
    {
        // Returns false if checking does not stop within qWaitFor's default timeout; callers wrap
        // it in QVERIFY.
        editor.setPlainText(text);
        return finished();
    }

    bool finished()
    {
        // qWaitFor returns at once when its condition already holds, so events are run once first
        // to give work queued by the last change its turn.
        QCoreApplication::processEvents();
        return QTest::qWaitFor([this] { return !highlighter.isChecking(); });
    }

    // The viewport point in the middle of the character at the position.
    QPoint pointAt(int position)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        // cursorRect is the thin caret before the character; moving 2 pixels right puts the point
        // inside the character, so the menu sees the word at the position rather than one ending
        // there.
        return editor.cursorRect(cursor).center() + QPoint(2, 0);
    }

    QMenu* menuOn(const QString& word)
    {
        // Opens the menu on the first occurrence of the word; tests take ownership of the returned
        // menu in a unique_ptr.
        return menu.createMenu(pointAt(int(editor.toPlainText().indexOf(word))));
    }

    bool inView(int position)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        // Any overlap counts, so a line only partly visible at the edge of the viewport is in
        // view.
        return editor.viewport()->rect().intersects(editor.cursorRect(cursor));
    }

    // Where the word occurs in view.
    QList<int> inView(const QString& word)
    {
        const QString text = editor.toPlainText();
        QList<int> positions;
        // Searching again from at + 1 also finds overlapping occurrences, and positions come out
        // ascending, the same order as underlinedInView.
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            if (inView(int(at)))
                positions << int(at);
        }
        return positions;
    }

    // Where the underlined words in view start.
    QList<int> underlinedInView()
    {
        QList<int> positions;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                // block.position() + range.start turns the block-relative start into a document
                // position, comparable with inView(word).
                if (IsSpellingMark(range) && inView(block.position() + range.start))
                    positions << block.position() + range.start;
            }
        }
        return positions;
    }
};

// Underlined in British English; LongParagraph and the view tests count its occurrences.
const QString Misspelt = QStringLiteral("markting");

// One paragraph, four times as long as the highlighter checks at once, with a misspelt word in
// every tenth sentence.
QString LongParagraph()
{
    QString text;
    // Sentence 0, 10, 20, … carries the misspelt word and the rest are 40-character fillers, so a
    // round of ten is 19 + 9 × 40 = 379 characters; the loop stops at the first sentence that
    // brings the size to 4 × MaxCharactersAtOnce or more. No newline is added, so it stays one
    // block.
    for (int i = 0; text.size() < 4 * TSpellingHighlighter::MaxCharactersAtOnce; ++i) {
        text += i % 10 == 0 ? QStringLiteral("Our %1 plan. ").arg(Misspelt)
                            : QStringLiteral("Fresh bread for every customer in town. ");
    }
    return text;
}

} // namespace

// Misspelt words underlined in the answer editor, and the context menu that mends them.
class TestSpellingEditor : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale so the results do not depend on the machine; the chooser tests rely
    // on it when no language is chosen.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void misspeltWordsAreUnderlined()
    {
        TCheckedEditor checked;
        // An abbreviation in capitals, a word with digits, an address and a curly-apostrophe
        // possessive sit among the words; only the two plain misspellings may be underlined.
        QVERIFY(
            checked.show(QStringLiteral("Our markting plan\nwith VAT, 10kgg and www.bakry.example\n"
                                        "for the business’s new custmers")));
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"markting", "custmers"}));
    }

    void underliningLeavesTheTextAlone()
    {
        TCheckedEditor checked;
        QSignalSpy textChanged(&checked.editor, &QPlainTextEdit::textChanged);
        QSignalSpy contentsChange(checked.editor.document(), &QTextDocument::contentsChange);
        checked.editor.setPlainText(QStringLiteral("A markting plan"));
        // Clears the spies after setPlainText, so only signals raised by checking and by the
        // language change are counted below.
        textChanged.clear();
        contentsChange.clear();
        QVERIFY(checked.finished());
        // A language change rechecks the text; "markting" is wrong in both English variants, so
        // the mark stays.
        checked.checker.setLanguage(QStringLiteral("en_US"));
        QVERIFY(checked.finished());
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"markting"}));
        QCOMPARE(textChanged.size(), 0);
        QCOMPARE(contentsChange.size(), 0);
        QVERIFY(!checked.editor.document()->isModified());
        QVERIFY(!checked.editor.document()->isUndoAvailable());
        QCOMPARE(checked.editor.toPlainText(), QStringLiteral("A markting plan"));
    }

    void anEditChecksOnlyItsParagraph()
    {
        TCheckedEditor checked;
        // 200 identical correct lines, each one its own block.
        QStringList lines(200, QStringLiteral("Fresh bread for every customer in town"));
        QVERIFY(checked.show(lines.join(u'\n')));
        const qint64 before = checked.highlighter.checkedParagraphs();

        QTextCursor cursor(checked.editor.document()->findBlockByNumber(120));
        cursor.movePosition(QTextCursor::EndOfBlock);
        checked.editor.setTextCursor(cursor);
        QTest::keyClicks(&checked.editor, QStringLiteral(" tooday"));

        // " tooday" is seven key presses; each rechecks only the edited block, so the count grows
        // by exactly seven and none of the 199 other paragraphs is looked up again.
        QCOMPARE(checked.highlighter.checkedParagraphs() - before, 7); // one check per key
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"tooday"}));
    }

    // A paragraph longer than a turn's share, checked a piece at a time; an edit in its middle
    // then looks up the words around it at once and leaves the others underlined as they were.
    void anEditInALongParagraphUnderlinesExactlyItsWords_data()
    {
        // Each row puts the cursor after the first occurrence of "after", presses Backspace
        // "backspaces" times, types "typed", and expects exactly "underlined".
        QTest::addColumn<QString>("after"); // the edit goes right after the first of these
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("underlined");
        QTest::newRow("nominal: a misspelt word typed")
            << "our markting " << 0 << "tooday " << QStringList{"markting", "tooday", "forsale"};
        // Typing "e" after "mark" makes "marketing", so only "forsale" keeps its mark.
        QTest::newRow("nominal: a misspelt word mended")
            << "our mark" << 0 << "e" << QStringList{"forsale"};
        // "plan for" + " " gives "plan for sale", two right words where "forsale" was.
        QTest::newRow("a word split in two right ones")
            << "plan for" << 0 << " " << QStringList{"markting"};
        // One backspace after "plan " removes the space, joining the words into the single
        // misspelling "planforsale".
        QTest::newRow("two words joined")
            << "plan " << 1 << "" << QStringList{"markting", "planforsale"};
        QTest::newRow("a word turned into an address")
            << "our " << 0 << "www." << QStringList{"forsale"};
        // Eight backspaces after "our markting" remove exactly the eight letters of the word.
        QTest::newRow("a misspelt word deleted")
            << "our markting" << 8 << "" << QStringList{"forsale"};
    }

    void anEditInALongParagraphUnderlinesExactlyItsWords()
    {
        QFETCH(QString, after);
        QFETCH(int, backspaces);
        QFETCH(QString, typed);
        QFETCH(QStringList, underlined);
        TCheckedEditor checked;
        // The 40-character sentence is repeated MaxCharactersAtOnce / 40 times, so each filler is
        // about one turn's share and the middle sentence lies beyond the first piece checked.
        const QString filler = QStringLiteral("Fresh bread for every customer in town. ")
                                   .repeated(TSpellingHighlighter::MaxCharactersAtOnce / 40);
        QVERIFY(checked.show(filler + QStringLiteral("Start our markting plan forsale now. ") +
                             filler));
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"markting", "forsale"}));

        QTextCursor cursor(checked.editor.document());
        cursor.setPosition(int(checked.editor.toPlainText().indexOf(after) + after.size()));
        checked.editor.setTextCursor(cursor);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&checked.editor, Qt::Key_Backspace);
        QTest::keyClicks(&checked.editor, typed);

        // Asked straight after the keys, with no wait: the words around the edit are looked up
        // within the key events themselves.
        QVERIFY(!checked.highlighter.isChecking()); // nothing left for the event loop
        QCOMPARE(Underlined(*checked.editor.document()), underlined);
    }

    void aLongParagraphIsUnderlinedInView()
    {
        // AroundView, as the step page has it, so only the words near the view are underlined.
        TCheckedEditor checked(TUnderlines::AroundView);
        QVERIFY(checked.show(LongParagraph()));
        const QList<int> misspelt = checked.inView(Misspelt);
        QVERIFY(!misspelt.isEmpty());
        // The underlines in view must start exactly where the misspelt word occurs in view, no
        // more and no fewer.
        QCOMPARE(checked.underlinedInView(), misspelt);
        // Far out of view, the words are not underlined yet.
        QVERIFY(Underlined(*checked.editor.document()).size() <
                checked.editor.toPlainText().count(Misspelt));
    }

    void theWordsThatComeIntoViewAreUnderlined_data()
    {
        // The view moves by the scroll bar, by the height, or by keys that move the cursor out of
        // view (the editor then scrolls without a signal of its scroll bar).
        QTest::addColumn<int>("scrolledPercent");
        QTest::addColumn<int>("height");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("nominal: scrolled to the end") << 100 << 300 << QKeySequence();
        QTest::newRow("scrolled to the middle") << 50 << 300 << QKeySequence();
        // 3000 pixels tall brings many more sentences into view at once.
        QTest::newRow("made taller") << 0 << 3000 << QKeySequence();
        QTest::newRow("nominal: Ctrl+End") << 0 << 300 << QKeySequence(Qt::CTRL | Qt::Key_End);
        QTest::newRow("Page Down three times")
            << 0 << 300 << QKeySequence(Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown);
    }

    void theWordsThatComeIntoViewAreUnderlined()
    {
        QFETCH(int, scrolledPercent);
        QFETCH(int, height);
        QFETCH(QKeySequence, keys);
        TCheckedEditor checked(TUnderlines::AroundView);
        QVERIFY(checked.show(LongParagraph()));
        // Counted after the whole paragraph has been checked; moving the view must not raise it.
        const qint64 checkedParagraphs = checked.highlighter.checkedParagraphs();

        // Back to 300 pixels, waiting until the view's words are marked, so every row moves the
        // view from the same start.
        checked.editor.resize(checked.editor.width(), 300);
        QTRY_COMPARE(checked.underlinedInView(), checked.inView(Misspelt));
        checked.editor.resize(checked.editor.width(), height);
        QScrollBar* scrollBar = checked.editor.verticalScrollBar();
        // A percentage of the scroll bar's maximum: 100 reaches the end, 0 leaves the top for the
        // rows that move by keys.
        scrollBar->setValue(scrollBar->maximum() * scrolledPercent / 100);
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(&checked.editor, keys[i].key(), keys[i].keyboardModifiers());

        QVERIFY(!checked.inView(Misspelt).isEmpty());
        QTRY_COMPARE(checked.underlinedInView(), checked.inView(Misspelt));
        // The words kept from the check were underlined; none was looked up again.
        QCOMPARE(checked.highlighter.checkedParagraphs(), checkedParagraphs);
        QVERIFY(!checked.highlighter.isChecking());
    }

    void anEditInALongParagraphInViewUnderlinesExactlyItsWords_data()
    {
        // Offsets inside "markting": 8 is its end and 4 lies after "mark".
        QTest::addColumn<int>("offset"); // in the misspelt word in the middle of the paragraph
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("typed");
        // Typing " tooday" at the end of the word adds a second misspelt word beside it.
        QTest::newRow("nominal: a misspelt word typed") << 8 << 0 << " tooday";
        // "e" after "mark" gives "marketing", so that occurrence loses its mark.
        QTest::newRow("nominal: a misspelt word mended") << 4 << 0 << "e";
        // Eight backspaces from the end delete the whole word.
        QTest::newRow("a misspelt word deleted") << 8 << 8 << "";
    }

    void anEditInALongParagraphInViewUnderlinesExactlyItsWords()
    {
        QFETCH(int, offset);
        QFETCH(int, backspaces);
        QFETCH(QString, typed);
        TCheckedEditor checked(TUnderlines::AroundView);
        const QString text = LongParagraph();
        QVERIFY(checked.show(text));

        QTextCursor cursor(checked.editor.document());
        // Searching from half the text finds the misspelt word nearest the middle of the
        // paragraph.
        cursor.setPosition(int(text.indexOf(Misspelt, text.size() / 2) + offset));
        checked.editor.setTextCursor(cursor);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&checked.editor, Qt::Key_Backspace);
        QTest::keyClicks(&checked.editor, typed);

        QVERIFY(!checked.highlighter.isChecking()); // nothing left for the event loop
        // Both words may now be in view; sorting puts their positions into document order, as
        // underlinedInView returns them.
        QList<int> misspelt = checked.inView(Misspelt) + checked.inView(QStringLiteral("tooday"));
        std::sort(misspelt.begin(), misspelt.end());
        QTRY_COMPARE(checked.underlinedInView(), misspelt);
    }

    void aWholeLargeTextIsCheckedFromTheEventLoop()
    {
        TCheckedEditor checked;
        const QString line =
            QStringLiteral("Grow sales by ten percent before the spring launch.\n");
        // A line is 52 characters, so 1048576 / 52 = 20164 lines make 1048528 characters, with the
        // misspelt line last.
        QString text = line.repeated((1 << 20) / line.size());
        text += QStringLiteral("A last markting line");
        // The spy is made before setPlainText so that the finishing signal cannot be missed.
        QSignalSpy finished(&checked.highlighter, &TSpellingHighlighter::checkingFinished);
        checked.editor.setPlainText(text);
        // Checked straight after setPlainText: the text is too large to be checked in one go, so
        // work is still pending.
        QVERIFY(checked.highlighter.isChecking()); // the rest waits for the event loop
        // Made after setPlainText, so it counts only changes raised while the checks run from the
        // event loop.
        QSignalSpy textChanged(&checked.editor, &QPlainTextEdit::textChanged);
        QVERIFY(finished.wait(60000));
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"markting"}));
        QCOMPARE(textChanged.size(), 0);
        QVERIFY(!checked.editor.document()->isModified());
    }

    void checkingOffLeavesNoMarks()
    {
        TCheckedEditor checked;
        QVERIFY(checked.show(QStringLiteral("A markting plan")));
        // An empty language turns checking off, and the marks already made must go.
        checked.checker.setLanguage(QString());
        QVERIFY(checked.finished());
        QCOMPARE(Underlined(*checked.editor.document()), QStringList());
    }

    void menuOfAMisspeltWordStartsWithSuggestions()
    {
        TCheckedEditor checked;
        QVERIFY(checked.show(QStringLiteral("A markting plan")));
        const std::unique_ptr<QMenu> menu(checked.menuOn(QStringLiteral("markting")));
        const std::unique_ptr<QMenu> usual(checked.editor.createStandardContextMenu());

        const QStringList texts = Texts(menu->actions());
        const QStringList suggestions = checked.checker.suggestions(QStringLiteral("markting"));
        QVERIFY(suggestions.contains(QStringLiteral("marketing")));
        // At most seven suggestions are offered, and they open the menu in the checker's own
        // order.
        QVERIFY(suggestions.size() <= 7);
        QCOMPARE(texts.mid(0, suggestions.size()), suggestions);
        // After the suggestions come a separator, the two dictionary entries, another separator,
        // then the editor's standard menu unchanged.
        QCOMPARE(texts.mid(suggestions.size()),
                 QStringList({"--", "Ignore All", "Add to Dictionary", "--"}) +
                     Texts(usual->actions()));
    }

    void menuOfACorrectWordIsTheUsualOne_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("correct word") << "plan";
        // Words in capitals and addresses are not checked, so neither gets the spelling entries.
        QTest::newRow("capitals") << "BAKRY";
        QTest::newRow("address") << "www.bakry.example";
    }

    void menuOfACorrectWordIsTheUsualOne()
    {
        QFETCH(QString, word);
        TCheckedEditor checked;
        QVERIFY(checked.show(QStringLiteral("A plan for BAKRY at www.bakry.example")));
        const std::unique_ptr<QMenu> menu(checked.menuOn(word));
        const std::unique_ptr<QMenu> usual(checked.editor.createStandardContextMenu());
        QCOMPARE(Texts(menu->actions()), Texts(usual->actions()));
    }

    // Pasted data, one run of letters far longer than any word, is no word: no underline, and the
    // usual menu.
    void aRunOfLettersLongerThanAnyWordIsLeftAlone()
    {
        TCheckedEditor checked;
        // 26 letters repeated 400 times make one run of 10400 letters with no break.
        const QString data = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(400);
        QVERIFY(checked.show(QStringLiteral("A markting plan ") + data));
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({"markting"}));
        // The menu is asked for on the start of the run.
        const std::unique_ptr<QMenu> menu(checked.menuOn(data.left(10)));
        const std::unique_ptr<QMenu> usual(checked.editor.createStandardContextMenu());
        QCOMPARE(Texts(menu->actions()), Texts(usual->actions()));
    }

    void suggestionReplacesTheWordAsOneUndoStep()
    {
        TCheckedEditor checked;
        QVERIFY(checked.show(QStringLiteral("A markting plan")));
        QSignalSpy textChanged(&checked.editor, &QPlainTextEdit::textChanged);
        const std::unique_ptr<QMenu> menu(checked.menuOn(QStringLiteral("markting")));

        ActionNamed(*menu, QStringLiteral("marketing"))->trigger();

        QCOMPARE(checked.editor.toPlainText(), QStringLiteral("A marketing plan"));
        QVERIFY(textChanged.size() > 0);
        QVERIFY(checked.finished());
        QCOMPARE(Underlined(*checked.editor.document()), QStringList());
        // A single undo restores the misspelt word, so the replacement was one step; no other step
        // remains afterwards.
        checked.editor.undo();
        QCOMPARE(checked.editor.toPlainText(), QStringLiteral("A markting plan"));
        QVERIFY(!checked.editor.document()->isUndoAvailable());
    }

    void suggestionAfterTheTextChangedReplacesNothing()
    {
        TCheckedEditor checked;
        QVERIFY(checked.show(QStringLiteral("A markting plan")));
        const std::unique_ptr<QMenu> menu(checked.menuOn(QStringLiteral("markting")));
        // The menu was built on the old text; triggering its suggestion afterwards must leave the
        // new text alone.
        checked.editor.setPlainText(QStringLiteral("Something else entirely"));
        ActionNamed(*menu, QStringLiteral("marketing"))->trigger();
        QCOMPARE(checked.editor.toPlainText(), QStringLiteral("Something else entirely"));
    }

    void ignoreAllAndAddClearEveryMark_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Ignore All") << "Ignore All";
        QTest::newRow("Add to Dictionary") << "Add to Dictionary";
    }

    void ignoreAllAndAddClearEveryMark()
    {
        QFETCH(QString, entry);
        TCheckedEditor checked;
        // Each row gets its own made-up word, such as "KovarelIgnoreAll", so one row's ignoring or
        // adding cannot hide the other's underline.
        const QString word = QStringLiteral("Kovarel") + QString(entry).remove(u' ');
        // The word stands in two paragraphs; one menu action must clear both marks.
        QVERIFY(checked.show(word + QStringLiteral(" bread\nMore ") + word));
        QCOMPARE(Underlined(*checked.editor.document()), QStringList({word, word}));
        const std::unique_ptr<QMenu> menu(checked.menuOn(word));

        ActionNamed(*menu, entry)->trigger();

        QVERIFY(checked.finished());
        QCOMPARE(Underlined(*checked.editor.document()), QStringList());
        // Clearing marks is not an edit of the document.
        QVERIFY(!checked.editor.document()->isModified());
    }

    void choiceListsTheInstalledDictionaries()
    {
        TSpellingChoice choice;
        // Two dictionaries and no saved choice give three items, the last turning checking off;
        // with nothing chosen, the default locale picks en_GB.
        choice.fill({"en_GB", "en_US"}, QString());
        QCOMPARE(choice.count(), 3);
        QCOMPARE(choice.currentText(), QStringLiteral("English (United Kingdom)"));
        QCOMPARE(choice.itemText(2), QStringLiteral("Do not check spelling"));
        QCOMPARE(choice.choice(), QString()); // not chosen: the locale keeps deciding
        choice.setCurrentIndex(2);
        // The off item is stored as "none", a language as its code, and an empty string means not
        // chosen.
        QCOMPARE(choice.choice(), QStringLiteral("none"));
        choice.setCurrentIndex(1);
        QCOMPARE(choice.choice(), QStringLiteral("en_US"));

        // A saved "none" reselects the off item.
        choice.fill({"en_GB", "en_US"}, QStringLiteral("none"));
        QCOMPARE(choice.currentText(), QStringLiteral("Do not check spelling"));
    }

    void choiceWithoutDictionariesSaysSo()
    {
        TSpellingChoice choice;
        // With no dictionary the chooser is disabled and reports no choice, even when a language
        // was saved.
        choice.fill({}, QStringLiteral("en_GB"));
        QVERIFY(!choice.isEnabled());
        QCOMPARE(choice.currentText(), QStringLiteral("No spelling dictionary is installed"));
        QCOMPARE(choice.choice(), QString());
    }

    // ---- In the main window ---------------------------------------------------------------

    void checkingNeverMarksThePlanModified()
    {
        const auto fixture = FirstStart();
        QVERIFY(fixture);
        TStepPage* page = fixture->window->findChild<TStepPage*>();
        // QTRY, because the step page's checker may get its language after the window has started.
        QTRY_COMPARE(page->spellChecker().language(), British);
        // Puts a misspelt answer into step 1; after btnPurposeClick the answer editor holds it and
        // checks it.
        fixture->loadIntoPlan([](TKova& plan) {
            plan.Steps[1] = QStringLiteral("Our markting plan for new custmers");
        });
        fixture->window->btnPurposeClick();
        QVERIFY(QTest::qWaitFor([page] { return !page->spellingHighlighter().isChecking(); }));

        QCOMPARE(Underlined(*page->answerEditor()->document()),
                 QStringList({"markting", "custmers"}));
        // The unmodified state is checked in all three places it shows: the plan's flag, the
        // status label and a trailing "*" in the title.
        QVERIFY(!fixture->plan().Modified);
        QCOMPARE(fixture->find<QLabel>("StatusModified")->text(), QString());
        QVERIFY(!fixture->window->windowTitle().endsWith(u'*'));
    }

    void suggestionIsCarriedIntoThePlan()
    {
        const auto fixture = FirstStart();
        QVERIFY(fixture);
        TStepPage* page = fixture->window->findChild<TStepPage*>();
        QTRY_COMPARE(page->spellChecker().language(), British);
        fixture->loadIntoPlan(
            [](TKova& plan) { plan.Steps[1] = QStringLiteral("Our markting plan"); });
        fixture->window->btnPurposeClick();
        QPlainTextEdit* editor = page->answerEditor();
        // The spelling menu is looked up as a child of the answer editor.
        auto* spellingMenu = editor->findChild<TSpellingMenu*>();
        QVERIFY(spellingMenu);
        QTextCursor cursor(editor->document());
        // "Our " is four characters, so position 6 lies inside "markting".
        cursor.setPosition(6);
        const std::unique_ptr<QMenu> menu(
            spellingMenu->createMenu(editor->cursorRect(cursor).center()));

        ActionNamed(*menu, QStringLiteral("marketing"))->trigger();

        // Unlike checking, taking a suggestion is an edit: it reaches the plan's answer and marks
        // the plan modified.
        QCOMPARE(fixture->plan().Steps[1], QStringLiteral("Our marketing plan"));
        QVERIFY(fixture->plan().Modified);
    }
};

KOVA_TEST_MAIN(TestSpellingEditor)
#include "tst_spellingeditor.moc"
