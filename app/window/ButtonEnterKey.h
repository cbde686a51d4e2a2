#pragma once

#include <QObject>

// Lets Enter and keypad Enter click the focused push button of a window, as Space does and as the
// desktop's buttons do. Qt's push buttons take Enter only in dialogs; elsewhere they pass it on to
// their parents, and so to the window that this filter watches.
class TButtonEnterKey : public QObject
{
    Q_OBJECT

public:
    explicit TButtonEnterKey(QObject* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
