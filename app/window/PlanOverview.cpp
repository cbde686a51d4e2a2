/*
 * Builds the plan overview: a heading with the title, a summary line and a legend, then a tree
 * with one heading row per step group and one row per step beneath it, then a finish bar. Rows are
 * made once in buildStepList and kept in m_items by step number. showStep fills one row from the
 * progress model and refreshes the summary; showPlan runs it for every step. The model's
 * stepChanged refreshes one row, and planChanged refreshes all of them and then clears the
 * selection. A click or activation on a step row emits stepChosen with the step stored in that
 * row, and group rows emit nothing.
 */
#include "app/window/PlanOverview.h"

#include "app/window/FinishBar.h"
#include "app/window/Fonts.h"
#include "app/window/GradientPanel.h"
#include "app/window/StatusIcon.h"
#include "plan/PlanProgress.h"
#include "plan/StepCatalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// ColumnCount must stay last: setColumnCount takes its value as the number of columns.
enum TColumn
{
    StepColumn,
    WordsColumn,
    AnswerColumn,
    ColumnCount
};

// The step a row stands for; group rows hold none.
constexpr int StepRole = Qt::UserRole;

const QColor TitleColour(0x00, 0x62, 0x9f);
const QColor AnswerColour(0x5b, 0x67, 0x70);
const QColor NoAnswerColour(0xa0, 0xa4, 0xa8);
// Rows take their height from the size hint set on StepColumn. Group rows are a little taller than
// step rows.
constexpr int RowHeight = 26;
constexpr int GroupRowHeight = 30;

// Paints a group's heading row on the toolbar's cream gradient, with the toolbar's line under it.
class TGroupRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Only top-level rows, which have no valid parent, are group headings. Step rows skip
        // straight to the default painting. The gradient goes down before the base paint so that
        // the heading's text is drawn over it.
        if (!index.parent().isValid()) {
            const QRect row = option.rect;
            QLinearGradient gradient(row.topLeft(), row.bottomLeft());
            gradient.setColorAt(0, TGradientPanel::TopColour);
            gradient.setColorAt(1, TGradientPanel::BottomColour);
            painter->fillRect(row, gradient);
            // The one-pixel line sits on the row's bottom edge, across the whole width.
            painter->fillRect(row.left(), row.bottom(), row.width(), 1, TGradientPanel::LineColour);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The colour is set through the palette's WindowText role, which QLabel uses for its text.
QLabel* Label(const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// One entry of the legend: the status picture and what it means.
QWidget* LegendEntry(TStepStatus status, const QString& meaning)
{
    auto* entry = new QWidget;
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* picture = new QLabel;
    // The icon is asked for a 14 x 14 pixmap at the entry's device pixel ratio, so that it is
    // sharp on high-density screens.
    picture->setPixmap(StepStatusIcon(status).pixmap(QSize(14, 14), entry->devicePixelRatioF()));
    layout->addWidget(picture);
    layout->addWidget(Label(meaning, PixelFont(11), AnswerColour));
    return entry;
}

// A step's word count, after the hint "short" when the answer is short.
QString WordsText(int words, bool isShort)
{
    // A step with no words shows an empty cell rather than "0". Otherwise 12 short words give
    // "short · 12", and 40 words that are not short give "40".
    if (words == 0)
        return {};
    return isShort ? QStringLiteral("short \u00b7 %1").arg(words) : QString::number(words);
}

// What the hint "short" means, in the legend and as the hint's tooltip.
QString ShortHintMeaning()
{
    return QStringLiteral("short: under %1 words, still answered").arg(ShortAnswerWords);
}

} // namespace

TPlanOverview::TPlanOverview(const TPlanProgress& progress, QWidget* parent)
    : QWidget(parent), m_progress(progress)
{
    setObjectName(QStringLiteral("pnlOverview"));
    // The list is built first so that m_steps exists when it is laid out. showPlan comes last
    // because showStep writes both the rows and m_summary, which buildHeading creates.
    buildStepList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeading());
    layout->addWidget(m_steps, 1);
    m_finish = new TFinishBar(progress, TFinishBar::TDetail::NamesEmptySteps);
    layout->addWidget(m_finish);

    connect(&m_progress, &TPlanProgress::stepChanged, this, &TPlanOverview::showStep);
    connect(&m_progress, &TPlanProgress::planChanged, this, &TPlanOverview::showPlan);
    // Both slots listen to planChanged and Qt calls them in the order they were connected, so the
    // rows are refilled before the selection is cleared.
    connect(&m_progress, &TPlanProgress::planChanged, this, &TPlanOverview::forgetChoice);
    showPlan();
}

