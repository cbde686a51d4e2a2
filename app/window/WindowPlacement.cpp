#include "app/window/WindowPlacement.h"

#include "settings/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

const QString Left = QStringLiteral("Left");
const QString Top = QStringLiteral("Top");
const QString Right = QStringLiteral("Right");
const QString Bottom = QStringLiteral("Bottom");
const QString Maximized = QStringLiteral("Maximized");

// The length of the overlap of [first, firstEnd) and [second, secondEnd), zero when none.
qint64 Overlap(qint64 first, qint64 firstEnd, qint64 second, qint64 secondEnd)
{
    return std::max<qint64>(0, std::min(firstEnd, secondEnd) - std::max(first, second));
}

qint64 OverlapArea(const TWindowEdges& edges, const QRect& area)
{
    const qint64 areaRight = qint64(area.x()) + area.width();
    const qint64 areaBottom = qint64(area.y()) + area.height();
    return Overlap(edges.left, edges.right, area.x(), areaRight) *
           Overlap(edges.top, edges.bottom, area.y(), areaBottom);
}

// The first area when the edges overlap none; an empty rectangle when there is no area at all.
QRect AreaOverlappedMost(const TWindowEdges& edges, const QList<QRect>& areas)
{
    QRect best = areas.value(0);
    qint64 bestOverlap = 0;
    for (const QRect& area : areas) {
        const qint64 overlap = OverlapArea(edges, area);
        if (overlap > bestOverlap) {
            best = area;
            bestOverlap = overlap;
        }
    }
    return best;
}

// One dimension of the placement: a length fitted to the room, then a start that keeps it there.
struct TSpan
{
    int start;
    int length;
};

TSpan FitSpan(qint64 start, qint64 end, int roomStart, int roomLength, int minimum)
{
    const int length = int(std::min<qint64>(std::max<qint64>(end - start, minimum), roomLength));
    const qint64 lastStart = qint64(roomStart) + roomLength - length;
    return {int(std::clamp<qint64>(start, roomStart, lastStart)), length};
}

// The available areas of the screens, the primary screen's first.
QList<QRect> ScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

TWindowEdges EdgesOf(const QRect& rect)
{
    return {rect.x(), rect.y(), qint64(rect.x()) + rect.width(), qint64(rect.y()) + rect.height()};
}

// The frame that the window manager puts around the window's client area (none until it has).
QMargins FrameMargins(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QSize MinimumOuterSize(const QWidget& window, const QMargins& frame)
{
    const QSize client = window.minimumSizeHint().expandedTo(window.minimumSize());
    return client.grownBy(frame);
}

QRect PlaceWindow(const QWidget& window, const TWindowEdges& edges, const QMargins& frame)
{
    const QList<QRect> areas = ScreenAreas();
    if (areas.isEmpty())
        return QRect(QPoint(int(edges.left), int(edges.top)), window.size().grownBy(frame));
    return PlaceOnScreens(edges, areas, MinimumOuterSize(window, frame));
}

// Gives the window the outer rectangle, its frame included.
void SetOuterRect(QWidget& window, const QRect& outer, const QMargins& frame)
{
    window.setGeometry(outer.marginsRemoved(frame));
}

} // namespace

QRect PlaceOnScreens(const TWindowEdges& edges, const QList<QRect>& areas, const QSize& minimum)
{
    const QRect area = AreaOverlappedMost(edges, areas);
    const TSpan x = FitSpan(edges.left, edges.right, area.x(), area.width(), minimum.width());
    const TSpan y = FitSpan(edges.top, edges.bottom, area.y(), area.height(), minimum.height());
    return QRect(x.start, y.start, x.length, y.length);
}

TWindowPlacement::TWindowPlacement(const QString& settingsPath, const QString& section)
    : m_settingsPath(settingsPath), m_section(section)
{}

void TWindowPlacement::Restore(QWidget& window)
{
    // Made now, the platform window knows its frame where the platform can tell it this early.
    window.winId();
    Restore(window, FrameMargins(window));
}

void TWindowPlacement::Restore(QWidget& window, const QMargins& frame)
{
    const TSettingsFile settings(m_settingsPath);
    const QRect current = window.geometry().marginsAdded(frame);
    const bool saved = !settings.readString(m_section, Left, QString()).isEmpty();
    const TWindowEdges edges{settings.readInteger(m_section, Left, current.x()),
                             settings.readInteger(m_section, Top, current.y()),
                             settings.readInteger(m_section, Right, current.right() + 1),
                             settings.readInteger(m_section, Bottom, current.bottom() + 1)};
    const bool maximized = settings.readBool(m_section, Maximized, window.isMaximized());
    const QRect placed = PlaceWindow(window, edges, frame);
    if (maximized) {
        // Un-maximized later, the window fills the screen it was maximized on, frame included.
        const QRect area = AreaOverlappedMost(EdgesOf(placed), ScreenAreas());
        m_restored = area.isEmpty() ? placed : area;
        SetOuterRect(window, m_restored, frame);
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else if (saved) {
        m_restored = placed;
        SetOuterRect(window, m_restored, frame);
    } else if (placed.size() != current.size()) {
        // Nothing saved, and the default size does not fit the screen: the platform still
        // chooses the position, and the first activation keeps the frame on the screen.
        window.resize(placed.size().shrunkBy(frame));
    }
}

bool TWindowPlacement::FitFrame(QWidget& window) const
{
    // A maximized window is fitted when it is first shown normal: its normal rectangle was set
    // before its frame was known.
    const QMargins frame = FrameMargins(window);
    if (window.isMaximized() || frame.isNull())
        return false;
    // Right after framing, the widget's own frame geometry may not include the frame yet.
    const QRect current = window.geometry().marginsAdded(frame);
    const QRect placed =
        PlaceWindow(window, EdgesOf(m_restored.isNull() ? current : m_restored), frame);
    if (placed != current)
        SetOuterRect(window, placed, frame);
    return true;
}

void TWindowPlacement::Save(const QWidget& window) const
{
    Save(window, FrameMargins(window));
}

void TWindowPlacement::Save(const QWidget& window, const QMargins& frame) const
{
    QRect outer = window.normalGeometry().marginsAdded(frame);
    // A window maximized since the start has the whole screen as its normal rectangle, which
    // the frame would push past the screen's edges.
    if (window.isMaximized())
        outer = PlaceWindow(window, EdgesOf(outer), frame);
    TSettingsFile settings(m_settingsPath);
    settings.writeInteger(m_section, Left, outer.x());
    settings.writeInteger(m_section, Top, outer.y());
    settings.writeInteger(m_section, Right, outer.x() + outer.width());
    settings.writeInteger(m_section, Bottom, outer.y() + outer.height());
    settings.writeBool(m_section, Maximized, window.isMaximized());
}
