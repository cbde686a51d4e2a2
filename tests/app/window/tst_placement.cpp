/*
 * Qt Test suite for where the main window is placed and how the home page is laid out.
 * PlaceOnScreens is tested directly with screen areas, 64-bit edge values and a 200x150 minimum,
 * and TWindowPlacement is checked with Restore and Save round trips. Full window starts read
 * placements written to the settings file under the frmMain section, including malformed values,
 * and closing the window writes the placement back. CoverRect is checked for how it sizes the home
 * page's cover picture, and fixed rectangles are checked for the toolbar and home page controls.
 * The helpers store Left, Top, Right and Bottom with Right and Bottom one past the last pixel.
 */
#include "app/window/HomePage.h"
#include "app/window/WindowPlacement.h"
#include "settings/SettingsFile.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QScreen>
#include <algorithm>
#include <limits>

namespace {

// This is the settings section that holds the window placement keys.
const QString Section = QStringLiteral("frmMain");

// Right and Bottom are written one past the last pixel: QRect(15, 25, 780, 540) saves Right = 795
// and Bottom = 565.
void SavePlacement(const QRect& edges, bool maximized)
{
    TSettingsFile settings;
    settings.writeInteger(Section, QStringLiteral("Left"), edges.left());
    settings.writeInteger(Section, QStringLiteral("Top"), edges.top());
    settings.writeInteger(Section, QStringLiteral("Right"), edges.x() + edges.width());
    settings.writeInteger(Section, QStringLiteral("Bottom"), edges.y() + edges.height());
    settings.writeBool(Section, QStringLiteral("Maximized"), maximized);
}

QRect SavedEdges()
{
    const TSettingsFile settings;
    const auto read = [&settings](const char* key) {
        // Any missing or unreadable key reads as -99999.
        return settings.readInteger(Section, QLatin1String(key), -99999);
    };
    // QRect built from two corners treats the bottom-right corner as inside, so one is subtracted:
    // Right 795 becomes right() 794, giving back a width of 780.
    return QRect(QPoint(read("Left"), read("Top")), QPoint(read("Right") - 1, read("Bottom") - 1));
}

QSize ScreenSize()
{
    // This is the whole primary screen, not its available area, because a maximized window saves
    // edges equal to the full screen.
    return QGuiApplication::primaryScreen()->geometry().size();
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { ForgetEverything(); }

    void placeOnScreens_data()
    {
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("bottom");
        QTest::addColumn<QRect>("placed");
        // The single area is one 1024x768 screen with nothing reserved.
        const QList<QRect> one{QRect(0, 0, 1024, 768)};
        // A panel along the top, and a second monitor to the right.
        const QList<QRect> two{QRect(0, 30, 1920, 1050), QRect(1920, 0, 1280, 1024)};
        const qint64 intMin = std::numeric_limits<int>::min();
        const qint64 intMax = std::numeric_limits<int>::max();
        // The rows give edges in the settings form: left 10 and right 310 mean a width of 300.
        QTest::newRow("nominal: on the screen")
            << one << 10LL << 20LL << 310LL << 220LL << QRect(10, 20, 300, 200);
        QTest::newRow("nominal: touching the edges")
            << one << 724LL << 568LL << 1024LL << 768LL << QRect(724, 568, 300, 200);
        QTest::newRow("nominal: on the second monitor")
            << two << 2000LL << 100LL << 2800LL << 700LL << QRect(2000, 100, 800, 600);
        // Past the right edge, the 300-pixel width is kept and the frame is moved left to 1024 -
        // 300 = 724; the past-the-bottom row moves up to 768 - 200 = 568 in the same way.
        QTest::newRow("past the right edge")
            << one << 900LL << 20LL << 1200LL << 220LL << QRect(724, 20, 300, 200);
        QTest::newRow("past the bottom edge")
            << one << 10LL << 700LL << 310LL << 900LL << QRect(10, 568, 300, 200);
        QTest::newRow("off the left and top edges")
            << one << -50LL << -30LL << 250LL << 170LL << QRect(0, 0, 300, 200);
        // Top 0 falls under the panel that reserves y 0 to 29 on the first monitor, so the frame
        // moves down to y 30.
        QTest::newRow("title bar under the top panel")
            << two << 100LL << 0LL << 900LL << 600LL << QRect(100, 30, 800, 600);
        // A 1200x920 frame is larger than the screen, so it is cut to 1024x768 at the origin.
        QTest::newRow("larger than the screen is shrunk to it")
            << one << 100LL << -20LL << 1300LL << 900LL << QRect(0, 0, 1024, 768);
        // Left -99999 with right 300 spans 100299 pixels, so the width is cut to the screen's 1024
        // and x becomes 0, while the vertical edges stay as they are.
        QTest::newRow("robustness: Left=-99999")
            << one << -99999LL << 10LL << 300LL << 210LL << QRect(0, 10, 1024, 200);
        QTest::newRow("robustness: Right=0x7fffffff")
            << one << 100LL << 10LL << intMax << 210LL << QRect(0, 10, 1024, 200);
        QTest::newRow("robustness: every edge at its extreme")
            << one << intMin << intMin << intMax << intMax << QRect(0, 0, 1024, 768);
        QTest::newRow("robustness: wholly off to the left")
            << one << intMin << 10LL << intMin + 300 << 210LL << QRect(0, 10, 300, 200);
        // Reversed edges give a negative width and height, so the 200x150 minimum is used at the
        // given top-left corner (500, 400).
        QTest::newRow("robustness: edges the wrong way round get the minimum size")
            << one << 500LL << 400LL << 100LL << 100LL << QRect(500, 400, 200, 150);
        QTest::newRow("robustness: smaller than the minimum")
            << one << 10LL << 10LL << 20LL << 20LL << QRect(10, 10, 200, 150);
        // The edges point at a second monitor that is not in the list, so the 800x600 frame is
        // moved onto the single screen at x 1024 - 800 = 224.
        QTest::newRow("robustness: on a monitor that is gone")
            << one << 2000LL << 100LL << 2800LL << 700LL << QRect(224, 100, 800, 600);
        // When the screen is smaller than the minimum, the screen wins: the result is the whole
        // 160x120 area, not 200x150.
        QTest::newRow("robustness: a screen smaller than the minimum")
            << QList<QRect>{QRect(0, 0, 160, 120)} << 10LL << 10LL << 600LL << 500LL
            << QRect(0, 0, 160, 120);
    }

    void placeOnScreens()
    {
        QFETCH(QList<QRect>, areas);
        QFETCH(qint64, left);
        QFETCH(qint64, top);
        QFETCH(qint64, right);
        QFETCH(qint64, bottom);
        QFETCH(QRect, placed);
        // The minimum size passed here, 200x150, is what the small and reversed rows fall back to.
        const QRect result = PlaceOnScreens({left, top, right, bottom}, areas, QSize(200, 150));
        QCOMPARE(result, placed);
        // Besides the exact match, the result must lie wholly inside one of the given areas.
        QVERIFY(std::any_of(areas.begin(), areas.end(),
                            [&result](const QRect& area) { return area.contains(result); }));
    }

    // These are raw settings lines with CRLF ends: huge values, hex, an out-of-range number, an
    // empty value and text that is not a number; each must still yield a window frame inside the
    // primary screen's available area.
    void hostileSavedValuesGiveAFrameOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("Left=-99999")
            << QByteArray("Left=-99999\r\nTop=0\r\nRight=700\r\nBottom=500");
        QTest::newRow("Right=0x7fffffff")
            << QByteArray("Left=-99999\r\nTop=-99999\r\nRight=0x7fffffff\r\nBottom=0x7fffffff");
        QTest::newRow("far past the bottom right")
            << QByteArray("Left=2147383647\r\nTop=2147383647\r\nRight=-2147483648\r\nBottom=5");
        QTest::newRow("not numbers")
            << QByteArray("Left=x\r\nTop=\r\nRight=99999999999\r\nBottom=1e9");
    }

