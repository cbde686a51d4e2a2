#pragma once

#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

// A bare QPlainTextEdit dressed like the answer editor (size, font, wrapping, scroll bar), holding
// the text with the caret at its end: the yardstick for what Qt's own editor costs on its own.
inline std::unique_ptr<QPlainTextEdit> BareEditorLike(const QPlainTextEdit& answer,
                                                      const QString& text)
{
    auto editor = std::make_unique<QPlainTextEdit>();
    editor->setFont(answer.font());
    editor->setLineWrapMode(answer.lineWrapMode());
    editor->setWordWrapMode(answer.wordWrapMode());
    editor->setVerticalScrollBarPolicy(answer.verticalScrollBarPolicy());
    editor->resize(answer.size());
    editor->setPlainText(text);
    editor->show();
    if (!QTest::qWaitForWindowActive(editor.get()))
        qFatal("the bare editor did not become active");
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    return editor;
}
