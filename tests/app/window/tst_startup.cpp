/*
 * Tests the main window's start: what a first start creates and writes, how a settings file or
 * recent list beside the program is copied, how an existing settings file keeps its bytes through
 * a run, and the window's placement, focus and keyboard order. init calls ForgetEverything before
 * every test; a TWindowFixture then either start()s the window or only create()s it for the test
 * to drive. fixture.dialogs records the messages shown and queues the file names given as answers.
 * Helpers turn files and menus into strings, and FirstStartSettings and PlacementLines build the
 * exact bytes expected.
 */
#include "app/CommandLine.h"
#include "app/window/Main.h"
#include "common/Folders.h"
#include "plan/DateSerial.h"
#include "plan/Recent.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>

#include <unistd.h>

namespace {

QStringList EntryKeys(const QString& iniPath)
{
    // Keys are the text before the first "=" on each line, in file order and with duplicates;
    // section headers and lines without "=" are skipped.
    QStringList keys;
    for (const QByteArray& line : ReadAllOrEmpty(iniPath).split('\n')) {
        if (line.contains('='))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    }
    return keys;
}

QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    // Disabled entries get " (off)", so an empty reopen submenu reads "none (off)".
    for (const QAction* action : menu->actions())
        texts << ShownText(action) + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return texts;
}

