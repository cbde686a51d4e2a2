// Saving and loading plan files: fifteen answers of 2 KB (a typical plan) and of 1 MB each.
#include "plan/KovaClass.h"
#include "plan/PlanFile.h"
#include "tests/support/SamplePlans.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fifteen answers of the given size.
TKova Plan(qsizetype answerBytes)
{
    return SamplePlanOf(QStringList(TKova::StepCount, SampleText(answerBytes)));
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
