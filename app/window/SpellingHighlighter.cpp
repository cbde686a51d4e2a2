#include "app/window/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/SpellingWords.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// A paragraph's block state says whether its check is still to come. The state, not the block's
// user data, which belongs to the editor: it keeps the answer's own line breaks there.
constexpr int CheckPending = 1;
constexpr int CheckDone = 0;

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

} // namespace

TSpellingHighlighter::TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker),
      m_blockCount(document->blockCount())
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
        underline(m_firstCheck->misspelt());
        m_firstCheck.reset();
        markChecked();
        return;
    }
    const auto edited = keptThroughEdit(text);
    if (edited && currentBlockState() == CheckDone &&
        edited->stretch.length <= MaxCharactersAtOnce) {
        underline(edited->kept);
        if (edited->stretch.length == 0)
            return; // nothing to look up
        underline(MisspeltIn(m_checker, text, edited->stretch));
        markChecked();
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
    if (!m_edit || m_edit->position > end || m_edit->position + m_edit->added < start)
        return TEditedParagraph{Underlined(layout), {}};
    if (!m_editKeptBreaks || m_edit->position < start || m_edit->position + m_edit->added > end)
        return std::nullopt;
    const TTextEdit edit{m_edit->position - start, m_edit->removed, m_edit->added};
    return AfterEdit(text, Underlined(layout), edit);
}

// Checks the whole paragraph if that fits the turn; if not, the paragraph keeps the underlines
// that still hold and waits for the slices.
void TSpellingHighlighter::checkWhole(const QString& text, const QList<TWordSpan>& kept)
{
    if (text.size() <= MaxCharactersAtOnce && withinTurn()) {
        TParagraphCheck check(m_checker, text);
        if (check.advance([this] { return withinTurn(); })) {
            underline(check.misspelt());
            markChecked();
            return;
        }
    }
    underline(kept);
    setCurrentBlockState(CheckPending);
    m_firstPending = std::min(m_firstPending, currentBlock().blockNumber());
    m_slices.start();
}

void TSpellingHighlighter::underline(const QList<TWordSpan>& words)
{
    for (const TWordSpan& word : words)
        setFormat(int(word.start), int(word.length), m_misspelt);
}

void TSpellingHighlighter::markChecked()
{
    setCurrentBlockState(CheckDone);
    ++m_checkedParagraphs;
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
        if (block.userState() != CheckPending)
            continue;
        if (!advanceFirstCheck(block))
            break;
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
    m_firstPending = 0;
    m_firstCheck.reset();
    m_underlinesHold = false;
    const QSignalBlocker quiet(document());
    rehighlight();
    m_underlinesHold = true;
}
