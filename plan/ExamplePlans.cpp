/*
 * Holds the fixed list of built-in example plans and turns one into a new plan. The plan file is
 * read from the program's resources through TPlanFile, then dated today and marked unmodified.
 */
#include "plan/ExamplePlans.h"

#include "common/KovaError.h"
#include "plan/DateSerial.h"
#include "plan/PlanFile.h"

const QList<TExamplePlan>& ExamplePlans()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const QList<TExamplePlan> examples{
        {QStringLiteral("A bakery"), QStringLiteral(":/examples/bakery.kvp")},
        {QStringLiteral("A cycle shop"), QStringLiteral(":/examples/cycle-shop.kvp")},
        {QStringLiteral("A hairdresser"), QStringLiteral(":/examples/hairdresser.kvp")},
        {QStringLiteral("A plumber"), QStringLiteral(":/examples/plumber.kvp")},
        {QStringLiteral("An online craft shop"), QStringLiteral(":/examples/craft-shop.kvp")},
    };
    return examples;
}

TKova LoadExamplePlan(const TExamplePlan& example)
{
    TKova plan;
    if (TPlanFile::Read(example.resource, plan) != TPlanFile::TReadResult::Read)
        throw EKovaError(
            QStringLiteral("The example plan \"%1\" could not be read").arg(example.business));
    // Replaces the date stored in the example file, so the plan counts as made today.
    plan.DateCreated = TodaySerial();
    plan.Modified = false;
    return plan;
}
