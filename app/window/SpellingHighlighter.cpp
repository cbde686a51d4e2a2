#include "app/window/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/SpellingWords.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// A paragraph's block state says whether its check is still to come (its lowest bit) and, for a
// long paragraph, under which number its misspelt words are kept (the bits above). The state, not
// the block's user data, which belongs to the editor: it keeps the answer's own line breaks
// there. A block the document has just made has the state -1: it has never been checked.
constexpr int PendingBit = 1;
constexpr int CheckDone = 0;

int StateOf(int longParagraph, bool pending)
{
    return longParagraph << 1 | (pending ? PendingBit : 0);
}

bool IsChecked(int state)
{
    return state >= 0 && (state & PendingBit) == 0;
}

bool IsPending(int state)
{
    return state >= 0 && (state & PendingBit) != 0;
}

int LongParagraphOf(int state)
{
    return state > 0 ? state >> 1 : 0;
}

// The words a paragraph has underlined: its layout keeps them from the last highlighting, in the
// positions of the text before the edit at hand.
QList<TWordSpan> Underlined(const QTextLayout& layout)
{
    QList<TWordSpan> words;
    for (const QTextLayout::FormatRange& range : layout.formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words.append({range.start, range.length});
    }
    return words;
}

// The words kept through an edit with those found in its stretch, in order.
QList<TWordSpan> WithFound(const TEditedParagraph& edited, const QList<TWordSpan>& found)
{
    const auto before =
        std::find_if(edited.kept.cbegin(), edited.kept.cend(), [&edited](const TWordSpan& word) {
            return word.start > edited.stretch.start;
        });
    QList<TWordSpan> words;
    words.reserve(edited.kept.size() + found.size());
    words.append(edited.kept.mid(0, before - edited.kept.cbegin()));
    words.append(found);
    words.append(edited.kept.mid(before - edited.kept.cbegin()));
    return words;
}

// The document positions in the editor's view. A plain text editor's vertical scroll bar counts
// the lines laid out, so its value is the line at the top. Read from the lines' geometry, not by
// hit testing, which in a long paragraph takes the character properties of its whole text.
TWordSpan ViewOf(const QPlainTextEdit& editor)
{
    const int topLine = editor.verticalScrollBar()->value();
    QTextBlock block = editor.document()->findBlockByLineNumber(topLine);
    int line = topLine - block.firstLineNumber();
    qsizetype first = -1;
    qsizetype last = 0;
    qreal room = editor.viewport()->height();
    for (; block.isValid() && room > 0; block = block.next(), line = 0) {
        const QTextLayout& layout = *block.layout();
        if (layout.lineCount() == 0) { // not laid out yet: taken as a line
            first = first < 0 ? block.position() : first;
            last = block.position() + block.length() - 1;
            room -= editor.fontMetrics().lineSpacing();
        }
        for (; line < layout.lineCount() && room > 0; ++line) {
            const QTextLine textLine = layout.lineAt(line);
            first = first < 0 ? block.position() + textLine.textStart() : first;
            last = block.position() + textLine.textStart() + textLine.textLength();
            room -= textLine.height();
        }
    }
    return first < 0 ? TWordSpan{} : TWordSpan{first, last - first};
}

// The part of the stretch of document positions that lies in the block's text, in the block's
// own positions; empty if none does.
TWordSpan WithinBlock(const TWordSpan& stretch, const QTextBlock& block)
{
    const qsizetype start = block.position();
    const qsizetype from = std::max(stretch.start, start);
    const qsizetype to = std::min(stretch.start + stretch.length, start + block.length() - 1);
    return to > from ? TWordSpan{from - start, to - from} : TWordSpan{};
}

bool Covers(const TWordSpan& outer, const TWordSpan& inner)
{
    return inner.length == 0 ||
           (inner.start >= outer.start && inner.start + inner.length <= outer.start + outer.length);
}

} // namespace

