/*
 * Checks TProgressMeter, which turns cumulative byte counts into a rate, time left and a stall
 * flag. The meter sends changed when bytes arrive and on a one-second refresh while none arrive.
 * TMeterRig runs a meter on a manual clock started at 0, feeds it timed arrivals and reads its
 * figures. The figures rows together pin the measuring rule: the rate counts bytes from the last
 * five seconds, or from the start while less than five seconds have passed. The download is
 * stalled once a full five seconds pass with no bytes.
 */
#include "settings/update/ProgressMeter.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestHome.h"

namespace {

constexpr qint64 Total = 100000;

// A meter on a clock that stands still until the test moves it, started at time 0.
struct TMeterRig
{
    // Declared before the meter, so the clock is built first and can be installed into the meter
    // in the constructor.
    TManualClock clock;
    TProgressMeter meter;
    QSignalSpy changed{&meter, &TProgressMeter::changed};

    TMeterRig()
    {
        // The clock must be installed before start, so the start time is read from the manual
        // clock, at 0.
        meter.useClock(clock);
        meter.start(QStringLiteral("setup_kova.exe"));
    }

    // Moves by the difference from the current time, so times passed in are absolute and must not
    // go backwards.
    void moveTo(qint64 time) { clock.Advance(time - clock.Now()); }

    // "1000:5000 9000:6000": 5000 bytes done at 1000 ms, 6000 at 9000 ms.
    void receive(const QString& arrivals, qint64 total)
    {
        for (const QString& arrival : arrivals.split(u' ', Qt::SkipEmptyParts)) {
            moveTo(arrival.section(u':', 0, 0).toLongLong());
            // The byte figure is the total done so far, not a count of new bytes.
            meter.received(arrival.section(u':', 1).toLongLong(), total);
        }
    }

    TDownloadProgress sent(qsizetype index) const
    {
        return changed.at(index).at(0).value<TDownloadProgress>();
    }
};

} // namespace

