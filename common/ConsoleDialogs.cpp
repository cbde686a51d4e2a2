/*
 * Answers every dialog of the command line without waiting for input: a question or chooser prints
 * its text to standard error, prefixed "kova: ", and returns the answer that changes nothing,
 * while the file, folder and printer choosers report a cancel.
 */
#include "common/ConsoleDialogs.h"

#include <cstdio>

namespace {

void Print(const QString& text)
{
    std::fprintf(stderr, "kova: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

TDialogs::TAnswer TConsoleDialogs::ask(const QString&, const QString& text, TIcon, TButtons buttons)
{
    Print(text);
    // A box with only OK answers Ok, a yes/no question is answered No, and one that offers Cancel
    // is cancelled.
    switch (buttons) {
    case TButtons::Ok:
        return TAnswer::Ok;
    case TButtons::YesNo:
    case TButtons::YesNoDefaultNo:
        return TAnswer::No;
    case TButtons::YesNoCancel:
        return TAnswer::Cancel;
    }
    // Reached only for a value outside the enumeration, which is treated as a cancel.
    return TAnswer::Cancel;
}

int TConsoleDialogs::choose(const QString&, const QString& text, TIcon, const QStringList& choices)
{
    Print(text);
    // The last choice, the one that by TDialogs's rule changes nothing; with no choices this gives
    // -1.
    return int(choices.size()) - 1;
}

QString TConsoleDialogs::openFileName(const TFileDialogRequest&)
{
    return {};
}

TSaveChoice TConsoleDialogs::saveFile(const TFileDialogRequest&)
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
