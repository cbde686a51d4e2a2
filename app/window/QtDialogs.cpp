/*
 * Serves the program's TDialogs requests with Qt's message boxes, file dialogs and print dialog,
 * all parented to m_parent. Small maps turn the program's icon, button and answer enums into Qt's
 * values and back. QtFileFilter turns "description|patterns" pairs into Qt's ";;" filter list.
 * saveFile chains PresetSaveDialog, SavePath (through SavedFileName and filterExtensions) and
 * ConfirmReplace, and goes back to the dialog whenever no path comes out. TMessageBox widens its
 * box to fit the caption.
 */
#include "app/window/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

// TIcon::None, and any value not listed, gives NoIcon.
QMessageBox::Icon toQtIcon(TDialogs::TIcon icon)
{
    switch (icon) {
    case TDialogs::TIcon::Information:
        return QMessageBox::Information;
    case TDialogs::TIcon::Warning:
        return QMessageBox::Warning;
    case TDialogs::TIcon::Error:
        return QMessageBox::Critical;
    case TDialogs::TIcon::Question:
        return QMessageBox::Question;
    case TDialogs::TIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// YesNoDefaultNo has the same buttons as YesNo; PresetMessageBox chooses its default button
// separately.
QMessageBox::StandardButtons toQtButtons(TDialogs::TButtons buttons)
{
    switch (buttons) {
    case TDialogs::TButtons::YesNo:
    case TDialogs::TButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TDialogs::TButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TDialogs::TButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any result that is not Yes, No or Cancel reads as Ok.
TDialogs::TAnswer fromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return TDialogs::TAnswer::Yes;
    case QMessageBox::No:
        return TDialogs::TAnswer::No;
    case QMessageBox::Cancel:
        return TDialogs::TAnswer::Cancel;
    default:
        return TDialogs::TAnswer::Ok;
    }
}

// A file dialog preset from the request; the caller adds what differs between open and save.
void preset(QFileDialog& dialog, const TFileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(QtFileFilter(request.filter));
    dialog.setDirectory(request.initialFolder);
    // A name is selected only when one was proposed.
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
}

// The patterns of a filter in Qt's notation: "Text (*.a *.b)" gives "*.a" and "*.b".
QStringList filterPatterns(const QString& filter)
{
    // The pattern list is the last parenthesised group at the end of the filter: "Images (*.png
    // *.jpg)" gives "*.png" and "*.jpg". A filter with no such group gives none.
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(filter);
    return match.hasMatch() ? match.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

// The extensions that a filter stands for, without dots; none for a filter of every file.
QStringList filterExtensions(const QString& filter)
{
    // A plain extension is "*." followed by characters that are not wildcards. One pattern that
    // fails, such as "*", makes the whole list empty, so the filter counts as every file: "Text
    // (*.txt *.md)" gives txt and md, while "All (*)" gives nothing.
    static const QRegularExpression plainExtension(QStringLiteral("^\\*\\.([^*?\\[\\]]+)$"));
    QStringList extensions;
    for (const QString& pattern : filterPatterns(filter)) {
        const QRegularExpressionMatch match = plainExtension.match(pattern);
        if (!match.hasMatch())
            return {};
        extensions << match.captured(1);
    }
    return extensions;
}

QString chosenFile(QFileDialog& dialog)
{
    // A rejected dialog, or one with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

int TMessageBox::captionWidth(const QString& caption)
{
    // The caption is measured in the application's font for the class name QMdiSubWindowTitleBar,
    // made bold. Room for the title bar is then added: a caption 200 pixels wide gives 200 + 2 * 4
    // * 22 = 376.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarRoom;
}

void TMessageBox::showEvent(QShowEvent* event)
{
    // The box sets its own fixed size when shown, from its layout's minimum: a strut across the
    // whole grid widens that minimum. The layout is rebuilt whenever an icon, a check box or a
    // text part is set, so the strut goes in last, here.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // The strut goes in a new row after the last and spans every column. Its height is zero,
        // so it adds width but no visible row.
        grid->addItem(
            new QSpacerItem(captionWidth(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The base class works out the fixed size here, so the strut must already be in place.
    QMessageBox::showEvent(event);
}

QString QtFileFilter(const QString& filter)
{
    // Qt reads the patterns from the parentheses of each entry, separated by spaces, so each entry
    // is rebuilt from its description and its pattern list ("*.jpg;*.bmp" or "*.jpg,*.bmp").
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Patterns may be separated by semicolons, commas or whitespace, in any run.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // The parts alternate between description and patterns. A description left without its
    // patterns at the end is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Any "(...)" already in the description is removed, so that the rebuilt entry does not
        // list its patterns twice: "Text (*.a)" becomes "Text".
        const QString description = QString(parts[i]).remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(separators, Qt::SkipEmptyParts);
        // Only an exact "*.*" becomes "*"; "*.txt" is left as it is.
        patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")),
                                  QStringLiteral("*"));
        // For example, "Text (*.a)|*.a;*.b|All (*.*)|*.*" gives "Text (*.a *.b)" and "All (*)",
        // joined as "Text (*.a *.b);;All (*)".
        entries << description + " (" + patterns.join(u' ') + ')';
    }
    return entries.join(";;");
}

void PresetMessageBox(QMessageBox& box, TDialogs::TIcon icon, TDialogs::TButtons buttons)
{
    box.setIcon(toQtIcon(icon));
    box.setStandardButtons(toQtButtons(buttons));
    // Only YesNoDefaultNo makes No the default; the other choices leave QMessageBox to pick its
    // own.
    if (buttons == TDialogs::TButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
}

void PresetSaveDialog(QFileDialog& dialog, const TFileDialogRequest& request)
{
    preset(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's overwrite question is switched off, so saveFile asks the only question, about the final
    // path.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
}

QString SavePath(const QFileDialog& dialog, const TFileDialogRequest& request)
{
    const QStringList files = dialog.selectedFiles();
    // An empty result sends saveFile back to the dialog.
    if (files.isEmpty() || files.constFirst().isEmpty())
        return {};
    return SavedFileName(files.constFirst(), dialog.selectedNameFilter(), request.defaultExtension);
}

QString SavedFileName(const QString& chosen, const QString& selectedFilter,
                      const QString& defaultExtension)
{
    const QStringList extensions = filterExtensions(selectedFilter);
    if (extensions.isEmpty()) {
        // Only the file name is checked for a dot, so a dot in a folder name does not count. With
        // default extension txt, "/home/a.b/plan" becomes "/home/a.b/plan.txt".
        const bool bare = !QFileInfo(chosen).fileName().contains(u'.');
        return bare && !defaultExtension.isEmpty() ? chosen + u'.' + defaultExtension : chosen;
    }
    for (const QString& extension : extensions) {
        // The match ignores case: "Plan.TXT" under "*.txt" is kept as it is, while "plan.md" under
        // "Text (*.txt)" becomes "plan.md.txt".
        if (chosen.endsWith(u'.' + extension, Qt::CaseInsensitive))
            return chosen;
    }
    // None of the filter's extensions matched, so its first one is appended.
    return chosen + u'.' + extensions.constFirst();
}

bool ConfirmReplace(TDialogs& dialogs, const QString& title, const QString& path)
{
    // A path with no file behind it needs no question.
    if (!QFileInfo::exists(path))
        return true;
    const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName());
    // No is the default button, so pressing Enter does not replace the file.
    return dialogs.ask(title, question, TDialogs::TIcon::Warning,
                       TDialogs::TButtons::YesNoDefaultNo) == TDialogs::TAnswer::Yes;
}

TDialogs::TAnswer TQtDialogs::ask(const QString& caption, const QString& text, TIcon icon,
                                  TButtons buttons)
{
    TMessageBox box(m_parent);
    box.setWindowTitle(caption);
    box.setText(text);
    PresetMessageBox(box, icon, buttons);
    return fromQtButton(box.exec());
}

int TQtDialogs::choose(const QString& caption, const QString& text, TIcon icon,
                       const QStringList& choices)
{
    // The box starts with no buttons; the loop below adds one per choice.
    TMessageBox box(toQtIcon(icon), caption, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        // The roles give the platform's button order; the reject role makes the last button the
        // one that Escape and the title bar's close button choose.
        const bool first = i == 0;
        const bool last = i == choices.size() - 1;
        // Three choices give Accept, Destructive and Reject roles; two give Accept and Reject; a
        // single choice is the last, so it gets Reject.
        const auto role = last    ? QMessageBox::RejectRole
                          : first ? QMessageBox::AcceptRole
                                  : QMessageBox::DestructiveRole;
        buttons << box.addButton(choices[i], role);
    }
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
    box.exec();
    // If the clicked button is not in the list, indexOf gives -1 and the last choice is returned.
    // With no choices at all, the result is -1.
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return int(chosen >= 0 ? chosen : choices.size() - 1);
}

TDialogs::TAnswer TQtDialogs::askWithCheckBox(const QString& caption, const QString& text,
                                              TIcon icon, TButtons buttons,
                                              const QString& checkBoxText, bool& checked)
{
    TMessageBox box(toQtIcon(icon), caption, text, toQtButtons(buttons), m_parent);
    // The check box is parented to the box, and it is read after exec while the box still exists.
    auto* checkBox = new QCheckBox(checkBoxText, &box);
    box.setCheckBox(checkBox);
    const TAnswer answer = fromQtButton(box.exec());
    // checked is written whatever the answer was.
    checked = checkBox->isChecked();
    return answer;
}

QString TQtDialogs::openFileName(const TFileDialogRequest& request)
{
    QFileDialog dialog(m_parent);
    preset(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustExist, the open dialog also accepts a name that does not exist yet.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return chosenFile(dialog);
}

TSaveChoice TQtDialogs::saveFile(const TFileDialogRequest& request)
{
    QFileDialog dialog(m_parent);
    PresetSaveDialog(dialog, request);
    // Like the dialog's own overwrite question, No goes back to the dialog.
    while (dialog.exec() == QDialog::Accepted) {
        // A path that is empty, or a replacement the user declined, leads back to the dialog.
        // Cancel ends the loop with an empty TSaveChoice.
        const QString path = SavePath(dialog, request);
        if (!path.isEmpty() &&
            (!request.promptOverwrite || ConfirmReplace(*this, request.title, path)))
            return {path, int(std::max<qsizetype>(
                              0, dialog.nameFilters().indexOf(dialog.selectedNameFilter())))};
    }
    return {};
}

QString TQtDialogs::folderName(const QString& title, const QString& initialFolder)
{
    // Qt's static dialog returns an empty string when it is cancelled.
    return QFileDialog::getExistingDirectory(m_parent, title, initialFolder);
}

bool TQtDialogs::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, m_parent);
    // When the dialog is accepted, the printer keeps the settings chosen in it.
    return dialog.exec() == QDialog::Accepted;
}
