// Start-up to the first frame and to ready: KOVA's main window against a bare Qt program that
// shows a 786 x 570 main window with a menu bar and a status bar (bench_bare_window). KOVA is
// ready when the caption names the plan in the name field, and that field has the focus with its
// whole text selected; the bare program is ready at its first frame, its caption then visible.
// Each run is a process of its own, in a home of its own: a fresh one, as a first start, a
// returning one, with the settings, the recent list and five recent plans that exist, and a
// returning one whose recent list is empty, for what the home page's recent plans cost. The two
// programs take turns, in every home. Run with a window manager, as the user's desktop has one:
//   bench/startup/with-window-manager.sh build/bench/bench_startup [RUNS]
// or without one: xvfb-run -a build/bench/bench_startup [RUNS]
// (On the offscreen platform the window is activated before its first frame, so the first
// activation's work counts there in the first frame as well.)
// Prints, for each home and program, the median time from the launch to the first frame and to
// ready, and the processor time the process used until ready; and KOVA's figures as multiples of
// the bare program's, and those with five recent plans as multiples of those with none. On a busy
// machine, trust the processor time most.
#include "app/ProgramWindow.h"
#include "app/window/Main.h"
#include "bench/startup/StartupApplication.h"
#include "common/Folders.h"
#include "plan/Recent.h"
#include "settings/Settings.h"
#include "tests/support/SamplePlans.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

