#pragma once

#include <QObject>

class QMenu;
class TRecent;

// Draws the File > Reopen submenu from the recent plans list: the newest plan first, at most
// seven plans, or a single disabled "none" when the list is empty.
class TRecentMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxShown = 7;

    TRecentMenu(QMenu& menu, TRecent& recent, QObject* parent = nullptr);

    // Drops the entries whose files are gone (from memory only) and redraws the submenu; an
    // empty list is reset. Throws EKovaError when the reset cannot write the list file.
    void RebuildMenu();

Q_SIGNALS:
    // An entry was chosen; the path is taken when the submenu is drawn.
    void chosen(const QString& path);

private:
    template <class Draw> void drawOnce(Draw draw);
    void drawEntries();
    void drawReset();
    void clearMenu();

    QMenu& m_menu;
    TRecent& m_recent;
    bool m_drawing = false;
};
