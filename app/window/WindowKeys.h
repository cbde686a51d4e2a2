#pragma once

#include <QKeySequence>
#include <QString>

// The window's keys for commands that have a button but no menu item. The buttons' tooltips name
// them, so that they can be found.
inline const QKeySequence HelpKeys{Qt::Key_F1};
inline const QKeySequence NextStepKeys{Qt::CTRL | Qt::Key_PageDown};
inline const QKeySequence PreviousStepKeys{Qt::CTRL | Qt::Key_PageUp};
inline const QKeySequence HomePageKeys{Qt::ALT | Qt::Key_Home};

// What a control does, followed by the keys that do it too as the desktop writes them, for
// example "Shows the next step (Ctrl+PgDown)".
inline QString WithKeys(const QString& text, const QKeySequence& keys)
{
    return QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText));
}
