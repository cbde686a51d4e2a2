#pragma once

#include "app/window/GradientPanel.h"

class QLabel;
class TPlanProgress;

// Where the plan leaves KOVA: Print, Save as PDF and Export, beside a headline that says whether
// every step has its answer ("Your plan is ready") and, where there is room for it, which steps
// are still empty. It follows the progress model; the window carries out the commands.
class TFinishBar : public TGradientPanel
{
    Q_OBJECT

public:
    enum class TDetail
    {
        Headline,       // on the last step, under the answer
        NamesEmptySteps // under the plan overview
    };

    TFinishBar(const TPlanProgress& progress, TDetail detail, QWidget* parent = nullptr);

    QString headline() const;
    QString detail() const;

Q_SIGNALS:
    void printClicked();
    void saveAsPdfClicked();
    void exportClicked();

private:
    void showProgress();

    const TPlanProgress& m_progress;
    QLabel* m_headline = nullptr;
    QLabel* m_detail = nullptr;
};
