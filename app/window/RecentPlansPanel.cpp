/*
 * Shows recent plans as buttons in a fixed-width panel: the first plan as a round-ended Continue
 * button, and the next ones as tiles in a two-column grid. showPlans throws away the previous
 * buttons and builds new ones on each call. It hides the caption when only one plan is listed and
 * hides the whole panel when none is. Each TRecentPlanButton paints itself: its background by kind
 * and by hover or press state, then a name line and a detail line centred together vertically and
 * cut to width. A click emits planChosen with the path captured when the button was made.
 */
#include "app/window/RecentPlansPanel.h"

#include "app/window/FocusRing.h"
#include "app/window/Fonts.h"
#include "plan/KovaClass.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The blue of the KOVA title and of the Your Plan picture, and the pale blue of the cover's sky.
const QColor KovaBlue(0x00, 0x62, 0x9F);
// The hot colours are used while the mouse is over a button or it is pressed.
const QColor KovaBlueHot(0x0B, 0x74, 0xB8);
const QColor TileFill(0xF3, 0xF8, 0xFC);
const QColor TileFillHot(0xE2, 0xEF, 0xF9);
const QColor TileEdge(0xCF, 0xE4, 0xF3);
const QColor DetailGrey(0x4A, 0x55, 0x60);

// These heights come back from sizeHint and are kept fixed by the vertical size policy.
constexpr int ContinueHeight = 50;
constexpr int TileHeight = 38;
constexpr int TextMargin = 12;
constexpr int TileSpacing = 8;

// The Continue button uses larger fonts. Painting and line layout both call these helpers, so the
// measured heights match the drawn text.
QFont NameFont(TRecentPlanButton::TKind kind)
{
    return PixelFont(kind == TRecentPlanButton::TKind::Continue ? 15 : 12, true);
}

QFont DetailFont(TRecentPlanButton::TKind kind)
{
    return PixelFont(kind == TRecentPlanButton::TKind::Continue ? 12 : 11);
}

QString NameLine(TRecentPlanButton::TKind kind, const TRecentPlan& plan)
{
    return kind == TRecentPlanButton::TKind::Continue ? QStringLiteral("Continue %1").arg(plan.name)
                                                      : plan.name;
}

} // namespace

TRecentPlanButton::TRecentPlanButton(TKind kind, const TRecentPlan& plan, const QDateTime& now,
                                     QWidget* parent)
    : QAbstractButton(parent), m_kind(kind)
{
    // progress and saved are both used in the accessible description and in the tooltip.
    const QString progress = ProgressText(plan);
    const QString saved = SavedText(plan.saved, now);
    // A tile has room for how much is answered and when; Continue also names the step it opens.
    m_detail = kind == TKind::Continue ? progress
                                       : QStringLiteral("%1 of %2 answered · %3")
                                             .arg(plan.answered)
                                             .arg(TKova::StepCount)
                                             .arg(SavedDay(plan.saved, now));
    setText(NameLine(kind, plan));
    setAccessibleName(text());
    setAccessibleDescription(QStringLiteral("%1, %2").arg(progress, saved));
    setToolTip(QStringLiteral("%1\n%2, %3").arg(plan.path, progress, saved));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // WA_Hover makes the widget receive hover events; enterEvent and leaveEvent repaint to show
    // the hot colours.
    setAttribute(Qt::WA_Hover);
    // Buttons widen to fill their grid column or the panel, and their height stays fixed.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TRecentPlanButton::sizeHint() const
{
    return {TRecentPlansPanel::PanelWidth, m_kind == TKind::Continue ? ContinueHeight : TileHeight};
}

void TRecentPlanButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    const int nameHeight = QFontMetrics(NameFont(m_kind)).height();
    const int detailHeight = QFontMetrics(DetailFont(m_kind)).height();
    const int top = (height() - nameHeight - detailHeight) / 2;
    // White text on the blue Continue button; blue and grey text on the pale tiles.
    painter.setPen(m_kind == TKind::Continue ? QColor(Qt::white) : KovaBlue);
    paintLine(painter, text(), NameFont(m_kind), top);
    painter.setPen(m_kind == TKind::Continue ? QColor(Qt::white) : DetailGrey);
    paintLine(painter, m_detail, DetailFont(m_kind), top + nameHeight);
    // The focus ring is drawn last, over the text.
    if (hasFocus())
        PaintFocusRing(painter, *this);
}