    void hostileSavedValuesGiveAFrameOnTheScreen()
    {
        QFETCH(QByteArray, saved);
        CreateWorkingFolders();
        // The section header is written first so the saved lines land in the frmMain section.
        QVERIFY(WriteAll(SettingsFilePath(), "[frmMain]\r\n" + saved + "\r\n"));
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // On failure, the message prints the frame geometry that fell outside the area.
        QVERIFY2(area.contains(fixture.window->frameGeometry()),
                 qPrintable(QDebug::toString(fixture.window->frameGeometry())));
    }

    void savingTheRestoredPlacementGivesItBack_data()
    {
        // The frame margins are the space between the outer frame and the window's client
        // geometry; the saved edges describe the outer frame.
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("no frame") << QMargins(0, 0, 0, 0);
        QTest::newRow("a frame with a title bar") << QMargins(1, 20, 1, 5);
    }

    void savingTheRestoredPlacementGivesItBack()
    {
        QFETCH(QMargins, frame);
        CreateWorkingFolders();
        const QRect saved(15, 25, 780, 540);
        SavePlacement(saved, false);
        TWindowFixture fixture;
        fixture.create();
        TWindowPlacement placement(SettingsFilePath(), Section);
        // Three Restore and Save rounds must each give back the same saved frame, so the margins
        // never make it drift; with margins (1, 20, 1, 5) the client geometry is (16, 45, 778,
        // 515).
        for (int start = 0; start < 3; ++start) {
            placement.Restore(*fixture.window, frame);
            QCOMPARE(fixture.window->geometry(), saved.marginsRemoved(frame));
            placement.Save(*fixture.window, frame);
            QCOMPARE(SavedEdges(), saved);
        }
    }