class TestProgressMeter : public QObject
{
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<QString>("arrivals"); // time in ms : bytes done by then
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("stalled");
        QTest::newRow("nominal: nothing has come yet")
            << "" << Total << qint64(1000) << 0.0 << qint64(-1) << false;
        // At 3000 ms, 3000 bytes over 3 s gives 1000 bytes/s, and (10000 - 3000) / 1000 = 7 s
        // left.
        QTest::newRow("nominal: steady 1000 bytes a second")
            << "1000:1000 2000:2000 3000:3000" << qint64(10000) << qint64(3000) << 1000.0
            << qint64(7) << false;
        // At 8000 ms the window is 3000 to 8000 ms. It holds only the 1000 bytes that came at 7000
        // ms, so 1000 / 5 = 200 bytes/s, and (21000 - 11000) / 200 = 50 s left.
        QTest::newRow("nominal: the rate is that of the last five seconds")
            << "1000:10000 7000:11000" << qint64(21000) << qint64(8000) << 200.0 << qint64(50)
            << false;
        QTest::newRow("nominal: complete")
            << "1000:10000" << qint64(10000) << qint64(1000) << 10000.0 << qint64(0) << false;
        // 1000 bytes over the 2 s since start gives 500 bytes/s; the unknown total leaves time
        // left at -1.
        QTest::newRow("nominal: total unknown")
            << "1000:1000" << qint64(-1) << qint64(2000) << 500.0 << qint64(-1) << false;
        QTest::newRow("robustness: bytes at the very start")
            << "0:1000" << Total << qint64(1000) << 1000.0 << qint64(99) << false;
        // At 4000 ms, 5000 bytes over 4 s gives 1250 bytes/s, and 95000 / 1250 = 76 s left.
        QTest::newRow("stall: the rate falls while nothing comes")
            << "1000:5000" << Total << qint64(4000) << 1250.0 << qint64(76) << false;
        // At 5999 ms the window still holds the arrival at 1000 ms: 5000 / 5 = 1000 bytes/s, and
        // 95 s left.
        QTest::newRow("stall: not yet five seconds without bytes")
            << "1000:5000" << Total << qint64(5999) << 1000.0 << qint64(95) << false;
        // At exactly 6000 ms the arrival at 1000 ms has left the window, so the rate drops to 0
        // and the stall flag is set.
        QTest::newRow("stall: five seconds without bytes")
            << "1000:5000" << Total << qint64(6000) << 0.0 << qint64(-1) << true;
        QTest::newRow("stall: nothing at all for five seconds")
            << "" << Total << qint64(5000) << 0.0 << qint64(-1) << true;
        // New bytes clear the stall. The window from 4000 to 9000 ms holds 1000 bytes, giving 200
        // bytes/s and 94000 / 200 = 470 s left.
        QTest::newRow("stall: bytes again after a stall")
            << "1000:5000 9000:6000" << Total << qint64(9000) << 200.0 << qint64(470) << false;
    }

    void figures()
    {
        QFETCH(QString, arrivals);
        QFETCH(qint64, total);
        QFETCH(qint64, at);
        QFETCH(double, rate);
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, stalled);
        TMeterRig rig;
        rig.receive(arrivals, total);
        rig.moveTo(at);
        const TDownloadProgress progress = rig.meter.progress();
        QCOMPARE(progress.fileName, "setup_kova.exe");
        QCOMPARE(progress.bytesPerSecond, rate);
        QCOMPARE(progress.secondsLeft, secondsLeft);
        QCOMPARE(progress.stalled, stalled);
    }

    // The figures go on without bytes: every second, the rate lower, until the download stalls.
    void figuresRefreshEverySecondWithoutBytes()
    {
        TMeterRig rig;
        rig.receive("500:5000", Total);
        QCOMPARE(rig.changed.size(), 1);
        rig.moveTo(7000);
        // Refreshes fall on whole seconds from the start, not one second after the last arrival.
        // Moving to 7000 ms adds seven reports to the one from the arrival.
        QCOMPARE(rig.changed.size(), 8); // at 1000, 2000 ... 7000 ms
        QList<double> rates;
        QList<bool> stalls;
        for (qsizetype i = 1; i < rig.changed.size(); ++i) {
            rates << rig.sent(i).bytesPerSecond;
            stalls << rig.sent(i).stalled;
            QCOMPARE(rig.sent(i).bytesDone, 5000);
        }
        // 5000 bytes over 1, 2, 3, 4 and 5 s gives these rates. From 6000 ms the arrival at 500 ms
        // is outside the window, so the rate is 0 and stalled is set.
        QCOMPARE(rates, (QList<double>{5000.0, 2500.0, 5000.0 / 3, 1250.0, 1000.0, 0.0, 0.0}));
        QCOMPARE(stalls, (QList<bool>{false, false, false, false, false, true, true}));
    }

    // After stop, neither the refresh timer nor a late received call sends changed.
    void stoppedMeterSendsNothing()
    {
        TMeterRig rig;
        rig.meter.stop();
        rig.moveTo(10000);
        rig.meter.received(10, Total);
        QCOMPARE(rig.changed.size(), 0);
    }

    void measureFromRecentBytes_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("recentBytes");
        QTest::addColumn<qint64>("recentMs");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("secondsLeft");
        // 1000 recent bytes over 5000 ms gives 200 bytes/s, and 2000 bytes left / 200 = 10 s.
        QTest::newRow("nominal: the recent bytes set the rate")
            << qint64(8000) << qint64(10000) << qint64(1000) << qint64(5000) << 200.0 << qint64(10);
        // No recent bytes gives a rate of 0 and an unknown time left, whatever was done before.
        QTest::newRow("stall: no recent bytes")
            << qint64(8000) << qint64(10000) << qint64(0) << qint64(5000) << 0.0 << qint64(-1);
    }

    void measureFromRecentBytes()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(qint64, recentBytes);
        QFETCH(qint64, recentMs);
        QFETCH(double, rate);
        QFETCH(qint64, secondsLeft);
        const TDownloadProgress progress = MeasureProgress("f", done, total, recentBytes, recentMs);
        QCOMPARE(progress.bytesPerSecond, rate);
        QCOMPARE(progress.secondsLeft, secondsLeft);
    }
};

KOVA_TEST_MAIN(TestProgressMeter)
#include "tst_progressmeter.moc"
