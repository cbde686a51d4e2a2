#pragma once
#include "document/pdf/PdfInfo.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

// What the PDF module (it links qpdf) is given to finish a PDF that Qt has painted, and what it
// answers. Shared by the module and the PDF writer that calls it.

// The module's file, found through the program's run path (common/Module.h).
inline constexpr char PdfModule[] = "libkovapdf.so";

// A JPEG picture is painted as a stand-in image of one row of StandInWidth pixels: the first
// three spell StandInMark, the last holds the picture's number in the finishing's list.
inline constexpr int StandInWidth = 4;
inline constexpr char StandInMark[] = "KOVAJPEG\x01";
inline constexpr int StandInMarkLength = 9;

// A JPEG picture's own data, to go into the PDF as it is (DCTDecode), and its frame's figures.
struct TPdfJpeg
{
    QByteArray data;
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour
};

struct TPdfFinishing
{
    QString paintedFile; // the PDF as Qt painted it
    TPdfInfo info;
    QSizeF paperPoints; // the exact paper size, which Qt rounds to whole points
    QList<TPdfJpeg> jpegs;
    // Takes the finished file piece by piece; false when a piece could not be written.
    std::function<bool(const QByteArray&)> write;
};

struct TPdfFinished
{
    bool written = false; // false: a write failed, or the painted file could not be read
    QString unreadable;   // why the painted file could not be read, if it could not
};

// Reads the painted file, sets its information dictionary (Subject and Keywords removed) and
// every page's media box to the paper size, puts each JPEG picture in place of its stand-in and
// writes the result. The painted file is read mapped into memory, never copied.
extern "C" TPdfFinished KovaFinishPdf(const TPdfFinishing& finishing) noexcept;
