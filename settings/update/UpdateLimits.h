#pragma once

#include "settings/update/Downloader.h"

#include <chrono>

// How much the update server may send and how long it may take, for each file of an update.
// The checker takes them as a value, so that tests can shorten them.
struct TUpdateLimits
{
    TDownloadLimits versionFile;
    TDownloadLimits manifest; // the signed manifest and its signature
    TDownloadLimits setupProgram;

    static TUpdateLimits Standard();
};

inline TUpdateLimits TUpdateLimits::Standard()
{
    using namespace std::chrono_literals;
    // A server that sends nothing for this long is treated as gone.
    constexpr std::chrono::milliseconds stall = 30s;
    constexpr qint64 kilobyte = 1024;
    constexpr qint64 megabyte = 1024 * kilobyte;
    return {
        .versionFile = {.largestSize = 64 * kilobyte, .stall = stall, .total = 30s},
        .manifest = {.largestSize = 64 * kilobyte, .stall = stall, .total = 30s},
        .setupProgram = {.largestSize = 200 * megabyte, .stall = stall, .total = 15min},
    };
}
