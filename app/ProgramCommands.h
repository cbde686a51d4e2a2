#pragma once

#include "app/MainCommands.h"

class TUpdateChecker;

// The main window's commands as the running program carries them out: the document commands,
// the preferences, about box, help and support commands, and the update checker's part in the
// start-up and the close. Tests give the window stand-ins instead.
TMainCommands ProgramCommands(TUpdateChecker& updateChecker);
