#pragma once

#include <QPlainTextEdit>

// The editor of a step's answer. An answer comes back from it exactly as it went in and was then
// edited: no-break spaces, line and paragraph separators and tabs stay what they are. The text
// document underneath turns every line feed, CR, CR LF and paragraph separator of the text it is
// given into a block break of its own and reads no-break spaces back as plain spaces, so the
// editor remembers which of those breaks each block followed and reads the blocks' own text.
// Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back, as they do out of the
// desktop's other editors that keep Tab.
class TAnswerEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TAnswerEditor(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    // Replaces the editor's text, its undo history and its change flag with the answer.
    void setAnswer(const QString& answer);
    // The answer as it stands now. A break typed in the editor reads as a line feed.
    QString answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
