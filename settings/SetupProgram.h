#pragma once

class QString;
class TDialogs;

// Deletes a downloaded setup program that failed verification, with its signature, and tells
// the user that the update will not be installed.
void RejectSetupProgram(const QString& setupPath, TDialogs& dialogs);

// The last step of a close that goes through when the user agreed to install an update: starts
// the downloaded setup program, without waiting for it, only when its signature verifies.
// Returns whether it was started; a program that fails is rejected as above.
bool StartVerifiedSetupProgram(TDialogs& dialogs);
