#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

// A window's outer edges as the settings file holds them. They are kept wide, so that no value
// the file can hold overflows when one edge is taken from another.
struct TWindowEdges
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
};

// Keeps a window's place on the screen in a section of the settings file: the outer rectangle of
// its normal (not maximized) state as edges Left, Top, Right, Bottom, and whether it was
// maximized. Restored once when the window is made, written when its close is accepted, while
// the window manager's frame around it is still known.
class TWindowPlacement
{
public:
    TWindowPlacement(const QString& settingsPath, const QString& section);

    // Puts the window where it was last time, wholly on a screen; a window with nothing saved
    // keeps its size (shrunk to the screen when larger) and the platform chooses its position.
    void Restore(QWidget& window);
    void Restore(QWidget& window, const QMargins& frame);
    // Once the window manager has framed the window, gives it the restored outer rectangle and
    // keeps the whole frame on a screen. False while the frame is not known yet (the window
    // manager frames the window some time after it is shown) or the window is maximized: the
    // caller asks again when the window moves, resizes or changes its state.
    bool FitFrame(QWidget& window) const;
    // Writes the placement; throws EKovaError when the settings file cannot be written.
    void Save(const QWidget& window) const;
    void Save(const QWidget& window, const QMargins& frame) const;

private:
    QString m_settingsPath;
    QString m_section;
    QRect m_restored; // outer rectangle restored, null when nothing was
};

// Where a window with the given outer edges goes among the screens' available areas: onto the
// area it overlaps most, or the first one (the primary screen) when it overlaps none, as when its
// monitor is gone. It is shrunk to the area when larger, but never below the minimum size unless
// the area itself is smaller, and moved so that it lies wholly on the area.
QRect PlaceOnScreens(const TWindowEdges& edges, const QList<QRect>& areas, const QSize& minimum);
