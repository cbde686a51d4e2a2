/*
 * Tests the common folder and file helpers: the working folder paths, making folders, copying seed
 * files, random names, opening a target through xdg-open, flattening text to one line, atomic
 * writes and telling whether two paths name one file. Most tests write inside one temporary folder
 * owned by the test object, and the path helper places relative names in it.
 */
#include "app/common/AtomicFile.h"
#include "app/common/FileNames.h"
#include "app/common/Folders.h"
#include "app/common/SingleLine.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <unistd.h>

class TestFolders : public QObject
{
    Q_OBJECT

private:
    // One folder serves every test function of the object, so files made by earlier functions and
    // rows stay there for later ones.
    QTemporaryDir m_dir;
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private slots:
    void workingFoldersLieUnderTheUsersFolders()
    {
        // The expected paths are built from the environment the test runs in, so they hold for
        // whatever XDG_DATA_HOME and HOME are set to.
        const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
        QCOMPARE(GetUserDataFolder(), data);
        QCOMPARE(GetDocumentsFolder(), home + QStringLiteral("/Documents"));
        QCOMPARE(SettingsFolder(), data + QStringLiteral("/KOVA/Settings"));
        QCOMPARE(DownloadFolder(), data + QStringLiteral("/KOVA/Download"));
        QCOMPARE(TempFolder(), data + QStringLiteral("/KOVA/Temp"));
        QCOMPARE(DefaultPlansFolder(), home + QStringLiteral("/Documents/My Marketing Plans"));
        QCOMPARE(SettingsFilePath(), data + QStringLiteral("/KOVA/Settings/userSettings.ini"));
        QCOMPARE(RecentFilePath(), data + QStringLiteral("/KOVA/Settings/recent.set"));
        QVERIFY(ProgramFolder().endsWith(u'/'));
        // The test program itself lies in ProgramFolder, which shows that the folder is the
        // running binary's own.
        QVERIFY(QFileInfo(ProgramFolder() + QStringLiteral("tst_folders")).isFile());
    }

    // The tests run from a build folder without help pages beside them, as an installed program
    // does: its data lies in <prefix>/share/kova. With the pages beside it (the build's bin
    // folder), the help tests find them there.
    void programDataFolderOfAnInstalledProgram()
    {
        // cleanPath resolves the "..", and the slash is added back because ProgramDataFolder ends
        // with one, as ProgramFolder does.
        QCOMPARE(ProgramDataFolder(),
                 QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/kova")) + u'/');
    }

    void createWorkingFolders()
    {
        CreateWorkingFolders();
        for (const QString& folder :
             {DefaultPlansFolder(), SettingsFolder(), DownloadFolder(), TempFolder()})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        // A second call must neither fail nor throw when every folder is already there.
        CreateWorkingFolders(); // existing folders are fine
    }

    void createFolderPath_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nominal: every missing parent") << "a/b/c"
                                                       << "a/b/c";
        QTest::newRow("nominal: trailing slash dropped") << "d/e/"
                                                         << "d/e";
        // This row relies on the first row having already made "a" in the shared folder.
        QTest::newRow("nominal: existing folder") << "a"
                                                  << "a";
        QTest::newRow("nominal: spaces and non-Latin letters") << "My Plans/Ünïcødé"
                                                               << "My Plans/Ünïcødé";
    }

    void createFolderPath()
    {
        QFETCH(QString, argument);
        QFETCH(QString, folder);
        CreateFolderPath(path(argument));
        QVERIFY(QFileInfo(path(folder)).isDir());
    }

    void failuresAreSwallowed()
    {
        // A plain file stands where a folder is asked for; CreateFolderPath must give up quietly
        // and leave the file as it was.
        QVERIFY(WriteAll(path(QStringLiteral("file")), "x"));
        CreateFolderPath(path(QStringLiteral("file/sub")));
        QVERIFY(QFileInfo(path(QStringLiteral("file"))).isFile());
        CreateFolderPath(QString());
        CreateFolderPath(QStringLiteral("/"));
        // The path is relative, so it would land in the current working folder; the check below
        // confirms nothing appeared there.
        CreateFolderPath(QStringLiteral("ab")); // too short to be made
        QVERIFY(!QFileInfo::exists(QStringLiteral("ab")));
    }

