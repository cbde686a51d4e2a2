#pragma once

#include <QTreeWidget>

// A flat list of titled sections, each always expanded, whose entries are picked like pages of a
// notebook. Section rows are shaded and cannot be selected.
class TSectionList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TSectionList(QWidget* parent = nullptr);

    void addSection(const QString& title, const QStringList& entries);
    // Position of the row with exactly this text (letter case counts) among all rows, sections
    // and entries alike, counted from 0; -1 when there is none.
    int indexOfItem(const QString& text) const;
    // Selects the entry at that position; a section row or a position out of range is ignored.
    void selectItem(int index);

Q_SIGNALS:
    // An entry became the selected one, by click, key or selectItem.
    void subItemClicked(int section, int entry, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    static bool isSection(const QModelIndex& index);
    QList<QTreeWidgetItem*> rows() const;
    void entryChanged(QTreeWidgetItem* item);
};
