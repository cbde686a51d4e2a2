#include "app/window/HomePage.h"

#include "app/window/Fonts.h"
#include "app/window/PictureBox.h"
#include "app/window/PictureButton.h"
#include "app/window/Pictures.h"
#include "app/window/RecentPlansPanel.h"
#include "common/ShortDateFormat.h"
#include "plan/DateSerial.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

const QString TitlePicture = QStringLiteral(":/pictures/title.svg");
const QString CoverPicture = QStringLiteral(":/pictures/cover.svg");
constexpr QSize TitleSize(455, 158);
constexpr QSize CoverSize(873, 375);
// The top of the cover's highest figure below the controls (a tree), in the cover's own pixels;
// the cover shrinks so that this line stays under the controls.
constexpr int CoverFigureTop = 256;
// The same for the figures under the recent plans, on the left (the sun): the clouds and birds
// above it may lie behind the plans.
constexpr int CoverLeftFigureTop = 126;
constexpr int CoverClearance = 8;

// Where the column of controls starts, and the margin kept to the right edge.
constexpr int ColumnLeft = 392;
constexpr int ColumnRight = 14;
// The recent plans sit under the title picture, centred in the room left of the column.
constexpr int RecentPlansTop = TitleSize.height() + 8;
constexpr int RecentPlansLeft = (ColumnLeft - TRecentPlansPanel::PanelWidth) / 2;

// A field's caption, which screen readers also read as the field's name.
QLabel* Caption(const char* text, const char* name, QWidget* field)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QLatin1String(name));
    label->setBuddy(field);
    label->setFont(PixelFont(13));
    label->setFixedHeight(16);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLineEdit* Edit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setFont(PixelFont(13));
    edit->setFixedHeight(24);
    // A plan name or author from a file is shown whole, never cut to the edit's usual limit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// A date picker that Tab leaves at once, so that it is one stop in the window's Tab order; the
// day, month and year are still reached with the arrow keys.
class TDateField : public QDateEdit
{
protected:
    bool focusNextPrevChild(bool next) override
    {
        return QAbstractSpinBox::focusNextPrevChild(next);
    }
};

// The day the plan document prints for a serial. One that the picker cannot show (before its
// first day, after its last, or past the years that a serial can name) is shown as the nearest
// day it can, and a serial that is no number at all as its first day.
QDate DayToShow(double serial, const QDate& first, const QDate& last)
{
    const QDateTime printed = SerialToDateTime(serial);
    if (printed.isValid())
        return std::clamp(printed.date(), first, last);
    return serial > 0 ? last : first;
}

// The etched line under "The Basics".
QFrame* HeadingLine()
{
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("Bevel4"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(209, 2);
    return line;
}

} // namespace

THomePage::THomePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlHome"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 8, ColumnRight, 0);
    column->setSpacing(0);
    auto* basics = new TPictureBox(QStringLiteral(":/pictures/the-basics.svg"), {210, 85});
    basics->setObjectName(QStringLiteral("Image4"));
    basics->setAccessibleName(QStringLiteral("The Basics"));
    column->addWidget(basics);
    column->addLayout(buildDetails());
    column->addSpacing(47);
    column->addLayout(buildStart());
    column->addStretch(1);

    m_recentPlans = new TRecentPlansPanel;
    auto* left = new QVBoxLayout;
    left->setContentsMargins(RecentPlansLeft, RecentPlansTop, 0, 0);
    left->addWidget(m_recentPlans);
    left->addStretch(1);
    auto* leftSide = new QWidget;
    leftSide->setFixedWidth(ColumnLeft);
    leftSide->setLayout(left);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(leftSide);
    page->addLayout(column);

    setTabOrder(m_name, m_author);
    setTabOrder(m_author, m_date);
    setTabOrder(m_date, m_startHere);
    setTabOrder(m_startHere, m_seePlan);
    connect(m_recentPlans, &TRecentPlansPanel::planChosen, this, &THomePage::recentPlanChosen);
}

void THomePage::showRecentPlans(const QList<TRecentPlan>& plans, const QDateTime& now)
{
    m_recentPlans->showPlans(plans, now);
    // The plans come after the page's own controls in the Tab order.
    QWidget* previous = m_seePlan;
    for (QWidget* button : m_recentPlans->buttons()) {
        setTabOrder(previous, button);
        previous = button;
    }
    update();
}

template <class Field, class Changed>
void THomePage::sendEdits(Field* field, Changed changed, void (THomePage::*edited)())
{
    connect(field, changed, this, [this, edited] {
        if (!m_showing)
            Q_EMIT(this->*edited)();
    });
}

