/*
 * Replaces an editor's context menu with one that puts spelling actions ahead of the editor's
 * standard entries when the click lands on a word the checker rejects. The editor's
 * customContextMenuRequested signal drives showMenu, which builds the menu through createMenu and
 * pops it up. createMenu finds the word under the click, and addSpellingEntries inserts its
 * suggestions, Ignore All and Add to Dictionary before the first standard action.
 */
#include "app/window/SpellingMenu.h"

#include "spelling/SpellChecker.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

// Parented to the editor, so the editor deletes it; with the custom policy the editor emits the
// signal instead of showing its own menu.
TSpellingMenu::TSpellingMenu(QPlainTextEdit& editor, TSpellChecker& checker)
    : QObject(&editor), m_editor(editor), m_checker(checker)
{
    m_editor.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_editor, &QWidget::customContextMenuRequested, this, &TSpellingMenu::showMenu);
}

void TSpellingMenu::showMenu(const QPoint& position)
{
    QMenu* menu = createMenu(position);
    // The menu deletes itself once closed, since popup returns at once and nothing else frees it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_editor.viewport()->mapToGlobal(position));
}

QMenu* TSpellingMenu::createMenu(const QPoint& position)
{
    QMenu* menu = m_editor.createStandardContextMenu();
    const QTextCursor cursor = m_editor.cursorForPosition(position);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const auto span = CheckableWordAt(text, cursor.positionInBlock());
    if (!span)
        return menu;
    const QString word = text.sliced(span->start, span->length);
    // The block's position plus the word's offset in the block gives its position in the whole
    // document, e.g. 40 + 3 = 43.
    if (!m_checker.isCorrect(word))
        addSpellingEntries(*menu, block.position() + int(span->start), word);
    return menu;
}

void TSpellingMenu::addSpellingEntries(QMenu& menu, int wordPosition, const QString& word)
{
    QAction* usual = menu.actions().value(0);
    const QStringList suggestions = m_checker.suggestions(word);
    for (const QString& suggestion : suggestions) {
        // A single & in an action's text marks a mnemonic, so it is doubled to show as written.
        auto* replace = new QAction(QString(suggestion).replace(u'&', QLatin1String("&&")), &menu);
        connect(replace, &QAction::triggered, this, [this, wordPosition, word, suggestion] {
            replaceWord(wordPosition, word, suggestion);
        });
        menu.insertAction(usual, replace);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("(No Suggestions)"), &menu);
        none->setEnabled(false);
        menu.insertAction(usual, none);
    }
    menu.insertSeparator(usual);
    auto* ignore = new QAction(QStringLiteral("Ignore All"), &menu);
    connect(ignore, &QAction::triggered, this, [this, word] { m_checker.ignoreAll(word); });
    auto* add = new QAction(QStringLiteral("Add to Dictionary"), &menu);
    connect(add, &QAction::triggered, this, [this, word] { m_checker.addToDictionary(word); });
    menu.insertActions(usual, {ignore, add});
    if (usual)
        menu.insertSeparator(usual);
}

// The word is replaced only while it is still there: the menu may outlive a change of the text.
void TSpellingMenu::replaceWord(int wordPosition, const QString& word, const QString& replacement)
{
    QTextCursor cursor(m_editor.document());
    cursor.setPosition(wordPosition);
    cursor.setPosition(wordPosition + int(word.size()), QTextCursor::KeepAnchor);
    if (cursor.selectedText() != word)
        return;
    cursor.beginEditBlock();
    cursor.insertText(replacement);
    cursor.endEditBlock();
    m_editor.setTextCursor(cursor);
}
