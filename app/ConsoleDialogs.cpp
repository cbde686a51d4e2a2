/*
 * Answers dialogs without a user. Each question is printed on standard error and gets the most
 * cautious answer, and file, folder and printer choices come back empty or refused.
 */
#include "app/ConsoleDialogs.h"

#include <cstdio>

TDialogs::Answer TConsoleDialogs::ask(const QString&, const QString& text, Icon, Buttons buttons)
{
    std::fprintf(stderr, "kova: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // Yes/no questions get No and three-way ones Cancel, so nothing goes ahead unasked.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

QString TConsoleDialogs::openFileName(const TFileDialogRequest&)
{
    return {};
}

QString TConsoleDialogs::saveFileName(const TFileDialogRequest&)
{
    return {};
}

QString TConsoleDialogs::folderName(const QString&, const QString&)
{
    return {};
}

bool TConsoleDialogs::choosePrinter(QPrinter&)
{
    return false;
}
