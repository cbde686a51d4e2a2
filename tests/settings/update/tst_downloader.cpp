/*
 * Drives TDownloader against loopback HTTP and HTTPS test servers and checks four things: what
 * lands in a temporary folder, which requests reach the server, and the result and progress
 * signals. Each test queues items with addItem and calls start. It then waits for copyDone, the
 * signal that ends a run, and reads the per-item fileDone results, which carry the item index and
 * a TDownloadResult. init empties the shared folder before every test, so each test's checks on
 * leftover files, hidden ones included, see only what that test wrote. The tests also cover the
 * pure helpers MeasureProgress and the text formatters, with the default locale pinned to English
 * (United Kingdom) and restored afterwards.
 */
#include "settings/dialogs/DownloadProgress.h"
#include "settings/update/Downloader.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestHttpServer.h"

#include <QSslSocket>
#include <QTcpServer>

// Runs a downloader over a loopback server and records what it reported.
class TDownloadRun
{
public:
    // Declared first so that it is constructed before the spies below, which connect to its
    // signals while they are being constructed.
    TDownloader downloader;
    QSignalSpy fileDone{&downloader, &TDownloader::fileDone};
    QSignalSpy copyDone{&downloader, &TDownloader::copyDone};
    QSignalSpy progress{&downloader, &TDownloader::progressChanged};

    // A run counts as finished only when copyDone arrives; a false return means the whole run took
    // longer than 20 seconds.
    bool run()
    {
        downloader.start();
        return copyDone.wait(20000);
    }
    // Argument 0 of fileDone is the item's index in queue order and argument 1 is its result.
    TDownloadResult result(int call) const
    {
        return fileDone.at(call).at(1).value<TDownloadResult>();
    }
    bool saved(int call) const { return result(call) == TDownloadResult::Saved; }
};

