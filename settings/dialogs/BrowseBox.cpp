/*
 * A line edit with a square browse button beside it, laid out edge to edge. Subclasses implement
 * browse and reach the dialogs through dialogs().
 */
#include "settings/dialogs/BrowseBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

TBrowseBox::TBrowseBox(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_edit(new QLineEdit(this)),
      m_button(new QToolButton(this))
{
    m_button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Tab focus only, so a click on the button leaves the focus in the edit.
    m_button->setFocusPolicy(Qt::TabFocus);
    // The button is a square as tall as the edit's preferred height.
    const int side = m_edit->sizeHint().height();
    m_button->setFixedSize(side, side);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    // Focus given to the box goes to the edit.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, [this] { browse(); });
}

void TBrowseBox::setButtonHint(const QString& hint)
{
    m_button->setToolTip(hint);
    m_button->setAccessibleName(hint);
}
