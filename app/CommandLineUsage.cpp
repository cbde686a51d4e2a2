/*
 * Builds the single description of the command line and renders it as text. CommandLineUsage holds
 * each form and exit code as a term with a one-paragraph meaning. UsageSynopsis lists the forms
 * under "Usage:", and ExportUsage gives the export form alone. HelpText joins the synopsis, the
 * summary, the forms and the exit codes, wrapping each meaning to the help width. The export form
 * is built from OutputFormats on every call, so every text lists the same formats.
 */
#include "app/CommandLineUsage.h"

#include "document/OutputKind.h"
#include "settings/VersionInfo.h"

#include <QStringList>

namespace {

// The help fits a terminal of 80 columns.
constexpr int HelpWidth = 79;
// Meanings start four spaces in, below their term's two-space indent.
constexpr int MeaningIndent = 4;

// The words of a paragraph in lines of at most width characters (a longer word has a line of its
// own), each line after indent spaces.
QString Wrapped(const QString& paragraph, int width, int indent)
{
    const QString margin(indent, u' ');
    QString text;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        // A word starts a new line when indent, line, a space and word together pass width: with
        // width 79 and indent 4, a 70-character line takes only a word of at most 4 characters. An
        // empty line skips the check, so a word longer than width stands alone.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            text += margin + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is always added, so even an empty paragraph gives a margin and a newline.
    return text + margin + line + u'\n';
}

// Each term goes on its own line after two spaces and the prefix, with its meaning wrapped below.
// Forms get the program name as prefix, exit codes none.
QString EntriesText(const QList<TUsageEntry>& entries, const QString& termPrefix)
{
    QString text;
    for (const TUsageEntry& entry : entries)
        text += QStringLiteral("  ") + termPrefix + entry.term + u'\n' +
                Wrapped(entry.meaning, HelpWidth, MeaningIndent);
    return text;
}

const QString Program = QStringLiteral("kova");

QString ExportForm()
{
    // The formats joined with bars, e.g. "rtf|pdf" when OutputFormats gives those two.
    return QStringLiteral("--export %1 PLAN.kvp OUT").arg(OutputFormats().join(u'|'));
}

} // namespace

// The help, the synopsis and the usage shown after wrong export arguments all read this one value.
TCommandLineUsage CommandLineUsage()
{
    return {
        Program,
        QStringLiteral("write a marketing plan for a small business in fifteen steps"),
        {
            {QStringLiteral("[PLAN.kvp]"),
             QStringLiteral("Starts KOVA and opens the plan file PLAN.kvp, as File > Open does. "
                            "Without it, KOVA starts with a new plan.")},
            {ExportForm(),
             QStringLiteral("Writes the plan document of PLAN.kvp to the file OUT as RTF, PDF, "
                            "Word or OpenDocument, with the document options of your "
                            "preferences, and shows no window. Steps without an answer are "
                            "named on standard error; the document is written all the same. OUT "
                            "is never the plan file itself.")},
            {QStringLiteral("--help"),
             QStringLiteral("Prints the forms of the command and what they do, and ends.")},
            {QStringLiteral("--version"),
             QStringLiteral("Prints the name and version of KOVA, and ends.")},
        },
        {
            {QStringLiteral("0"),
             QStringLiteral("Done: the window was closed, the document written, or the help or "
                            "the version printed.")},
            {QStringLiteral("1"),
             QStringLiteral("The plan could not be read, or the document could not be "
                            "written.")},
            {QStringLiteral("2"),
             QStringLiteral("The arguments are wrong: an unknown option or format, or a file "
                            "name missing.")},
        },
    };
}

QString UsageSynopsis()
{
    QStringList lines;
    for (const TUsageEntry& form : CommandLineUsage().forms)
        lines << (lines.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("       ")) +
                     Program + u' ' + form.term;
    return lines.join(u'\n');
}

QString ExportUsage()
{
    return QStringLiteral("Usage: ") + Program + u' ' + ExportForm();
}

QString HelpText()
{
    const TCommandLineUsage usage = CommandLineUsage();
    // The layout is: synopsis, blank line, "program - summary.", blank line, the forms, then a
    // blank line and the exit codes. The synopsis has no final newline, so "\n\n" gives exactly
    // one blank line.
    return UsageSynopsis() + QStringLiteral("\n\n") + usage.program + QStringLiteral(" - ") +
           usage.summary + QStringLiteral(".\n\n") +
           EntriesText(usage.forms, usage.program + u' ') + QStringLiteral("\nExit status:\n") +
           EntriesText(usage.exitCodes, QString());
}

QString VersionText()
{
    // The file version as ReadVersionInfo reports it, after the product name.
    return QStringLiteral("KOVA ") + ReadVersionInfo(TVersionType::vtFileVersion);
}
