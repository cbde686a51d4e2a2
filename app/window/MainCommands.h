#pragma once

#include <QString>
#include <functional>

class TfrmMain;

// The main window's commands that other parts of the program carry out. The program fills them
// when it makes the window (see ProgramCommands.h); a command left empty does nothing, so a setup
// program is never started without the verification behind startSetupProgram. The window catches
// EKovaError around each call and shows it with the standard error display.
struct TMainCommands
{
    using TWindowCommand = std::function<void(TfrmMain&)>;

    // File menu
    TWindowCommand exportPlan;   // Export...
    TWindowCommand saveAsPdf;    // Save as PDF...
    TWindowCommand printPlan;    // Print, and the toolbar's Print button
    TWindowCommand printPreview; // Print Preview
    // Edit menu
    TWindowCommand preferences; // Preferences...
    // Help menu
    TWindowCommand userManual;
    TWindowCommand helpContents;
    TWindowCommand technicalSupport;
    TWindowCommand downloadAcrobatReader;
    TWindowCommand checkForUpdates;
    TWindowCommand visitWebSite;
    TWindowCommand about;

    // The start-up decision whether to check for a newer version, at the first activation.
    TWindowCommand scheduleUpdateCheck;
    // Shows the help topic with the given number (1001 to 1015 for the steps).
    std::function<void(int topic)> showHelpTopic;
    // Starts the downloaded setup program once it has passed its verification; a file that fails
    // is never started. Called by a close that goes through while an update is armed.
    TWindowCommand startSetupProgram;
};
