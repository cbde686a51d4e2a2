#pragma once

#include "app/window/GradientPanel.h"
#include "plan/PlanProgress.h"

class QMenu;
class QToolButton;
struct TStepGroup;

// The plan panel's toolbar: Home, the four group buttons with their step menus, Print, and Plan
// Overview for the plan at a glance. A group button shows its group's first step; its arrow (and
// its context menu) offers every step of the group, each with its status. Tab reaches every button;
// the keyboard opens a group's menu with Enter, Space or Alt+Down.
class TGroupToolbar : public TGradientPanel
{
    Q_OBJECT

public:
    static constexpr int Height = 73;

    explicit TGroupToolbar(QWidget* parent = nullptr);

    // Puts the buttons and separator lines at their places on the toolbar.
    void placeButtons();
    // Shows a step's status beside its title in its group's menu.
    void showStepStatus(int step, TStepStatus status);

Q_SIGNALS:
    void homeClicked();
    void groupClicked(int firstStep);
    void stepChosen(int step);
    void printClicked();
    void planClicked();

private:
    void addGroupButton(const TStepGroup& group);
    // A button whose description is also its tooltip.
    QToolButton* addButton(const char* name, const char* caption, const char* glyph,
                           const QString& description);
    QMenu* addStepMenu(QToolButton* button, const char* name, int firstStep, int lastStep);
    void addSeparator(const char* name);
};
