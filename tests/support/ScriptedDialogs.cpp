/*
 * Each override first records what was asked, then takes the next scripted answer from its own
 * queue; an empty queue yields a cancelling answer and adds to unexpected. askWithCheckBox reuses
 * ask and then fills in the record that ask just appended. The three file choosers share nextFile,
 * so open, save and folder requests all draw from the one files queue in call order.
 */
#include "tests/support/ScriptedDialogs.h"

TDialogs::TAnswer TScriptedDialogs::ask(const QString& caption, const QString& text, TIcon icon,
                                        TButtons buttons)
{
    asked.append({caption, text, icon, buttons, {}, {}});
    // An OK-only box needs no answer, so it takes nothing from answers and never counts as
    // unexpected.
    if (buttons == TButtons::Ok)
        return TAnswer::Ok;
    if (answers.isEmpty()) {
        ++unexpected;
        return TAnswer::Cancel;
    }
    return answers.dequeue();
}

int TScriptedDialogs::choose(const QString& caption, const QString& text, TIcon icon,
                             const QStringList& choices)
{
    asked.append({caption, text, icon, TButtons::Ok, choices, {}});
    // A scripted pick is consumed even when its caption matches no button; with an empty choices
    // list the result is -1.
    const qsizetype chosen = picks.isEmpty() ? -1 : choices.indexOf(picks.dequeue());
    if (chosen < 0) {
        ++unexpected;
        return int(choices.size()) - 1;
    }
    return int(chosen);
}

TDialogs::TAnswer TScriptedDialogs::askWithCheckBox(const QString& caption, const QString& text,
                                                    TIcon icon, TButtons buttons,
                                                    const QString& checkBoxText, bool& checked)
{
    const TAnswer answer = ask(caption, text, icon, buttons);
    asked.last().checkBox = checkBoxText;
    // The check box is dequeued separately from answers, even when an OK-only box took nothing
    // from them.
    checked = !checkBoxes.isEmpty() && checkBoxes.dequeue();
    return answer;
}

QString TScriptedDialogs::nextFile(TChooserKind kind, const TFileDialogRequest& request)
{
    choosers.append({kind, request});
    if (files.isEmpty()) {
        ++unexpected;
        return {};
    }
    return files.dequeue();
}

QString TScriptedDialogs::openFileName(const TFileDialogRequest& request)
{
    return nextFile(TChooserKind::Open, request);
}

TSaveChoice TScriptedDialogs::saveFile(const TFileDialogRequest& request)
{
    const QString fileName = nextFile(TChooserKind::Save, request);
    // The filter is dequeued even when the file name is empty, so a cancelled save still uses up
    // one scripted filter.
    return {fileName, saveFilters.isEmpty() ? 0 : saveFilters.dequeue()};
}

QString TScriptedDialogs::folderName(const QString& title, const QString& initialFolder)
{
    TFileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    return nextFile(TChooserKind::Folder, request);
}

bool TScriptedDialogs::choosePrinter(QPrinter&)
{
    // Print dialogs are only counted here and are not added to asked, so texts never includes
    // them.
    ++printDialogs;
    if (printers.isEmpty()) {
        ++unexpected;
        return false;
    }
    return printers.dequeue();
}

QStringList TScriptedDialogs::texts() const
{
    QStringList result;
    for (const Asked& box : asked)
        result << box.text;
    return result;
}
