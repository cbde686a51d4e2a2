#pragma once

#include <QChar>
#include <QString>

class QWidget;

// The access key that a caption marks with "&", upper case; null when it marks none ("&&" is
// an ampersand shown as it is, not a mark).
QChar AccessKey(const QString& caption);

// Gives every item of a menu (or menu bar) whose caption marks no access key the first letter or
// digit of its caption that no other item of the same menu uses, and does the same in each
// submenu. An item that marks a key keeps it unless an item above it marks the same one, since
// two alike would only move between the items without choosing either; it is then given a free
// one like an unmarked item. An item with no free character gets none.
void AssignAccessKeys(QWidget& menu);
