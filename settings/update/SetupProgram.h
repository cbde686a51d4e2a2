#pragma once

struct TSetupFiles;
class TDialogs;

// Deletes a downloaded update that failed verification (program, manifest and signature) and
// tells the user that it will not be installed.
void RejectSetupProgram(const TSetupFiles& files, TDialogs& dialogs);

// The last step of a close that goes through when the user agreed to install an update: starts
// the downloaded setup program, without waiting for it, only when it passes its verification
// against the running program's version. Returns whether it was started; an update that fails
// is rejected as above.
bool StartVerifiedSetupProgram(TDialogs& dialogs);
