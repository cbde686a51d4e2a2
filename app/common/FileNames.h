#pragma once

#include <QString>

// What a file name may hold, and which file a path names.

// True when both paths lead to one existing file, whatever the paths or links that lead there:
// the same device and inode once symbolic links are followed (so a hard link is the same file).
bool IsSameFile(const QString& first, const QString& second);
