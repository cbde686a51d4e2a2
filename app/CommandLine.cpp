#include "app/CommandLine.h"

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

#include <cstring>

namespace {

const char ExportOption[] = "--export";

enum TExitCode
{
    Written = 0,
    Failed = 1,
    WrongArguments = 2
};

int wrongArguments(TDialogs& dialogs, const QString& problem)
{
    dialogs.tell(ApplicationTitle(),
                 problem + QStringLiteral("\nUsage: kova --export %1 PLAN.kvp OUT")
                               .arg(OutputFormats().join(u'|')),
                 TDialogs::TIcon::Error);
    return WrongArguments;
}

} // namespace

bool IsCommandLine(int argc, char* argv[])
{
    return argc > 1 && std::strcmp(argv[1], ExportOption) == 0;
}

int RunCommandLine(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // never a window, so no display is needed
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KOVA"));
    TConsoleDialogs dialogs;
    return ExportFromCommandLine(QGuiApplication::arguments().mid(1), dialogs);
}

int ExportFromCommandLine(const QStringList& arguments, TDialogs& dialogs)
{
    if (arguments.size() != 4 || arguments[0] != QLatin1String(ExportOption))
        return wrongArguments(dialogs, QStringLiteral("Wrong arguments."));
    const std::optional<TOutputKind> kind = OutputKindOfFormat(arguments[1]);
    if (!kind)
        return wrongArguments(dialogs,
                              QStringLiteral("Unknown export format \"%1\".").arg(arguments[1]));
    if (RefuseOutputOverPlan(arguments[3], arguments[2], dialogs))
        return Failed;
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
        WarnAboutEmptySteps(plan, dialogs);
        return WritePlanDocument(plan, *kind, arguments[3], dialogs) ? Written : Failed;
    } catch (const EKovaError& error) {
        dialogs.showError(error.message());
        return Failed;
    }
}

TPlanArgument PlanFromArguments(const QStringList& arguments)
{
    TPlanArgument result;
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-'))
            result.notes << QStringLiteral("kova: unknown option \"%1\" ignored").arg(argument);
        else if (result.plan.isEmpty())
            result.plan = QFileInfo(argument).absoluteFilePath();
        else
            result.notes << QStringLiteral("kova: one plan is opened at a time; \"%1\" ignored")
                                .arg(argument);
    }
    return result;
}
