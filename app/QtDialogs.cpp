/*
 * Shows the program's dialog requests with Qt's own dialogs over the parent window, translating
 * between the program's icon, button and answer kinds and QMessageBox's. The open and save dialogs
 * share one preset built from the request and one way of reading the choice. A file filter in the
 * "description|pattern" form is rewritten to Qt's syntax. A cancelled dialog gives an empty name
 * or false.
 */
#include "app/QtDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

QMessageBox::Icon toQtIcon(TDialogs::Icon icon)
{
    switch (icon) {
    case TDialogs::Icon::Information: return QMessageBox::Information;
    case TDialogs::Icon::Warning: return QMessageBox::Warning;
    case TDialogs::Icon::Error: return QMessageBox::Critical;
    case TDialogs::Icon::Question: return QMessageBox::Question;
    // None, and any value not listed, falls back to no icon.
    case TDialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(TDialogs::Buttons buttons)
{
    switch (buttons) {
    case TDialogs::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TDialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TDialogs::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

TDialogs::Answer fromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Yes: return TDialogs::Answer::Yes;
    case QMessageBox::No: return TDialogs::Answer::No;
    case QMessageBox::Cancel: return TDialogs::Answer::Cancel;
    // Any button other than Yes, No or Cancel is read as Ok.
    default: return TDialogs::Answer::Ok;
    }
}

// A file dialog preset from the request; the caller adds what differs between open and save.
void preset(QFileDialog& dialog, const TFileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(QtFileFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setDirectory(request.initialFolder);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // The option is the reverse of the request: Qt's overwrite prompt stays on unless
    // promptOverwrite is false.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
}

QString chosenFile(QFileDialog& dialog)
{
    // Cancel, or an accept with no file, gives an empty string; otherwise the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileFilter(const QString& filter)
{
    // Qt reads the patterns from the parentheses of each entry, separated by spaces, so each entry
    // is rebuilt from its description and its pattern list ("*.jpg;*.bmp" or "*.jpg,*.bmp").
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // trailingPatterns removes a final parenthesised list from a description, so it is not
    // doubled. separators splits pattern lists on semicolons, commas or whitespace.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts come in description and pattern pairs, and an odd last part without a pattern is
    // dropped. "Pictures (*.jpg;*.bmp)|*.jpg;*.bmp" becomes "Pictures (*.jpg *.bmp)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = QString(parts[i]).remove(trailingPatterns);
        const QStringList patterns = parts[i + 1].split(separators, Qt::SkipEmptyParts);
        entries << description + " (" + patterns.join(u' ') + ')';
    }
    // Entries are joined with ";;", the separator QFileDialog expects. An empty filter splits into
    // a single part and gives an empty string.
    return entries.join(";;");
}

TDialogs::Answer TQtDialogs::ask(const QString& caption, const QString& text, Icon icon,
                                 Buttons buttons)
{
    // exec blocks until a button is pressed. A null parent gives a box with no parent window.
    QMessageBox box(toQtIcon(icon), caption, text, toQtButtons(buttons), m_parent);
    return fromQtButton(box.exec());
}

TDialogs::Answer TQtDialogs::askWithCheckBox(const QString& caption, const QString& text,
                                             Icon icon, Buttons buttons,
                                             const QString& checkBoxText, bool& checked)
{
    QMessageBox box(toQtIcon(icon), caption, text, toQtButtons(buttons), m_parent);
    // The box owns the check box, so its state is read before the box goes out of scope.
    auto* checkBox = new QCheckBox(checkBoxText, &box);
    box.setCheckBox(checkBox);
    const Answer answer = fromQtButton(box.exec());
    // checked is written whatever the answer, Cancel included.
    checked = checkBox->isChecked();
    return answer;
}

QString TQtDialogs::openFileName(const TFileDialogRequest& request)
{
    QFileDialog dialog(m_parent);
    preset(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist only an existing file can be chosen; otherwise any name can be typed.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return chosenFile(dialog);
}

QString TQtDialogs::saveFileName(const TFileDialogRequest& request)
{
    QFileDialog dialog(m_parent);
    preset(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets a new name be typed, and the default suffix from the preset is added when the
    // name has none.
    dialog.setFileMode(QFileDialog::AnyFile);
    return chosenFile(dialog);
}

QString TQtDialogs::folderName(const QString& title, const QString& initialFolder)
{
    // An empty string when the user cancels.
    return QFileDialog::getExistingDirectory(m_parent, title, initialFolder);
}

bool TQtDialogs::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, m_parent);
    // Settings chosen in the dialog go straight into the printer; false when cancelled.
    return dialog.exec() == QDialog::Accepted;
}
