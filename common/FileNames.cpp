/*
 * Fits names to the file system's byte limit and compares paths by the file they reach.
 */
#include "common/FileNames.h"

#include <QFile>
#include <QTextBoundaryFinder>

#include <filesystem>

QString CutToFileNameBytes(const QString& name, int maxBytes)
{
    // A name that already fits is returned unchanged, with no walk over its characters.
    if (QFile::encodeName(name).size() <= maxBytes)
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype fitting = 0;
    // Each grapheme boundary is tried in turn, and the last whose start still fits is kept;
    // toNextBoundary gives -1 at the end, which ends the loop. With a limit of 3 on a UTF-8
    // system, "aé b" gives "a" = 1 byte and "aé" = 3, but "aé " = 4, so "aé" is returned.
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (QFile::encodeName(name.left(end)).size() > maxBytes)
            break;
        fitting = end;
    }
    return name.left(fitting);
}

bool IsSameFile(const QString& first, const QString& second)
{
    std::error_code error; // a path that leads to no file is not the same file
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(),
                                       QFile::encodeName(second).toStdString(), error);
}
