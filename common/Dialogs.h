#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// What a file chooser is asked. The filter uses the program's own notation,
// pairs of description and pattern joined by "|": "KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*".
struct TFileDialogRequest
{
    QString title;
    QString filter;
    QString defaultExtension; // without the dot; given to a name with none under "All Files"
    QString initialFolder;
    QString proposedName;
    bool promptOverwrite = false; // save: ask before the file actually written is replaced
    bool mustExist = false;       // open: path and file must exist
};

// What a save chooser gives: the file (empty when the user cancelled) and the filter it was chosen
// under, by its position among the request's filters.
struct TSaveChoice
{
    QString fileName;
    int filter = 0;
};

// Everything the program asks or tells the user in a modal dialog goes through this interface.
// The program uses the Qt implementation; tests script the user's answers, so no test ever
// blocks on a modal dialog, and the command-line export reports on the console.
class TDialogs
{
public:
    enum class TIcon
    {
        None,
        Information,
        Warning,
        Error,
        Question
    };
    // YesNoDefaultNo: a question whose Yes cannot be undone, so Enter answers No.
    enum class TButtons
    {
        Ok,
        YesNo,
        YesNoDefaultNo,
        YesNoCancel
    };
    enum class TAnswer
    {
        Ok,
        Yes,
        No,
        Cancel
    };

    virtual ~TDialogs() = default;

    // A message box; returns the button chosen (Ok for a box with only OK).
    virtual TAnswer ask(const QString& caption, const QString& text, TIcon icon,
                        TButtons buttons) = 0;
    // A message box with buttons of its own captions, the first one the default; returns the
    // position of the button chosen. Closing the box chooses the last button, so that is the one
    // that changes nothing.
    virtual int choose(const QString& caption, const QString& text, TIcon icon,
                       const QStringList& choices) = 0;
    // A message box with a check box under its text, such as "Do not ask again"; checked is the
    // box's state when the user answered (it starts unticked). Without its own form this is the
    // plain message box, and the box stays unticked.
    virtual TAnswer askWithCheckBox(const QString& caption, const QString& text, TIcon icon,
                                    TButtons buttons, const QString& checkBoxText, bool& checked);
    // The chosen file's full path, or an empty text when the user cancelled.
    virtual QString openFileName(const TFileDialogRequest& request) = 0;
    virtual TSaveChoice saveFile(const TFileDialogRequest& request) = 0;
    QString saveFileName(const TFileDialogRequest& request) { return saveFile(request).fileName; }
    // The chosen folder, or an empty text when the user cancelled.
    virtual QString folderName(const QString& title, const QString& initialFolder) = 0;
    // The print dialog: false when the user cancelled; otherwise the printer is set up as chosen.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    void tell(const QString& caption, const QString& text, TIcon icon)
    {
        ask(caption, text, icon, TButtons::Ok);
    }

    // The application's standard error display: the application title as caption, an error icon,
    // and the text with a full stop appended when it ends in a character that sorts after ".".
    void showError(const QString& text);
};

// The text that the standard error display shows for an error's message.
QString StandardErrorText(const QString& message);
