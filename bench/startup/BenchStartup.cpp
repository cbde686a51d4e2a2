// Start-up to the first frame: KOVA's main window against a bare Qt program that shows a
// 786 x 570 main window with a menu bar and a status bar (bench_bare_window). Each run is a
// process of its own with a fresh home, as a first start; the two programs take turns.
//   xvfb-run -a build/bench/bench_startup [RUNS]
// (On the offscreen platform the window is activated before its first frame, so the first
// activation's work counts there as well.)
// Prints, for each program, the median time from the launch to the first frame, from main() to the
// first frame, and the processor time the process used until then; and KOVA's figures as
// multiples of the bare program's. On a busy machine, trust the processor time most.
#include "app/ProgramWindow.h"
#include "bench/startup/FirstFrameApplication.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

namespace {

constexpr int DefaultRuns = 21;
constexpr int TimeoutMs = 30000;

struct TRun
{
    double launchMs = 0;    // from the launch to the line the child prints at its first frame
    double mainMs = 0;      // from the child's main() to its first frame, as it measured
    double processorMs = 0; // processor time of the child until its first frame
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One run of a program in a fresh home; false when it printed no frame.
bool RunOnce(const QString& program, const QStringList& arguments, TRun& run)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    process.start(program, arguments);
    while (!process.canReadLine() && process.waitForReadyRead(TimeoutMs)) {
    }
    run.launchMs = double(sinceLaunch.nsecsElapsed()) / 1e6;
    const QByteArray line = process.readLine().trimmed();
    process.waitForFinished(TimeoutMs);
    if (!line.startsWith("frame "))
        return false;
    const QList<QByteArray> figures = line.mid(6).split(' ');
    run.mainMs = figures.value(0).toDouble();
    run.processorMs = figures.value(1).toDouble();
    return true;
}

int Compare(int runs)
{
    const QString kova = QCoreApplication::applicationFilePath();
    const QString bare =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    const QStringList kovaArguments{QStringLiteral("--child")};
    std::vector<double> launch[2], main[2], processor[2]; // 0 KOVA, 1 bare
    for (int round = 0; round < runs; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2; // each program goes first every other round
            TRun run;
            if (!RunOnce(which == 0 ? kova : bare, which == 0 ? kovaArguments : QStringList(),
                         run)) {
                std::fprintf(stderr, "%s showed no frame\n", which == 0 ? "KOVA" : "bare");
                return 1;
            }
            launch[which].push_back(run.launchMs);
            main[which].push_back(run.mainMs);
            processor[which].push_back(run.processorMs);
        }
    }
    std::printf("%d runs each, medians   launch to frame  main() to frame  processor time\n", runs);
    const char* names[] = {"KOVA main window", "bare QMainWindow"};
    for (int which = 0; which < 2; ++which)
        std::printf("%-22s %10.1f ms    %10.1f ms   %10.1f ms\n", names[which],
                    Median(launch[which]), Median(main[which]), Median(processor[which]));
    std::printf("%-22s %10.2f x     %10.2f x    %10.2f x\n", "KOVA / bare",
                Median(launch[0]) / Median(launch[1]), Median(main[0]) / Median(main[1]),
                Median(processor[0]) / Median(processor[1]));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        TFirstFrameApplication application(argc, argv, sinceMain);
        return RunProgramWindow({});
    }
    QCoreApplication application(argc, argv);
    return Compare(argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns);
}
