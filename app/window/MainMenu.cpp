/*
 * Builds the main window's menu bar from item tables. BuildMainMenu names the bar, gives it the
 * application font, fills File, Edit and Help in that order, and passes the finished bar to
 * AssignAccessKeys. Each table line becomes an action connected to a TfrmMain slot, a separator,
 * or an empty submenu. The empty submenus are looked up by object name once AddMenuItems has
 * created them: New from Example and Help on the web are filled here, and Reopen is returned to
 * the caller.
 */
#include "app/window/MainMenu.h"

#include "app/window/AccessKeys.h"
#include "app/window/Main.h"
#include "app/window/MenuTable.h"
#include "app/window/WindowKeys.h"
#include "plan/ExamplePlans.h"

#include <QApplication>
#include <QMenuBar>

namespace {

// The object name is what findChild matches, so a menu can be looked up later by that name.
QMenu* AddMenu(QMenuBar& menuBar, const char* name, const char* caption)
{
    QMenu* menu = menuBar.addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// One item for each example plan, by the business it was written for.
void BuildExampleMenu(QMenu& menu, TfrmMain& window)
{
    const QList<TExamplePlan>& examples = ExamplePlans();
    // The item passes its zero-based index in ExamplePlans, not the business name, so the third
    // item opens examples[2]. The index is captured by value, so each lambda keeps its own.
    // Because &window is the connection's context, the connection goes when the window is
    // destroyed and the captured reference is not used after that.
    for (int example = 0; example < int(examples.size()); ++example) {
        QAction* item = menu.addAction(examples[example].business);
        QObject::connect(item, &QAction::triggered, &window,
                         [&window, example] { window.mniNewFromExampleClick(example); });
    }
}

// F1 is the window's key for the help of the view in view, which on the home page is the contents.
// The item shows the key where users look for help; bound to the item's own widget only, it never
// competes with the window's.
void ShowHelpKey(QAction& helpContents)
{
    helpContents.setShortcut(HelpKeys);
    helpContents.setShortcutContext(Qt::WidgetShortcut);
}

QMenu* BuildFileMenu(QMenuBar& menuBar, TfrmMain& window)
{
    // In these tables, a line with a name and no handler becomes an empty submenu, and {} becomes
    // a separator.
    QMenu* menu = AddMenu(menuBar, "mnuFile", "&File");
    AddMenuItems<TfrmMain>(
        menu, &window,
        {
            {"mniNew", "&New", "Ctrl+N", &TfrmMain::mniNewClick},
            {"mniNewFromExample", "New from Exa&mple"},
            {"mniOpen", "&Open...", "Ctrl+O", &TfrmMain::mniOpenClick},
            {"mniReopen", "&Reopen"},
            {},
            {"mniSave", "&Save", "Ctrl+S", &TfrmMain::mniSaveClick},
            {"mniSaveAs", "Save &As...", nullptr, &TfrmMain::mniSaveAsClick},
            {},
            {"mniExport", "&Export...", nullptr, &TfrmMain::mniExportClick},
            {"mniSaveAsPdf", "Save as P&DF...", nullptr, &TfrmMain::mniSaveAsPdfClick},
            {},
            {"mniPrint", "&Print", "Ctrl+P", &TfrmMain::mniPrintClick},
            {"mniPrintPreview", "Print Pre&view", nullptr, &TfrmMain::mniPrintPreviewClick},
            {},
            {"mniExit", "E&xit", "Ctrl+Q", &TfrmMain::mniExitClick},
        });
    // The result is dereferenced without a check, so the table must keep a handler-less line with
    // exactly this object name, or findChild returns null.
    BuildExampleMenu(*menu->findChild<QMenu*>(QStringLiteral("mniNewFromExample")), window);
    // Reopen is left empty here; the caller fills it from the recent plans list.
    return menu->findChild<QMenu*>(QStringLiteral("mniReopen"));
}

void BuildEditMenu(QMenuBar& menuBar, TfrmMain& window)
{
    AddMenuItems<TfrmMain>(
        AddMenu(menuBar, "mnuEdit", "&Edit"), &window,
        {
            {"mniCut", "Cu&t", "Ctrl+X", &TfrmMain::mniCutClick},
            {"mniCopy", "&Copy", "Ctrl+C", &TfrmMain::mniCopyClick},
            {"mniPaste", "&Paste", "Ctrl+V", &TfrmMain::mniPasteClick},
            {},
            {"mniPreferences", "&Preferences...", "Ctrl+K", &TfrmMain::mniPreferencesClick},
        });
}

void BuildHelpMenu(QMenuBar& menuBar, TfrmMain& window)
{
    QMenu* menu = AddMenu(menuBar, "mnuHelp", "&Help");
    AddMenuItems<TfrmMain>(
        menu, &window,
        {
            {"mniUserManual", "User Manual", nullptr, &TfrmMain::mniUserManualClick},
            {"mniHelpContents", "Help Contents", nullptr, &TfrmMain::mniHelpContentsClick},
            {},
            {"mniHelpOnTheWeb", "Help on the web..."},
            {"mniCheckForUpdates", "&Check for KOVA software update...", nullptr,
             &TfrmMain::mniCheckForUpdatesClick},
            {"mniVisitTheZOKWebSite", "Visit the ZOK web site...", nullptr,
             &TfrmMain::mniVisitTheZOKWebSiteClick},
            {},
            {"mniAbout", "About...", nullptr, &TfrmMain::mniAboutClick},
        });
    // Help on the web gets its items from a second table, which can only run after the first table
    // has created the submenu; the same exact-name rule applies.
    AddMenuItems<TfrmMain>(menu->findChild<QMenu*>(QStringLiteral("mniHelpOnTheWeb")), &window,
                           {
                               {"mniTechnicalSupport", "Technical Support", nullptr,
                                &TfrmMain::mniTechnicalSupportClick},
                               {},
                               {"mniDownloadAcrobatReader", "Download Acrobat Reader", nullptr,
                                &TfrmMain::mniDownloadAcrobatReaderClick},
                           });
    ShowHelpKey(*menu->findChild<QAction*>(QStringLiteral("mniHelpContents")));
}

} // namespace

QMenu* BuildMainMenu(QMenuBar& menuBar, TfrmMain& window)
{
    // Menus are appended in call order, so File, Edit and Help appear left to right as they are
    // built below.
    menuBar.setObjectName(QStringLiteral("mnuMain"));
    // The menus keep the desktop's size of the interface font; the window's small one is for its
    // content.
    menuBar.setFont(QApplication::font());
    QMenu* reopen = BuildFileMenu(menuBar, window);
    BuildEditMenu(menuBar, window);
    BuildHelpMenu(menuBar, window);
    // Runs last, after every menu and submenu exists, so it sees the complete bar.
    AssignAccessKeys(menuBar);
    return reopen;
}
