// Saving and loading plan files: fifteen answers of 2 KB (a typical plan) and of 1 MB each.
#include "plan/KovaClass.h"
#include "plan/PlanFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An answer of about the given size: lines of prose with CR LF breaks, a tab, markup characters
// that need escaping and a few non-Latin letters, as users type them.
QString Answer(qsizetype bytes)
{
    const QString line = QStringLiteral(
        "Grow sales by 10% in the North & South <before> the \"spring\" launch;\tcafé Ωμέγα.\r\n");
    QString answer;
    answer.reserve(bytes + line.size());
    while (answer.size() < bytes)
        answer += line;
    answer.truncate(bytes);
    return answer;
}

TKova Plan(qsizetype answerBytes)
{
    TKova plan;
    plan.KovaName = QStringLiteral("Spring promotion");
    plan.Author = QStringLiteral("Sales team");
    plan.DateCreated = 46005.6041666667;
    for (int step = 1; step <= TKova::StepCount; ++step)
        plan.Steps[step] = Answer(answerBytes);
    return plan;
}

void SavePlan(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kvp"));
    const TKova plan = Plan(state.range(0));
    for (auto _ : state)
        plan.SaveToFile(file);
    state.SetBytesProcessed(state.iterations() * TKova::StepCount * state.range(0));
}

void LoadPlan(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kvp"));
    Plan(state.range(0)).SaveToFile(file);
    for (auto _ : state) {
        TKova plan;
        if (TPlanFile::Read(file, plan) != TPlanFile::TReadResult::Read)
            state.SkipWithError("the plan did not read back");
        benchmark::DoNotOptimize(plan.Steps[15].size());
    }
    state.SetBytesProcessed(state.iterations() * TKova::StepCount * state.range(0));
}

} // namespace

BENCHMARK(SavePlan)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPlan)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
