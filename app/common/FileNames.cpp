#include "app/common/FileNames.h"

#include <QFile>

#include <filesystem>

bool IsSameFile(const QString& first, const QString& second)
{
    std::error_code error; // a path that leads to no file is not the same file
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(),
                                       QFile::encodeName(second).toStdString(), error);
}