QWidget* TPlanOverview::buildHeading()
{
    auto* heading = new QWidget;
    heading->setObjectName(QStringLiteral("pnlOverviewHeading"));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(Label(QStringLiteral("Plan Overview"), PixelFont(18, true), TitleColour));
    m_summary = Label(QString(), PixelFont(12), AnswerColour);
    m_summary->setObjectName(QStringLiteral("lblOverviewSummary"));
    titles->addWidget(m_summary);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(14);
    legend->addWidget(LegendEntry(TStepStatus::Empty, StepStatusText(TStepStatus::Empty)));
    legend->addWidget(LegendEntry(TStepStatus::Answered, StepStatusText(TStepStatus::Answered)));
    legend->addWidget(Label(ShortHintMeaning(), PixelFont(11), AnswerColour));

    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins(4, 0, 4, 10);
    layout->addLayout(titles);
    layout->addStretch(1);
    layout->addLayout(legend);
    // The legend is pushed to the bottom so that it lines up with the summary line, not with the
    // title.
    layout->setAlignment(legend, Qt::AlignBottom);
    return heading;
}

void TPlanOverview::buildStepList()
{
    m_steps = new QTreeWidget;
    m_steps->setObjectName(QStringLiteral("lstOverview"));
    m_steps->setAccessibleName(QStringLiteral("Steps of your plan"));
    m_steps->setColumnCount(ColumnCount);
    m_steps->setHeaderLabels({QStringLiteral("Step"), QStringLiteral("Words"),
                              QStringLiteral("Beginning of your answer")});
    m_steps->setFont(PixelFont(12));
    m_steps->header()->setFont(PixelFont(11, true));
    m_steps->header()->setSectionsMovable(false);
    m_steps->header()->setStretchLastSection(true);
    m_steps->setColumnWidth(StepColumn, 320);
    m_steps->setColumnWidth(WordsColumn, 70);
    // With no decoration, no expanding and no indentation, step rows line up with their headings
    // and the groups cannot be collapsed.
    m_steps->setRootIsDecorated(false);
    m_steps->setItemsExpandable(false);
    m_steps->setIndentation(0);
    m_steps->setIconSize(QSize(16, 16));
    m_steps->setSelectionMode(QAbstractItemView::SingleSelection);
    m_steps->setCursor(Qt::PointingHandCursor);
    // The delegate is parented to the list, which therefore owns it.
    m_steps->setItemDelegate(new TGroupRowDelegate(m_steps));

    for (const TStepGroup& group : StepGroups) {
        QTreeWidgetItem* groupItem = addGroupItem(group);
        // Steps count from 1 and each group covers firstStep to lastStep inclusive. addStepItem
        // files each row at index step - 1.
        for (int step = group.firstStep; step <= group.lastStep; ++step)
            addStepItem(groupItem, step);
    }
    // Rows cannot be expanded by the user, so they are opened here once; otherwise the step rows
    // would stay hidden under their headings.
    m_steps->expandAll();

    // Clicks and activation (Enter on a row) both go through chooseItem.
    connect(m_steps, &QTreeWidget::itemClicked, this, &TPlanOverview::chooseItem);
    connect(m_steps, &QTreeWidget::itemActivated, this, &TPlanOverview::chooseItem);
}

