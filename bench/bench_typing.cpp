// Typing in the answer editor while it holds an answer of 1 MB: one key press and release, with
// the window's handler that carries the whole answer into the plan, and then with the repaint
// that follows; with the recovery copy off and on, and a key press on which the recovery copy
// falls due and is written. The key press with its repaint also in an answer that is a single
// paragraph, where Qt's editor lays the whole paragraph out again at each key, beside the same key
// press in a bare QPlainTextEdit holding the same text. The window runs on the offscreen platform
// with a home of its own.
#include "app/window/Main.h"
#include "bench/BareEditor.h"
#include "common/Folders.h"
#include "plan/KovaClass.h"
#include "plan/PlanRecovery.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/LoadIntoPlan.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SamplePlans.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {

// The sample answer in lines of a sentence, or as one paragraph.
QString Answer(qsizetype answerSize, bool oneParagraph = false)
{
    return SampleText(answerSize, oneParagraph ? QStringLiteral(" ") : QStringLiteral("\n"));
}

// The main window showing step 1 with a large answer, the caret at its end.
struct TTypingWindow
{
    TScriptedDialogs dialogs;
    TfrmMain window{dialogs};
    QPlainTextEdit* editor = nullptr;

    explicit TTypingWindow(const QString& answer)
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        loadIntoPlan(sessionOf(window), [&answer](TKova& plan) { plan.Steps[1] = answer; });
        window.btnPurposeClick();
        editor = window.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
    }
};

void KeepRecoveryCopy(bool on)
{
    CreateFolderPath(SettingsFolder());
    TSettingsFile().writeBool(SettingsKeys::Recovery, SettingsKeys::KeepCopy, on);
}

// Arguments: the answer's size, and whether the recovery copy is kept.
void KeyPress(benchmark::State& state)
{
    KeepRecoveryCopy(state.range(1) != 0);
    TTypingWindow typing(Answer(state.range(0)));
    for (auto _ : state)
        QTest::keyClick(typing.editor, Qt::Key_A);
    if (typing.window.CurrentPlan().Steps[1] != typing.editor->toPlainText())
        state.SkipWithError("the answer did not reach the plan");
}

// The worst key press of continuous typing: the one after which the recovery copy falls due, so
// that the plan is copied and handed to the writer's thread before the next key. The copy is
// waited for outside the timing, as the user's next key does not wait for it either.
void KeyPressWritingTheCopy(benchmark::State& state)
{
    KeepRecoveryCopy(true);
    TManualClock clock; // outlives the window, whose schedule holds it
    TTypingWindow typing(Answer(state.range(0)));
    typing.window.recovery().UseClock(clock);
    const QString copy = typing.window.recovery().Store().PlanPath();
    for (auto _ : state) {
        QTest::keyClick(typing.editor, Qt::Key_A);
        clock.Advance(TRecoverySchedule::LongestDelay);
        state.PauseTiming();
        typing.window.recovery().Wait();
        state.ResumeTiming();
    }
    if (QFileInfo(copy).size() < state.range(0))
        state.SkipWithError("the recovery copy was not written");
}

// Arguments: the answer's size, and whether it is a single paragraph.
void KeyPressAndRepaint(benchmark::State& state)
{
    TTypingWindow typing(Answer(state.range(0), state.range(1) != 0));
    for (auto _ : state) {
        QTest::keyClick(typing.editor, Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

// The same in a bare QPlainTextEdit dressed like the answer editor, beside the window.
void KeyPressAndRepaintBareEditor(benchmark::State& state)
{
    const TTypingWindow look(QString{});
    const auto bare = BareEditorLike(*look.editor, Answer(state.range(0), state.range(1) != 0));
    for (auto _ : state) {
        QTest::keyClick(bare.get(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

void RepaintRows(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"answer", "paragraph"});
    benchmark->Args({1 << 20, 0});
    benchmark->Args({100 << 10, 1});
    benchmark->Args({1 << 20, 1});
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(KeyPress)
    ->ArgNames({"answer", "recovery"})
    ->ArgsProduct({{1 << 20, 2 << 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KeyPressWritingTheCopy)->Arg(1 << 20)->Arg(2 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyPressAndRepaint)->Apply(RepaintRows);
BENCHMARK(KeyPressAndRepaintBareEditor)->Apply(RepaintRows);

int main(int argc, char** argv)
{
    TTestHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