class TestDownloader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString folder() const { return m_folder.path(); }

    static void write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QStringList filesInFolder() const
    {
        // QDir::Hidden is included so that a leftover hidden temporary or partial file also shows
        // up and fails the exact folder-content checks.
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void init()
    {
        // Runs before every test slot, so files left by one test cannot satisfy or break another
        // test's checks.
        for (const QString& name : filesInFolder())
            QFile::remove(folder() + u'/' + name);
    }

    // The file is named after the last path segment of the URL, and the folder holds only that
    // file afterwards.
    void savesUnderLastSegmentOfAddress()
    {
        TTestHttpServer server;
        server.serve("/zok/tools/zok_version.txt", "[KOVA]\r\nCurrentVersion=1.3.0.0\r\n");
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/zok/tools/zok_version.txt"), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.fileDone.at(0).at(0).toInt(), 0);
        QVERIFY(run.saved(0));
        QCOMPARE(ReadAllOrEmpty(folder() + "/zok_version.txt"),
                 "[KOVA]\r\nCurrentVersion=1.3.0.0\r\n");
        // A temporary or partial file left beside the target would make this list longer.
        QCOMPARE(filesInFolder(), QStringList{"zok_version.txt"});
    }

    void statusDecidesWhetherFileIsWritten_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        // Only 2xx answers replace the file, and a 204 replaces it with an empty file.
        QTest::newRow("nominal: 200 saves") << 200 << true;
        QTest::newRow("nominal: 204 saves an empty file") << 204 << true;
        // Any other status reports ServerError and leaves the file from before untouched, without
        // writing the error page.
        QTest::newRow("robustness: 300 writes nothing") << 300 << false;
        QTest::newRow("robustness: 404 writes nothing") << 404 << false;
        QTest::newRow("robustness: 500 writes nothing") << 500 << false;
    }

    void statusDecidesWhetherFileIsWritten()
    {
        QFETCH(int, status);
        QFETCH(bool, saved);
        TTestHttpServer server;
        TTestResponse response;
        response.status = status;
        response.body = status == 204 ? QByteArray() : QByteArray("<html>page</html>");
        server.serve("/file.txt", response);
        // A file already exists, so the check can tell overwritten from untouched.
        write(folder() + "/file.txt", "earlier");

        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/file.txt"), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.result(0), saved ? TDownloadResult::Saved : TDownloadResult::ServerError);
        QCOMPARE(ReadAllOrEmpty(folder() + "/file.txt"),
                 saved ? response.body : QByteArray("earlier"));
        QCOMPARE(filesInFolder(), QStringList{"file.txt"});
    }

    // The same downloader is run twice, so queued items are kept after a run. The second run must
    // fetch the changed body instead of reusing the first one.
    void everyRequestGoesToServer()
    {
        TTestHttpServer server;
        server.serve("/file.txt", "first");
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/file.txt"), folder());
        QVERIFY(run.run());
        server.serve("/file.txt", "second");
        QVERIFY(run.run());

        QCOMPARE(server.requestedPaths(), (QStringList{"/file.txt", "/file.txt"}));
        QCOMPARE(ReadAllOrEmpty(folder() + "/file.txt"), "second");
        // Every request must carry cache-control: no-cache.
        for (const TTestHttpServer::Request& request : server.requests)
            QCOMPARE(request.headers.value("cache-control"), "no-cache");
    }

    // A failed item, here a missing file, does not end the run. Items are fetched one after
    // another in the order they were added, and copyDone is sent once at the end.
    void itemsRunInOrder()
    {
        TTestHttpServer server;
        server.serve("/a/one.bin", "1");
        server.serve("/b/two.bin", "22");
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/a/one.bin"), folder());
        run.downloader.addItem(QUrl(server.baseUrl() + "/missing.bin"), folder());
        run.downloader.addItem(QUrl(server.baseUrl() + "/b/two.bin"), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(run.fileDone.at(i).at(0).toInt(), i);
        QVERIFY(run.saved(0));
        QVERIFY(!run.saved(1));
        QVERIFY(run.saved(2));
        QCOMPARE(run.copyDone.size(), 1);
        QCOMPARE(server.requestedPaths(),
                 (QStringList{"/a/one.bin", "/missing.bin", "/b/two.bin"}));
    }

    // unusedPort gives a port with no listener, so the connection is refused.
    void noServerListening()
    {
        const QString base =
            QStringLiteral("http://127.0.0.1:%1").arg(TTestHttpServer::unusedPort());
        TDownloadRun run;
        run.downloader.addItem(QUrl(base + "/one.txt"), folder());
        run.downloader.addItem(QUrl(base + "/two.txt"), folder());
        QVERIFY(run.run());
        // A refused connection ends the run early, unlike a server error, which moves on to the
        // next item.
        QCOMPARE(run.fileDone.size(), 1); // the run ends with the first failed connection
        QCOMPARE(run.result(0), TDownloadResult::NoConnection);
        QVERIFY(filesInFolder().isEmpty());
    }

    // A redirect may lead only to https. A relative Location on an http server resolves to http
    // and is refused as well.
    void redirectToPlainHttpRefused_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("robustness: absolute http address") << "%1/other.txt";
        QTest::newRow("robustness: relative address on an http server") << "/other.txt";
    }

    void redirectToPlainHttpRefused()
    {
        QFETCH(QString, location);
        TTestHttpServer server;
        server.redirect("/file.txt",
                        location.contains("%1") ? location.arg(server.baseUrl()) : location);
        server.serve("/other.txt", "from elsewhere");
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/file.txt"), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.result(0), TDownloadResult::RedirectRefused);
        // The redirect target is never requested.
        QCOMPARE(server.requestedPaths(), QStringList{"/file.txt"});
        QVERIFY(filesInFolder().isEmpty());
    }

    // Reaching the TLS listener is enough, because its handshake can never complete. The test then
    // cancels the download, and no file may remain.
    void redirectToHttpsFollowed()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        // The https side is a bare socket: reaching it proves that the redirect was followed.
        QTcpServer secure;
        QVERIFY(secure.listen(QHostAddress::LocalHost));
        QSignalSpy reached(&secure, &QTcpServer::newConnection);
        TTestHttpServer server;
        server.redirect("/file.txt",
                        QStringLiteral("https://127.0.0.1:%1/file.txt").arg(secure.serverPort()));
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/file.txt"), folder());
        run.downloader.start();
        QVERIFY(reached.wait(10000));
        run.downloader.cancel();
        QVERIFY(filesInFolder().isEmpty());
    }

    // Up to five redirects are followed and the sixth gives TooManyRedirects; a redirect to http
    // is refused at any hop, not just the first.
    void redirectChains_data()
    {
        QTest::addColumn<int>("hops"); // redirects on the https server before the file
        QTest::addColumn<bool>("lastHopToHttp");
        QTest::addColumn<TDownloadResult>("result");
        QTest::newRow("nominal: two https redirects") << 2 << false << TDownloadResult::Saved;
        QTest::newRow("boundary: five https redirects") << 5 << false << TDownloadResult::Saved;
        QTest::newRow("robustness: six https redirects")
            << 6 << false << TDownloadResult::TooManyRedirects;
        QTest::newRow("robustness: the second redirect on to http")
            << 2 << true << TDownloadResult::RedirectRefused;
    }

    // Each hop is checked as the first one is: on to https only, and never from a cache.
    void redirectChains()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QFETCH(int, hops);
        QFETCH(bool, lastHopToHttp);
        QFETCH(TDownloadResult, result);
        TTestHttpServer secure(TTestHttpServer::TScheme::Https);
        TTestHttpServer plain;
        const QString file = QStringLiteral("/download/setup_kova.exe");
        secure.serve(file, "the setup");
        plain.serve(file, "the setup");
        const auto hop = [](int number) {
            return QStringLiteral("/hop%1/setup_kova.exe").arg(number);
        };
        // This builds hop1 -> hop2 -> ... -> hop(hops) with that many redirects. The last hop
        // points at the real file, on https or, for the refusal row, on the plain server.
        for (int number = 1; number < hops; ++number)
            secure.redirect(hop(number), secure.baseUrl() + hop(number + 1));
        secure.redirect(hop(hops), (lastHopToHttp ? plain : secure).baseUrl() + file);

        TDownloadRun run;
        run.downloader.addItem(QUrl(secure.baseUrl() + hop(1)), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.result(0), result);
        const bool saved = result == TDownloadResult::Saved;
        QCOMPARE(filesInFolder(), saved ? QStringList{"setup_kova.exe"} : QStringList());
        if (saved)
            QCOMPARE(ReadAllOrEmpty(folder() + "/setup_kova.exe"), "the setup");
        QStringList asked;
        // On failure the file itself is never requested. With six hops the client asks for hop1 to
        // hop6 and stops there.
        for (int number = 1; number <= hops; ++number)
            asked << hop(number);
        if (saved)
            asked << file;
        QCOMPARE(secure.requestedPaths(), asked);
        // A refused redirect must make no request to the http server at all.
        QVERIFY(plain.requests.isEmpty());
        for (const TTestHttpServer::Request& request : secure.requests)
            QCOMPARE(request.headers.value("cache-control"), "no-cache");
    }

    void brokenAnswers_data()
    {
        using TScheme = TTestHttpServer::TScheme;
        QTest::addColumn<TScheme>("scheme");
        // Status 0 is a marker for this table, telling the test to aim at a port with no listener.
        QTest::addColumn<TTestResponse>("response"); // status 0: no server listening
        QTest::addColumn<TDownloadResult>("result");
        const TTestResponse midHeader = RawResponse("HTTP/1.1 200 OK\r\nContent-Le");
        const TTestResponse notHttp = RawResponse("SSH-2.0-OpenSSH_9.2\r\n\r\n");
        TTestResponse noServer;
        noServer.status = 0;
        QTest::newRow("robustness: closed in the middle of the header")
            << TScheme::Http << midHeader << TDownloadResult::ServerError;
        QTest::newRow("robustness: closed in the middle of the status line")
            << TScheme::Http << RawResponse("HTTP/1.1 2") << TDownloadResult::ServerError;
        QTest::newRow("robustness: a status line that is not HTTP")
            << TScheme::Http << notHttp << TDownloadResult::ServerError;
        QTest::newRow("robustness: a status without a number")
            << TScheme::Http << RawResponse("HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nok")
            << TDownloadResult::ServerError;
        QTest::newRow("robustness: https, closed in the middle of the header")
            << TScheme::Https << midHeader << TDownloadResult::ServerError;
        QTest::newRow("robustness: https, a status line that is not HTTP")
            << TScheme::Https << notHttp << TDownloadResult::ServerError;
        QTest::newRow("robustness: no server listening")
            << TScheme::Http << noServer << TDownloadResult::NoConnection;
    }

    // An answer that is not HTTP comes from a server that was reached: the server is at fault,
    // not the connection.
    void brokenAnswers()
    {
        QFETCH(TTestHttpServer::TScheme, scheme);
        QFETCH(TTestResponse, response);
        QFETCH(TDownloadResult, result);
        if (scheme == TTestHttpServer::TScheme::Https && !QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        TTestHttpServer server(scheme);
        server.serve("/zok_version.txt", response);
        // The no-server row still builds a server but aims the download at an unused port.
        const QString base =
            response.status == 0
                ? QStringLiteral("http://127.0.0.1:%1").arg(TTestHttpServer::unusedPort())
                : server.baseUrl();
        TDownloadRun run;
        run.downloader.addItem(QUrl(base + "/zok_version.txt"), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.result(0), result);
        // No valid status line was read, so the last HTTP status stays 0 even where a partial
        // "200" was sent.
        QCOMPARE(run.downloader.lastHttpStatus(), 0);
        QVERIFY(filesInFolder().isEmpty());
    }

    // The final progress report must show the whole body, 4000 of 4000 bytes, with 0 seconds left.
    void progressReachesTotal()
    {
        TTestHttpServer server;
        const TTestResponse response = PacedResponse(QByteArray(4000, 'x'), 1000, 20);
        server.serve("/setup_kova.exe", response);
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/setup_kova.exe"), folder());
        QVERIFY(run.run());
        QVERIFY(run.saved(0));
        const auto last = run.progress.last().at(0).value<TDownloadProgress>();
        QCOMPARE(last.bytesDone, 4000);
        QCOMPARE(last.bytesTotal, 4000);
        QCOMPARE(last.secondsLeft, 0);
        QCOMPARE(ReadAllOrEmpty(folder() + "/setup_kova.exe"), response.body);
    }

    // The server sends the first 1000 bytes and then holds the connection open. This gives a
    // progress report of 1000 of 100000 with the download still running.
    void slowDownloadReportsProgressAndCancelLeavesNoPartialFile()
    {
        TTestHttpServer server;
        server.serve("/setup_kova.exe", StalledResponse(QByteArray(100000, 'x'), 1000));
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/setup_kova.exe"), folder());
        run.downloader.start();
        QVERIFY(run.progress.wait(10000));
        const auto first = run.progress.first().at(0).value<TDownloadProgress>();
        QCOMPARE(first.fileName, "setup_kova.exe");
        QCOMPARE(first.bytesDone, 1000);
        QCOMPARE(first.bytesTotal, 100000);
        QVERIFY(run.downloader.isRunning());

        // cancel finishes synchronously: isRunning is false at once and copyDone has already been
        // sent. No fileDone is sent and no partial file is kept.
        run.downloader.cancel();
        QVERIFY(!run.downloader.isRunning());
        QCOMPARE(run.copyDone.size(), 1);
        QCOMPARE(run.fileDone.size(), 0);
        QVERIFY(filesInFolder().isEmpty());
    }

    // The figures go on while the server sends nothing, until the download reads as stalled.
    void figuresGoOnWhileTheServerStalls()
    {
        TTestHttpServer server;
        server.serve("/setup_kova.exe", StalledResponse(QByteArray(100000, 'x'), 1000));
        TManualClock clock;
        TDownloadRun run;
        // The manual clock is installed before start, so the downloader's timing runs only when
        // the test advances it.
        run.downloader.useClock(clock);
        run.downloader.addItem(QUrl(server.baseUrl() + "/setup_kova.exe"), folder());
        run.downloader.start();
        // QTRY_VERIFY spins the event loop until the 1000 bytes have been reported, and the count
        // taken next excludes those reports.
        QTRY_VERIFY(!run.progress.isEmpty() &&
                    run.progress.last().at(0).value<TDownloadProgress>().bytesDone == 1000);
        const qsizetype received = run.progress.size();

        // Advancing by one recent window plus one refresh period produces exactly six timed
        // refreshes with no new bytes, and the last of them reads as stalled.
        clock.Advance(TProgressMeter::RecentMs + TProgressMeter::RefreshMs);
        QCOMPARE(run.progress.size(), received + 6);
        const auto last = run.progress.last().at(0).value<TDownloadProgress>();
        QCOMPARE(last.bytesDone, 1000);
        QVERIFY(last.stalled);
        // The formatters follow the default locale, so it is pinned for the expected texts and
        // restored at once.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QStringList shown{TransferRateText(last), TimeLeftText(last)};
        QLocale::setDefault(QLocale::system());
        QCOMPARE(shown, (QStringList{"0 bytes/s", "stalled"}));
        run.downloader.cancel();
    }

    void limits_data()
    {
        using std::chrono::milliseconds;
        QTest::addColumn<TTestResponse>("response");
        QTest::addColumn<TDownloadLimits>("limits");
        QTest::addColumn<TDownloadResult>("result");
        const QByteArray body(5000, 'x');
        const TTestResponse whole = PacedResponse(body, 5000, 0);
        TTestResponse unannounced = whole;
        unannounced.announceLength = false;
        // The size limit is inclusive. A 5000-byte body passes a limit of 5000 whether or not its
        // length is announced.
        QTest::newRow("nominal: exactly at the size limit")
            << whole << TDownloadLimits{5000, milliseconds(0), milliseconds(0)}
            << TDownloadResult::Saved;
        QTest::newRow("nominal: unannounced, exactly at the size limit")
            << unannounced << TDownloadLimits{5000, milliseconds(0), milliseconds(0)}
            << TDownloadResult::Saved;
        // An announced length over the limit is refused. An unannounced one is refused once the
        // bytes received pass the limit.
        QTest::newRow("robustness: announced past the size limit")
            << whole << TDownloadLimits{4999, milliseconds(0), milliseconds(0)}
            << TDownloadResult::TooLarge;
        QTest::newRow("robustness: received past the size limit")
            << unannounced << TDownloadLimits{4999, milliseconds(0), milliseconds(0)}
            << TDownloadResult::TooLarge;
        // A 1 GiB body is far beyond a 2 MiB limit, so reading must stop early instead of at the
        // end of the body.
        QTest::newRow("robustness: 1 GiB, not announced")
            << HugeResponse(qint64(1) << 30, false)
            << TDownloadLimits{2 * 1024 * 1024, milliseconds(0), milliseconds(0)}
            << TDownloadResult::TooLarge;
        // A pause longer than 300 ms with no bytes gives Stalled.
        QTest::newRow("robustness: stalls past the stall limit")
            << StalledResponse(body, 100) << TDownloadLimits{0, milliseconds(300), milliseconds(0)}
            << TDownloadResult::Stalled;
        // A slowly dripped body that cannot finish within 500 ms gives TimedOut, although bytes
        // keep arriving.
        QTest::newRow("robustness: drips past the total limit")
            << PacedResponse(body, 1, 50) << TDownloadLimits{0, milliseconds(0), milliseconds(500)}
            << TDownloadResult::TimedOut;
    }

    void limits()
    {
        QFETCH(TTestResponse, response);
        QFETCH(TDownloadLimits, limits);
        QFETCH(TDownloadResult, result);
        TTestHttpServer server;
        server.serve("/setup_kova.exe", response);
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/setup_kova.exe"), folder(), limits);
        QVERIFY(run.run());
        QCOMPARE(run.result(0), result);
        QCOMPARE(filesInFolder(),
                 result == TDownloadResult::Saved ? QStringList{"setup_kova.exe"} : QStringList());
        // Refused where the limit lies, not at the end of the body.
        if (result == TDownloadResult::TooLarge && response.generatedSize > 0)
            QVERIFY(server.bodyBytesSent.value("/setup_kova.exe") < response.generatedSize / 2);
    }

    // An address with no file name, one ending in "..", or one that is not http(s) is refused
    // before any request. It gives NotWritten and writes nothing.
    void unusableAddressesWriteNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("robustness: no file name") << "%1/zok/";
        QTest::newRow("robustness: parent folder") << "%1/zok/..";
        QTest::newRow("robustness: not a web address") << "file:///etc/hostname";
    }

    void unusableAddressesWriteNothing()
    {
        QFETCH(QString, address);
        TTestHttpServer server;
        TDownloadRun run;
        run.downloader.addItem(
            QUrl(address.contains("%1") ? address.arg(server.baseUrl()) : address), folder());
        QVERIFY(run.run());
        QCOMPARE(run.fileDone.size(), 1);
        QCOMPARE(run.result(0), TDownloadResult::NotWritten);
        QVERIFY(server.requests.isEmpty());
        QVERIFY(filesInFolder().isEmpty());
    }

    // A target folder that does not exist is not created. The item reports NotWritten.
    void missingTargetFolder()
    {
        TTestHttpServer server;
        server.serve("/file.txt", "data");
        TDownloadRun run;
        run.downloader.addItem(QUrl(server.baseUrl() + "/file.txt"), folder() + "/gone");
        QVERIFY(run.run());
        QCOMPARE(run.result(0), TDownloadResult::NotWritten);
        QVERIFY(!QFileInfo::exists(folder() + "/gone"));
    }

    void measureProgress_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("secondsLeft");
        // The rate is recentBytes * 1000 / recentMs: 5000 * 1000 / 2000 = 2500 bytes/s. Time left
        // is (10000 - 5000) / 2500 = 2 s.
        QTest::newRow("nominal: half way")
            << qint64(5000) << qint64(10000) << qint64(2000) << 2500.0 << qint64(2);
        // 1500 bytes left at 1000 bytes/s is 1.5 s, which rounds up to 2.
        QTest::newRow("nominal: rounds time left up")
            << qint64(1000) << qint64(2500) << qint64(1000) << 1000.0 << qint64(2);
        // 10 bytes in 5 ms is 2000 bytes/s, and nothing is left, so 0 s remain.
        QTest::newRow("nominal: finished")
            << qint64(10) << qint64(10) << qint64(5) << 2000.0 << qint64(0);
        // An unknown total, -1, gives a time left of -1.
        QTest::newRow("robustness: total unknown")
            << qint64(100) << qint64(-1) << qint64(1000) << 100.0 << qint64(-1);
        // With no elapsed time the rate is 0, and time left is unknown, -1, instead of a division
        // by zero.
        QTest::newRow("robustness: no time passed")
            << qint64(0) << qint64(100) << qint64(0) << 0.0 << qint64(-1);
    }

    void measureProgress()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(qint64, elapsedMs);
        QFETCH(double, rate);
        QFETCH(qint64, secondsLeft);
        // Measured over the whole download: every byte is recent.
        const TDownloadProgress progress = MeasureProgress("f", done, total, done, elapsedMs);
        QCOMPARE(progress.bytesPerSecond, rate);
        QCOMPARE(progress.secondsLeft, secondsLeft);
    }

    void progressTexts_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<QStringList>("texts"); // bytes, rate, time left
        // Sizes use 1024-byte units with one decimal: 1536 -> "1.5 kB", 6291456 -> "6.0 MB" and
        // 204800 -> "200.0 kB/s". Time left of 35 s shows as "0:35".
        QTest::newRow("nominal: under way")
            << qint64(1536) << qint64(6291456) << 204800.0 << qint64(35)
            << QStringList{"1.5 kB of 6.0 MB", "200.0 kB/s", "0:35"};
        // Below 1024 the unit is "bytes" with no decimal; 725 s shows as 12:05.
        QTest::newRow("nominal: minutes")
            << qint64(0) << qint64(100) << 1.0 << qint64(725)
            << QStringList{"0 bytes of 100 bytes", "1 bytes/s", "12:05"};
        // 3723 s is 1 h 2 min 3 s, shown as 1:02:03 once an hour is reached.
        QTest::newRow("nominal: hours")
            << qint64(10) << qint64(20) << 1.0 << qint64(3723)
            << QStringList{"10 bytes of 20 bytes", "1 bytes/s", "1:02:03"};
        // An unknown total shows only the bytes done. A rate of 0 and a time left of -1 give empty
        // texts.
        QTest::newRow("robustness: nothing known yet")
            << qint64(2048) << qint64(-1) << 0.0 << qint64(-1) << QStringList{"2.0 kB", "", ""};
    }

    void progressFieldTexts_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<QStringList>("texts"); // rate, time left
        QTest::newRow("nominal: under way")
            << 204800.0 << qint64(35) << false << QStringList{"200.0 kB/s", "0:35"};
        QTest::newRow("nominal: nothing known yet")
            << 0.0 << qint64(-1) << false << QStringList{"", ""};
        // A stalled download shows "0 bytes/s" and "stalled" where a download not yet measured
        // shows blanks.
        QTest::newRow("stall: no bytes for a while")
            << 0.0 << qint64(-1) << true << QStringList{"0 bytes/s", "stalled"};
    }

    void progressFieldTexts()
    {
        QFETCH(double, rate);
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, stalled);
        QFETCH(QStringList, texts);
        TDownloadProgress progress;
        progress.bytesPerSecond = rate;
        progress.secondsLeft = secondsLeft;
        progress.stalled = stalled;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QStringList shown{TransferRateText(progress), TimeLeftText(progress)};
        QLocale::setDefault(QLocale::system());
        QCOMPARE(shown, texts);
    }

    void progressTexts()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(double, rate);
        QFETCH(qint64, secondsLeft);
        QFETCH(QStringList, texts);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QStringList shown{BytesDoneText(done, total), TransferRateText(rate),
                                TimeLeftText(secondsLeft)};
        QLocale::setDefault(QLocale::system());
        QCOMPARE(shown, texts);
    }
};

KOVA_TEST_MAIN(TestDownloader)
#include "tst_downloader.moc"
