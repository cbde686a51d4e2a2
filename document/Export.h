#pragma once

class TDialogs;
class TKova;

// The Export command: asks where to save the plan document, proposing the plan's name in the
// plans folder, and writes it there as RTF. Cancelling writes nothing. A file that cannot be
// written is reported to the user by the composer; any other failure (a template that cannot be
// read) is thrown as EKovaError for the caller's standard error display.
void ExportPlan(const TKova& plan, TDialogs& dialogs);
