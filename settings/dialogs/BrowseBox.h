#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class TDialogs;

// A text box with a browse button beside it; the kind of box decides what browsing picks.
class TBrowseBox : public QWidget
{
    Q_OBJECT

public:
    TBrowseBox(TDialogs& dialogs, QWidget* parent);

    QLineEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    // What the browse button does, shown as its hint and announced as its name.
    void setButtonHint(const QString& hint);

protected:
    TDialogs& dialogs() const { return m_dialogs; }
    virtual void browse() = 0;

private:
    TDialogs& m_dialogs;
    QLineEdit* m_edit;
    QToolButton* m_button;
};
