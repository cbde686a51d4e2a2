#pragma once

#include "app/GradientPanel.h"

class QMenu;
class QToolButton;

// The plan panel's toolbar: Home, the four group buttons with their step menus, and Print.
// A group button shows its group's first step; its arrow (and its context menu) offers every
// step of the group. Tab reaches every button; the keyboard opens a group's menu with Enter,
// Space or Alt+Down.
class TGroupToolbar : public TGradientPanel
{
    Q_OBJECT

public:
    static constexpr int Height = 73;

    explicit TGroupToolbar(QWidget* parent = nullptr);

    // Puts the buttons and separator lines at their places on the toolbar.
    void placeButtons();

Q_SIGNALS:
    void homeClicked();
    void groupClicked(int firstStep);
    void stepChosen(int step);
    void printClicked();

private:
    QToolButton* addButton(const char* name, const char* caption, const char* glyph,
                           const char* description);
    QMenu* addStepMenu(QToolButton* button, const char* name, int firstStep, int lastStep);
    void addSeparator(const char* name);
};
