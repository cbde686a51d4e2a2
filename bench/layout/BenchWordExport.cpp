// Times the export of the plan document as RTF, Word (.docx) and OpenDocument (.odt), side by
// side in one run: for a typical plan (15 answers of about 300 words) and a long one (about 20,000
// words each), the median time of each format from plan to file as the program makes it (the
// composer, then the writer), the Word and OpenDocument times against the RTF's, and the whole
// `kova --export` process of each. Where LibreOffice is installed, it converts our RTF of the same
// plan to .docx and .odt (`soffice --headless --convert-to`), timed as a process beside ours;
// without `soffice` on the PATH those rows are skipped.
//   bench_wordexport [RUNS]    RUNS of each (default 11; LibreOffice 3), in turns
// The settings live in a temporary home, so the user's own are never touched.
#include "common/ConsoleDialogs.h"
#include "common/KovaError.h"
#include "document/DocumentFile.h"
#include "plan/KovaClass.h"
#include "tests/document/SampleDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// Our own export within 1.5 times the RTF's; LibreOffice's conversion at least 10 times ours.
constexpr double MostAgainstRtf = 1.5;
constexpr double LeastForLibreOffice = 10;
constexpr int LibreOfficeRuns = 3;

const TOutputKind Kinds[] = {TOutputKind::Rtf, TOutputKind::Docx, TOutputKind::Odt};

QString FormatOf(TOutputKind kind)
{
    return OutputFormats()[int(kind)];
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds that work takes.
double Time(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

void RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw EKovaError(QStringLiteral("%1 failed: %2")
                             .arg(program, QString::fromLocal8Bit(process.readAllStandardError())));
}

class TBench
{
public:
    TBench(const QString& folder, int runs) : m_folder(folder), m_runs(runs) {}

    void run(const char* name, int words);

private:
    QString path(const QString& name) const { return m_folder + u'/' + name; }
    using TTimes = std::map<TOutputKind, std::vector<double>>;
    using TExport = std::function<void(TOutputKind kind, const QString& file)>;

    void timeOurs(const TKova& plan, const QString& planFile);
    void timeRounds(TTimes& times, const TExport& exportAs);
    void report(const char* name, int words) const;
    void timeLibreOffice(const char* name, const QString& rtf);

    QString m_folder;
    int m_runs;
    TTimes m_inProcess;
    TTimes m_process;
    std::map<TOutputKind, qint64> m_bytes;
};

void TBench::run(const char* name, int words)
{
    const TKova plan = SamplePlanOfWords(words);
    const QString planFile = path(QStringLiteral("%1.kvp").arg(QString::fromLatin1(name)));
    plan.SaveToFile(planFile);
    m_inProcess.clear();
    m_process.clear();
    timeOurs(plan, planFile);
    report(name, words);
    timeLibreOffice(name, path(QStringLiteral("plan.rtf")));
}

// Every format in turn, so that each meets the machine as busy as the others, one warm-up round
// first, which loads the fonts and the program's libraries; the exports in the process first, so
// that starting programs does not disturb them, then kova --export.
void TBench::timeOurs(const TKova& plan, const QString& planFile)
{
    TConsoleDialogs dialogs;
    timeRounds(m_inProcess, [&](TOutputKind kind, const QString& file) {
        if (!WritePlanDocument(plan, kind, file, dialogs))
            throw EKovaError(QStringLiteral("The document was not written"));
    });
    const QString kova = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/kova");
    timeRounds(m_process, [&](TOutputKind kind, const QString& file) {
        RunProgram(kova, {QStringLiteral("--export"), FormatOf(kind), planFile, file});
    });
}

void TBench::timeRounds(TTimes& times, const TExport& exportAs)
{
    for (int round = 0; round <= m_runs; ++round) {
        for (const TOutputKind kind : Kinds) {
            const QString file = path(QStringLiteral("plan.") + FormatOf(kind));
            const double ms = Time([&] { exportAs(kind, file); });
            if (round > 0)
                times[kind].push_back(ms);
            m_bytes[kind] = QFileInfo(file).size();
        }
    }
}

void TBench::report(const char* name, int words) const
{
    const double rtf = Median(m_inProcess.at(TOutputKind::Rtf));
    for (const TOutputKind kind : Kinds) {
        const double ms = Median(m_inProcess.at(kind));
        std::printf("%-8s %-4s %6d words/answer  export %8.2f ms  (%5.2fx RTF%s)  "
                    "kova --export %8.1f ms  %7lld KB\n",
                    name, qPrintable(FormatOf(kind).toUpper()), words, ms, ms / rtf,
                    kind == TOutputKind::Rtf     ? ""
                    : ms <= MostAgainstRtf * rtf ? ", within 1.5x"
                                                 : ", NOT within 1.5x",
                    Median(m_process.at(kind)), m_bytes.at(kind) / 1024);
    }
    std::fflush(stdout);
}

// LibreOffice converts our RTF of the plan as a process, in a profile of its own made by a
// warm-up conversion, beside `kova --export` of the same format.
void TBench::timeLibreOffice(const char* name, const QString& rtf)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("%-8s soffice not on the PATH: LibreOffice rows skipped\n", name);
        return;
    }
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + path(QStringLiteral("libreoffice"));
    const QString out = path(QStringLiteral("libreoffice-out"));
    for (const TOutputKind kind : {TOutputKind::Docx, TOutputKind::Odt}) {
        const QStringList arguments = {profile,
                                       QStringLiteral("--headless"),
                                       QStringLiteral("--convert-to"),
                                       FormatOf(kind),
                                       QStringLiteral("--outdir"),
                                       out,
                                       rtf};
        RunProgram(soffice, arguments);
        std::vector<double> times;
        for (int i = 0; i < LibreOfficeRuns; ++i)
            times.push_back(Time([&] { RunProgram(soffice, arguments); }));
        const double theirs = Median(times);
        const double ours = Median(m_process.at(kind));
        std::printf("%-8s %-4s soffice --convert-to %8.1f ms  = %6.1fx kova --export%s, %7.1fx "
                    "our export in process\n",
                    name, qPrintable(FormatOf(kind).toUpper()), theirs, theirs / ours,
                    theirs >= LeastForLibreOffice * ours ? " (at least 10x)" : " (NOT 10x)",
                    theirs / Median(m_inProcess.at(kind)));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs =
        std::max(1, QCoreApplication::arguments().value(1, QStringLiteral("11")).toInt());
    try {
        WriteSampleSettings(TSamplePlan()); // the Normal template and the sample logo
        TBench bench(home.path(), runs);
        bench.run("typical", 300);
        bench.run("long", 20000);
    } catch (const EKovaError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
