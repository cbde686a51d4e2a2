#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <initializer_list>

// One line of a menu table: an item with its object name, caption, shortcut ("Ctrl+N", or none)
// and handler. A line without a name is a separator; a line without a handler opens a submenu,
// which the caller fills.
template <class Receiver> struct TMenuItem
{
    const char* name = nullptr;
    const char* caption = nullptr;
    const char* shortcut = nullptr;
    void (Receiver::*handler)() = nullptr;
};

// Adds the items of a table to a menu, in order.
template <class Receiver>
void AddMenuItems(QMenu* menu, Receiver* receiver, std::initializer_list<TMenuItem<Receiver>> items)
{
    for (const TMenuItem<Receiver>& item : items) {
        if (!item.name) {
            menu->addSeparator();
        } else if (!item.handler) {
            menu->addMenu(QString::fromUtf8(item.caption))->setObjectName(item.name);
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(item.name);
            if (item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            QObject::connect(action, &QAction::triggered, receiver, item.handler);
        }
    }
}
