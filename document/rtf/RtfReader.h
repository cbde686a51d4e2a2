#pragma once

#include "document/DocumentModel.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Where and why an RTF file could not be read.
struct TRtfError
{
    int line = 0;
    int column = 0;
    QString message;

    // "message (line L, column C)"
    QString text() const;
};

struct TRtfReadResult
{
    TDocument document; // what was read, up to the error if there was one
    std::optional<TRtfError> error;
};

// Reads RTF as word processors write it into a TDocument: page setup, page header and footer,
// fonts, colours, paragraph and character formatting, tables with borders, shading and padding,
// the fields PAGE, NUMPAGES and MERGEFIELD, and PNG, JPEG and bitmap pictures. What it does not
// know it skips. It never crashes and never recurses, whatever the input.
class TRtfReader
{
public:
    // Groups nested deeper than this make the file unreadable; no word processor comes near it.
    static constexpr int MaxGroupDepth = 1000;

    static TRtfReadResult Read(QByteArrayView rtf);
};

// Reads RTF or throws EKovaError saying where the file is broken.
TDocument ReadRtf(QByteArrayView rtf);
