#pragma once

#include "common/Dialogs.h"

// The dialogs of the command line: messages go to standard error, and nothing is ever asked of
// the user, so every question is answered as if cancelled and every chooser is cancelled.
class TConsoleDialogs : public TDialogs
{
public:
    TAnswer ask(const QString& caption, const QString& text, TIcon icon, TButtons buttons) override;
    int choose(const QString& caption, const QString& text, TIcon icon,
               const QStringList& choices) override;
    QString openFileName(const TFileDialogRequest& request) override;
    TSaveChoice saveFile(const TFileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& initialFolder) override;
    bool choosePrinter(QPrinter& printer) override;
};
