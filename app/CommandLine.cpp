/*
 * Decides whether a run is the command line or the window, and carries out the command-line forms.
 * IsCommandLine chooses the path from the raw argv. RunCommandLine answers --help and --version
 * without any application object; otherwise it starts an offscreen QGuiApplication and hands the
 * arguments, program name dropped, to ExportFromCommandLine. The export checks the arguments,
 * prepares folders and settings as a first start would, loads the plan and writes the document,
 * turning each failure into exit code 1 or 2 told through the given dialogs. UnknownOption,
 * RefuseOption and PlanFromArguments serve the window's start instead.
 */
#include "app/CommandLine.h"

#include "app/CommandLineUsage.h"
#include "common/Captions.h"
#include "common/ConsoleDialogs.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "document/DocumentCheck.h"
#include "document/DocumentFile.h"
#include "document/Export.h"
#include "plan/KovaClass.h"
#include "plan/Recent.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

const char ExportOption[] = "--export";
const char HelpOption[] = "--help";
const char VersionOption[] = "--version";

// The process exit codes, the same three the help lists under its exit status.
enum TExitCode
{
    Done = 0,
    Failed = 1,
    WrongArguments = 2
};

// Shows the problem followed by the export's usage line as an error, and gives exit code 2.
int wrongArguments(TDialogs& dialogs, const QString& problem)
{
    dialogs.tell(ApplicationTitle(), problem + u'\n' + ExportUsage(), TDialogs::TIcon::Error);
    return WrongArguments;
}

// Compares each argument after the program name exactly, so "-h" or "--help=x" does not match.
bool HasArgument(int argc, char* argv[], const char* argument)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

// Prints the text and a newline on standard output; the exit code is 1 only when the flush fails.
int Printed(const QString& text)
{
    std::fputs(qPrintable(text + u'\n'), stdout);
    return std::fflush(stdout) == 0 ? Done : Failed;
}

} // namespace

bool IsCommandLine(int argc, char* argv[])
{
    // --export counts only as the first argument, while --help and --version count anywhere: "kova
    // plan.kvp --help" prints the help.
    return (argc > 1 && std::strcmp(argv[1], ExportOption) == 0) ||
           HasArgument(argc, argv, HelpOption) || HasArgument(argc, argv, VersionOption);
}

int RunCommandLine(int argc, char* argv[])
{
    // Help wins when both --help and --version are given.
    if (HasArgument(argc, argv, HelpOption))
        return Printed(HelpText());
    if (HasArgument(argc, argv, VersionOption))
        return Printed(VersionText());
    qputenv("QT_QPA_PLATFORM", "offscreen"); // never a window, so no display is needed
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KOVA"));
    TConsoleDialogs dialogs;
    return ExportFromCommandLine(QGuiApplication::arguments().mid(1), dialogs);
}

int ExportFromCommandLine(const QStringList& arguments, TDialogs& dialogs)
{
    // Exactly four arguments: "--export", the format, the plan and the output, e.g. "--export pdf
    // a.kvp a.pdf". Anything else gives exit code 2.
    if (arguments.size() != 4 || arguments[0] != QLatin1String(ExportOption))
        return wrongArguments(dialogs, QStringLiteral("Wrong arguments."));
    const std::optional<TOutputKind> kind = OutputKindOfFormat(arguments[1]);
    if (!kind)
        return wrongArguments(dialogs,
                              QStringLiteral("Unknown export format \"%1\".").arg(arguments[1]));
    // A refusal is exit code 1, not 2: the arguments are well formed, but the output would replace
    // the plan.
    if (RefuseOutputOverPlan(arguments[3], arguments[2], dialogs))
        return Failed;
    // An EKovaError raised while setting up, loading or writing becomes a shown message and exit
    // code 1.
    try {
        CreateWorkingFolders();
        CopySeedFiles(ProgramDataFolder());
        // The files of a first start, as the window's start leaves them.
        TRecent(RecentFilePath()).createIfMissing();
        CreateDefaultSettings();
        ReportUnreadableSettings(dialogs);
        TKova plan;
        if (!plan.LoadFromFile(arguments[2], dialogs))
            return Failed;
        // Empty steps are only warned about; the document is still written.
        WarnAboutEmptySteps(plan, dialogs);
        return WritePlanDocument(plan, *kind, arguments[3], dialogs) ? Done : Failed;
    } catch (const EKovaError& error) {
        dialogs.showError(error.message());
        return Failed;
    }
}

QString UnknownOption(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // Anything starting with a dash counts, "-" alone included.
        if (argument.startsWith(u'-'))
            return argument;
    }
    return {};
}

int RefuseOption(const QString& option)
{
    TConsoleDialogs dialogs;
    dialogs.tell(ApplicationTitle(),
                 QStringLiteral("Unknown option \"%1\".\n").arg(option) + UsageSynopsis(),
                 TDialogs::TIcon::Error);
    return WrongArguments;
}

TPlanArgument PlanFromArguments(const QStringList& arguments)
{
    TPlanArgument result;
    // The first argument becomes the plan, made absolute against the current folder; each later
    // one gives a note instead.
    for (const QString& argument : arguments) {
        if (result.plan.isEmpty())
            result.plan = QFileInfo(argument).absoluteFilePath();
        else
            result.notes << QStringLiteral("kova: one plan is opened at a time; \"%1\" ignored")
                                .arg(argument);
    }
    return result;
}
