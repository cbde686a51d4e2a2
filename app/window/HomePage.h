#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

struct TRecentPlan;

class QDateEdit;
class QLineEdit;
class QPushButton;
class TPictureButton;
class TRecentPlansPanel;

// The home page: the plan's name, author and creation date, the way into the steps ("Start Here"
// and the Your Plan picture) and to the plan at a glance ("Plan Overview"), and, left of them, the
// way back to the plans the user worked on last ("Continue"). The title picture and
// the cover artwork are painted behind the controls, the cover anchored to the bottom edge and
// carried on to the right edge.
class THomePage : public QWidget
{
    Q_OBJECT

public:
    explicit THomePage(QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* authorEdit() const { return m_author; }

    // Shows a plan's details. The date picker shows the day that the plan document prints; a day
    // outside the picker's range is shown as the nearest one it can show. The picker's value is
    // the plan's own until the user picks another day, which then keeps the time of day.
    void showDetails(const QString& name, const QString& author, double dateCreated);
    // Puts the caret in the plan name with the whole name selected, so that typing replaces it.
    void selectName();
    // The picker's value as a day serial number.
    double dateValue() const;
    // The recent plans that still exist, the newest first ("Continue"); none hides them.
    void showRecentPlans(const QList<TRecentPlan>& plans, const QDateTime& now);

Q_SIGNALS:
    // "Start Here" or the Your Plan picture.
    void startClicked();
    // "Plan Overview": the plan at a glance.
    void seePlanClicked();
    // The name, the author or the day changed (not sent while showDetails fills the fields:
    // showing a plan is no edit of it).
    void nameEdited();
    void authorEdited();
    void dateEdited();
    // "Continue" or another of the recent plans.
    void recentPlanChosen(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLayout* buildDetails();
    // Passes a field's change signal on as the page's edit signal, except while showing.
    template <class Field, class Changed>
    void sendEdits(Field* field, Changed changed, void (THomePage::*edited)());
    QLayout* buildStart();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_author = nullptr;
    QDateEdit* m_date = nullptr;
    QPushButton* m_startHere = nullptr;
    QPushButton* m_seePlan = nullptr;
    TPictureButton* m_yourPlan = nullptr;
    TRecentPlansPanel* m_recentPlans = nullptr;
    double m_shownSerial = 0; // the plan's date as showDetails was given it
    QDate m_shownDay;         // the day the picker showed for it
    bool m_showing = false;
};

// Where the cover artwork is drawn on a page of the given size whose controls end at
// controlsBottom and whose recent plans end at recentPlansBottom (0 when none show): at the
// bottom-left corner, at its own size when the page is tall enough, and shrunk on a shorter page
// so that its figures stay clear of both (empty when no room is left at all).
QRect CoverRect(const QSize& page, int controlsBottom, int recentPlansBottom = 0);