    void copySeedFiles()
    {
        CreateWorkingFolders();
        const QString program = path(QStringLiteral("program/"));
        QDir().mkpath(program);
        QVERIFY(WriteAll(program + QStringLiteral("recent.set"), "/p/seed.kvp\r\n"));
        QVERIFY(WriteAll(program + QStringLiteral("userSettings.ini"),
                         "[Main]\nMyPlansFolder=/seed\n"));
        // The user's own settings file is present and the recent file is missing, so only the
        // missing one is taken from the seeds.
        QVERIFY(WriteAll(SettingsFilePath(), "[Main]\nMyPlansFolder=/own\n"));
        QFile::remove(RecentFilePath());

        CopySeedFiles(program);
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), QByteArray("/p/seed.kvp\r\n"));
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), QByteArray("[Main]\nMyPlansFolder=/own\n"));

        QFile::remove(SettingsFilePath());
        // Once the settings file is gone it is copied too, with the program folder given without
        // its trailing slash.
        CopySeedFiles(program.chopped(1)); // without the trailing slash too
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), QByteArray("[Main]\nMyPlansFolder=/seed\n"));
    }

    void copySeedFilesWithoutSeeds()
    {
        CreateWorkingFolders();
        QFile::remove(SettingsFilePath());
        QFile::remove(RecentFilePath());
        const QString program = path(QStringLiteral("empty program/"));
        // A folder named like a seed file must not be copied as one.
        QDir().mkpath(program + QStringLiteral("recent.set")); // a folder is no seed
        CopySeedFiles(program);
        QVERIFY(!QFileInfo::exists(SettingsFilePath()));
        QVERIFY(!QFileInfo::exists(RecentFilePath()));
    }

    void randomName_data()
    {
        QTest::addColumn<int>("length");
        for (int length : {0, 1, 5, 6, 7, 9, 12, 13, 40})
            QTest::addRow("nominal: %d characters", length) << length;
        // A negative length gives an empty name, as the size check qMax(length, 0) expects.
        QTest::newRow("robustness: negative length") << -3;
    }

    void randomName()
    {
        QFETCH(int, length);
        // Ten digits and the capitals without I, J, L and O: 10 + 8 + 3 + 11 = 32 characters.
        static const QRegularExpression alphabet(QStringLiteral("^[0-9A-HKMNP-Z]*$"));
        // Fifty draws per length, each checked for its size and its characters.
        for (int draw = 0; draw < 50; ++draw) {
            const QString name = RandomName(length);
            QCOMPARE(name.size(), qMax(length, 0));
            QVERIFY2(alphabet.match(name).hasMatch(), qPrintable(name));
        }
    }

    // Nine-character names use the whole alphabet and do not repeat.
    void randomNamesDiffer()
    {
        QSet<QString> names;
        QSet<QChar> letters;
        for (int draw = 0; draw < 2000; ++draw) {
            const QString name = RandomName(9);
            names.insert(name);
            for (QChar letter : name)
                letters.insert(letter);
        }
        // There are 32^9 = 2^45 nine-character names, so a repeat among 2000 draws has a chance of
        // about one in twenty million.
        QCOMPARE(names.size(), 2000);
        // The 18000 characters drawn are enough for each of the 32 to appear.
        QCOMPARE(letters.size(), 32);
        for (QChar excluded : {u'I', u'J', u'L', u'O'})
            QVERIFY(!letters.contains(excluded));
    }

    // A stand-in xdg-open on PATH records what it was given: the target arrives as one argument,
    // unchanged (nothing is interpreted by a shell), and cut to 255 characters.
    void openWithShell_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("received");
        QTest::newRow("nominal: web address") << "https://www.vantrel.example/"
                                              << "https://www.vantrel.example/";
        QTest::newRow("nominal: mail link with spaces")
            << "mailto:support@vantrel.example?subject=KOVA 1.2.0.0 support"
            << "mailto:support@vantrel.example?subject=KOVA 1.2.0.0 support";
        QTest::newRow("robustness: shell characters stay text") << "/tmp/a b;$(touch x)`id`|&.pdf"
                                                                << "/tmp/a b;$(touch x)`id`|&.pdf";
        QTest::newRow("robustness: long target cut to 255")
            << QString(300, u'z') << QString(255, u'z');
    }

    void openWithShell()
    {
        QFETCH(QString, target);
        QFETCH(QString, received);
        const QString bin = path(QStringLiteral("bin"));
        const QString record = path(QStringLiteral("opened.txt"));
        QDir().mkpath(bin);
        QFile::remove(record);
        // The script writes "$#|$1" to a .part file and then renames it, so the record never
        // appears half written when the test reads it.
        QVERIFY(WriteAll(bin + QStringLiteral("/xdg-open"),
                         "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + record.toUtf8() +
                             ".part\"\n"
                             "mv \"" +
                             record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n"));
        // Owner permissions alone are enough for the test's own process to run the script.
        QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        // The folder of the fake comes first on PATH so that it is found before any real xdg-open;
        // PATH is restored right after the call.
        qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);
        OpenWithShell(target);
        qputenv("PATH", oldPath);
        // The test polls for the record, so it holds whether or not OpenWithShell waits for
        // xdg-open to finish.
        QTRY_VERIFY(QFileInfo::exists(record));
        // The leading "1|" is the argument count, which shows the target arrived as a single
        // argument.
        QCOMPARE(QString::fromUtf8(ReadAllOrMarker(record)), QStringLiteral("1|") + received);
    }

    void singleLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("nominal: one line") << "a b"
                                           << "a b";
        QTest::newRow("nominal: CR LF is one space") << "a\r\nb"
                                                     << "a b";
        QTest::newRow("nominal: LF and CR") << "a\nb\rc"
                                            << "a b c";
        // Only CR LF is taken as one break; LF followed by CR counts as two, each becoming a
        // space.
        QTest::newRow("robustness: LF CR is two breaks") << "a\n\rb"
                                                         << "a  b";
        // Breaks at either end also become spaces: the line is not trimmed.
        QTest::newRow("robustness: breaks at the ends") << "\r\na\n"
                                                        << " a ";
    }

    void singleLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(SingleLine(text), line);
    }

    void atomicWrite()
    {
        const QString file = path(QStringLiteral("atomic.txt"));
        QVERIFY(WriteFileAtomically(file, "first"));
        QVERIFY(WriteFileAtomically(file, "second, longer"));
        QCOMPARE(ReadAllOrMarker(file), QByteArray("second, longer"));
        // Empty data is still a successful write, which leaves a file of size zero.
        QVERIFY(WriteFileAtomically(file, QByteArray()));
        QCOMPARE(QFileInfo(file).size(), 0);
    }

    // Each way fails for root too: root ignores file permissions.
    void atomicWriteFailures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("robustness: folder missing") << QStringLiteral("missing/f.txt");
        QTest::newRow("robustness: folder is a file") << QStringLiteral("plain/f.txt");
        QTest::newRow("robustness: name of a folder") << QStringLiteral("folder");
    }

    void atomicWriteFailures()
    {
        QFETCH(QString, target);
        // A plain file and a folder are set up so that each failing row can check afterwards that
        // neither was touched.
        QVERIFY(WriteAll(path(QStringLiteral("plain")), "kept"));
        QDir().mkpath(path(QStringLiteral("folder")));
        QVERIFY(!WriteFileAtomically(path(target), "data"));
        QCOMPARE(ReadAllOrMarker(path(QStringLiteral("plain"))), QByteArray("kept"));
        QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    }

    void atomicWriteFailingHalfWayKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("half.txt"));
        QVERIFY(WriteAll(file, "old"));
        TFileWriteResult written;
        {
            // The 100-byte size limit holds only inside this block, so the 1000-byte write fails
            // partway while later writes are unaffected.
            const TFileSizeLimit limit(100);
            written = WriteFileAtomically(file, QByteArray(1000, 'n'));
        }
        QCOMPARE(written.outcome, TFileWriteResult::Outcome::NotWritten);
        // The reason is the system's own text for EFBIG, the error a write past the size limit
        // gets.
        QCOMPARE(written.reason, QString::fromLocal8Bit(strerror(EFBIG))); // the system's reason
        QCOMPARE(ReadAllOrMarker(file), QByteArray("old"));
        // Only the original file matches, hidden files included, so the failed write left no
        // temporary file beside it.
        QCOMPARE(
            QDir(m_dir.path()).entryList({QStringLiteral("half.txt*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("half.txt")});
    }

    void isSameFile_data()
    {
        QTest::addColumn<QString>("other"); // beside the file plan.kvp in the test's folder
        QTest::addColumn<bool>("same");
        QTest::newRow("nominal: the same path") << "plan.kvp" << true;
        QTest::newRow("a path through \"./\"") << "./plan.kvp" << true;
        QTest::newRow("a path through \"..\"") << "sub/../plan.kvp" << true;
        QTest::newRow("a symbolic link to it") << "link.kvp" << true;
        QTest::newRow("a hard link to it") << "hard.kvp" << true;
        QTest::newRow("another file") << "other.kvp" << false;
        QTest::newRow("a symbolic link to another file") << "elsewhere.kvp" << false;
        QTest::newRow("a file that is not there") << "missing.kvp" << false;
    }

    void isSameFile()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        // Each row gets a fresh folder, since making the sub folder or a link whose name already
        // exists would fail on the second row.
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.kvp"));
        QVERIFY(WriteAll(plan, "plan"));
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("other.kvp")), "plan"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(plan, dir.filePath(QStringLiteral("link.kvp"))));
        // A hard link is made through POSIX link(), which gives the same file under a second name.
        QVERIFY(link(QFile::encodeName(plan).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard.kvp"))).constData()) == 0);
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.kvp")),
                            dir.filePath(QStringLiteral("elsewhere.kvp"))));
        // Both argument orders are checked, so the answer must not depend on which path comes
        // first.
        QCOMPARE(IsSameFile(dir.path() + u'/' + other, plan), same);
        QCOMPARE(IsSameFile(plan, dir.path() + u'/' + other), same);
    }
};

KOVA_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
