// Saving and loading plan files: fifteen answers of 2 KB (a typical plan) and of 1 MB each; and
// opening files made to slow the reader down (time to read or to refuse them).
#include "plan/KovaClass.h"
#include "plan/PlanFile.h"
#include "plan/XmlLimitDevice.h"
#include "tests/support/HostilePlans.h"
#include "tests/support/SamplePlans.h"

#include <QFile>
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

// One hostile file of the given size parameter; the label says whether it read or was refused.
void OpenHostile(benchmark::State& state, QByteArray (*make)(int))
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.kvp"));
    const QByteArray content = make(int(state.range(0)));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    out.close();
    TPlanFile::TReadResult result = TPlanFile::TReadResult::Missing;
    for (auto _ : state) {
        TKova plan;
        result = TPlanFile::Read(file, plan);
    }
    state.SetLabel(result == TPlanFile::TReadResult::Read ? "read" : "refused");
    state.counters["MB"] = double(content.size()) / (1024 * 1024);
    state.SetBytesProcessed(state.iterations() * content.size());
}

QByteArray WhiteSpace(int megabytes)
{
    return HostilePlans::WhiteSpace(megabytes << 20);
}

} // namespace

BENCHMARK_CAPTURE(OpenHostile, AttributesOnOneElement, &HostilePlans::AttributesOnOneElement)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, AttributesSpread,
                  [](int count) { return HostilePlans::AttributesSpread(count); })
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
// The worst that the limits let through: every element with as many attributes as allowed, and
// elements looked up through as many namespace declarations as allowed.
BENCHMARK_CAPTURE(OpenHostile, AttributesAtTheLimit,
                  [](int count) {
                      return HostilePlans::AttributesSpread(count, TXmlLimitDevice::MaxAttributes);
                  })
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, PrefixedElementsAtTheLimit,
                  [](int count) {
                      return HostilePlans::PrefixedElements(count, TXmlLimitDevice::MaxNamespaces);
                  })
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, NamespacesNested,
                  [](int depth) { return HostilePlans::Nested(depth, true); })
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, Nested, [](int depth) { return HostilePlans::Nested(depth); })
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, DefaultAttributes, &HostilePlans::DefaultAttributes)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, Comments, &HostilePlans::Comments)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, Instructions, &HostilePlans::Instructions)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenHostile, WhiteSpaceMB, &WhiteSpace)->Arg(3)->Unit(benchmark::kMillisecond);

BENCHMARK(SavePlan)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPlan)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
