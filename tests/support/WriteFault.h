#pragma once

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QString>
#include <optional>

// A folder that takes no new file while this lives, in one of the ways a user's folder fails:
// made read-only (root ignores that: a test of it skips as root), or full (a file-size limit on
// the process, which holds for root too). Ends when reset or destroyed.
class TWriteFault
{
public:
    enum class TKind
    {
        ReadOnlyFolder,
        FullDisk
    };

    // The reason the system gives for a write that meets the fault.
    static QString reason(TKind kind)
    {
        return kind == TKind::ReadOnlyFolder ? QStringLiteral("Permission denied")
                                             : QStringLiteral("File too large");
    }

    void start(TKind kind, const QString& folder)
    {
        if (kind == TKind::ReadOnlyFolder)
            m_readOnly.emplace(folder);
        else
            m_fullDisk.emplace(FullDiskBytes);
    }

    void reset()
    {
        m_readOnly.reset();
        m_fullDisk.reset();
    }

private:
    // Smaller than any plan file, larger than nothing.
    static constexpr qint64 FullDiskBytes = 16;

    std::optional<TReadOnlyFolder> m_readOnly;
    std::optional<TFileSizeLimit> m_fullDisk;
};
