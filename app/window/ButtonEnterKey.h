#pragma once

#include <QObject>

// Lets Enter and keypad Enter click the focused button of a window, as Space does and as the
// desktop's buttons do. Qt's buttons take Enter only as a dialog's default; elsewhere they pass it
// on to their parents, and so to the window that this filter watches.
class TButtonEnterKey : public QObject
{
    Q_OBJECT

public:
    explicit TButtonEnterKey(QObject* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
