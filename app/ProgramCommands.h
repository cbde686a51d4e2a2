#pragma once

#include "app/window/MainCommands.h"

class TfrmMain;
class TUpdateChecker;

// The main window's commands as the running program carries them out: the document commands,
// the preferences, about box, help and support commands, and the update checker's part in the
// start-up and the close. Print, Print Preview and Export first ask about steps without an answer
// (ConfirmEmptySteps). Tests give the window stand-ins instead, or these.
TMainCommands ProgramCommands(TUpdateChecker& updateChecker);

// The update checker's part in the program's window: the hourglass shows while it is busy, the
// progress window of its setup download is a child of the window, the checker's request to close
// for an update closes the window with the update armed, and a close that goes through ends a
// running check, so that its download stops, leaves no partial file and keeps the program from
// ending.
void ConnectUpdateChecker(TUpdateChecker& updateChecker, TfrmMain& window);
