/*
 * Checks the file and folder helpers: where the working folders lie, making folders and copying
 * seed files, random names, handing targets to the desktop opener, collapsing text to one line,
 * cutting names to a byte limit, recognising one file through different paths, and above all
 * WriteFileAtomically. Atomic writes are checked on both routes the code takes. One replaces the
 * file through a temporary file beside it, seen as a new inode. The other writes in place, keeping
 * a copy in the backup folder while no temporary file can be made. The tests of the class share
 * the temporary folder m_dir and remove what would disturb later checks. Failures are provoked
 * with read-only folders, names at the file-system limit and a file size limit, and tests are
 * skipped where root would not be stopped.
 */
#include "common/AtomicFile.h"
#include "common/FileNames.h"
#include "common/Folders.h"
#include "common/SingleLine.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name that fills the file system's limit: a temporary file beside it, whose name adds a unique
// ending, cannot be made, for root too.
const QString LongestName = QString(MaxFileNameBytes - 4, u'n') + QStringLiteral(".kvp");

// Lists plain files, hidden ones too so that a leftover hidden file is also caught, sorted by name
// for a stable comparison.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file's inode: the same after a write in place, a new one after a replacement.
ino_t InodeOf(const QString& path)
{
    // A path that cannot be stat'ed yields 0.
    struct stat status = {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class TestFolders : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for every test of the class, removed with the test object. Tests that
    // leave files in it remove them so later FilesIn checks stay exact.
    QTemporaryDir m_dir;
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private slots:
    void workingFoldersLieUnderTheUsersFolders()
    {
        // The expected folders are built from XDG_DATA_HOME and HOME as read here, so program
        // folders must lie under the first and the plans folder under the second's Documents.
        const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
        QCOMPARE(GetUserDataFolder(), data);
        QCOMPARE(GetDocumentsFolder(), home + QStringLiteral("/Documents"));
        QCOMPARE(SettingsFolder(), data + QStringLiteral("/KOVA/Settings"));
        QCOMPARE(DownloadFolder(), data + QStringLiteral("/KOVA/Download"));
        QCOMPARE(TempFolder(), data + QStringLiteral("/KOVA/Temp"));
        QCOMPARE(BackupFolder(), data + QStringLiteral("/KOVA/Backup"));
        QCOMPARE(DefaultPlansFolder(), home + QStringLiteral("/Documents/My Marketing Plans"));
        QCOMPARE(SettingsFilePath(), data + QStringLiteral("/KOVA/Settings/userSettings.ini"));
        QCOMPARE(RecentFilePath(), data + QStringLiteral("/KOVA/Settings/recent.set"));
        // The trailing slash lets callers append a file name directly, as the check below does
        // with this test's own binary.
        QVERIFY(ProgramFolder().endsWith(u'/'));
        QVERIFY(QFileInfo(ProgramFolder() + QStringLiteral("tst_folders")).isFile());
    }

    // The tests run from a build folder without help pages beside them, as an installed program
    // does: its data lies in <prefix>/share/kova. With the pages beside it (the build's bin
    // folder), the help tests find them there.
    void programDataFolderOfAnInstalledProgram()
    {
        // cleanPath folds the ".." away, so ProgramDataFolder must return a normalised path that
        // also ends in a slash.
        QCOMPARE(ProgramDataFolder(),
                 QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/kova")) + u'/');
    }

    void createWorkingFolders()
    {
        CreateWorkingFolders();
        for (const QString& folder :
             {DefaultPlansFolder(), SettingsFolder(), DownloadFolder(), TempFolder()})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        CreateWorkingFolders(); // existing folders are fine
    }

    void createFolderPath_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("folder");
        // Arguments are taken under m_dir through path(). Rows run in order, so "a" already exists
        // at the third row, made by the first.
        QTest::newRow("nominal: every missing parent") << "a/b/c"
                                                       << "a/b/c";
        QTest::newRow("nominal: trailing slash dropped") << "d/e/"
                                                         << "d/e";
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
        // A plain file stands where a parent folder is needed. The call must fail quietly and
        // leave the file as it was.
        QVERIFY(WriteAll(path(QStringLiteral("file")), "x"));
        CreateFolderPath(path(QStringLiteral("file/sub")));
        QVERIFY(QFileInfo(path(QStringLiteral("file"))).isFile());
        // An empty path and the root do nothing rather than raise an error.
        CreateFolderPath(QString());
        CreateFolderPath(QStringLiteral("/"));
        CreateFolderPath(QStringLiteral("ab")); // too short to be made
        // Checks the relative name in the current folder, where a two-character path would land if
        // it were made.
        QVERIFY(!QFileInfo::exists(QStringLiteral("ab")));
    }

    void copySeedFiles()
    {
        CreateWorkingFolders();
        const QString program = path(QStringLiteral("program/"));
        QDir().mkpath(program);
        // The seeds sit in a program folder. The user has no recent.set, so that seed is copied,
        // while the user's existing userSettings.ini must stay as it is.
        QVERIFY(WriteAll(program + QStringLiteral("recent.set"), "/p/seed.kvp\r\n"));
        QVERIFY(WriteAll(program + QStringLiteral("userSettings.ini"),
                         "[Main]\nMyPlansFolder=/seed\n"));
        QVERIFY(WriteAll(SettingsFilePath(), "[Main]\nMyPlansFolder=/own\n"));
        QFile::remove(RecentFilePath());

        CopySeedFiles(program);
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), QByteArray("/p/seed.kvp\r\n"));
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), QByteArray("[Main]\nMyPlansFolder=/own\n"));

        // With the user settings removed, the seed now fills the gap. The folder given without a
        // trailing slash must still be joined correctly to the seed names.
        QFile::remove(SettingsFilePath());
        CopySeedFiles(program.chopped(1)); // without the trailing slash too
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), QByteArray("[Main]\nMyPlansFolder=/seed\n"));
    }

    void copySeedFilesWithoutSeeds()
    {
        CreateWorkingFolders();
        QFile::remove(SettingsFilePath());
        QFile::remove(RecentFilePath());
        const QString program = path(QStringLiteral("empty program/"));
        QDir().mkpath(program + QStringLiteral("recent.set")); // a folder is no seed
        // Without seed files neither user file is created, not even an empty one.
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
        // Digits and capital letters except I, J, L and O: 10 + 8 + 3 + 11 = 32 characters.
        static const QRegularExpression alphabet(QStringLiteral("^[0-9A-HKMNP-Z]*$"));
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
        // There are 32^9 = 2^45, about 3.5e13, nine-character names. With 2000 draws a chance
        // repeat has odds near 2000²/2/3.5e13, about 6e-8, so any repeat points to a poor source
        // of randomness.
        for (int draw = 0; draw < 2000; ++draw) {
            const QString name = RandomName(9);
            names.insert(name);
            for (QChar letter : name)
                letters.insert(letter);
        }
        QCOMPARE(names.size(), 2000);
        // All 32 characters must turn up among the 18000 drawn, so a generator using only part of
        // the alphabet fails here.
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
        // This folder goes first on PATH below, so OpenWithShell finds the script here before any
        // system xdg-open.
        const QString bin = path(QStringLiteral("bin"));
        const QString record = path(QStringLiteral("opened.txt"));
        QDir().mkpath(bin);
        QFile::remove(record);
        // The script writes its argument count and first argument, joined by a bar, to a ".part"
        // file and then renames it, so the test never reads a half-written record.
        QVERIFY(WriteAll(bin + QStringLiteral("/xdg-open"),
                         "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + record.toUtf8() +
                             ".part\"\n"
                             "mv \"" +
                             record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n"));
        QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);
        OpenWithShell(target);
        // PATH is restored right after the call. The opener may run after OpenWithShell returns,
        // which the polling below waits for.
        qputenv("PATH", oldPath);
        QTRY_VERIFY(QFileInfo::exists(record));
        // "1|" shows exactly one argument arrived, so spaces and shell characters were neither
        // split nor interpreted.
        QCOMPARE(QString::fromUtf8(ReadAllOrMarker(record)), QStringLiteral("1|") + received);
    }

    void singleLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("nominal: one line") << "a b"
                                           << "a b";
        // A CR LF pair collapses to one space, while a lone LF or CR each becomes a space; LF CR
        // therefore counts as two breaks.
        QTest::newRow("nominal: CR LF is one space") << "a\r\nb"
                                                     << "a b";
        QTest::newRow("nominal: LF and CR") << "a\nb\rc"
                                            << "a b c";
        QTest::newRow("robustness: LF CR is two breaks") << "a\n\rb"
                                                         << "a  b";
        // Breaks at the ends become spaces too; nothing is trimmed.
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
        // The second content is longer and the third empty, so a leftover tail or an unreplaced
        // file would show.
        QVERIFY(WriteFileAtomically(file, "first"));
        QVERIFY(WriteFileAtomically(file, "second, longer"));
        QCOMPARE(ReadAllOrMarker(file), QByteArray("second, longer"));
        QVERIFY(WriteFileAtomically(file, QByteArray()));
        QCOMPARE(QFileInfo(file).size(), 0);
    }

    // Each way fails for root too: root ignores file permissions.
    void atomicWriteFailures_data()
    {
        QTest::addColumn<QString>("target");
        // Each target fails before data lands: there is no parent folder, a file stands where the
        // folder should be, or a folder takes the file's place.
        QTest::newRow("robustness: folder missing") << QStringLiteral("missing/f.txt");
        QTest::newRow("robustness: folder is a file") << QStringLiteral("plain/f.txt");
        QTest::newRow("robustness: name of a folder") << QStringLiteral("folder");
    }

    void atomicWriteFailures()
    {
        QFETCH(QString, target);
        QVERIFY(WriteAll(path(QStringLiteral("plain")), "kept"));
        QDir().mkpath(path(QStringLiteral("folder")));
        QVERIFY(!WriteFileAtomically(path(target), "data"));
        // A failed write must leave both the file posing as a folder and the folder named as
        // target untouched.
        QCOMPARE(ReadAllOrMarker(path(QStringLiteral("plain"))), QByteArray("kept"));
        QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    }

    void atomicWriteFailingHalfWayKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("half.txt"));
        QVERIFY(WriteAll(file, "old"));
        TFileWriteResult written;
        {
            // With the file size limited to 100 bytes for this block only, the 1000-byte write
            // fails partway with EFBIG, and that system message becomes the reason.
            const TFileSizeLimit limit(100);
            written = WriteFileAtomically(file, QByteArray(1000, 'n'));
        }
        QCOMPARE(written.outcome, TFileWriteResult::TOutcome::NotWritten);
        QCOMPARE(written.reason, QString::fromLocal8Bit(strerror(EFBIG))); // the system's reason
        QCOMPARE(ReadAllOrMarker(file), QByteArray("old"));
        // No other file whose name begins with "half.txt" remains beside the original.
        QCOMPARE(
            QDir(m_dir.path()).entryList({QStringLiteral("half.txt*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("half.txt")});
    }

    // Where no temporary file can be made beside a file the user may write, the file is written
    // in place; the copy of its old content kept meanwhile goes once the new content is on disk.
    void atomicWriteInPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("fault mended: read-only folder, longer content")
            << "plan.kvp" << true << QByteArray("the new, longer content");
        QTest::newRow("read-only folder, shorter content") << "plan.kvp" << true << QByteArray("n");
        QTest::newRow("read-only folder, empty content") << "plan.kvp" << true << QByteArray();
        QTest::newRow("name too long for a temporary file beside it")
            << LongestName << false << QByteArray("the new, longer content");
    }

    void atomicWriteInPlace()
    {
        QFETCH(QString, name);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QByteArray, data);
        // Root can create files in a read-only folder, so the temporary-file route would succeed
        // and nothing would be written in place; only the long-name row runs for root.
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("root makes files in read-only folders; the long-name row writes in place");
        const QString folder = path(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + u'/' + name;
        QVERIFY(WriteAll(file, "old content"));
        {
            // The folder is read-only only inside this block and is writable again for the content
            // checks and the clean-up.
            std::optional<TReadOnlyFolder> readOnly;
            if (readOnlyFolder)
                readOnly.emplace(folder);
            const ino_t before = InodeOf(file);
            const TFileWriteResult written = WriteFileAtomically(file, data);
            QVERIFY2(written, qPrintable(written.reason));
            // An unchanged inode shows the file was written in place, not replaced by a new file.
            QCOMPARE(InodeOf(file), before);
        }
        QCOMPARE(ReadAllOrMarker(file), data);
        // FilesIn includes hidden files, so any leftover beside the file fails this check, and the
        // backup folder must end empty.
        QCOMPARE(FilesIn(folder), QStringList{name});
        QCOMPARE(FilesIn(BackupFolder()), QStringList());
        QDir(folder).removeRecursively();
    }

    // A file is replaced through a temporary file beside it while the temporary file's name,
    // the file's with a unique ending, fits the file system; a longer name is written in place.
    void longestReplaceableName_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("nominal: the longest name replaced") << MaxReplaceableFileNameBytes << true;
        QTest::newRow("fault mended: one byte longer, written in place")
            << MaxReplaceableFileNameBytes + 1 << false;
        QTest::newRow("fault mended: the longest name there is, written in place")
            << MaxFileNameBytes << false;
    }

    void longestReplaceableName()
    {
        QFETCH(int, bytes);
        QFETCH(bool, replaced);
        // The name is one ASCII letter repeated, so its character count equals its byte count.
        const QString file = path(QString(bytes, u'r'));
        QVERIFY(WriteAll(file, "old content"));
        const ino_t before = InodeOf(file);
        const TFileWriteResult written = WriteFileAtomically(file, "new content");
        QVERIFY2(written, qPrintable(written.reason));
        QCOMPARE(ReadAllOrMarker(file), QByteArray("new content"));
        // A new inode means a replacement; the same inode means a write in place.
        QCOMPARE(InodeOf(file) != before, replaced);
        // Exactly one "r" file remains, so no temporary sibling was left behind.
        QCOMPARE(FilesIn(m_dir.path()).filter(QStringLiteral("rrr")).size(), 1);
        QCOMPARE(FilesIn(BackupFolder()), QStringList());
        QFile::remove(file);
    }

    // A write in place that fails half-way puts the old content back from the copy.
    void atomicWriteInPlaceFailingHalfWayPutsTheOldContentBack()
    {
        // LongestName leaves no room for a temporary sibling, so the write goes in place with a
        // backup copy.
        const QString file = path(LongestName);
        QVERIFY(WriteAll(file, "old content"));
        TFileWriteResult written;
        {
            const TFileSizeLimit limit(100);
            written = WriteFileAtomically(file, QByteArray(1000, 'n'));
        }
        QCOMPARE(written.outcome, TFileWriteResult::TOutcome::NotWritten);
        QCOMPARE(written.reason, QString::fromLocal8Bit(strerror(EFBIG)));
        QCOMPARE(ReadAllOrMarker(file), QByteArray("old content"));
        // Once the old content is back, its copy is removed.
        QCOMPARE(FilesIn(BackupFolder()), QStringList());
        QFile::remove(file);
    }

    // When even the old content cannot go back (the disk is full by then), its copy stays, and
    // the reason says where.
    void atomicWriteInPlaceKeepsTheCopyItCannotPutBack()
    {
        const QString file = path(LongestName);
        QVERIFY(WriteAll(file, "old content"));
        std::optional<TFileSizeLimit> fullDisk;
        // Writes four bytes, then limits the file size to 4 and reports failure. The 11 bytes of
        // "old content" can then not be written back, so the copy has to stay.
        const auto writeThenFillTheDisk = [&fullDisk](QIODevice& out) {
            out.write("half");
            fullDisk.emplace(4);
            return false;
        };
        const TFileWriteResult written = WriteFileAtomically(file, writeThenFillTheDisk);
        // The limit is lifted before the checks read the kept copy and remove files.
        fullDisk.reset();
        QCOMPARE(written.outcome, TFileWriteResult::TOutcome::NotWritten);
        const QStringList kept = FilesIn(BackupFolder());
        QCOMPARE(kept.size(), 1);
        // Only a prefix of the file's name is compared, since the copy's name must itself fit the
        // limit.
        QVERIFY2(kept[0].startsWith(LongestName.left(MaxFileNameBytes - 7)), qPrintable(kept[0]));
        const QString copy = BackupFolder() + u'/' + kept[0];
        QVERIFY2(written.reason.endsWith(
                     QStringLiteral("; the old file could not be put back and is kept as ") + copy),
                 qPrintable(written.reason));
        QCOMPARE(ReadAllOrMarker(copy), QByteArray("old content"));
        QFile::remove(copy);
        QFile::remove(file);
    }

    // In a read-only folder, a file that is not there, that may not be written or that cannot be
    // read (so that no copy of it can be kept) is not written, and nothing is left behind.
    void atomicWriteInAReadOnlyFolderRefused_data()
    {
        // Mode 0444 forbids writing and 0200 forbids reading. An empty reason in a row means its
        // reason text is not compared.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no file to write in place")
            << false << 0 << QString::fromLocal8Bit(strerror(EACCES));
        QTest::newRow("read-only file") << true << 0444 << QString();
        QTest::newRow("file that cannot be read, so no copy")
            << true << 0200
            << QString::fromLocal8Bit(strerror(EACCES)) +
                   QStringLiteral("; no copy of the old file could be kept (") +
                   QString::fromLocal8Bit(strerror(EACCES)) + u')';
    }

    void atomicWriteInAReadOnlyFolderRefused()
    {
        QFETCH(bool, exists);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        // Root bypasses permission bits, so none of these refusals would happen.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders and files");
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/plan.kvp");
        if (exists) {
            QVERIFY(WriteAll(file, "old content"));
            // The row carries the octal mode as an int; chmod takes a mode_t.
            QVERIFY(chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
        }
        TFileWriteResult written;
        {
            const TReadOnlyFolder readOnly(folder);
            written = WriteFileAtomically(file, "new content");
        }
        // NotCreated, not NotWritten: the refusal comes before the file's content is touched.
        QCOMPARE(written.outcome, TFileWriteResult::TOutcome::NotCreated);
        if (!reason.isEmpty())
            QCOMPARE(written.reason, reason);
        // Write permission is given back for the clean-up; for the missing-file row the call has
        // nothing to change.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(FilesIn(folder), exists ? QStringList{"plan.kvp"} : QStringList());
        if (exists)
            QCOMPARE(ReadAllOrMarker(file), QByteArray("old content"));
        QCOMPARE(FilesIn(BackupFolder()), QStringList());
        QDir(folder).removeRecursively();
    }

    void cutToFileNameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("cut");
        // U+0416 takes two bytes in UTF-8, so 251 bytes hold 125 of them (250 bytes), and one byte
        // stays unused.
        const QString cyrillic = QString(140, QChar(0x0416)); // two bytes each
        QTest::newRow("nominal: fits") << "Spring Sale" << 255 << "Spring Sale";
        QTest::newRow("ASCII cut") << QString(300, u'a') << 251 << QString(251, u'a');
        QTest::newRow("two-byte letters cut whole") << cyrillic << 251 << cyrillic.left(125);
        // The character beyond the first plane takes four bytes, so "ab" plus it needs 6. With 5
        // allowed it is dropped whole rather than split into half a surrogate pair.
        QTest::newRow("a letter beyond the first plane stays whole")
            << QStringLiteral("ab\U0001F600") << 5 << "ab";
        // "e" with a combining acute needs 1 + 2 bytes, 5 in all with "ab". With 4 allowed, the
        // accent cannot go alone and leave a bare "e", so both go and "ab" remains.
        QTest::newRow("an accent stays with its letter")
            << QStringLiteral("abe\u0301") << 4 << "ab";
        // One two-byte letter under a one-byte limit leaves an empty name.
        QTest::newRow("nothing fits") << QStringLiteral("\u0416") << 1 << "";
    }

    void cutToFileNameBytes()
    {
        QFETCH(QString, name);
        QFETCH(int, maxBytes);
        QFETCH(QString, cut);
        QCOMPARE(CutToFileNameBytes(name, maxBytes), cut);
    }

    void isSameFile_data()
    {
        QTest::addColumn<QString>("other"); // beside the file plan.kvp in the test's folder
        QTest::addColumn<bool>("same");
        QTest::newRow("nominal: the same path") << "plan.kvp" << true;
        QTest::newRow("a path through \"./\"") << "./plan.kvp" << true;
        QTest::newRow("a path through \"..\"") << "sub/../plan.kvp" << true;
        // Links, symbolic or hard, count as the same file. A symbolic link to another file and a
        // missing path do not.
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
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.kvp"));
        QVERIFY(WriteAll(plan, "plan"));
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("other.kvp")), "plan"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(plan, dir.filePath(QStringLiteral("link.kvp"))));
        // The hard link is made with POSIX link(), since QFile::link makes symbolic links.
        QVERIFY(link(QFile::encodeName(plan).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard.kvp"))).constData()) == 0);
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.kvp")),
                            dir.filePath(QStringLiteral("elsewhere.kvp"))));
        // Checked both ways round, so the order of the arguments must not matter.
        QCOMPARE(IsSameFile(dir.path() + u'/' + other, plan), same);
        QCOMPARE(IsSameFile(plan, dir.path() + u'/' + other), same);
    }
};

KOVA_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