TSpellingHighlighter::TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document)
    : TSpellingHighlighter(checker, document, nullptr)
{}

TSpellingHighlighter::TSpellingHighlighter(TSpellChecker& checker, QPlainTextEdit& editor)
    : TSpellingHighlighter(checker, editor.document(), &editor)
{
    // The editor reports every scroll of its view this way; its scroll bar's signal comes only
    // when the bar is moved, not when the cursor carries the view along (Ctrl+End, Page Down).
    connect(&editor, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int scrolled) {
        if (scrolled != 0)
            viewMoved();
    });
    editor.viewport()->installEventFilter(this);
}

TSpellingHighlighter::TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document,
                                           QPlainTextEdit* editor)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker),
      m_blockCount(document->blockCount()), m_editor(editor)
{
    m_misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    m_misspelt.setUnderlineColor(Qt::red);
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &TSpellingHighlighter::checkPendingSlice);
    // Every edit opens a fresh turn and is noted before the base class highlights what the edit
    // touched, and forgotten afterwards: the connections must come before and after the
    // document is set.
    connect(document, &QTextDocument::contentsChange, this, &TSpellingHighlighter::noteEdit);
    connect(&m_checker, &TSpellChecker::changed, this, &TSpellingHighlighter::recheckAll);
    setDocument(document);
    connect(document, &QTextDocument::contentsChange, this, [this] { m_edit.reset(); });
    // Done now and quietly, this takes the place of the base class's own first pass, which would
    // announce itself as a change of the text.
    recheckAll();
}

// The base class's destructor takes its formats off the document, which reports that as an edit:
// by then this class's part is gone, so it must no longer hear of edits.
TSpellingHighlighter::~TSpellingHighlighter()
{
    disconnect(document(), &QTextDocument::contentsChange, this, nullptr);
}

void TSpellingHighlighter::noteEdit(int position, int removed, int added)
{
    startTurn();
    m_edit = TTextEdit{position, removed, added};
    m_editKeptBreaks = document()->blockCount() == m_blockCount;
    m_blockCount = document()->blockCount();
    const int block = document()->findBlock(position).blockNumber();
    m_firstPending = std::min(m_firstPending, std::max(block, 0));
    if (m_view.start > position)
        m_view.start = std::max<qsizetype>(position, m_view.start + added - removed);
    // The edit may have moved the text in view without scrolling.
    if (m_editor && !m_longParagraphs.isEmpty())
        viewMoved();
}

void TSpellingHighlighter::startTurn()
{
    m_turn.start();
}

bool TSpellingHighlighter::withinTurn() const
{
    return m_turn.elapsed() < SliceMilliseconds;
}

void TSpellingHighlighter::highlightBlock(const QString& text)
{
    if (!m_checker.isActive()) {
        setCurrentBlockState(CheckDone);
        return;
    }
    if (m_firstCheck && m_firstCheck->isDone() && m_firstCheck->text() == text) {
        show(text, m_firstCheck->misspelt(), false);
        m_firstCheck.reset();
        ++m_checkedParagraphs;
        return;
    }
    const auto edited = keptThroughEdit(text);
    if (edited && IsChecked(currentBlockState()) && edited->stretch.length <= MaxCharactersAtOnce) {
        if (edited->stretch.length == 0) {
            show(text, edited->kept, false); // nothing to look up
            return;
        }
        show(text, WithFound(*edited, MisspeltIn(m_checker, text, edited->stretch)), false);
        ++m_checkedParagraphs;
        return;
    }
    checkWhole(text, edited ? edited->kept : QList<TWordSpan>());
}

