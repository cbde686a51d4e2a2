#pragma once

#include "app/MainCommands.h"

class TUpdateChecker;

// The main window's commands as the running program carries them out: the document commands,
// the preferences, about box, help and support commands, and the update checker's part in the
// start-up and the close. Print, Print Preview and Export first ask about steps without an answer
// (ConfirmEmptySteps). Tests give the window stand-ins instead, or these.
TMainCommands ProgramCommands(TUpdateChecker& updateChecker);
