/*
 * Checks the program's start through TWindowFixture: what a first start creates in the working
 * folders, settings and recent files. It checks how seed files in the program folder are copied in
 * and what a later start leaves alone. It covers the home page's defaults, its focus order and
 * what happens when the window is activated again. It also checks that a plan named on the command
 * line opens after the start as File > Open would, and that PlanFromArguments keeps only the first
 * plan argument and notes the rest. Qt Test calls init before each test, so each starts after
 * ForgetEverything.
 */
#include "app/CommandLine.h"
#include "app/Folders.h"
#include "app/MainWindow.h"
#include "plan/DateSerial.h"
#include "plan/Recent.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Keys of an ini file in file order. Each line holding '=' gives the text before its first '=', so
// section headers and blank lines are skipped and a trailing \r after the value does not matter.
QStringList EntryKeys(const QString& iniPath)
{
    QStringList keys;
    for (const QByteArray& line : ReadAll(iniPath).split('\n')) {
        if (line.contains('='))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    }
    return keys;
}

// Each action's text gets " (off)" when the action is disabled, so a single disabled placeholder
// shows as "none (off)".
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return texts;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init() { ForgetEverything(); }

    void firstStartMakesFoldersDefaultsAndANewPlan()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());

        for (const QString& folder :
             {DefaultPlansFolder(), SettingsFolder(), DownloadFolder(), TempFolder()})
            QVERIFY2(QDir(folder).exists(), qPrintable(folder));
        // Exactly these five keys, in this order, are what a first start writes.
        QCOMPARE(EntryKeys(SettingsFilePath()),
                 QStringList({"MyPlansFolder", "Header", "Footer1", "Footer2", "logoPathName"}));
        QVERIFY(QFile::exists(RecentFilePath()));
        QCOMPARE(QFileInfo(RecentFilePath()).size(), 0);
        QCOMPARE(MenuTexts(fixture.find<QMenu>("mniReopen")), QStringList({"none (off)"}));

        QVERIFY(fixture.find<QWidget>("pnlHome")->isVisible());
        QVERIFY(!fixture.find<QWidget>("pnlKOVA")->isVisible());
        QCOMPARE(fixture.find<QLineEdit>("EditKovaName")->text(),
                 QStringLiteral("Your marketing plan name..."));
        QCOMPARE(fixture.find<QDateEdit>("DateEdit")->date(), QDate::currentDate());
        QCOMPARE(fixture.plan().DateCreated, TodaySerial());
        QCOMPARE(fixture.find<QLabel>("StatusModified")->text(), QString());
        QCOMPARE(fixture.find<QLabel>("StatusUser")->text(), QStringLiteral(" User:"));
        QCOMPARE(fixture.window->windowTitle(),
                 QStringLiteral("KOVA (Tarvenor): Your marketing plan name..."));
        QCOMPARE(fixture.window->CurrentStep(), 1);
        QCOMPARE(MyPlansFolder, DefaultPlansFolder());
        QCOMPARE(fixture.dialogs.asked.size(), 0);
    }

    // create() builds the window without starting it, so the title is still the bare one. The
    // client height is the window height less the menu bar's preferred height.
    void windowIsMadeWithItsDefaultClientSize()
    {
        TWindowFixture fixture;
        fixture.create();
        QCOMPARE(fixture.window->windowTitle(), QStringLiteral(" KOVA"));
        QCOMPARE(fixture.window->width(), 786);
        QCOMPARE(fixture.window->height() - fixture.window->menuBar()->sizeHint().height(), 570);
    }

    // A userSettings.ini seed in the program folder is copied byte for byte. No defaults are added
    // to it, and its plans folder, read into MyPlansFolder, is not created.
    void seedSettingsFileIsCopiedAndNoDefaultsAreWritten()
    {
        TWindowFixture fixture;
        const QByteArray seed = "[Main]\r\nMyPlansFolder=/nowhere/plans\r\n";
        QVERIFY(WriteFile(fixture.programFolder.filePath("userSettings.ini"), seed));
        QVERIFY(fixture.start());
        QCOMPARE(ReadAll(SettingsFilePath()), seed);
        QCOMPARE(MyPlansFolder, QStringLiteral("/nowhere/plans"));
        QVERIFY(!QDir(QStringLiteral("/nowhere/plans")).exists());
    }

    void seedRecentFileIsCopiedAndShown()
    {
        TWindowFixture fixture;
        const QString plan = fixture.programFolder.filePath("a.kvp");
        QVERIFY(WriteFile(plan, "x"));
        QVERIFY(WriteFile(fixture.programFolder.filePath("recent.set"), plan.toUtf8() + "\r\n"));
        QVERIFY(fixture.start());
        QCOMPARE(MenuTexts(fixture.find<QMenu>("mniReopen")), QStringList({plan}));
    }

    // The first fixture's destruction saves the placement into [frmMain]. The later start is given
    // a seed, yet the settings file stays byte for byte as before, so an existing settings file is
    // not replaced by the seed.
    void laterStartCreatesNothingAndRestoresThePlacement()
    {
        QRect placed;
        {
            TWindowFixture first;
            QVERIFY(first.start());
            first.window->setGeometry(40, 30, 700, 500);
            placed = first.window->frameGeometry();
        }
        const QByteArray settings = ReadAll(SettingsFilePath());
        QVERIFY(settings.contains("[frmMain]"));

        TWindowFixture later;
        QVERIFY(WriteFile(later.programFolder.filePath("userSettings.ini"), "[Main]\r\nX=1\r\n"));
        QVERIFY(later.start());
        QCOMPARE(later.window->frameGeometry(), placed);
        QCOMPARE(ReadAll(SettingsFilePath()), settings);
    }

    // Records four focus stops starting at the name edit; the loop's step moves past each recorded
    // control before the skipping resumes.
    void keyboardOrderOfTheHomePage()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QWidget* control = fixture.find<QWidget>("EditKovaName");
        QStringList order;
        for (int i = 0; i < 4; ++i, control = control->nextInFocusChain()) {
            // Skips what takes no focus and the date picker's own inner edit.
            while (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
                   control->objectName().startsWith(QLatin1String("qt_")))
                control = control->nextInFocusChain();
            order << control->objectName();
        }
        QCOMPARE(order, QStringList({"EditKovaName", "EditAuthor", "DateEdit", "btnStartHere"}));
    }

    // Switching to another window and back must not reset the plan: the typed name and the
    // modified flag both survive the reactivation.
    void laterActivationsDoNothing()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        fixture.find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Mine"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        fixture.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
        QCOMPARE(fixture.plan().KovaName, QStringLiteral("Mine"));
        QVERIFY(fixture.plan().Modified);
    }

    // kova PLAN.kvp: the plan opens after the start as File > Open opens it; a file that does not
    // load leaves the new plan of the start and tells the user as Open does.
    void planNamedOnTheCommandLine_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::addColumn<QString>("message");    // empty: opened
        QTest::newRow("nominal: a saved plan") << QByteArray("saved") << QString();
        QTest::newRow("robustness: no such file")
            << QByteArray() << QStringLiteral("The marketing plan file may be corrupted.");
        QTest::newRow("robustness: not a plan")
            << QByteArray("<Kova><KovaName>cut") << QStringLiteral("Error During Load");
    }

    // The content "saved" stands for a real plan written by SaveToFile, and any other non-empty
    // content is written raw. The error text is matched with endsWith because the dialog puts more
    // text before it.
    void planNamedOnTheCommandLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("St. Ives Bakery.kvp"));
        if (content == "saved") {
            TKova plan;
            plan.KovaName = QStringLiteral("St. Ives Bakery");
            plan.Steps[1] = QStringLiteral("Sell more bread");
            plan.SaveToFile(path);
        } else if (!content.isEmpty()) {
            QVERIFY(WriteFile(path, content));
        }

        TWindowFixture fixture;
        fixture.create();
        fixture.window->OpenAfterStart(PlanFromArguments({path}).plan);
        fixture.window->show();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));

        if (message.isEmpty()) {
            QVERIFY(fixture.dialogs.asked.isEmpty());
            QCOMPARE(fixture.plan().KovaName, QStringLiteral("St. Ives Bakery"));
            QCOMPARE(fixture.window->CurrentFileName(), path);
            QCOMPARE(fixture.window->Recent().Items, QStringList({path}));
            QVERIFY(fixture.find<QWidget>("pnlKOVA")->isVisible());
            QCOMPARE(fixture.window->CurrentStep(), 1);
            QVERIFY(!fixture.plan().Modified);
        } else {
            QCOMPARE(fixture.dialogs.asked.size(), 1);
            QVERIFY(fixture.dialogs.asked.first().text.endsWith(message));
            QCOMPARE(fixture.plan().KovaName, QStringLiteral("Your marketing plan name..."));
            QVERIFY(fixture.window->CurrentFileName().isEmpty());
            QVERIFY(fixture.window->Recent().Items.isEmpty());
            QVERIFY(fixture.find<QWidget>("pnlHome")->isVisible());
        }
    }

    // Relative names are made absolute against the current folder. Each further plan and each
    // unknown option yields one note, in argument order, and no arguments give an empty plan.
    void onlyTheFirstPlanArgumentIsOpened()
    {
        const TPlanArgument argument =
            PlanFromArguments({"first.kvp", "second.kvp", "--unknown", "third.kvp"});
        QCOMPARE(argument.plan, QDir::current().absoluteFilePath(QStringLiteral("first.kvp")));
        QCOMPARE(argument.notes,
                 QStringList({"kova: one plan is opened at a time; \"second.kvp\" ignored",
                              "kova: unknown option \"--unknown\" ignored",
                              "kova: one plan is opened at a time; \"third.kvp\" ignored"}));
        QVERIFY(PlanFromArguments({}).plan.isEmpty());
    }
};

KOVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
