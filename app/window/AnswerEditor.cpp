#include "app/window/AnswerEditor.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace {

// The characters that the text document makes into block breaks when text is put in it: line
// feed, CR, paragraph separator and Qt's two frame marks.
bool IsBlockBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// Kept on a block whose break in the answer was something other than a line feed.
class TAnswerBreak : public QTextBlockUserData
{
public:
    explicit TAnswerBreak(QString text) : text(std::move(text)) {}
    const QString text;
};

// The answer split at its breaks: the lines joined by line feeds, and each break as it was.
struct TAnswerLines
{
    QString text;
    QStringList breaks;
};

TAnswerLines SplitAtBreaks(const QString& answer)
{
    TAnswerLines lines;
    lines.text.reserve(answer.size());
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const QChar c = answer[i];
        if (!IsBlockBreak(c)) {
            lines.text += c;
            continue;
        }
        const bool crLf = c == u'\r' && i + 1 < answer.size() && answer[i + 1] == u'\n';
        lines.breaks << (crLf ? QStringLiteral("\r\n") : QString(c));
        i += crLf ? 1 : 0;
        lines.text += u'\n';
    }
    return lines;
}

// Ctrl+Tab and Ctrl+Shift+Tab (which arrives as Backtab): the keys that leave the editor.
bool LeavesEditor(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::ShiftModifier;
    return modifiers == Qt::ControlModifier &&
           (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab);
}

} // namespace

void TAnswerEditor::setAnswer(const QString& answer)
{
    const TAnswerLines lines = SplitAtBreaks(answer);
    setPlainText(lines.text);
    // A block made later by a typed or pasted break starts without a mark, so it reads as a line
    // feed; a break deleted takes its block's mark with it.
    QTextBlock block = document()->firstBlock();
    for (const QString& lineBreak : lines.breaks) {
        block = block.next();
        if (lineBreak != u"\n")
            block.setUserData(new TAnswerBreak(lineBreak));
    }
}

QString TAnswerEditor::answer() const
{
    QString text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document()->firstBlock()) {
            const auto* mark = dynamic_cast<const TAnswerBreak*>(block.userData());
            text += mark ? mark->text : QStringLiteral("\n");
        }
        text += block.text();
    }
    return text;
}

void TAnswerEditor::keyPressEvent(QKeyEvent* event)
{
    if (!LeavesEditor(*event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool back = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier;
    // The plain text editor's own step refuses while Tab types tabs; the scroll area's moves.
    QAbstractScrollArea::focusNextPrevChild(!back);
}