QLayout* THomePage::buildDetails()
{
    m_name = Edit("EditKovaName");
    m_author = Edit("EditAuthor");
    m_date = new TDateField;
    m_date->setObjectName(QStringLiteral("DateEdit"));
    m_date->setFont(PixelFont(13));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(ShortDateFormat());
    m_date->setFixedSize(105, 24);
    m_date->setMinimumDate(QDate(100, 1, 1));
    sendEdits(m_name, &QLineEdit::textChanged, &THomePage::nameEdited);
    sendEdits(m_author, &QLineEdit::textChanged, &THomePage::authorEdited);
    sendEdits(m_date, &QDateEdit::dateChanged, &THomePage::dateEdited);

    auto* details = new QVBoxLayout;
    details->setContentsMargins(8, 0, 0, 0);
    details->setSpacing(0);
    details->addWidget(HeadingLine());
    details->addSpacing(9);
    details->addWidget(Caption("This marketing plan has the following name:", "Label1", m_name));
    details->addSpacing(2);
    details->addWidget(m_name);
    details->addSpacing(6);
    details->addWidget(Caption("Author / Contributors:", "Label2", m_author));
    details->addSpacing(2);
    details->addWidget(m_author);
    details->addSpacing(6);
    details->addWidget(Caption("Date plan created:", "Label3", m_date));
    details->addSpacing(1);
    details->addWidget(m_date);
    return details;
}

QLayout* THomePage::buildStart()
{
    m_yourPlan = new TPictureButton(QStringLiteral(":/pictures/your-plan.svg"), {189, 85},
                                    QStringLiteral("Your Plan"),
                                    QStringLiteral("Starts the plan at its first step"));
    m_yourPlan->setObjectName(QStringLiteral("jvBitmapButton1"));
    m_startHere = new QPushButton(QStringLiteral("Start Here"));
    m_startHere->setObjectName(QStringLiteral("btnStartHere"));
    m_startHere->setFixedSize(123, 25);
    // The page's one primary action, drawn as such.
    m_startHere->setDefault(true);
    m_seePlan = new QPushButton(QStringLiteral("Plan Overview"));
    m_seePlan->setObjectName(QStringLiteral("btnSeePlan"));
    m_seePlan->setFixedSize(123, 25);
    connect(m_yourPlan, &QAbstractButton::clicked, this, &THomePage::startClicked);
    connect(m_startHere, &QPushButton::clicked, this, &THomePage::startClicked);
    connect(m_seePlan, &QPushButton::clicked, this, &THomePage::seePlanClicked);

    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(0);
    pictures->addSpacing(64);
    auto* badge = new TPictureBox(QStringLiteral(":/pictures/badge-2.svg"), {82, 73});
    badge->setObjectName(QStringLiteral("Image3"));
    badge->setAccessibleName(QStringLiteral("2"));
    pictures->addWidget(badge, 0, Qt::AlignTop);
    pictures->addSpacing(6);
    pictures->addWidget(m_yourPlan);
    pictures->addStretch(1);

    // "Plan Overview" sits under "Start Here", so that the page keeps its width.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_startHere);
    buttons->addWidget(m_seePlan);
    auto* button = new QHBoxLayout;
    button->addSpacing(222);
    button->addLayout(buttons);
    button->addStretch(1);

    auto* start = new QVBoxLayout;
    start->setSpacing(11);
    start->addLayout(pictures);
    start->addLayout(button);
    return start;
}

void THomePage::showDetails(const QString& name, const QString& author, double dateCreated)
{
    m_showing = true;
    m_name->setText(name);
    m_author->setText(author);
    m_shownSerial = dateCreated;
    m_date->setDate(DayToShow(dateCreated, m_date->minimumDate(), m_date->maximumDate()));
    m_showing = false;
    m_shownDay = m_date->date();
}

void THomePage::selectName()
{
    m_name->setFocus();
    m_name->selectAll();
}

double THomePage::dateValue() const
{
    // The day shown stands for the plan's own value, which may be one the picker cannot show.
    if (m_date->date() == m_shownDay)
        return m_shownSerial;
    return DateToSerial(m_date->date(), TimeOfDay(m_shownSerial));
}

namespace {

// The scale at which the cover, anchored to the bottom of a page of the given height, keeps the
// figures from figureTop (in its own pixels) down clear below the line above.
qreal ScaleBelow(int pageHeight, int above, int figureTop)
{
    const qreal room = pageHeight - above - CoverClearance;
    return std::clamp(room / (CoverSize.height() - figureTop), 0.0, 1.0);
}

} // namespace

QRect CoverRect(const QSize& page, int controlsBottom, int recentPlansBottom)
{
    const qreal scale = std::min(ScaleBelow(page.height(), controlsBottom, CoverFigureTop),
                                 ScaleBelow(page.height(), recentPlansBottom, CoverLeftFigureTop));
    const QSize size = (QSizeF(CoverSize) * scale).toSize();
    return QRect(QPoint(0, page.height() - size.height()), size);
}

void THomePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const qreal ratio = devicePixelRatioF();
    const int recentPlansBottom =
        m_recentPlans->isVisible()
            ? m_recentPlans->mapTo(this, QPoint(0, m_recentPlans->height())).y()
            : 0;
    const QRect cover = CoverRect(size(), m_startHere->geometry().bottom() + 1, recentPlansBottom);
    if (!cover.isEmpty()) {
        const QPixmap picture = RenderPicture(CoverPicture, cover.size(), ratio);
        painter.drawPixmap(cover.topLeft(), picture);
        // The sky and the ground go on to the right edge, however wide the window.
        const QRect beyond(cover.right() + 1, cover.top(), width() - cover.width(), cover.height());
        const QRect lastColumn(picture.width() - 1, 0, 1, picture.height());
        painter.drawPixmap(beyond, picture, lastColumn);
    }
    painter.drawPixmap(0, 0, RenderPicture(TitlePicture, TitleSize, ratio));
}
