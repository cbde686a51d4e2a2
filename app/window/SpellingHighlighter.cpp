#include "app/window/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/SpellingWords.h"

#include <QSignalBlocker>
#include <QTextDocument>

namespace {

// A paragraph's block state says whether its check is still to come. The state, not the block's
// user data, which belongs to the editor: it keeps the answer's own line breaks there.
constexpr int CheckPending = 1;
constexpr int CheckDone = 0;

} // namespace

TSpellingHighlighter::TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker)
{
    m_misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    m_misspelt.setUnderlineColor(Qt::red);
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &TSpellingHighlighter::checkPendingSlice);
    // Every edit opens a fresh turn before the base class highlights what the edit touched, so
    // this connection must come before the document is set.
    connect(document, &QTextDocument::contentsChange, this, [this](int position) {
        startTurn();
        const int block = this->document()->findBlock(position).blockNumber();
        m_firstPending = std::min(m_firstPending, std::max(block, 0));
    });
    connect(&m_checker, &TSpellChecker::changed, this, &TSpellingHighlighter::recheckAll);
    setDocument(document);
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
        markPending(false);
        return;
    }
    if (!m_inSlice && !withinTurn()) {
        markPending(true);
        m_firstPending = std::min(m_firstPending, currentBlock().blockNumber());
        m_slices.start();
        return;
    }
    for (const TWordSpan& word : CheckableWords(text)) {
        if (!m_checker.isCorrect(text.sliced(word.start, word.length)))
            setFormat(int(word.start), int(word.length), m_misspelt);
    }
    markPending(false);
    ++m_checkedParagraphs;
}

void TSpellingHighlighter::markPending(bool pending)
{
    setCurrentBlockState(pending ? CheckPending : CheckDone);
}

// Checks pending paragraphs from the first one on until the turn's time is used up.
void TSpellingHighlighter::checkPendingSlice()
{
    startTurn();
    QTextBlock block = document()->findBlockByNumber(m_firstPending);
    m_inSlice = true;
    for (; block.isValid() && withinTurn(); block = block.next()) {
        if (block.userState() == CheckPending) {
            const QSignalBlocker quiet(document());
            rehighlightBlock(block);
        }
    }
    m_inSlice = false;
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
// the editor's textChanged, and this class's own start of a turn, out of it.
void TSpellingHighlighter::recheckAll()
{
    startTurn();
    m_firstPending = 0;
    const QSignalBlocker quiet(document());
    rehighlight();
}
