#pragma once

#include "common/MakerInfo.h"

#include <QString>

// The captions of the program's message boxes, as the dialogs interface takes them.

// The prompts and messages of the program's own commands: "KOVA (Tarvenor)".
inline QString MessageCaption()
{
    return QString::fromUtf8(MakerInfo::MessageCaption);
}

// The standard error display and plain message boxes: "Tarvenor (KOVA)".
inline QString ApplicationTitle()
{
    return QString::fromUtf8(MakerInfo::ApplicationTitle);
}
