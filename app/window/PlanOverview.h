#pragma once

#include "plan/PlanProgress.h"

#include <QWidget>
#include <array>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TFinishBar;
struct TStepGroup;

// The plan at a glance: the fifteen steps under their four groups, each with its status, its word
// count and the first line of its answer, and under them the finish bar, which names the steps
// still empty. A click on a step, or Enter on it, asks for that step.
// It shows what the progress model holds, and follows its signals.
class TPlanOverview : public QWidget
{
    Q_OBJECT

public:
    explicit TPlanOverview(const TPlanProgress& progress, QWidget* parent = nullptr);

    QTreeWidget* stepList() const { return m_steps; }
    // The list's row of a step, 1 to 15.
    QTreeWidgetItem* stepItem(int step) const;
    TFinishBar* finishBar() const { return m_finish; }

Q_SIGNALS:
    void stepChosen(int step);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeading();
    void buildStepList();
    QTreeWidgetItem* addGroupItem(const TStepGroup& group);
    void addStepItem(QTreeWidgetItem* groupItem, int step);
    void showStep(int step);
    void showPlan();
    void forgetChoice();
    void chooseItem(QTreeWidgetItem* item);

    const TPlanProgress& m_progress;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_steps = nullptr;
    TFinishBar* m_finish = nullptr;
    std::array<QTreeWidgetItem*, TPlanProgress::StepCount> m_items{};
};
