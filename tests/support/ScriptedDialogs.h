#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// The user, scripted: answers come from queues filled by the test, and everything the program
// asked is recorded for the test to check. A question with no scripted answer is answered
// Cancel (and a chooser is cancelled), and counted in unexpected, so that a test never blocks.
class TScriptedDialogs : public TDialogs
{
public:
    struct Asked
    {
        QString caption;
        QString text;
        TIcon icon = TIcon::None;
        TButtons buttons = TButtons::Ok;
        QStringList choices; // the buttons' captions of a choice; empty for the others
        QString checkBox;    // the check box's caption, for a message box with one
    };

    enum class TChooserKind
    {
        Open,
        Save,
        Folder
    };
    struct Chooser
    {
        TChooserKind kind = TChooserKind::Open;
        TFileDialogRequest request; // for Folder: title and initialFolder only
    };

    // Script the user's next answers, in order.
    QQueue<TAnswer> answers; // message boxes with more than an OK button
    QQueue<QString> picks;   // message boxes with buttons of their own: the caption clicked
    QQueue<QString> files;   // open, save and folder choosers; an empty text cancels
    QQueue<int> saveFilters; // a save chooser's filter, by position; the first if not scripted
    QQueue<bool> printers;   // print dialog: true prints
    QQueue<bool> checkBoxes; // the check box of a message box with one: true ticks it

    // What the program asked, in order.
    QList<Asked> asked;
    QList<Chooser> choosers;
    int printDialogs = 0;
    int unexpected = 0;

    TAnswer ask(const QString& caption, const QString& text, TIcon icon, TButtons buttons) override;
    // A caption not among the buttons is a fault of the test: it counts as unexpected, and the
    // box is closed as the user would close it.
    int choose(const QString& caption, const QString& text, TIcon icon,
               const QStringList& choices) override;
    // The answer comes from answers, and the box is ticked as checkBoxes says (unticked when
    // nothing is scripted).
    TAnswer askWithCheckBox(const QString& caption, const QString& text, TIcon icon,
                            TButtons buttons, const QString& checkBoxText, bool& checked) override;
    QString openFileName(const TFileDialogRequest& request) override;
    TSaveChoice saveFile(const TFileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& initialFolder) override;
    bool choosePrinter(QPrinter& printer) override;

    // The texts of all message boxes shown so far.
    QStringList texts() const;

private:
    QString nextFile(TChooserKind kind, const TFileDialogRequest& request);
};
