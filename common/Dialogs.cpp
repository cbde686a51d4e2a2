/*
 * The dialog operations built on the abstract ones: the standard error display, and a check-box
 * question that falls back to the plain ask.
 */
#include "common/Dialogs.h"

#include "common/Captions.h"

QString StandardErrorText(const QString& message)
{
    // "Disk full" becomes "Disk full."; a text ending in ")" or "." is left as it is, since both
    // sort at or before ".".
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void TDialogs::showError(const QString& text)
{
    tell(ApplicationTitle(), StandardErrorText(text), TIcon::Error);
}

TDialogs::TAnswer TDialogs::askWithCheckBox(const QString& caption, const QString& text, TIcon icon,
                                            TButtons buttons, const QString&, bool& checked)
{
    // Stays unticked, since this form shows no check box.
    checked = false;
    return ask(caption, text, icon, buttons);
}
