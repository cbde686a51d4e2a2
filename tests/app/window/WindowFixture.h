#pragma once

#include "app/window/Main.h"
#include "common/Folders.h"
#include "plan/KovaClass.h"
#include "tests/support/LoadIntoPlan.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A main window as the program makes it, with a scripted user and a program folder of its own
// (empty unless the test puts seed files there).
struct TWindowFixture
{
    TScriptedDialogs dialogs;
    TMainCommands commands;
    QTemporaryDir programFolder;
    std::unique_ptr<TfrmMain> window;

    // Makes the window, shows it and waits for its first activation.
    bool start()
    {
        create();
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    void create()
    {
        window = std::make_unique<TfrmMain>(dialogs, commands, programFolder.path() + u'/');
    }

    template <class Widget> Widget* find(const char* name) const
    {
        return window->findChild<Widget*>(QLatin1String(name));
    }

    const TKova& plan() const { return window->CurrentPlan(); }
    TPlanSession& session() const { return sessionOf(*window); }
    // The open plan changed as though it had come so from its file (see loadIntoPlan).
    void loadIntoPlan(const std::function<void(TKova&)>& change) const
    {
        ::loadIntoPlan(session(), change);
    }
};

// Removes what a run of the program leaves in the user's folders, for a first start.
inline void ForgetEverything()
{
    QDir(GetUserDataFolder() + QStringLiteral("/KOVA")).removeRecursively();
    QDir(DefaultPlansFolder()).removeRecursively();
}

// The window of a first start: everything forgotten, the window made with the given commands,
// shown and activated; null when it did not become active.
inline std::unique_ptr<TWindowFixture> FirstStart(TMainCommands commands = {})
{
    ForgetEverything();
    auto fixture = std::make_unique<TWindowFixture>();
    fixture->commands = std::move(commands);
    if (!fixture->start())
        return nullptr;
    return fixture;
}
