#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// True when a label names the control through the "labelled by" relation. Screen readers on Linux
// read a combo box's name from that relation: Qt reports the current item as its name there.
inline bool LabelledByText(QAccessibleInterface& face)
{
    const auto labels = face.relations(QAccessible::Label);
    return std::any_of(labels.cbegin(), labels.cend(), [](const auto& relation) {
        return relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty();
    });
}

// True when the widget is a part of the control it belongs to (a spin box's editor, a combo box's
// line edit) and is announced as that control. The text box of a compound widget that takes no
// focus itself, such as a browse box, is announced on its own and so is walked on its own.
inline bool PartOfAControl(const QWidget& widget)
{
    const QWidget* owner = widget.parentWidget();
    return owner && !owner->isWindow() && owner->focusPolicy() != Qt::NoFocus;
}

// True when the name is only the control's value, taken from its content rather than given to
// it: a combo box named by its current item. Item views report their given name as their value
// too, which is a name all the same.
inline bool NamedByItsValue(const QWidget& widget, QAccessibleInterface& face, const QString& name)
{
    return name == face.text(QAccessible::Value).trimmed() &&
           name != widget.accessibleName().trimmed() && !LabelledByText(face);
}

// The controls under `root` that a screen reader would announce without a name: every visible
// widget that takes the keyboard focus and whose accessible interface has no name, or one that is
// only its value (a combo box says "14" and nothing of what 14 is) with no label for it either.
// The name is asked of the interface, not of the widget, so that a buddy label or a button's text
// counts as it does for the screen reader. Each is described by its object name and class, for a
// failure message.
inline QStringList UnnamedControls(QWidget& root)
{
    QStringList unnamed;
    const auto widgets = root.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&root) || widget->focusPolicy() == Qt::NoFocus ||
            !widget->isEnabled() || PartOfAControl(*widget))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (!name.isEmpty() && !NamedByItsValue(*widget, *face, name))
            continue;
        unnamed << QStringLiteral("%1 (%2)").arg(
            widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
    }
    return unnamed;
}
