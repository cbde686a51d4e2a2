/*
 * Checks the main window's menus and the commands behind their items. Menu contents are compared
 * as text lines, each item written as its caption and shortcut. Each command is reached through a
 * pointer to a member of TMainCommands. The test installs a lambda there that records the window
 * and throws an EKovaError, then triggers the item and expects one call and one dialog showing the
 * error. Further tests cover commands left unset and the single update decision made at start-up.
 */
#include "common/KovaError.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Each menu as "caption [shortcut]" lines, "-" for a separator and "> submenu" for a submenu.
QStringList Items(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << QStringLiteral("> ") + action->text();
        else
            items << (action->text() + u' ' + action->shortcut().toString()).trimmed();
    }
    return items;
}

using TCommandField = TMainCommands::TWindowCommand TMainCommands::*;

} // namespace

// Registering the member-pointer type lets QTest carry it in a data column, so one test body can
// install a lambda into any command.
Q_DECLARE_METATYPE(TCommandField)

class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ForgetEverything(); }

    void menusHoldTheirItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("File") << "mnuFile"
                              << QStringList{"&New Ctrl+N",
                                             "> New from Exa&mple",
                                             "&Open... Ctrl+O",
                                             "> &Reopen",
                                             "-",
                                             "&Save Ctrl+S",
                                             "Save &As...",
                                             "-",
                                             "&Export...",
                                             "Save as P&DF...",
                                             "-",
                                             "&Print Ctrl+P",
                                             "Print Pre&view",
                                             "-",
                                             "E&xit Ctrl+Q"};
        QTest::newRow("Edit") << "mnuEdit"
                              << QStringList{"Cu&t Ctrl+X", "&Copy Ctrl+C", "&Paste Ctrl+V", "-",
                                             "P&references... Ctrl+K"};
        QTest::newRow("Help") << "mnuHelp"
                              << QStringList{"&User Manual",
                                             "&Help Contents F1",
                                             "-",
                                             "> H&elp on the web...",
                                             "&Check for KOVA software update...",
                                             "&Visit the ZOK web site...",
                                             "-",
                                             "&About..."};
        QTest::newRow("New from Example")
            << "mniNewFromExample"
            << QStringList{"&A bakery", "A &cycle shop", "A &hairdresser", "A &plumber",
                           "A&n online craft shop"};
        QTest::newRow("Help on the web")
            << "mniHelpOnTheWeb"
            << QStringList{"&Technical Support", "-", "&Download Acrobat Reader"};
    }

    void menusHoldTheirItems()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        TWindowFixture fixture;
        fixture.create();
        QCOMPARE(Items(fixture.find<QMenu>(qPrintable(menu))), items);
    }

    void commandsCallWhatOtherPartsProvide_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<TCommandField>("command");
        QTest::newRow("Export") << "mniExport" << &TMainCommands::exportPlan;
        QTest::newRow("Save as PDF") << "mniSaveAsPdf" << &TMainCommands::saveAsPdf;
        QTest::newRow("Print") << "mniPrint" << &TMainCommands::printPlan;
        // The toolbar's btnDocuments must reach the same printPlan command as the Print menu item.
        QTest::newRow("toolbar Print") << "btnDocuments" << &TMainCommands::printPlan;
        QTest::newRow("Print Preview") << "mniPrintPreview" << &TMainCommands::printPreview;
        QTest::newRow("Preferences") << "mniPreferences" << &TMainCommands::preferences;
        QTest::newRow("User Manual") << "mniUserManual" << &TMainCommands::userManual;
        QTest::newRow("Help Contents") << "mniHelpContents" << &TMainCommands::helpContents;
        QTest::newRow("Technical Support")
            << "mniTechnicalSupport" << &TMainCommands::technicalSupport;
        QTest::newRow("Download Acrobat Reader")
            << "mniDownloadAcrobatReader" << &TMainCommands::downloadAcrobatReader;
        QTest::newRow("Check for updates")
            << "mniCheckForUpdates" << &TMainCommands::checkForUpdates;
        QTest::newRow("Visit web site") << "mniVisitTheZOKWebSite" << &TMainCommands::visitWebSite;
        QTest::newRow("About") << "mniAbout" << &TMainCommands::about;
    }

    void commandsCallWhatOtherPartsProvide()
    {
        QFETCH(QString, item);
        QFETCH(TCommandField, command);
        TWindowFixture fixture;
        QList<TfrmMain*> calls;
        // Assigning through the member pointer fills only this row's command before start(). The
        // throw checks that the window catches the error and reports it.
        fixture.commands.*command = [&calls](TfrmMain& window) {
            calls << &window;
            throw EKovaError(QStringLiteral("Unable to write to /x"));
        };
        QVERIFY(fixture.start());
        // Menu items are QActions, but the toolbar row is a QToolButton, so the lookup falls back
        // to clicking the button when no action has that name.
        if (auto* action = fixture.find<QAction>(qPrintable(item)))
            action->trigger();
        else
            fixture.find<QToolButton>(qPrintable(item))->click();
        QCOMPARE(calls, QList<TfrmMain*>({fixture.window.get()}));
        // The dialog shows the exception's message with a full stop added.
        QCOMPARE(fixture.dialogs.texts(), QStringList({"Unable to write to /x."}));
    }

    void commandsNotProvidedDoNothing()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        // With no commands provided, these items and jvBitmapButton2click must return without
        // asking anything through the fixture's dialogs.
        for (const char* item : {"mniExport", "mniPrint", "mniAbout", "mniCheckForUpdates"})
            fixture.find<QAction>(item)->trigger();
        fixture.window->jvBitmapButton2click();
        QCOMPARE(fixture.dialogs.asked.size(), 0);
    }

    void startUpAsksForTheUpdateDecisionOnce()
    {
        TWindowFixture fixture;
        int decisions = 0;
        fixture.commands.scheduleUpdateCheck = [&decisions](TfrmMain&) { ++decisions; };
        QVERIFY(fixture.start());
        // Switching to another window and back activates the main window again, and the count must
        // still be 1, so the decision is not repeated on each activation.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        fixture.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
        QCOMPARE(decisions, 1);
    }
};

KOVA_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
