#include "common/ConsoleDialogs.h"

#include <cstdio>

namespace {

void Print(const QString& text)
{
    std::fprintf(stderr, "kova: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

TDialogs::Answer TConsoleDialogs::ask(const QString&, const QString& text, Icon, Buttons buttons)
{
    Print(text);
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

int TConsoleDialogs::choose(const QString&, const QString& text, Icon, const QStringList& choices)
{
    Print(text);
    return int(choices.size()) - 1;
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
