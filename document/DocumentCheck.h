#pragma once

#include <QList>
#include <QString>

class TDialogs;
class TKova;

// The look at a plan before its document is made, so that nobody prints a plan with gaps in it
// by accident.

// Names the steps without an answer: "Step 7 has no answer yet.", "Steps 7 and 12 have no answer
// yet.", "Steps 3, 7 and 12 have no answer yet.", and "No step has an answer yet." when none has
// one. Empty when every step has an answer.
QString EmptyStepsWarning(const QList<int>& emptySteps);

// Print, Print Preview and Export ask this first. When steps are empty, and the user has not
// turned the question off, asks "<warning> Produce the marketing plan anyway?" with Yes, No and a
// "Do not ask again" check box. True when the document is to be made. A tick is stored in the
// settings file only with Yes: kept with No, it would stop every later document without a word.
// Throws EKovaError when the tick cannot be stored.
bool ConfirmEmptySteps(const TKova& plan, TDialogs& dialogs);

// The command line's form: the same warning is told (on standard error) and the export goes on.
void WarnAboutEmptySteps(const TKova& plan, TDialogs& dialogs);
