#pragma once

#include <QProcess>
#include <QString>

// A field of the PDF file's information as poppler's pdfinfo reads it ("Title", "Pages",
// "Page size"); empty when pdfinfo does not list it.
inline QString PdfInfoField(const QString& file, const QString& field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}