// The paragraph's underlines, if they still hold after the edit at hand: none, or one that lies
// within this paragraph and keeps every paragraph break, leaves them valid away from its stretch.
std::optional<TEditedParagraph> TSpellingHighlighter::keptThroughEdit(const QString& text) const
{
    const QTextLayout& layout = *currentBlock().layout();
    // The layout's formats are shifted while an input method composes text.
    if (!m_underlinesHold || !layout.preeditAreaText().isEmpty())
        return std::nullopt;
    const int start = currentBlock().position();
    const int end = start + int(text.size());
    if (!m_edit || m_edit->position > end || m_edit->position + m_edit->added < start) {
        const auto held = heldUnderlines(text.size());
        return held ? std::optional(TEditedParagraph{*held, {}}) : std::nullopt;
    }
    if (!m_editKeptBreaks || m_edit->position < start || m_edit->position + m_edit->added > end)
        return std::nullopt;
    const TTextEdit edit{m_edit->position - start, m_edit->removed, m_edit->added};
    const auto held = heldUnderlines(text.size() - edit.added + edit.removed);
    return held ? std::optional(AfterEdit(text, *held, edit)) : std::nullopt;
}

// The misspelt words the paragraph held before the edit at hand, when its text was that long: a
// long paragraph's kept words, another's underlines.
std::optional<QList<TWordSpan>>
TSpellingHighlighter::heldUnderlines(qsizetype textLengthBefore) const
{
    const TLongParagraph* paragraph = longParagraph(currentBlock());
    if (!paragraph)
        return Underlined(*currentBlock().layout());
    if (paragraph->length != textLengthBefore)
        return std::nullopt;
    return paragraph->misspelt;
}

const TSpellingHighlighter::TLongParagraph*
TSpellingHighlighter::longParagraph(const QTextBlock& block) const
{
    const auto found = m_longParagraphs.constFind(LongParagraphOf(block.userState()));
    return found == m_longParagraphs.cend() ? nullptr : &*found;
}

// Checks the whole paragraph if that fits the turn; if not, the paragraph keeps the underlines
// that still hold and waits for the slices.
void TSpellingHighlighter::checkWhole(const QString& text, const QList<TWordSpan>& kept)
{
    if (text.size() <= MaxCharactersAtOnce && withinTurn()) {
        TParagraphCheck check(m_checker, text);
        if (check.advance([this] { return withinTurn(); })) {
            show(text, check.misspelt(), false);
            ++m_checkedParagraphs;
            return;
        }
    }
    show(text, kept, true);
    m_firstPending = std::min(m_firstPending, currentBlock().blockNumber());
    m_slices.start();
}

// Underlines the paragraph's misspelt words, in order; a long paragraph keeps them aside and is
// underlined only around the part in view.
void TSpellingHighlighter::show(const QString& text, const QList<TWordSpan>& words, bool pending)
{
    if (text.size() <= MaxCharactersAtOnce) {
        underline(words, {0, text.size()});
        setCurrentBlockState(StateOf(0, pending));
        return;
    }
    const TWordSpan shown = shownPart(text.size());
    underline(words, shown);
    setCurrentBlockState(StateOf(keptFor(text, words, shown), pending));
}

// Keeps a long paragraph's words under the number its block state carries, or a new one; returns
// the number.
int TSpellingHighlighter::keptFor(const QString& text, const QList<TWordSpan>& words,
                                  const TWordSpan& shown)
{
    int number = LongParagraphOf(currentBlockState());
    if (!m_longParagraphs.contains(number)) {
        forgetUnusedLongParagraphs();
        number = ++m_lastLongParagraph;
    }
    m_longParagraphs.insert(number, {words, text.size(), shown});
    return number;
}

// Words kept for paragraphs that are gone or no longer long.
void TSpellingHighlighter::forgetUnusedLongParagraphs()
{
    QSet<int> used;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        used.insert(LongParagraphOf(block.userState()));
    m_longParagraphs.removeIf([&used](const auto& kept) { return !used.contains(kept.key()); });
}

