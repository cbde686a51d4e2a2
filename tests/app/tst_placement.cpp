/*
 * Checks how the main window's placement is kept in the frmMain settings section and restored.
 * PullOntoScreen is tested alone against a fixed 1024 by 768 screen. Whole windows are started
 * through TWindowFixture after placements are written straight into the settings file, and the
 * placement is read back after a window is destroyed. The saved Right and Bottom lie one past the
 * last pixel, so the helpers convert between them and QRect's inclusive edges.
 */
#include "app/WindowPlacement.h"
#include "settings/SettingsFile.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QScreen>

namespace {

const QString Section = QStringLiteral("frmMain");

// Writes exclusive right and bottom edges: QRect(30, 40, 500, 400) is saved as Left 30, Top 40,
// Right 530, Bottom 440.
void SavePlacement(const QRect& edges, bool maximized)
{
    TSettingsFile settings;
    settings.writeInteger(Section, QStringLiteral("Left"), edges.left());
    settings.writeInteger(Section, QStringLiteral("Top"), edges.top());
    settings.writeInteger(Section, QStringLiteral("Right"), edges.x() + edges.width());
    settings.writeInteger(Section, QStringLiteral("Bottom"), edges.y() + edges.height());
    settings.writeBool(Section, QStringLiteral("Maximized"), maximized);
}

// Takes one off Right and Bottom to rebuild an inclusive QRect; a missing key reads as -99999,
// which no placement checked here matches.
QRect SavedEdges()
{
    const TSettingsFile settings;
    const auto read = [&settings](const char* key) {
        return settings.readInteger(Section, QLatin1String(key), -99999);
    };
    return QRect(QPoint(read("Left"), read("Top")), QPoint(read("Right") - 1, read("Bottom") - 1));
}

// Size of the primary screen, so rows built from it depend on the machine running the tests.
QSize ScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { ForgetEverything(); }

    // Only the right and bottom edges are pulled back, and the size is kept. 900 + 300 = 1200
    // passes 1024, so left becomes 1024 - 300 = 724. A window wider than the screen goes to 1024 -
    // 1200 = -176, and negative left or top coordinates stay.
    void pullOntoScreen_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("pulled");
        QTest::newRow("nominal: on the screen")
            << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        QTest::newRow("nominal: touching the edges")
            << QRect(724, 568, 300, 200) << QRect(724, 568, 300, 200);
        QTest::newRow("past the right edge")
            << QRect(900, 20, 300, 200) << QRect(724, 20, 300, 200);
        QTest::newRow("past the bottom edge")
            << QRect(10, 700, 300, 200) << QRect(10, 568, 300, 200);
        QTest::newRow("past both") << QRect(1500, 1000, 300, 200) << QRect(724, 568, 300, 200);
        QTest::newRow("robustness: wider than the screen is not shrunk")
            << QRect(100, 0, 1200, 200) << QRect(-176, 0, 1200, 200);
        QTest::newRow("robustness: off the left edge stays")
            << QRect(-50, -30, 300, 200) << QRect(-50, -30, 300, 200);
    }

    void pullOntoScreen()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, pulled);
        QCOMPARE(PullOntoScreen(rect, QSize(1024, 768)), pulled);
    }

    void nothingSavedKeepsTheDefaultSize()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QCOMPARE(fixture.window->width(), 786);
        QVERIFY(!fixture.window->isMaximized());
    }

    // The second row saves a window whose far corner lies beyond the screen and expects its right
    // and bottom to meet the screen's, as PullOntoScreen does.
    void savedPlacementIsRestored_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("restored");
        const QSize screen = ScreenSize();
        QTest::newRow("nominal: on the screen") << QRect(5, 40, 780, 560) << QRect(5, 40, 780, 560);
        QTest::newRow("reaching past a smaller screen")
            << QRect(screen.width() - 100, screen.height() - 50, 780, 560)
            << QRect(screen.width() - 780, screen.height() - 560, 780, 560);
    }

    void savedPlacementIsRestored()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, restored);
        CreateWorkingFolders();
        SavePlacement(saved, false);
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QCOMPARE(fixture.window->frameGeometry(), restored);
    }

    // The inner block destroys the window, which writes the placement again. The saved edges then
    // cover the whole screen instead of the 500 by 400 placement first saved, while Maximized
    // stays true.
    void maximizedRestoresToTheWholeScreen()
    {
        CreateWorkingFolders();
        SavePlacement(QRect(30, 40, 500, 400), true);
        {
            TWindowFixture fixture;
            QVERIFY(fixture.start());
            QVERIFY(fixture.window->isMaximized());
        }
        QCOMPARE(SavedEdges(), QRect(QPoint(0, 0), ScreenSize()));
        QVERIFY(TSettingsFile().readBool(Section, QStringLiteral("Maximized"), false));
    }

    // Saving happens when the fixture goes out of scope, and the frame geometry is what lands in
    // the file. The default of true for Maximized makes a missing key fail the check.
    void destroyingTheWindowSavesItsNormalPlacement()
    {
        QRect outer;
        {
            TWindowFixture fixture;
            QVERIFY(fixture.start());
            fixture.window->setGeometry(50, 60, 900, 650);
            outer = fixture.window->frameGeometry();
        }
        QCOMPARE(SavedEdges(), outer);
        QVERIFY(!TSettingsFile().readBool(Section, QStringLiteral("Maximized"), true));
    }

    // QTRY_COMPARE retries until the new layout shows. The name edit must have grown by exactly
    // the 100 pixels added, the author edit must match it, and the date edit and Start Here button
    // keep their geometry.
    void wideningWidensOnlyTheNameAndAuthor()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        auto* name = fixture.find<QWidget>("EditKovaName");
        auto* author = fixture.find<QWidget>("EditAuthor");
        auto* date = fixture.find<QWidget>("DateEdit");
        auto* start = fixture.find<QWidget>("btnStartHere");
        const QRect nameBefore = name->geometry();
        const QRect dateBefore = date->geometry();
        const QRect startBefore = start->geometry();
        fixture.window->resize(fixture.window->width() + 100, fixture.window->height());
        QTRY_COMPARE(name->width(), nameBefore.width() + 100);
        QCOMPARE(author->width(), name->width());
        QCOMPARE(name->pos(), nameBefore.topLeft());
        QCOMPARE(date->geometry(), dateBefore);
        QCOMPARE(start->geometry(), startBefore);
    }

    void homePageControlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        QTest::newRow("The Basics") << "Image4" << QRect(392, 8, 210, 85);
        QTest::newRow("line under The Basics") << "Bevel4" << QRect(400, 93, 209, 2);
        QTest::newRow("name label") << "Label1" << QRect(400, 104, 372, 16);
        QTest::newRow("name") << "EditKovaName" << QRect(400, 122, 372, 24);
        QTest::newRow("author") << "EditAuthor" << QRect(400, 170, 372, 24);
        QTest::newRow("date") << "DateEdit" << QRect(400, 217, 105, 24);
        QTest::newRow("badge 2") << "Image3" << QRect(456, 288, 82, 73);
        QTest::newRow("Your Plan") << "jvBitmapButton1" << QRect(544, 288, 189, 85);
        QTest::newRow("Start Here") << "btnStartHere" << QRect(614, 384, 123, 25);
    }

    void homePageControlsSitAtTheirPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        QCOMPARE(fixture.find<QWidget>(qPrintable(control))->geometry(), place);
    }
};

KOVA_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
