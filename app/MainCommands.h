#pragma once

#include <QString>
#include <functional>

class TfrmMain;

// The main window's commands that other parts of the program carry out. The program fills them
// when it makes the window (see main.cpp); a command left empty does nothing, and a setup
// program that nobody verifies is never started. The window catches EKovaError around each call
// and shows it with the standard error display.
struct TMainCommands
{
    using TWindowCommand = std::function<void(TfrmMain&)>;

    // File menu
    TWindowCommand exportPlan;   // Export...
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
    // True when the downloaded setup program at the path may be started.
    std::function<bool(const QString& path)> verifySetupProgram;
};
