#pragma once

#include "plan/PlanProgress.h"

#include <QIcon>

// The picture of a step's status: an empty circle for a step without an answer and a tick in a
// filled circle for one answered. Painted for the size and pixel ratio it is asked for, so it
// stays sharp on every screen.
QIcon StepStatusIcon(TStepStatus status);

// What the picture says, for screen readers and tooltips: "No answer yet", "Answered".
QString StepStatusText(TStepStatus status);
