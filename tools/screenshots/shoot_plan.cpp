// Saves pictures of the plan at a glance, of the last step with its finish bar and of a group menu
// with its steps' statuses, on a plan half written, as the screen shows them: shoot_plan <folder>.
// Run it on a real or virtual display.
#include "app/window/Main.h"
#include "app/window/PlanOverview.h"
#include "plan/ExamplePlans.h"
#include "plan/PlanProgress.h"
#include "tests/support/LoadIntoPlan.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>

namespace {

void Grab(QWidget& window, const QRect& area, const QString& fileName)
{
    QTest::qWait(300); // let the window system draw everything fully
    if (!window.screen()
             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
             .save(fileName))
        qWarning("cannot write %s", qPrintable(fileName));
}

// The bakery example, half written: the first six steps whole, a few begun, the rest empty.
void HalfWrite(TKova& plan)
{
    plan = LoadExamplePlan(ExamplePlans().at(0));
    plan.Steps[7] = QStringLiteral("Warm, down-to-earth, proper local bakers.");
    plan.Steps[8] = QStringLiteral("Hollis Bakery has baked on Market Street since 2009.\n"
                                   "What sets us apart:");
    for (int step = 9; step <= TKova::StepCount; ++step)
        plan.Steps[step].clear();
    plan.Steps[11] = QStringLiteral("Cafés: Priya visits with a box of samples.");
}

} // namespace

int main(int argc, char* argv[])
{
    TTestHome home;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    TScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    window.move(40, 40);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active");
    // The plan panel is made once the window is ready, before any input reaches it.
    if (!QTest::qWaitFor([&window] { return window.findChild<TPlanOverview*>() != nullptr; }))
        qWarning("the plan panel was not made");
    loadIntoPlan(sessionOf(window), HalfWrite);
    window.progress().showPlan(window.CurrentPlan());
    window.showPlanPanel();
    window.ShowPlan(1);

    window.showOverview();
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lstOverview"));
    list->setCurrentItem(window.findChild<TPlanOverview*>()->stepItem(8));
    Grab(window, window.frameGeometry(), folder + QStringLiteral("/plan-at-a-glance.png"));

    window.ShowPlan(TKova::StepCount);
    Grab(window, window.frameGeometry(), folder + QStringLiteral("/finish-last-step.png"));

    window.ShowPlan(8);
    auto* button = window.findChild<QToolButton*>(QStringLiteral("btnMessage"));
    QMenu* menu = button->menu();
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QTest::qWait(300);
    menu->setActiveAction(menu->actions().at(1));
    Grab(window, window.frameGeometry().united(menu->frameGeometry()),
         folder + QStringLiteral("/group-menu-step-status.png"));
    menu->hide();
    return 0;
}