// The part of the current paragraph, that long, to underline: around the part in view, by a
// screen's worth or more on either side; the whole paragraph without an editor.
TWordSpan TSpellingHighlighter::shownPart(qsizetype length) const
{
    if (!m_editor)
        return {0, length};
    const qsizetype margin = std::max(m_view.length, MinShownMargin);
    const qsizetype start = currentBlock().position();
    const qsizetype from = std::clamp(m_view.start - margin - start, qsizetype(0), length);
    const qsizetype to =
        std::clamp(m_view.start + m_view.length + margin - start, qsizetype(0), length);
    return {from, to - from};
}

// Underlines the words, which are in order, that reach into the shown part of the paragraph.
void TSpellingHighlighter::underline(const QList<TWordSpan>& words, const TWordSpan& shown)
{
    const qsizetype end = shown.start + shown.length;
    auto word = std::partition_point(words.cbegin(), words.cend(), [&shown](const TWordSpan& w) {
        return w.start + w.length <= shown.start;
    });
    for (; word != words.cend() && word->start < end; ++word)
        setFormat(int(word->start), int(word->length), m_misspelt);
}

bool TSpellingHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        viewMoved();
    return QSyntaxHighlighter::eventFilter(watched, event);
}

// The view may show another part of the text. It is looked at once the editor is done with the
// change at hand, and before the editor paints.
void TSpellingHighlighter::viewMoved()
{
    if (std::exchange(m_viewMoved, true))
        return;
    QMetaObject::invokeMethod(this, &TSpellingHighlighter::underlineView, Qt::QueuedConnection);
}

// Underlines the long paragraphs in view where the view has left their underlined part.
void TSpellingHighlighter::underlineView()
{
    m_viewMoved = false;
    m_view = ViewOf(*m_editor);
    const qsizetype end = m_view.start + m_view.length;
    for (QTextBlock block = document()->findBlock(int(m_view.start));
         block.isValid() && block.position() <= end; block = block.next()) {
        const TLongParagraph* paragraph = longParagraph(block);
        if (paragraph && !Covers(paragraph->shown, WithinBlock(m_view, block))) {
            const QSignalBlocker quiet(document());
            rehighlightBlock(block);
        }
    }
}

// Carries the check of a pending paragraph on from where the last slice left it; true once it
// is done.
bool TSpellingHighlighter::advanceFirstCheck(const QTextBlock& block)
{
    const QString text = block.text();
    if (!m_firstCheck || m_firstCheck->text() != text)
        m_firstCheck = std::make_unique<TParagraphCheck>(m_checker, text);
    return m_firstCheck->advance([this] { return withinTurn(); });
}

// Checks pending paragraphs from the first one on until the turn's time is used up. A paragraph
// is underlined once its check is done, as every new underline lays the paragraph out again.
void TSpellingHighlighter::checkPendingSlice()
{
    startTurn();
    QTextBlock block = document()->findBlockByNumber(m_firstPending);
    for (; block.isValid() && withinTurn(); block = block.next()) {
        if (!IsPending(block.userState()))
            continue;
        if (!advanceFirstCheck(block))
            break;
        if (m_editor)
            m_view = ViewOf(*m_editor);
        const QSignalBlocker quiet(document());
        rehighlightBlock(block);
    }
    if (block.isValid()) {
        m_firstPending = block.blockNumber();
        m_slices.start();
        return;
    }
    m_firstPending = document()->blockCount();
    Q_EMIT checkingFinished();
}

// The base class wraps a new pass in an edit block of the document, whose end reports a change of
// the text although only formats changed; blocking the document's signals keeps listeners such as
// the editor's textChanged, and this class's own notes of edits, out of it.
void TSpellingHighlighter::recheckAll()
{
    startTurn();
    if (m_editor)
        m_view = ViewOf(*m_editor);
    m_firstPending = 0;
    m_firstCheck.reset();
    m_underlinesHold = false;
    const QSignalBlocker quiet(document());
    rehighlight();
    m_underlinesHold = true;
}
