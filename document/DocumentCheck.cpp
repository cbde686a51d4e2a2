/*
 * Builds the empty-step warning from the step numbers that EmptySteps(plan) gives, and uses it
 * before a document is made. ConfirmEmptySteps asks the user through TDialogs unless the stored
 * setting has turned the question off. WarnAboutEmptySteps only tells the user and never stops
 * anything.
 */
#include "document/DocumentCheck.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "plan/KovaClass.h"
#include "plan/PlanProgress.h"
#include "settings/Settings.h"

#include <QStringList>

namespace {

const QString DoNotAskAgain = QStringLiteral("Do not ask again");
const QString Question = QStringLiteral("Produce the marketing plan anyway?");

// "7", "7 and 12", "3, 7 and 12".
QString Enumeration(const QList<int>& steps)
{
    QStringList numbers;
    for (const int step : steps)
        numbers << QString::number(step);
    // This needs at least one step, since takeLast is not allowed on an empty list;
    // EmptyStepsWarning returns before calling with none. For example, {3, 7, 12} leaves "12" as
    // last and "3, 7" before it, giving "3, 7 and 12".
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last
                             : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

QString EmptyStepsWarning(const QList<int>& emptySteps)
{
    if (emptySteps.isEmpty())
        return {};
    // Only the count is compared: a list as long as StepCount is taken to mean every step is
    // empty.
    if (emptySteps.size() == TKova::StepCount)
        return QStringLiteral("No step has an answer yet.");
    if (emptySteps.size() == 1)
        return QStringLiteral("Step %1 has no answer yet.").arg(emptySteps.constFirst());
    return QStringLiteral("Steps %1 have no answer yet.").arg(Enumeration(emptySteps));
}

bool ConfirmEmptySteps(const TKova& plan, TDialogs& dialogs)
{
    const QString warning = EmptyStepsWarning(EmptySteps(plan));
    // There is no prompt when no step is empty or when the user has turned the question off.
    if (warning.isEmpty() || !ReadAskAboutEmptySteps())
        return true;
    bool doNotAskAgain = false;
    const TDialogs::TAnswer answer = dialogs.askWithCheckBox(
        MessageCaption(), warning + u' ' + Question, TDialogs::TIcon::Question,
        TDialogs::TButtons::YesNo, DoNotAskAgain, doNotAskAgain);
    if (answer != TDialogs::TAnswer::Yes)
        return false;
    // The tick is stored only after Yes. A failure to store it throws from here.
    if (doNotAskAgain)
        SaveAskAboutEmptySteps(false);
    return true;
}

void WarnAboutEmptySteps(const TKova& plan, TDialogs& dialogs)
{
    const QString warning = EmptyStepsWarning(EmptySteps(plan));
    if (!warning.isEmpty())
        dialogs.tell(ApplicationTitle(), warning, TDialogs::TIcon::Warning);
}
