// Typing in the answer editor while it holds an answer of 1 MB: one key press and release, with
// the window's handler that carries the whole answer into the plan, and then with the repaint
// that follows; with the recovery copy off and on, and a key press on which the recovery copy
// falls due and is written. The window runs on the offscreen platform with a home of its own.
#include "app/window/Main.h"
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

// The main window showing step 1 with a large answer, the caret at its end.
struct TTypingWindow
{
    TScriptedDialogs dialogs;
    TfrmMain window{dialogs};
    QPlainTextEdit* editor = nullptr;

    explicit TTypingWindow(qsizetype answerSize)
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        loadIntoPlan(sessionOf(window), [answerSize](TKova& plan) {
            plan.Steps[1] = SampleText(answerSize, QStringLiteral("\n"));
        });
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
    TTypingWindow typing(state.range(0));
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
    TTypingWindow typing(state.range(0));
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

void KeyPressAndRepaint(benchmark::State& state)
{
    TTypingWindow typing(state.range(0));
    for (auto _ : state) {
        QTest::keyClick(typing.editor, Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(KeyPress)
    ->ArgNames({"answer", "recovery"})
    ->ArgsProduct({{1 << 20, 2 << 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KeyPressWritingTheCopy)->Arg(1 << 20)->Arg(2 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyPressAndRepaint)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TTestHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
