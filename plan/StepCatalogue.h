#pragma once

#include <QStringList>

// The fixed title and guidance text of each step, shared by all plans and never stored in plan
// files. Entry N-1 of each list belongs to step N. Filled once at start-up by BuildStepCatalogue.
extern QStringList StepTitles;
extern QStringList StepGuidance;

void BuildStepCatalogue();

// The group of a step (1 to 15): 1 Purpose (steps 1-3), 2 Targets (4-6), 3 Message (7-10),
// 4 Communication (11-15).
int StepGroup(int step);