// A group's heading row: its name and question across the row, on the toolbar's gradient.
QTreeWidgetItem* TPlanOverview::addGroupItem(const TStepGroup& group)
{
    auto* item = new QTreeWidgetItem(m_steps);
    item->setText(StepColumn, QStringLiteral("%1  \u00b7  %2")
                                  .arg(QLatin1String(group.name), QLatin1String(group.question)));
    item->setFont(StepColumn, PixelFont(12, true));
    item->setForeground(StepColumn, group.colour);
    // Enabled but not selectable, so a heading is never highlighted. It carries no StepRole data,
    // so chooseItem ignores it.
    item->setFlags(Qt::ItemIsEnabled); // a heading, not a choice
    item->setSizeHint(StepColumn, QSize(0, GroupRowHeight));
    // The heading's text runs across every column instead of being cut at the Step column.
    item->setFirstColumnSpanned(true);
    return item;
}

void TPlanOverview::addStepItem(QTreeWidgetItem* groupItem, int step)
{
    auto* item = new QTreeWidgetItem(groupItem);
    // chooseItem reads the step back from this role to name the chosen step.
    item->setData(StepColumn, StepRole, step);
    item->setTextAlignment(WordsColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setSizeHint(StepColumn, QSize(0, RowHeight));
    // step must lie between 1 and StepCount, because it indexes the fixed-size m_items.
    m_items[std::size_t(step - 1)] = item;
}

QTreeWidgetItem* TPlanOverview::stepItem(int step) const
{
    // at() throws std::out_of_range for a step outside 1 to StepCount.
    return m_items.at(std::size_t(step - 1));
}

void TPlanOverview::showStep(int step)
{
    QTreeWidgetItem* item = stepItem(step);
    const TStepStatus status = m_progress.status(step);
    // QList::value gives an empty title while the catalogue is still unfilled; showEvent fills the
    // row again later.
    item->setText(StepColumn, StepTitles.value(step - 1));
    item->setIcon(StepColumn, StepStatusIcon(status));
    item->setToolTip(StepColumn, StepStatusText(status));
    const bool isShort = m_progress.isShort(step);
    item->setText(WordsColumn, WordsText(m_progress.wordCount(step), isShort));
    // An empty tooltip removes the hint from rows that are not short.
    item->setToolTip(WordsColumn, isShort ? ShortHintMeaning() : QString());
    const bool empty = status == TStepStatus::Empty;
    item->setText(AnswerColumn,
                  empty ? QStringLiteral("No answer yet") : m_progress.firstLine(step));
    item->setForeground(AnswerColumn, empty ? NoAnswerColour : AnswerColour);
    // The font is rebuilt from the list's font on every call, so a step that gets an answer loses
    // the italics again.
    QFont answerFont = m_steps->font();
    answerFont.setItalic(empty);
    item->setFont(AnswerColumn, answerFont);
    // The summary is rewritten for every step, so showPlan writes it StepCount times and the last
    // write stands.
    m_summary->setText(m_progress.answeredSummary());
}

void TPlanOverview::showPlan()
{
    for (int step = 1; step <= TPlanProgress::StepCount; ++step)
        showStep(step);
}

// The step titles come from the catalogue, which the window fills after it was made.
void TPlanOverview::showEvent(QShowEvent* event)
{
    // The rows are refilled before the base class shows the widget.
    showPlan();
    QWidget::showEvent(event);
}

// A step chosen in one plan is no choice in the next.
void TPlanOverview::forgetChoice()
{
    m_steps->clearSelection();
    // Clearing the current item as well means keyboard navigation in the new plan does not start
    // at the old step.
    m_steps->setCurrentItem(nullptr);
}

void TPlanOverview::chooseItem(QTreeWidgetItem* item)
{
    // The item may be null, and group rows hold no step; both give an invalid QVariant, so no
    // signal is sent.
    const QVariant step = item ? item->data(StepColumn, StepRole) : QVariant();
    if (step.isValid())
        Q_EMIT stepChosen(step.toInt());
}
