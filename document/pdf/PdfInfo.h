#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The document information of a PDF. Qt's PDF writer sets only the title and creator, so the
// written file is finished with qpdf (PdfFinishing.h), which sets the information dictionary; the
// same values go into the XMP metadata that Qt writes, so that both places agree.
struct TPdfInfo
{
    QString title;
    QString author;
    QString creator;
    QString producer = QStringLiteral("Vantrel");
    QDateTime created = QDateTime::currentDateTime();
};

// The XMP metadata packet for Qt's PDF writer (QPdfWriter::setDocumentXmpMetadata).
QByteArray XmpPacket(const TPdfInfo& info);
