#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include "plan/RecentPlans.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

// One recent plan as a button: the prominent "Continue" with the newest plan, or a smaller tile
// for the others. Each names the plan and says how far it is; the full path is in its tooltip.
// Enter reaches it through the window's TButtonEnterKey, as for every button of the window.
class TRecentPlanButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class TKind
    {
        Continue,
        Tile
    };

    TRecentPlanButton(TKind kind, const TRecentPlan& plan, const QDateTime& now,
                      QWidget* parent = nullptr);

    QString detail() const { return m_detail; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintBackground(QPainter& painter) const;
    void paintLine(QPainter& painter, const QString& line, const QFont& font, int top) const;

    TKind m_kind;
    QString m_detail; // the line under the name
};

// The home page's way back to the user's plans: "Continue" with the plan saved last and tiles for
// the ones before it. It shows nothing when no recent plan exists.
class TRecentPlansPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxPlans = 5; // "Continue" and four tiles
    static constexpr int PanelWidth = 352;

    explicit TRecentPlansPanel(QWidget* parent = nullptr);

    // Shows the plans, the newest first; hides the panel when there are none.
    void showPlans(const QList<TRecentPlan>& plans, const QDateTime& now);
    QList<TRecentPlanButton*> buttons() const;

Q_SIGNALS:
    void planChosen(const QString& path);

private:
    void clearButtons();
    TRecentPlanButton* addButton(TRecentPlanButton::TKind kind, const TRecentPlan& plan,
                                 const QDateTime& now);

    QVBoxLayout* m_continue = nullptr;
    QLabel* m_tilesCaption = nullptr;
    QGridLayout* m_tiles = nullptr;
};