QByteArray Utf16(const QString& text)
{
    // The little-endian UTF-16 byte-order mark, then two bytes per code unit: "[Main]" becomes 2 +
    // 12 = 14 bytes.
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// The placement the window writes when it closes, as the lines it adds to a file without it.
QByteArray PlacementLines(const QByteArray& ending)
{
    // Values are read back from the settings file after the close, with "?" for any key that is
    // missing, so an absent key still shows in the comparison.
    const TSettingsFile settings;
    QByteArray lines = "[frmMain]" + ending;
    for (const char* key : {"Left", "Top", "Right", "Bottom", "Maximized"})
        lines += key + ('=' + settings.readString("frmMain", key, "?").toUtf8()) + ending;
    return lines;
}

// The settings file of a first start, as every earlier version has written it.
QByteArray FirstStartSettings()
{
    // Compared byte for byte, so the section order, the blank lines and the LF endings all matter;
    // the folder and the notice come from the same functions the program uses.
    return "[Main]\n"
           "MyPlansFolder=" +
           DefaultPlansFolder().toUtf8() +
           "\n"
           "\n"
           "[Document]\n"
           "Header=\n"
           "Footer1=Produced by KOVA software from Vantrel. More tools available from "
           "https://www.vantrel.example/\n"
           "Footer2=" +
           CopyrightNotice().toUtf8() +
           "\n"
           "\n"
           "[Logo]\n"
           "logoPathName=sample\n";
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
        // Only these five keys: the window has not closed yet, so no placement is written.
        QCOMPARE(EntryKeys(SettingsFilePath()),
                 QStringList({"MyPlansFolder", "Header", "Footer1", "Footer2", "logoPathName"}));
        QVERIFY(QFile::exists(RecentFilePath()));
        // The recent list exists but is empty, so the reopen submenu shows its disabled
        // placeholder.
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
        // A first start shows no message.
        QCOMPARE(fixture.dialogs.asked.size(), 0);
    }

    // The user can type the new plan's name once the window has been activated; what a first
    // start writes follows at the event loop's next turn, with the bytes earlier versions wrote.
    void readyToTypeBeforeTheFirstStartFilesAreWritten()
    {
        TWindowFixture fixture;
        fixture.create();
        fixture.window->show();
        // Sent directly, so the window handles an activation before the event loop runs.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(fixture.window.get(), &activation);

        const auto* name = fixture.find<QLineEdit>("EditKovaName");
        QCOMPARE(fixture.window->windowTitle(),
                 QStringLiteral("KOVA (Tarvenor): Your marketing plan name..."));
        QCOMPARE(fixture.window->focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("Your marketing plan name..."));
        // At this point the first-start files are not yet written.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QVERIFY(!QFile::exists(RecentFilePath()));

        // (The platform's own activation follows here; firstStartWindowHasTheNameSelected shows
        // the focus and the selection once everything is done.)
        QTRY_VERIFY(QFile::exists(SettingsFilePath()));
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), FirstStartSettings());
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), QByteArray());
        QCOMPARE(fixture.window->windowTitle(),
                 QStringLiteral("KOVA (Tarvenor): Your marketing plan name..."));
    }

    void firstStartWindowHasTheNameSelected()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        const auto* name = fixture.find<QLineEdit>("EditKovaName");
        QCOMPARE(fixture.window->windowTitle(),
                 QStringLiteral("KOVA (Tarvenor): Your marketing plan name..."));
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("Your marketing plan name..."));
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), FirstStartSettings());
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), QByteArray());
    }

    // What the first frame does not show comes once the window is up: the plan panel behind the
    // home page, with its toolbar, and the window's icon.
    void hiddenPartsArriveOnceTheWindowIsUp()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QVERIFY(fixture.find<QWidget>("pnlKOVA"));
        QVERIFY(fixture.find<QWidget>("btnDocuments"));
        QTRY_VERIFY(!fixture.window->windowIcon().isNull());
    }

    void windowIsMadeWithItsDefaultClientSize()
    {
        TWindowFixture fixture;
        fixture.create();
        // Only created, not started: the title is " KOVA" and the client area, without the menu
        // bar, is 786 by 570.
        QCOMPARE(fixture.window->windowTitle(), QStringLiteral(" KOVA"));
        QCOMPARE(fixture.window->width(), 786);
        QCOMPARE(fixture.window->height() - fixture.window->menuBar()->sizeHint().height(), 570);
    }

    void seedSettingsFileIsCopiedAndNoDefaultsAreWritten()
    {
        TWindowFixture fixture;
        // A seed with CR LF endings must be copied byte for byte, not rewritten.
        const QByteArray seed = "[Main]\r\nMyPlansFolder=/nowhere/plans\r\n";
        QVERIFY(WriteAll(fixture.programFolder.filePath("userSettings.ini"), seed));
        QVERIFY(fixture.start());
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), seed);
        QCOMPARE(MyPlansFolder, QStringLiteral("/nowhere/plans"));
        // The seeded folder is taken as given and is not created.
        QVERIFY(!QDir(QStringLiteral("/nowhere/plans")).exists());
    }

    // A run (start, the placement written at close) adds its own lines and keeps every byte of
    // a text file, in UTF-8 or the Windows code page; a file that is not text is not written at
    // all, and the user is told once.
    void settingsFileSurvivesARun_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("ending"); // of the lines the run adds
        const QByteArray own = "[Main]\nMyPlansFolder=/nowhere/plans\n[Document]\nheader=Mine\n";
        QTest::newRow("nominal: plain file") << own << true << QByteArray("\n");
        QTest::newRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + own << true << QByteArray("\n");
        QTest::newRow("CR LF endings")
            << QByteArray(own).replace("\n", "\r\n") << true << QByteArray("\r\n");
        QTest::newRow("unclosed section")
            << QByteArray("[Main]\nMyPlansFolder=/nowhere/plans\n[frmMain\nLeft=5\n") << true
            << QByteArray("\n");
        QTest::newRow("duplicated key") << own + "header=Second\n" << true << QByteArray("\n");
        QTest::newRow("lines without \"=\"")
            << "Notes written by hand\n" + own + "more notes\n  \t\n"
            << true << QByteArray("\n");
        QTest::newRow("comments and blank lines") << "; mine\n\n\n" + own + "# end\n"
                                                  << true << QByteArray("\n");
        // A NUL inside a value makes the file unreadable.
        QTest::newRow("robustness: NUL")
            << QByteArray(own).replace("Mine", QByteArray("Mi\0ne", 5)) << false << QByteArray();
        QTest::newRow("robustness: UTF-16")
            << Utf16(QString::fromUtf8(own)) << false << QByteArray();
        // The bytes E9 and 80 are not valid UTF-8, yet the file still counts as text and is kept.
        QTest::newRow("Windows-1252")
            << QByteArray(own).replace("Mine", "Caf\xE9 \x80") << true << QByteArray("\n");
        QByteArray binary(4096, '\0');
        // A fixed seed keeps the random bytes the same on every run.
        QRandomGenerator random(11);
        for (char& byte : binary)
            byte = char(random.bounded(256));
        QTest::newRow("robustness: random binary") << binary << false << QByteArray();
    }

    void settingsFileSurvivesARun()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, readable);
        QFETCH(QByteArray, ending);
        // Written before the fixture starts, so the start finds the file as a later start would.
        QVERIFY(QDir().mkpath(SettingsFolder()));
        QVERIFY(WriteAll(SettingsFilePath(), before));
        {
            TWindowFixture fixture;
            QVERIFY(fixture.start());
            if (readable) {
                // A readable file, whatever its form, raises no message at all.
                QCOMPARE(fixture.dialogs.texts(), QStringList());
            } else {
                QCOMPARE(fixture.dialogs.asked.size(), 1);
                // The single warning names the file's path.
                QVERIFY(fixture.dialogs.asked[0].text.contains(SettingsFilePath()));
                QCOMPARE(fixture.dialogs.asked[0].icon, TDialogs::TIcon::Warning);
            }
            QVERIFY(fixture.window->close()); // the placement is written as the close goes through
        }
        if (!readable) {
            // An unreadable file is left as it was, even by the close.
            QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), before);
            return;
        }
        // The original bytes stay untouched, followed by one ending and the [frmMain] section; for
        // the plain row that is own + "\n" + "[frmMain]\n" + five key lines.
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), before + ending + PlacementLines(ending));
    }

    void seedRecentFileIsCopiedAndShown()
    {
        TWindowFixture fixture;
        const QString plan = fixture.programFolder.filePath("a.kvp");
        QVERIFY(WriteAll(plan, "x"));
        // A recent list beside the program naming an existing plan, with a CR LF ending.
        QVERIFY(WriteAll(fixture.programFolder.filePath("recent.set"), plan.toUtf8() + "\r\n"));
        QVERIFY(fixture.start());
        QCOMPARE(MenuTexts(fixture.find<QMenu>("mniReopen")), QStringList({plan}));
    }

    // A recent list the user may write but not read: the run starts with an empty submenu and
    // lists what it saves, but the file keeps the entries it held, byte for byte.
    void unreadableRecentListSurvivesARun()
    {
        // Root reads files whatever their mode bits, so the test would not see an unreadable list.
        if (geteuid() == 0)
            QSKIP("root reads a file of mode 0200");
        TWindowFixture fixture;
        const QString listed = fixture.programFolder.filePath("listed.kvp");
        QVERIFY(WriteAll(listed, "x"));
        const QByteArray before = listed.toUtf8() + "\r\n";
        QVERIFY(QDir().mkpath(SettingsFolder()));
        QVERIFY(WriteAll(RecentFilePath(), before));
        // Write-only for the owner, so the start cannot read the list.
        QVERIFY(QFile::setPermissions(RecentFilePath(), QFileDevice::WriteOwner));
        QVERIFY(fixture.start());
        QCOMPARE(MenuTexts(fixture.find<QMenu>("mniReopen")), QStringList({"none (off)"}));

        const QString saved = fixture.programFolder.filePath("saved.kvp");
        fixture.find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Saved"));
        // Queued as the answer to the save dialog that mniSaveClick opens.
        fixture.dialogs.files.enqueue(saved);
        fixture.window->mniSaveClick();
        QCOMPARE(MenuTexts(fixture.find<QMenu>("mniReopen")), QStringList({saved}));
        QVERIFY(fixture.window->close());
        // No message about the unreadable list, neither at save nor at close.
        QCOMPARE(fixture.dialogs.texts(), QStringList());

        // Read permission is given back only to compare the bytes.
        QVERIFY(QFile::setPermissions(RecentFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The entry held before survives: nothing the run saved replaced it.
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), before);
    }

    void laterStartCreatesNothingAndRestoresThePlacement()
    {
        QRect placed;
        {
            TWindowFixture first;
            QVERIFY(first.start());
            first.window->setGeometry(40, 30, 700, 500);
            // The frame geometry is recorded after the move, as the later start is compared on it.
            placed = first.window->frameGeometry();
            QVERIFY(first.window->close());
        }
        const QByteArray settings = ReadAllOrEmpty(SettingsFilePath());
        QVERIFY(settings.contains("[frmMain]"));

        TWindowFixture later;
        // A later start finds settings already written, so this seed must be ignored.
        QVERIFY(WriteAll(later.programFolder.filePath("userSettings.ini"), "[Main]\r\nX=1\r\n"));
        QVERIFY(later.start());
        QCOMPARE(later.window->frameGeometry(), placed);
        // The later start writes nothing new to the settings.
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), settings);
    }

    void keyboardOrderOfTheHomePage()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QWidget* control = fixture.find<QWidget>("EditKovaName");
        QStringList order;
        // Collects four stops, each the first control from here on that takes focus, is visible
        // and has no "qt_" name.
        for (int i = 0; i < 4; ++i, control = control->nextInFocusChain()) {
            // Skips what takes no focus and the date picker's own inner edit.
            while (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
                   control->objectName().startsWith(QLatin1String("qt_")))
                control = control->nextInFocusChain();
            order << control->objectName();
        }
        QCOMPARE(order, QStringList({"EditKovaName", "EditAuthor", "DateEdit", "btnStartHere"}));
    }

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
        // Activating the window again must not reset the name typed, and the plan stays modified.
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
        QTest::newRow("robustness: a FIFO")
            << QByteArray("fifo") << QStringLiteral("Error During Load");
    }

    void planNamedOnTheCommandLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("St. Ives Bakery.kvp"));
        // "saved" and "fifo" are markers that choose what to put at the path, not file contents.
        if (content == "saved") {
            TKova plan;
            plan.KovaName = QStringLiteral("St. Ives Bakery");
            plan.Steps[1] = QStringLiteral("Sell more bread");
            plan.SaveToFile(path);
        } else if (content == "fifo") {
            MakeUnusualFile(TUnusualFile::Fifo, path);
        } else if (!content.isEmpty()) {
            QVERIFY(WriteAll(path, content));
        }

        TWindowFixture fixture;
        fixture.create();
        // The plan is handed over before the window is shown; it is opened once the window is
        // active.
        fixture.window->openAfterStart(PlanFromArguments({path}).plan);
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
            // The message is compared by its end, as the start of the text may differ.
            QVERIFY(fixture.dialogs.asked.first().text.endsWith(message));
            QCOMPARE(fixture.plan().KovaName, QStringLiteral("Your marketing plan name..."));
            QVERIFY(fixture.window->CurrentFileName().isEmpty());
            QVERIFY(fixture.window->Recent().Items.isEmpty());
            QVERIFY(fixture.find<QWidget>("pnlHome")->isVisible());
        }
    }

    void onlyTheFirstPlanArgumentIsOpened()
    {
        // Only the first argument is taken; each further one gives a note naming it.
        const TPlanArgument argument = PlanFromArguments({"first.kvp", "second.kvp", "third.kvp"});
        // A relative argument is resolved against the current directory.
        QCOMPARE(argument.plan, QDir::current().absoluteFilePath(QStringLiteral("first.kvp")));
        QCOMPARE(argument.notes,
                 QStringList({"kova: one plan is opened at a time; \"second.kvp\" ignored",
                              "kova: one plan is opened at a time; \"third.kvp\" ignored"}));
        // No arguments give an empty plan path, so nothing is opened.
        QVERIFY(PlanFromArguments({}).plan.isEmpty());
    }
};

KOVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