namespace {

constexpr int DefaultRuns = 21;
constexpr int TimeoutMs = 30000;
constexpr int RecentPlans = 5;
constexpr char ChildOption[] = "--child";
constexpr char ReturningHomeOption[] = "--make-returning-home";

enum THome
{
    FreshHome,
    ReturningHome,
    ReturningHomeWithoutPlans,
    HomeKinds
};

struct TRun
{
    double frameMs = 0;     // from the launch to the line the child prints at its first frame
    double readyMs = 0;     // from the launch to the line it prints when ready
    double processorMs = 0; // processor time of the child until ready
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QProcessEnvironment EnvironmentWithHome(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// In the child, with HOME set: what a user's earlier runs leave behind, with that many plans.
int MakeReturningHome(int plans)
{
    CreateWorkingFolders();
    CreateDefaultSettings();
    TRecent recent(RecentFilePath());
    recent.createIfMissing();
    for (int plan = 1; plan <= plans; ++plan) {
        const QString path = DefaultPlansFolder() + QStringLiteral("/Plan %1.kvp").arg(plan);
        if (!NamedPlan(QStringLiteral("Plan %1").arg(plan)).SaveToFile(path))
            return 1;
        recent.add(path);
    }
    return 0;
}

bool PrepareHome(const QString& program, const QString& home, THome kind)
{
    if (kind == FreshHome)
        return true;
    const int plans = kind == ReturningHome ? RecentPlans : 0;
    QProcess process;
    process.setProcessEnvironment(EnvironmentWithHome(home));
    process.start(program, {QString::fromLatin1(ReturningHomeOption), QString::number(plans)});
    return process.waitForFinished(TimeoutMs) && process.exitCode() == 0;
}

// Reads the child's line "<moment> <main() ms> <processor ms>": false when it printed another.
bool ReadMoment(QProcess& process, const char* moment, double& processorMs)
{
    while (!process.canReadLine() && process.waitForReadyRead(TimeoutMs)) {
    }
    const QList<QByteArray> figures = process.readLine().trimmed().split(' ');
    processorMs = figures.value(2).toDouble();
    return figures.value(0) == moment;
}

// One run of a program in a home of the given kind; false when it did not get ready.
bool RunOnce(const QString& program, const QStringList& arguments, THome kind, TRun& run)
{
    const QTemporaryDir home;
    if (!PrepareHome(QCoreApplication::applicationFilePath(), home.path(), kind))
        return false;
    QProcess process;
    process.setProcessEnvironment(EnvironmentWithHome(home.path()));
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    process.start(program, arguments);
    const bool framed = ReadMoment(process, "frame", run.processorMs);
    run.frameMs = double(sinceLaunch.nsecsElapsed()) / 1e6;
    const bool ready = framed && ReadMoment(process, "ready", run.processorMs);
    run.readyMs = double(sinceLaunch.nsecsElapsed()) / 1e6;
    process.waitForFinished(TimeoutMs);
    return ready;
}

struct TFigures
{
    std::vector<double> frame, ready, processor;

    void add(const TRun& run)
    {
        frame.push_back(run.frameMs);
        ready.push_back(run.readyMs);
        processor.push_back(run.processorMs);
    }
};

void PrintHome(const char* title, const TFigures (&figures)[2])
{
    std::printf("%s\n", title);
    const char* names[] = {"KOVA main window", "bare QMainWindow"};
    for (int which = 0; which < 2; ++which)
        std::printf("  %-20s %10.1f ms    %10.1f ms    %10.1f ms\n", names[which],
                    Median(figures[which].frame), Median(figures[which].ready),
                    Median(figures[which].processor));
    std::printf("  %-20s %10.2f x     %10.2f x     %10.2f x\n", "KOVA / bare",
                Median(figures[0].frame) / Median(figures[1].frame),
                Median(figures[0].ready) / Median(figures[1].ready),
                Median(figures[0].processor) / Median(figures[1].processor));
}

int Compare(int runs)
{
    const QString kova = QCoreApplication::applicationFilePath();
    const QString bare =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    const QStringList kovaArguments{QString::fromLatin1(ChildOption)};
    TFigures figures[HomeKinds][2]; // [home][0 KOVA, 1 bare]
    for (int round = 0; round < runs; ++round) {
        for (const THome home : {FreshHome, ReturningHome, ReturningHomeWithoutPlans}) {
            for (int turn = 0; turn < 2; ++turn) {
                const int which = (round + turn) % 2; // each program goes first every other round
                TRun run;
                if (!RunOnce(which == 0 ? kova : bare, which == 0 ? kovaArguments : QStringList(),
                             home, run)) {
                    std::fprintf(stderr, "%s did not get ready\n", which == 0 ? "KOVA" : "bare");
                    return 1;
                }
                figures[home][which].add(run);
            }
        }
    }
    std::printf("%d runs each, medians  launch to frame   launch to ready   processor to ready\n",
                runs);
    PrintHome("fresh home", figures[FreshHome]);
    PrintHome("returning home (settings, recent list, five recent plans)", figures[ReturningHome]);
    PrintHome("returning home, recent list empty", figures[ReturningHomeWithoutPlans]);
    const TFigures& withPlans = figures[ReturningHome][0];
    const TFigures& withoutPlans = figures[ReturningHomeWithoutPlans][0];
    std::printf("KOVA, five recent plans / none %10.2f x     %10.2f x     %10.2f x\n",
                Median(withPlans.frame) / Median(withoutPlans.frame),
                Median(withPlans.ready) / Median(withoutPlans.ready),
                Median(withPlans.processor) / Median(withoutPlans.processor));
    return 0;
}

// The caption names the plan in the name field, which has the focus with all its text selected.
bool IsReadyToType()
{
    const QWidget* window = QApplication::activeWindow();
    const auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return window && name && name->objectName() == QLatin1String("EditKovaName") &&
           name->hasSelectedText() && name->selectedText() == name->text() &&
           window->windowTitle() == TfrmMain::CaptionPrefix + name->text();
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc > 1 && std::strcmp(argv[1], ChildOption) == 0) {
        TStartupApplication application(argc, argv, sinceMain, &IsReadyToType);
        return RunProgramWindow({});
    }
    QCoreApplication application(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], ReturningHomeOption) == 0)
        return MakeReturningHome(std::atoi(argv[2]));
    return Compare(argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns);
}