    void nothingSavedKeepsTheDefaultSize()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        // With nothing saved, the window keeps its default width of 786 and is not maximized.
        QCOMPARE(fixture.window->width(), 786);
        QVERIFY(!fixture.window->isMaximized());
    }

    void savedPlacementIsRestored_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("restored");
        // The rows are computed from the actual screen size; the second one reaches past the
        // bottom-right corner and is moved back so its corner meets the screen's at x = width -
        // 780.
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

    void maximizedRestoresToTheWholeScreen()
    {
        CreateWorkingFolders();
        SavePlacement(QRect(30, 40, 500, 400), true);
        {
            TWindowFixture fixture;
            QVERIFY(fixture.start());
            QVERIFY(fixture.window->isMaximized());
            QVERIFY(fixture.window->close());
        }
        // A maximized window saves the edges of the whole screen, and the Maximized flag stays
        // true.
        QCOMPARE(SavedEdges(), QRect(QPoint(0, 0), ScreenSize()));
        QVERIFY(TSettingsFile().readBool(Section, QStringLiteral("Maximized"), false));
    }

    // The saved edges equal the outer frame, and Maximized is read with a default of true, so
    // reading false proves that it was written.
    void acceptedCloseSavesTheNormalPlacement()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        fixture.window->setGeometry(50, 60, 700, 500);
        const QRect outer = fixture.window->frameGeometry();
        QVERIFY(fixture.window->close());
        QCOMPARE(SavedEdges(), outer);
        QVERIFY(!TSettingsFile().readBool(Section, QStringLiteral("Maximized"), true));
    }

    // Renaming the plan marks it modified, so closing asks a question; the queued Cancel answer
    // stops the close and no Left key is written.
    void cancelledCloseSavesNothing()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        fixture.session().setName(QStringLiteral("Edited"));
        QVERIFY(fixture.plan().Modified);
        fixture.dialogs.answers.enqueue(TDialogs::TAnswer::Cancel);
        QVERIFY(!fixture.window->close());
        QCOMPARE(TSettingsFile().readString(Section, QStringLiteral("Left"), QString()), QString());
    }

    // Making the window 100 pixels wider makes the name field 100 wider, the author field follows
    // it, and the date field and Start Here keep their geometry; QTRY_COMPARE waits for the layout
    // to catch up after the resize.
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

    void coverStaysClearOfTheControls_data()
    {
        QTest::addColumn<int>("height");
        // The heights 535 and 536 sit on either side of the height at which the cover first
        // reaches its full 873x375 size.
        for (int height : {300, 420, 480, 535, 536, 570, 900})
            QTest::newRow(qPrintable(QString::number(height))) << height;
    }

    void coverStaysClearOfTheControls()
    {
        QFETCH(int, height);
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        // controlsBottom is one past Start Here's last pixel row; at its home-page place (614,
        // 384, 123, 25) that is 409.
        const int controlsBottom = fixture.find<QWidget>("btnStartHere")->geometry().bottom() + 1;
        const QRect cover = CoverRect(QSize(786, height), controlsBottom);
        // When CoverRect returns an empty rectangle, there is no room for the cover and nothing
        // else is checked.
        if (cover.isEmpty())
            return;
        // The cover's full size is 873x375, and the scale must never exceed 1, so the cover is
        // only ever shrunk.
        const qreal scale = cover.height() / 375.0;
        QVERIFY(scale <= 1);
        QCOMPARE(cover.bottom(), height - 1);
        // The point 256 full-size pixels below the cover's top, once scaled, must stay at or below
        // the controls' bottom; full size needs a height of at least controlsBottom + 8 + 119,
        // which is 536 when controlsBottom is 409.
        QVERIFY2(cover.top() + 256 * scale >= controlsBottom - 1,
                 qPrintable(QString::number(scale)));
        if (height >= controlsBottom + 8 + 375 - 256)
            QCOMPARE(cover.size(), QSize(873, 375));
    }

    void coverStaysClearOfTheRecentPlans_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("plansBottom");
        // Full size here needs a height of plansBottom + 8 + 249: 473 for the Continue button
        // alone, so the default 526 fits, but 590 for five plans, so the cover is shrunk at 526.
        QTest::newRow("default window, Continue alone") << 526 << 216;
        QTest::newRow("default window, five plans") << 526 << 333;
        QTest::newRow("200 %, five plans") << 488 << 333;
        QTest::newRow("maximised, five plans") << 1000 << 333;
        QTest::newRow("no room at all") << 330 << 333;
    }

    // The sun and the shop stay below the recent plans: only the clouds and birds above them may
    // lie behind.
    void coverStaysClearOfTheRecentPlans()
    {
        QFETCH(int, height);
        QFETCH(int, plansBottom);
        const QRect cover = CoverRect(QSize(786, height), 0, plansBottom);
        if (cover.isEmpty())
            return;
        const qreal scale = cover.height() / 375.0;
        QCOMPARE(cover.bottom(), height - 1);
        // The point 126 full-size pixels below the cover's top, once scaled, must be at least 7
        // pixels below the recent plans.
        QVERIFY2(cover.top() + 126 * scale >= plansBottom + 7, qPrintable(QString::number(scale)));
        if (height >= plansBottom + 8 + 375 - 126)
            QCOMPARE(cover.size(), QSize(873, 375));
    }

    // At 1700 pixels wide, a pixel 3 from the right edge and 20 from the bottom is not plain
    // white, so the cover reaches the right edge of a window wider than its 873 full-size pixels.
    void coverFillsTheWidth()
    {
        TWindowFixture fixture;
        QVERIFY(fixture.start());
        auto* home = fixture.find<QWidget>("pnlHome");
        fixture.window->resize(1700, 800);
        QTRY_COMPARE(home->width(), 1700);
        const QImage page = home->grab().toImage();
        const QPoint nearTheRightEdge(page.width() - 3, page.height() - 20);
        QVERIFY(page.pixelColor(nearTheRightEdge) != QColor(Qt::white));
    }

    // These rectangles are exact positions relative to each control's parent; Start Here's
    // rectangle is the one that gives the controlsBottom of 409 used by the cover tests.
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