void TRecentPlanButton::paintBackground(QPainter& painter) const
{
    const bool hot = underMouse() || isDown();
    // The half-pixel inset puts the one-pixel antialiased edge on pixel centres, so that it is not
    // clipped at the widget's border.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == TKind::Continue) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(hot ? KovaBlueHot : KovaBlue);
        // A radius of half the height makes both ends fully round.
        painter.drawRoundedRect(box, height() / 2.0, height() / 2.0);
    } else {
        painter.setPen(TileEdge);
        painter.setBrush(hot ? TileFillHot : TileFill);
        painter.drawRoundedRect(box, 6, 6);
    }
}

// A line too long for the button ends in an ellipsis; the whole text is in the tooltip.
void TRecentPlanButton::paintLine(QPainter& painter, const QString& line, const QFont& font,
                                  int top) const
{
    // On the Continue button the margin is half the height, so the text clears the round ends: 25
    // pixels when the button is 50 high.
    const int margin = m_kind == TKind::Continue ? height() / 2 : TextMargin;
    const QRect area(margin, top, width() - 2 * margin, QFontMetrics(font).height());
    painter.setFont(font);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(line, Qt::ElideRight, area.width()));
}

void TRecentPlanButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Repaint so that the hot colour appears.
    update();
}

void TRecentPlanButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    // Repaint so that the normal colour comes back.
    update();
}

TRecentPlansPanel::TRecentPlansPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlRecentPlans"));
    // The width is fixed at PanelWidth, the same width sizeHint reports.
    setFixedWidth(PanelWidth);
    m_continue = new QVBoxLayout;
    m_tilesCaption = new QLabel(QStringLiteral("Recent plans"));
    m_tilesCaption->setFont(PixelFont(13, true));
    m_tiles = new QGridLayout;
    m_tiles->setSpacing(TileSpacing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_continue);
    layout->addSpacing(12);
    layout->addWidget(m_tilesCaption);
    layout->addSpacing(4);
    layout->addLayout(m_tiles);
    // The panel stays hidden until showPlans is given at least one plan.
    hide();
}

void TRecentPlansPanel::showPlans(const QList<TRecentPlan>& plans, const QDateTime& now)
{
    // The old buttons are removed before any new ones are added.
    clearButtons();
    // Only the first MaxPlans plans are kept, or fewer when the list is shorter.
    const auto shown = plans.mid(0, MaxPlans);
    for (int index = 0; index < shown.size(); ++index) {
        if (index == 0) {
            m_continue->addWidget(addButton(TRecentPlanButton::TKind::Continue, shown[0], now));
        } else {
            // Tiles fill two columns, row by row: plan 1 goes to row 0 column 0, plan 2 to row 0
            // column 1, and plan 3 to row 1 column 0.
            const int tile = index - 1;
            m_tiles->addWidget(addButton(TRecentPlanButton::TKind::Tile, shown[index], now),
                               tile / 2, tile % 2);
        }
    }
    // The caption appears only when there is at least one tile.
    m_tilesCaption->setVisible(shown.size() > 1);
    setVisible(!shown.isEmpty());
}

QList<TRecentPlanButton*> TRecentPlansPanel::buttons() const
{
    // Every button is parented to the panel, so the search finds the Continue button and the tiles
    // alike.
    return findChildren<TRecentPlanButton*>();
}

TRecentPlanButton* TRecentPlansPanel::addButton(TRecentPlanButton::TKind kind,
                                                const TRecentPlan& plan, const QDateTime& now)
{
    // Parenting the button to the panel is what lets buttons() and clearButtons() find it.
    auto* button = new TRecentPlanButton(kind, plan, now, this);
    connect(button, &QAbstractButton::clicked, this,
            [this, path = plan.path] { Q_EMIT planChosen(path); });
    return button;
}

void TRecentPlansPanel::clearButtons()
{
    // Deleted now, not later: a test or a screen reader must never find last time's plans.
    qDeleteAll(buttons());
}
