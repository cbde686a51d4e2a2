/*
 * Turns a tree widget into a notebook index. Each section is a bold, shaded, always-expanded top
 * row, and only the entries under it can be selected. Mouse presses and cursor moves pass over
 * section rows. Each change of the selected entry emits subItemClicked with the section position,
 * entry position and text. rows flattens sections and entries in display order, which indexOfItem
 * and selectItem both count through.
 */
#include "settings/dialogs/SectionList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor ListBackground(253, 253, 253);
const QColor SectionBackground(235, 234, 219);
const QColor Selection(0, 98, 159);
// Section rows are 20 pixels high and entry rows 18, whatever the font.
constexpr int SectionRowHeight = 20;
constexpr int EntryRowHeight = 18;
constexpr int SectionTextIndent = 4;

// Section rows and entry rows have fixed heights of their own; a section's title stands a little
// in from its shaded row's edge.
class TRowLook : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Entry rows, which have a valid parent, paint normally; section rows fill their whole
        // rect first, then paint their text 4 pixels in.
        if (index.parent().isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, SectionBackground);
        QStyleOptionViewItem inset = option;
        inset.rect.setLeft(option.rect.left() + SectionTextIndent);
        QStyledItemDelegate::paint(painter, inset, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the width comes from the standard hint; the height is fixed by the kind of row.
        size.setHeight(index.parent().isValid() ? EntryRowHeight : SectionRowHeight);
        return size;
    }
};

} // namespace

TSectionList::TSectionList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // With no expand decoration and items not expandable, sections cannot be collapsed, so every
    // entry stays visible.
    setItemsExpandable(false);
    setIndentation(12);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TRowLook(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ListBackground);
    colours.setColor(QPalette::Highlight, Selection);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    // Every change of current item, by mouse, keyboard or setCurrentItem, goes through
    // entryChanged.
    connect(this, &QTreeWidget::currentItemChanged, this, &TSectionList::entryChanged);
}

void TSectionList::addSection(const QString& title, const QStringList& entries)
{
    auto* section = new QTreeWidgetItem(this, {title});
    // Enabled, or its entries would be disabled with it; clicks and keys pass it by.
    section->setFlags(Qt::ItemIsEnabled);
    section->setBackground(0, SectionBackground);
    QFont bold = font();
    bold.setBold(true);
    section->setFont(0, bold);
    for (const QString& entry : entries)
        new QTreeWidgetItem(section, {entry});
    // Expanded after its entries are added, so they show at once.
    section->setExpanded(true);
}

// Sections and entries in display order: one section with three entries gives indices 0 to 3, the
// section at 0.
QList<QTreeWidgetItem*> TSectionList::rows() const
{
    QList<QTreeWidgetItem*> result;
    for (int s = 0; s < topLevelItemCount(); ++s) {
        QTreeWidgetItem* section = topLevelItem(s);
        result << section;
        for (int e = 0; e < section->childCount(); ++e)
            result << section->child(e);
    }
    return result;
}

int TSectionList::indexOfItem(const QString& text) const
{
    const QList<QTreeWidgetItem*> all = rows();
    for (int i = 0; i < all.size(); ++i) {
        // Exact, case-sensitive match; with duplicate texts the first row wins.
        if (all[i]->text(0) == text)
            return i;
    }
    return -1;
}

void TSectionList::selectItem(int index)
{
    const QList<QTreeWidgetItem*> all = rows();
    // Section rows have no parent and are ignored, as is the -1 of a failed indexOfItem.
    if (index >= 0 && index < all.size() && all[index]->parent())
        setCurrentItem(all[index]);
}

bool TSectionList::isSection(const QModelIndex& index)
{
    return index.isValid() && !index.parent().isValid();
}

void TSectionList::mousePressEvent(QMouseEvent* event)
{
    // A press on a section row is accepted and not passed on, so the current entry stays selected.
    if (isSection(indexAt(event->position().toPoint())))
        event->accept();
    else
        QTreeWidget::mousePressEvent(event);
}

void TSectionList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks on a section row are swallowed the same way.
    if (isSection(indexAt(event->position().toPoint())))
        event->accept();
    else
        QTreeWidget::mouseDoubleClickEvent(event);
}

QModelIndex TSectionList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTreeWidget::moveCursor(action, modifiers);
    if (!isSection(next))
        return next;
    // Onto a section row: go on to its first entry when moving down, else stay.
    const QModelIndex first = model()->index(0, 0, next);
    // Down is judged by screen position: the target row lies below the current one, or there is no
    // current row. Down from the last entry of one section onto the next section's row lands on
    // that section's first entry; Up onto a section row, or onto a section with no entries, keeps
    // the current index.
    const bool down =
        !currentIndex().isValid() || visualRect(next).top() > visualRect(currentIndex()).top();
    return down && first.isValid() ? first : currentIndex();
}

void TSectionList::entryChanged(QTreeWidgetItem* item)
{
    // The item is null when the list loses its current item, and a section item has no parent;
    // neither emits.
    if (!item || !item->parent())
        return;
    QTreeWidgetItem* section = item->parent();
    Q_EMIT subItemClicked(indexOfTopLevelItem(section), section->indexOfChild(item), item->text(0));
}
