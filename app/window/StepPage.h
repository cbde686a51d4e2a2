#pragma once

#include "app/window/AnswerEditor.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TFinishBar;
class TPlanProgress;
class TPictureBox;
class TPictureButton;
class TSpellChecker;
class TSpellingHighlighter;

// The page that shows one step: the group's question picture, the step's title, its guidance
// (to read, not to edit), the More Help picture and the answer editor with Previous and Next;
// on the last step, the finish bar under the answer.
class TStepPage : public QWidget
{
    Q_OBJECT

public:
    explicit TStepPage(const TPlanProgress& progress, QWidget* parent = nullptr);

    // The picture reads the question; screen readers get its words.
    void showQuestionPicture(const QString& resource, const QString& question);
    // Shows the title in capitals (the letters a to z; other characters as they are). Screen
    // readers call the answer editor "Answer to step N:" and the title as the catalogue has it.
    void showTitle(int step, const QString& title);
    // Shows the guidance, which screen readers also get as the answer editor's description.
    void showGuidance(const QString& guidance);
    // Puts an answer in the editor as the starting point of the user's edits: the editor's undo
    // history and change flag start afresh, and answerEdited is not sent for it.
    void fillAnswer(const QString& answer);
    void enableNavigation(bool previous, bool next);
    void showFinishBar(bool shown);

    TFinishBar* finishBar() const { return m_finish; }
    QPlainTextEdit* answerEditor() const { return m_answer; }
    // The spelling of the answer; it checks nothing until it is given a language.
    TSpellChecker& spellChecker() const { return *m_spelling; }
    TSpellingHighlighter& spellingHighlighter() const { return *m_spellingHighlighter; }
    QString answerText() const;

Q_SIGNALS:
    // The answer's text changed in any way: typing, paste, drop, cut, undo.
    void answerEdited();
    void previousClicked();
    void nextClicked();
    void helpClicked();

private:
    QLayout* buildHeading();
    QSplitter* buildWorkArea();
    QWidget* buildGuidanceColumn();
    QWidget* buildAnswerColumn();

    TPictureBox* m_question = nullptr;
    QLabel* m_title = nullptr;
    QPlainTextEdit* m_guidance = nullptr;
    TAnswerEditor* m_answer = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    TFinishBar* m_finish = nullptr;
    TSpellChecker* m_spelling = nullptr;
    TSpellingHighlighter* m_spellingHighlighter = nullptr;
    bool m_filling = false;
};

// The text with the letters a to z made capitals and every other character unchanged.
QString UpperCaseAscii(const QString& text);
