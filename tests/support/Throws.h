#pragma once

#include "common/KovaError.h"

#include <QString>

#include <optional>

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

// The kind of the EKovaError that call throws, or nothing.
template <typename Call> std::optional<EKovaError::TKind> ThrownKind(Call&& call)
{
    try {
        call();
    } catch (const EKovaError& error) {
        return error.kind();
    }
    return std::nullopt;
}
