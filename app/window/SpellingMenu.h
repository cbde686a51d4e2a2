#pragma once

#include "spelling/SpellingWords.h"

#include <QObject>

class QMenu;
class QPlainTextEdit;
class QPoint;
class TSpellChecker;

// The context menu of an editor with spelling checked: on a misspelt word, up to seven
// suggestions, "Ignore All" and "Add to Dictionary" come first, then the editor's usual entries.
// A suggestion replaces the word as one step of the editor's undo history, like any edit.
class TSpellingMenu : public QObject
{
    Q_OBJECT

public:
    // Takes over the editor's context menu; the menu object lives as long as the editor.
    TSpellingMenu(QPlainTextEdit& editor, TSpellChecker& checker);

    // The menu for a click at the position (viewport coordinates); the caller owns it.
    QMenu* createMenu(const QPoint& position);

private:
    void showMenu(const QPoint& position);
    void addSpellingEntries(QMenu& menu, int wordPosition, const QString& word);
    void replaceWord(int wordPosition, const QString& word, const QString& replacement);

    QPlainTextEdit& m_editor;
    TSpellChecker& m_checker;
};
