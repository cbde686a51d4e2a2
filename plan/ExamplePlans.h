#pragma once

#include "plan/KovaClass.h"

#include <QList>
#include <QString>

// A finished plan built into the program, for users to learn from: every step answered the way
// the help pages teach, for one kind of small business.
struct TExamplePlan
{
    QString business; // what the business is, as menus and the help show it: "A bakery"
    QString resource; // the plan file among the program's resources
};

// The example plans, in the order the menu offers them.
const QList<TExamplePlan>& ExamplePlans();

// An example as a new plan: its name, author and answers, dated today and not modified, like a
// plan just made, so that saving it asks for a file of the user's own and never touches the
// example. Throws EKovaError when the built-in file cannot be read.
TKova LoadExamplePlan(const TExamplePlan& example);
