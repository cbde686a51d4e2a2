#pragma once

#include <QString>

// What a file name may hold, and which file a path names.

// The longest file name, in bytes as it is stored, that the file systems of a Linux desktop take
// (NAME_MAX: ext4, XFS, Btrfs, tmpfs). A longer name is refused by the system when the file is
// made, so names the program proposes are cut to it.
constexpr int MaxFileNameBytes = 255;

// The longest start of name that takes at most maxBytes bytes as a file name on disk
// (QFile::encodeName), cut between whole characters: a letter keeps its accents, and no
// character is split into bytes that name nothing.
QString CutToFileNameBytes(const QString& name, int maxBytes);

// True when both paths lead to one existing file, whatever the paths or links that lead there:
// the same device and inode once symbolic links are followed (so a hard link is the same file).
bool IsSameFile(const QString& first, const QString& second);
