#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

// The controls under `root` that a screen reader would announce without a name: every visible
// widget that takes the keyboard focus and whose accessible interface has no name, or one that is
// only its value (a combo box says "14" and nothing of what 14 is). The name is asked of the
// interface, not of the widget, so that a buddy label or a button's text counts as it does for
// the screen reader. Each is described by its object name and class, for a failure message.
inline QStringList UnnamedControls(QWidget& root)
{
    QStringList unnamed;
    const auto widgets = root.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&root) || widget->focusPolicy() == Qt::NoFocus ||
            !widget->isEnabled())
            continue;
        // A control's own parts (a combo box's line edit, a spin box's editor) are announced as
        // the control they belong to.
        if (widget->parentWidget() && widget->parentWidget()->focusProxy() == widget)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (!name.isEmpty() && name != face->text(QAccessible::Value).trimmed())
            continue;
        unnamed << QStringLiteral("%1 (%2)").arg(
            widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
    }
    return unnamed;
}
