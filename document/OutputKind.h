#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The kinds of file the plan document is written as. Each has its writer, which
// WriteDocumentFile (DocumentFile.h) picks, and a format name for the command line.
enum class TOutputKind
{
    Rtf,
    Pdf,
    Docx,
    Odt
};

// The kind that a format names, as the command line's --export takes it: "rtf", "pdf", "docx" or
// "odt", in any case; none for any other text.
std::optional<TOutputKind> OutputKindOfFormat(const QString& format);

// The format names of the kinds, in lower case, in the order of TOutputKind.
QStringList OutputFormats();
