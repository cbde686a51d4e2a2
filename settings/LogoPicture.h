#pragma once

#include <QImage>
#include <QString>

inline constexpr char SampleLogoResource[] = ":/pictures/sample-logo.bmp";

// The picture of a logo setting: the built-in sample logo for "sample" (exact, with case),
// otherwise the picture file it names. Throws EKovaError when the picture cannot be read.
QImage ReadLogoPicture(const QString& logoPathName);
