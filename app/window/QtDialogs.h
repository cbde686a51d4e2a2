#pragma once

#include "common/Dialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QFileDialog;

// A message box wide enough for the window manager to show its caption whole. A title bar holds,
// besides the caption, the window's icon and its buttons (three on most desktops), and several
// desktops centre the caption between them, so room for four is kept on either side.
class TMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    static constexpr int TitleBarButtonWidth = 22;
    static constexpr int TitleBarRoom = 2 * 4 * TitleBarButtonWidth;

    // The width that shows the caption whole: window managers draw it in the bold system font.
    static int captionWidth(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialogs the user sees: QMessageBox, QFileDialog and QPrintDialog over a parent window.
class TQtDialogs : public TDialogs
{
public:
    explicit TQtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget* parent) { m_parent = parent; }

    TAnswer ask(const QString& caption, const QString& text, TIcon icon, TButtons buttons) override;
    int choose(const QString& caption, const QString& text, TIcon icon,
               const QStringList& choices) override;
    TAnswer askWithCheckBox(const QString& caption, const QString& text, TIcon icon,
                            TButtons buttons, const QString& checkBoxText, bool& checked) override;
    QString openFileName(const TFileDialogRequest& request) override;
    TSaveChoice saveFile(const TFileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& initialFolder) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    QPointer<QWidget> m_parent;
};

// "Text (*.a)|*.a|All (*.*)|*.*" becomes Qt's "Text (*.a);;All (*)": Qt reads "*.*" as names
// with a dot, and "All Files" must list every file.
QString QtFileFilter(const QString& filter);

// The message box that asks, with its buttons and default button set.
void PresetMessageBox(QMessageBox& box, TDialogs::TIcon icon, TDialogs::TButtons buttons);

// A save dialog preset from the request. Qt's own default suffix and overwrite question are left
// off: it adds the suffix only to a name without a dot ("St. Ives Bakery" would stay bare) and
// asks about the name typed rather than the one written. SavePath and ConfirmReplace do both.
void PresetSaveDialog(QFileDialog& dialog, const TFileDialogRequest& request);
// The path an accepted save dialog writes to: its chosen file, named by SavedFileName for the
// filter selected.
QString SavePath(const QFileDialog& dialog, const TFileDialogRequest& request);
// The chosen path with the extension that the selected filter (in Qt's notation) stands for:
// under a filter of one kind of file, its extension is appended unless the name already ends in
// it in any letter case; under "All Files" the name is kept, and one with no dot at all gets the
// default extension.
QString SavedFileName(const QString& chosen, const QString& selectedFilter,
                      const QString& defaultExtension);
// True when the path may be written: it names no file yet, or the user agreed to replace it.
bool ConfirmReplace(TDialogs& dialogs, const QString& title, const QString& path);
