/*
 * Gives screen readers the help browser as a read-only document whose text and offsets come from
 * the browser's page text, with each page link as a child that can be pressed. Offsets map to
 * document positions through the page's positions list, both ways, for selection, cursor,
 * rectangles and hit tests. Link interfaces are registered when first asked for, and their ids are
 * kept in m_links along with the page number they belong to. When the browser's page number
 * changes, those interfaces are deleted and the list is resized for the new page.
 */
#include "settings/dialogs/HelpAccessible.h"

#include <QTextCursor>
#include <algorithm>

namespace {

QAccessibleInterface* HelpAccessibleFactory(const QString& className, QObject* object)
{
    // Only a widget of THelpBrowser's class name gets this interface; for anything else nullptr
    // lets Qt look elsewhere.
    if (className == QLatin1String(THelpBrowser::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new THelpBrowserAccessible(static_cast<THelpBrowser*>(object));
    return nullptr;
}

} // namespace

void InstallHelpAccessibility()
{
    // The function-local static runs the lambda once, so every browser's constructor can call this
    // without installing the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(HelpAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// --- the page

THelpBrowserAccessible::THelpBrowserAccessible(THelpBrowser* browser)
    : QAccessibleWidget(browser, QAccessible::Document)
{}

THelpBrowserAccessible::~THelpBrowserAccessible()
{
    // The link interfaces were registered with Qt by child(), so they are deleted here rather than
    // left behind.
    forgetLinks();
}

THelpBrowser* THelpBrowserAccessible::browser() const
{
    return static_cast<THelpBrowser*>(widget());
}

const THelpPageText& THelpBrowserAccessible::page() const
{
    return browser()->pageText();
}

void* THelpBrowserAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State THelpBrowserAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// The links of an earlier page go once the browser shows another.
void THelpBrowserAccessible::forgetLinks() const
{
    // A zero id marks a link whose interface was never made, so nothing is deleted for it.
    for (const QAccessible::Id id : std::as_const(m_links))
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    m_links.clear();
}

void THelpBrowserAccessible::syncLinks() const
{
    // The page number changes on every document change, so an equal number means the ids still
    // match page().links index for index.
    if (m_linksPage == browser()->pageNumber())
        return;
    forgetLinks();
    // Each link's interface is made when it is first asked for.
    m_links.resize(page().links.size());
    m_linksPage = browser()->pageNumber();
}

// The page's links come first, then the browser's own parts (its scroll bars).
int THelpBrowserAccessible::childCount() const
{
    syncLinks();
    return int(m_links.size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* THelpBrowserAccessible::child(int index) const
{
    syncLinks();
    const int links = int(m_links.size());
    // Indexes past the links are the widget's own children shifted down: with 3 links, index 4 is
    // widget child 1.
    if (index >= links)
        return QAccessibleWidget::child(index - links);
    if (index < 0)
        return nullptr;
    // A reference, so a newly registered id is stored in m_links and reused by later calls.
    QAccessible::Id& id = m_links[index];
    if (!id)
        id = QAccessible::registerAccessibleInterface(
            new THelpLinkAccessible(browser(), page().links.at(index)));
    return QAccessible::accessibleInterface(id);
}

int THelpBrowserAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    syncLinks();
    const auto link =
        m_links.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)));
    if (link >= 0)
        return int(link);
    const int part = QAccessibleWidget::indexOfChild(child);
    // The widget's own child is shifted up past the links, or -1 when it is not a child at all.
    return part < 0 ? -1 : int(m_links.size()) + part;
}

QAccessibleInterface* THelpBrowserAccessible::childAt(int x, int y) const
{
    syncLinks();
    // Links are tested before the widget's parts, which makes the interface of every link.
    for (int i = 0; i < int(m_links.size()); ++i)
        if (child(i)->rect().contains(x, y))
            return child(i);
    return QAccessibleWidget::childAt(x, y);
}

int THelpBrowserAccessible::offsetOf(int position) const
{
    const QList<int>& positions = page().positions;
    // Finds the first text character read from at or after the position: with positions [0,1,5,6],
    // position 3 gives offset 2, and a position past the end gives the text length.
    return int(std::lower_bound(positions.cbegin(), positions.cend(), position) -
               positions.cbegin());
}

int THelpBrowserAccessible::positionOf(int offset) const
{
    const QList<int>& positions = page().positions;
    if (positions.isEmpty())
        return 0;
    // Offsets are clamped, so the text length maps to the last character's position; an empty page
    // maps everything to 0.
    return positions.at(std::clamp(offset, 0, int(positions.size()) - 1));
}

void THelpBrowserAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = browser()->textCursor();
    // The browser's cursor holds the one selection, so any other index, or no selection, gives 0
    // to 0.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = offsetOf(cursor.selectionStart());
    *endOffset = offsetOf(cursor.selectionEnd());
}

