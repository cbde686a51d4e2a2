/*
 * Keeps a window's outer rectangle and maximized state in one section of a settings file between
 * runs. Restore reads the saved edges, falling back to the current frame, pulls the rectangle back
 * onto the screen and applies it. FitFrame corrects the client size once the frame margins are
 * known, but only for a window that Restore placed. Save writes the unmaximized geometry with the
 * frame added. Right and Bottom are stored as exclusive edges, so width is Right minus Left.
 */
#include "app/WindowPlacement.h"

#include "settings/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

const QString Left = QStringLiteral("Left");
const QString Top = QStringLiteral("Top");
const QString Right = QStringLiteral("Right");
const QString Bottom = QStringLiteral("Bottom");
const QString Maximized = QStringLiteral("Maximized");

QSize ScreenSize(const QWidget& window)
{
    // Falls back to the primary screen for a window not yet on one; with no screen at all the size
    // is invalid.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// The frame that the window manager puts around the window's client area (none until it has).
QMargins FrameMargins(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The client size of a window of the given outer size.
QSize ClientSize(const QWidget& window, const QSize& outer)
{
    const QMargins frame = FrameMargins(window);
    // Example: an outer 800x600 with 1-pixel sides and bottom and a 29-pixel top gives a client of
    // 798x570.
    return outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// Gives the window the outer rectangle, its frame included.
void SetOuterRect(QWidget& window, const QRect& outer)
{
    // move places the frame's corner while resize sets the client area, so the outer size is
    // converted first.
    window.move(outer.topLeft());
    window.resize(ClientSize(window, outer.size()));
}

} // namespace

QRect PullOntoScreen(const QRect& rect, const QSize& screen)
{
    QRect pulled = rect;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    // Only the right and bottom edges are checked. A rectangle at x 1000, 1000 wide, on a
    // 1920-wide screen moves to x 920.
    if (right > screen.width())
        pulled.moveLeft(rect.x() - (right - screen.width()));
    if (bottom > screen.height())
        pulled.moveTop(rect.y() - (bottom - screen.height()));
    return pulled;
}

TWindowPlacement::TWindowPlacement(const QString& settingsPath, const QString& section)
    : m_settingsPath(settingsPath), m_section(section)
{}

void TWindowPlacement::Restore(QWidget& window)
{
    // Made now, the platform window knows its frame where the platform can tell it this early.
    window.winId();
    const TSettingsFile settings(m_settingsPath);
    const QRect current = window.frameGeometry();
    // Each missing key falls back to the current frame, so with nothing saved, saved equals
    // current and the window does not move.
    const int left = settings.readInteger(m_section, Left, current.x());
    const int top = settings.readInteger(m_section, Top, current.y());
    const int right = settings.readInteger(m_section, Right, current.x() + current.width());
    const int bottom = settings.readInteger(m_section, Bottom, current.y() + current.height());
    const bool maximized = settings.readBool(m_section, Maximized, window.isMaximized());
    const QSize screen = ScreenSize(window);
    const QRect saved = PullOntoScreen(QRect(left, top, right - left, bottom - top), screen);
    // A maximized window first gets the whole screen as its normal rectangle, then the maximized
    // state.
    if (maximized) {
        m_restored = QRect(QPoint(0, 0), screen);
        SetOuterRect(window, m_restored);
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else if (saved != current) {
        m_restored = saved;
        SetOuterRect(window, m_restored);
    }
}

void TWindowPlacement::FitFrame(QWidget& window) const
{
    // Returns when Restore set no rectangle, when the window is maximized, or while the frame is
    // still unknown (zero margins).
    if (m_restored.isNull() || window.isMaximized() || FrameMargins(window).isNull())
        return;
    window.resize(ClientSize(window, m_restored.size()));
}

void TWindowPlacement::Save(const QWidget& window) const
{
    // normalGeometry is the rectangle the window returns to from maximized, so a maximized window
    // saves its unmaximized place.
    const QRect outer = window.normalGeometry().marginsAdded(FrameMargins(window));
    TSettingsFile settings(m_settingsPath);
    settings.writeInteger(m_section, Left, outer.x());
    settings.writeInteger(m_section, Top, outer.y());
    settings.writeInteger(m_section, Right, outer.x() + outer.width());
    settings.writeInteger(m_section, Bottom, outer.y() + outer.height());
    settings.writeBool(m_section, Maximized, window.isMaximized());
}
