#include "document/OutputKind.h"

namespace {

struct TOutputFormat
{
    const char* name;
    TOutputKind kind;
};

// The one place where a format name stands for a kind of file.
constexpr TOutputFormat Formats[] = {
    {"rtf", TOutputKind::Rtf},
    {"pdf", TOutputKind::Pdf},
    {"docx", TOutputKind::Docx},
    {"odt", TOutputKind::Odt},
};

} // namespace

std::optional<TOutputKind> OutputKindOfFormat(const QString& format)
{
    for (const TOutputFormat& known : Formats) {
        if (format.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.kind;
    }
    return std::nullopt;
}

QStringList OutputFormats()
{
    QStringList names;
    for (const TOutputFormat& known : Formats)
        names << QLatin1String(known.name);
    return names;
}