int THelpBrowserAccessible::selectionCount() const
{
    return browser()->textCursor().hasSelection() ? 1 : 0;
}

void THelpBrowserAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void THelpBrowserAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    browser()->setTextCursor(cursor);
}

void THelpBrowserAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(positionOf(startOffset));
    // Keeping the anchor makes the selection run from start to end, backwards when end comes
    // first.
    cursor.setPosition(positionOf(endOffset), QTextCursor::KeepAnchor);
    browser()->setTextCursor(cursor);
}

int THelpBrowserAccessible::cursorPosition() const
{
    return offsetOf(browser()->textCursor().position());
}

void THelpBrowserAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(positionOf(position));
    browser()->setTextCursor(cursor);
}

QString THelpBrowserAccessible::text(int startOffset, int endOffset) const
{
    // Offsets index the page text directly; a range running past its end is cut at the end.
    return page().text.mid(startOffset, endOffset - startOffset);
}

int THelpBrowserAccessible::characterCount() const
{
    return int(page().text.size());
}

QRect THelpBrowserAccessible::characterRect(int offset) const
{
    const int position = positionOf(offset);
    return browser()->screenRect(position, position + 1);
}

int THelpBrowserAccessible::offsetAtPoint(const QPoint& point) const
{
    // The point comes in screen coordinates and is mapped into the viewport, where
    // cursorForPosition works.
    const QPoint inView = browser()->viewport()->mapFromGlobal(point);
    return offsetOf(browser()->cursorForPosition(inView).position());
}

void THelpBrowserAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is shown first and the start last, so the cursor is left at the start.
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(positionOf(endIndex));
    browser()->setTextCursor(cursor);
    browser()->ensureCursorVisible();
    cursor.setPosition(positionOf(startIndex));
    browser()->setTextCursor(cursor);
    browser()->ensureCursorVisible();
}

QString THelpBrowserAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

// --- a link

THelpLinkAccessible::THelpLinkAccessible(THelpBrowser* browser, const THelpLink& link)
    : m_browser(browser), m_link(link), m_page(browser->pageNumber())
{}

bool THelpLinkAccessible::isValid() const
{
    // A link is stale once its browser is gone or shows another page, since its start and end are
    // positions in the page it was read from.
    return m_browser && m_browser->pageNumber() == m_page;
}

QAccessibleInterface* THelpLinkAccessible::parent() const
{
    return m_browser ? QAccessible::queryAccessibleInterface(m_browser) : nullptr;
}

QString THelpLinkAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return m_link.text;
    case QAccessible::Description:
    case QAccessible::Value:
        return m_link.href;
    default:
        return {};
    }
}

QRect THelpLinkAccessible::rect() const
{
    return isValid() ? m_browser->screenRect(m_link.start, m_link.end) : QRect();
}

QAccessible::State THelpLinkAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.linked = true;
    state.focusable = true;
    // The viewport's rectangle on the screen; a link outside it is offscreen even though the
    // window is visible.
    const QRect view(m_browser->viewport()->mapToGlobal(QPoint()), m_browser->viewport()->size());
    state.offscreen = !view.intersects(rect());
    state.invisible = !m_browser->isVisible();
    return state;
}

void* THelpLinkAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList THelpLinkAccessible::actionNames() const
{
    return {pressAction()};
}

void THelpLinkAccessible::doAction(const QString& actionName)
{
    // A press on a stale link does nothing.
    if (actionName == pressAction() && isValid())
        m_browser->activateLink(m_link);
}
