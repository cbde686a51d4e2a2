#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <functional>

class QIODevice;
class QPDF;

// The document information of a PDF. Qt's PDF writer sets only the title and creator, so the
// written file is finished with qpdf, which sets the information dictionary; the same values go
// into the XMP metadata that Qt writes, so that both places agree.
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
// Writes the PDF file pdfFile to out with its information dictionary set (Subject and Keywords
// removed) and every page's media box set to the exact paper size in points, which Qt rounds to
// whole points; edit may change the document further before it is written. The file is read
// mapped into memory, never copied, and written piece by piece. Gives false when out fails;
// throws EKovaError when the PDF cannot be read.
bool WritePdfWithInfo(const QString& pdfFile, QIODevice& out, const TPdfInfo& info,
                      const QSizeF& paperPoints, const std::function<void(QPDF&)>& edit);
