#pragma once

#include "app/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The dialogs the user sees: QMessageBox, QFileDialog and QPrintDialog over a parent window.
class TQtDialogs : public TDialogs
{
public:
    explicit TQtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget* parent) { m_parent = parent; }

    Answer ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) override;
    Answer askWithCheckBox(const QString& caption, const QString& text, Icon icon, Buttons buttons,
                           const QString& checkBoxText, bool& checked) override;
    QString openFileName(const TFileDialogRequest& request) override;
    QString saveFileName(const TFileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& initialFolder) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    QPointer<QWidget> m_parent;
};

// "Text (*.a)|*.a|All (*.*)|*.*" becomes Qt's "Text (*.a);;All (*.*)".
QString QtFileFilter(const QString& filter);
