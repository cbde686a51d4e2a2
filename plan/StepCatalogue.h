#pragma once

#include <QColor>
#include <QStringList>
#include <array>

// The fixed title and guidance text of each step, shared by all plans and never stored in plan
// files. Entry N-1 of each list belongs to step N. Filled once at start-up by BuildStepCatalogue.
extern QStringList StepTitles;
extern QStringList StepGuidance;

void BuildStepCatalogue();

// One of the four headings the steps are written under. The toolbar, the plan at a glance, the
// step page's question picture and the help pages all take a group's words from here.
struct TStepGroup
{
    const char* name;     // the toolbar's caption; the group's controls are named after it
    const char* glyph;    // its picture: toolbar-<glyph>.svg, and <glyph>.svg in the help pages
    const char* question; // what the group asks, also the words of its question picture
    int firstStep;
    int lastStep;
    QColor colour; // of its name in the plan at a glance, as the help pages colour it
};

// The groups in the plan's order; together they hold steps 1 to 15, each once.
inline constexpr std::array<TStepGroup, 4> StepGroups{{
    {"Purpose", "purpose", "What are you trying to do?", 1, 3, QColor(0xb5, 0x47, 0x3a)},
    {"Targets", "targets", "Who do you want to get your message to?", 4, 6,
     QColor(0xb0, 0x76, 0x13)},
    {"Message", "message", "What are you going to say?", 7, 10, QColor(0x2f, 0x8a, 0x57)},
    {"Communication", "communication", "How are you going to say it?", 11, 15,
     QColor(0x00, 0x62, 0x9f)},
}};

// The group that holds a step (1 to 15).
const TStepGroup& groupOfStep(int step);

// The number of a step's group, 1 to 4 in StepGroups' order; the question pictures are numbered
// so.
int StepGroup(int step);
