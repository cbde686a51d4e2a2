#pragma once

#include "settings/dialogs/HelpBrowser.h"

#include <QAccessibleWidget>
#include <QPointer>

// What a screen reader gets of the help browser: the page as a read-only document of plain
// words, and each of its links as a child that can be pressed. Qt's own interface for a text
// browser gives the document's raw text, markers and all, and no links.
class THelpBrowserAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit THelpBrowserAccessible(THelpBrowser* browser);
    ~THelpBrowserAccessible() override;

    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    THelpBrowser* browser() const;
    const THelpPageText& page() const;
    void forgetLinks() const;
    // Follows the browser to its current page.
    void syncLinks() const;
    int offsetOf(int position) const;
    int positionOf(int offset) const;

    mutable QList<QAccessible::Id> m_links;
    mutable int m_linksPage = -1;
};

// One link of the help page. Pressing it follows the link as a click does.
class THelpLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    THelpLinkAccessible(THelpBrowser* browser, const THelpLink& link);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const THelpLink& link() const { return m_link; }

private:
    QPointer<THelpBrowser> m_browser;
    THelpLink m_link;
    int m_page;
};

// Makes the interfaces above the ones Qt gives for every help browser.
void InstallHelpAccessibility();
