#pragma once

#include "app/common/KovaError.h"

#include <QString>

// The message of the EKovaError that call throws, or "(nothing thrown)".
template <typename Call> QString ThrownMessage(Call&& call)
{
    try {
        call();
    } catch (const EKovaError& error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}
