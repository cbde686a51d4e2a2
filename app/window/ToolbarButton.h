#pragma once

#include <QToolButton>

// A button of the group toolbar that the keyboard reaches: it takes Tab focus and shows a focus
// ring. Enter clicks it; on a button with a step menu, Enter, Space and Alt+Down open the menu
// instead, as they would a drop-down list.
class TToolbarButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TToolbarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
