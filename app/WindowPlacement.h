#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Keeps a window's place on the screen in a section of the settings file: the outer rectangle of
// its normal (not maximized) state as edges Left, Top, Right, Bottom, and whether it was
// maximized. Restored once when the window is made, written when it goes.
class TWindowPlacement
{
public:
    TWindowPlacement(const QString& settingsPath, const QString& section);

    // Puts the window where it was last time; a window with nothing saved stays as it is, and
    // the platform chooses its position.
    void Restore(QWidget& window);
    // Once the window manager has framed the window, makes its outer size the restored one.
    void FitFrame(QWidget& window) const;
    // Writes the placement; throws EKovaError when the settings file cannot be written.
    void Save(const QWidget& window) const;

private:
    QString m_settingsPath;
    QString m_section;
    QRect m_restored; // outer rectangle restored, null when nothing was
};

// The rectangle moved left and up so that its right and bottom edges lie on a screen of the given
// size; its size stays as it is, also when it is larger than the screen.
QRect PullOntoScreen(const QRect& rect, const QSize& screen);
