/*
 * Empties the program's temp folder under the user data folder. EmptyTempFolder passes the current
 * data folder to EmptyKovaTempFolder, which checks that "KOVA" and "Temp" are real folders, lists
 * the entries of "Temp" and removes each. Every file system call reports through an error_code, so
 * nothing here throws.
 */
#include "common/TempFolder.h"

#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow a final link, so a link to a folder is not a real folder; an
    // error also gives false.
    return fs::is_directory(fs::symlink_status(path, error));
}

std::vector<fs::path> Contents(const fs::path& folder)
{
    std::vector<fs::path> contents;
    std::error_code error;
    // Listing stops at the first error, and the entries read up to then are still deleted.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        contents.push_back(entry->path());
    return contents;
}

} // namespace

void EmptyTempFolder()
{
    EmptyKovaTempFolder(GetUserDataFolder());
}

void EmptyKovaTempFolder(const QString& dataFolder)
{
    // A relative path would be resolved against the working folder, so it is refused along with an
    // empty one.
    if (dataFolder.isEmpty() || !QDir::isAbsolutePath(dataFolder))
        return;
    const fs::path kova = fs::path(QFile::encodeName(dataFolder).toStdString()) / "KOVA";
    const fs::path temp = kova / "Temp";
    if (!IsRealFolder(kova) || !IsRealFolder(temp))
        return;
    for (const fs::path& item : Contents(temp)) {
        std::error_code error;
        // Each entry is removed on its own, so one that fails does not stop the rest; remove_all
        // removes a symbolic link itself and not what it leads to.
        fs::remove_all(item, error);
    }
}
