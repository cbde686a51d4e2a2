#include "app/window/RecentMenu.h"

#include "app/window/AccessKeys.h"
#include "plan/Recent.h"

#include <QMenu>
#include <QScopeGuard>
#include <algorithm>

TRecentMenu::TRecentMenu(QMenu& menu, TRecent& recent, QObject* parent)
    : QObject(parent), m_menu(menu), m_recent(recent)
{}

// Saving the list may tell its owner, who redraws: that inner redraw is not needed.
template <class Draw> void TRecentMenu::drawOnce(Draw draw)
{
    if (m_drawing)
        return;
    m_drawing = true;
    const auto done = qScopeGuard([this] { m_drawing = false; });
    draw();
}

void TRecentMenu::RebuildMenu()
{
    drawOnce([this] { drawEntries(); });
}

void TRecentMenu::drawEntries()
{
    clearMenu();
    m_recent.pruneMissing();
    if (m_recent.Items.isEmpty()) {
        drawReset();
        return;
    }
    const qsizetype oldest = std::max<qsizetype>(m_recent.Items.size() - MaxShown, 0);
    for (qsizetype index = m_recent.Items.size() - 1; index >= oldest; --index) {
        const QString path = m_recent.Items.at(index);
        QString caption = path;
        QAction* item = m_menu.addAction(caption.replace(u'&', QLatin1String("&&")));
        connect(item, &QAction::triggered, this, [this, path] { Q_EMIT chosen(path); });
    }
    AssignAccessKeys(m_menu);
}

void TRecentMenu::drawReset()
{
    clearMenu();
    m_recent.reset();
    m_menu.addAction(QStringLiteral("none"))->setEnabled(false);
    AssignAccessKeys(m_menu);
}

// The item being chosen may be the one that its own command redraws away: it is let go later.
void TRecentMenu::clearMenu()
{
    for (QAction* item : m_menu.actions()) {
        m_menu.removeAction(item);
        item->deleteLater();
    }
}
