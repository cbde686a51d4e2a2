/*
 * Tests TRecent, a list of recent plan paths held in Items and mirrored to a text file with CR LF
 * line ends. add moves or appends an entry and keeps the last five. save and reset write the file,
 * load reads it, and remove, pruneMissing and replacePaths edit the list. Each test builds a
 * TRecent on a list file in one temporary folder and sets Items directly or through those calls.
 * It then checks Items and the bytes on disk, often by reading the file back with a second
 * TRecent, and counts the changed signal alongside. Failed reads and writes must throw and leave
 * the file as it was.
 */
#include "plan/Recent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"
#include "tests/support/UnusualFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

class TestRecent : public QObject
{
    Q_OBJECT

private:
    // Shared by every test. init removes only the list file, so each test starts with no list on
    // disk while other files made in the folder stay.
    QTemporaryDir m_dir;
    QString listFile() const { return m_dir.filePath(QStringLiteral("recent.set")); }

private slots:
    // Runs before each test and each data row, so a list written by one row never feeds the next.
    void init() { QFile::remove(listFile()); }

    void add_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("nominal: first entry")
            << QStringList() << "/p/a.kvp" << QStringList{"/p/a.kvp"};
        QTest::newRow("nominal: newest last")
            << QStringList{"/p/a.kvp"} << "/p/b.kvp" << QStringList{"/p/a.kvp", "/p/b.kvp"};
        QTest::newRow("nominal: sixth drops the oldest")
            << QStringList{"1", "2", "3", "4", "5"} << "6" << QStringList{"2", "3", "4", "5", "6"};
        QTest::newRow("nominal: present entry moves to the end")
            << QStringList{"a", "b", "c"} << "a" << QStringList{"b", "c", "a"};
        QTest::newRow("nominal: letter case makes another entry")
            << QStringList{"/p/A.kvp"} << "/p/a.kvp" << QStringList{"/p/A.kvp", "/p/a.kvp"};
        // 3 is taken out of the ten and appended, which leaves 1, 2, 4 to 10 and then 3. Only the
        // last five of those, 7, 8, 9, 10, 3, are kept.
        QTest::newRow("robustness: hand-written list of ten cut to five")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << "3"
            << QStringList{"7", "8", "9", "10", "3"};
        // Every copy of a is dropped before the new one is appended, so a, b, a, a becomes b, and
        // then b, a.
        QTest::newRow("robustness: duplicates of a hand-written list all go")
            << QStringList{"a", "b", "a", "a"} << "a" << QStringList{"b", "a"};
    }

    void add()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        // Items is set directly rather than loaded, so a row can start from any list, even one
        // longer than add would make.
        TRecent recent(listFile());
        recent.Items = before;
        QSignalSpy changed(&recent, &TRecent::changed);
        recent.add(added);
        QCOMPARE(recent.Items, after);
        // One signal per add, even when the add only moves an entry that was already there.
        QCOMPARE(changed.count(), 1);

        // A fresh object reading the file shows add wrote the same list it keeps in memory.
        TRecent reread(listFile());
        reread.load();
        QCOMPARE(reread.Items, after);
    }

    void fileFormat()
    {
        TRecent recent(listFile());
        // The empty entry in the middle becomes an empty line, and every entry, the last included,
        // ends in CR LF.
        recent.Items = {QStringLiteral("/home/u/Plan ä.kvp"), QString(), QStringLiteral("/x.kvp")};
        recent.save();
        // The non-ASCII letter is written as its UTF-8 bytes.
        QCOMPARE(ReadAllOrMarker(listFile()),
                 QByteArray("/home/u/Plan \xC3\xA4.kvp\r\n\r\n/x.kvp\r\n"));
        // reset empties Items and leaves an existing but empty file, not a missing one.
        recent.reset();
        QVERIFY(recent.Items.isEmpty());
        QCOMPARE(ReadAllOrMarker(listFile()), QByteArray());
        QVERIFY(QFileInfo(listFile()).isFile());
    }

    // Each start with an empty list resets it: a file that holds the empty list is left alone.
    void resetLeavesAnEmptyListFileAlone()
    {
        QVERIFY(WriteAll(listFile(), QByteArray()));
        // Inode numbers show whether reset rewrote the file, which a content check cannot tell,
        // since the old and new contents are both empty.
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(listFile()).constData(), &before), 0);
        TRecent recent(listFile());
        recent.load();
        recent.reset();
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(listFile()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino); // a write would have put a new file in its place
        QCOMPARE(ReadAllOrMarker(listFile()), QByteArray());
    }

    void lineBreakInAnEntryIsWrittenAsASpace()
    {
        TRecent recent(listFile());
        // CR LF, LF and CR inside an entry each become one space, so the entry stays on one line
        // and load cannot split it.
        recent.add(QStringLiteral("/p/two\r\nlines\nand\rthree.kvp"));
        QCOMPARE(ReadAllOrMarker(listFile()), QByteArray("/p/two lines and three.kvp\r\n"));
    }

    // Each row maps raw file bytes to the Items expected. CR LF, a lone LF and a lone CR each end
    // a line.
    void load_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("nominal: CR LF lines") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("nominal: empty file") << QByteArray() << QStringList();
        QTest::newRow("robustness: LF and CR lines")
            << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("robustness: empty lines give empty entries")
            << QByteArray("a\r\n\r\n\nb\r\n") << QStringList{"a", "", "", "b"};
        // LF followed by CR is not read as one line end: the CR ends a second, empty line, giving
        // a, empty, b.
        QTest::newRow("robustness: LF CR is two line ends")
            << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        // The length 12 keeps the NUL in the array. Everything from the NUL on, c and d included,
        // is not read.
        QTest::newRow("robustness: reading stops at NUL")
            << QByteArray("a\r\nb\0c\r\nd\r\n", 12) << QStringList{"a", "b"};
        // An undecodable byte becomes the replacement character U+FFFD instead of failing the
        // load.
        QTest::newRow("robustness: invalid UTF-8 kept readable")
            << QByteArray("/p/\xFF.kvp\r\n") << QStringList{QStringLiteral("/p/\uFFFD.kvp")};
    }

    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        QVERIFY(WriteAll(listFile(), content));
        TRecent recent(listFile());
        recent.load();
        QCOMPARE(recent.Items, items);
    }

    // A hand-written list far beyond what the program writes loads whole, blank lines and all,
    // up to the NUL.
    void longHandWrittenList()
    {
        QByteArray content;
        for (int line = 0; line < 300; ++line)
            content += line % 10 == 0 ? QByteArray("\r\n")
                                      : "/plans/" + QByteArray::number(line) + ".kvp\r\n";
        // 17 bytes: the NUL and the line after it, which load must not read.
        content += QByteArray("\0/after/nul.kvp\r\n", 17);
        QVERIFY(WriteAll(listFile(), content));
        TRecent recent(listFile());
        recent.load();
        QCOMPARE(recent.Items.size(), 300);
        QCOMPARE(recent.Items.first(), QString());
        QCOMPARE(recent.Items.last(), QStringLiteral("/plans/299.kvp"));
        // None of the named plans exist in the folder and blank entries name nothing, so
        // pruneMissing empties the list.
        recent.pruneMissing();
        QVERIFY(recent.Items.isEmpty());
    }

    void pruneMissingKeepsExistingFilesOnly()
    {
        const QString kept = m_dir.filePath(QStringLiteral("kept.kvp"));
        QVERIFY(WriteAll(kept, "x"));
        TRecent recent(listFile());
        // A missing file, an existing file, an empty entry, a folder and the existing file again.
        // Only the two regular-file entries are kept, repeat and order included.
        recent.Items = {m_dir.filePath(QStringLiteral("gone.kvp")), kept, QString(), m_dir.path(),
                        kept};
        // save first, so the file holds all five entries and the count below shows pruneMissing
        // changed only memory.
        recent.save();
        recent.pruneMissing();
        QCOMPARE(recent.Items, (QStringList{kept, kept}));
        QCOMPARE(ReadAllOrMarker(listFile()).count("\r\n"), 5); // the file is not rewritten
    }

    void removeDropsExactMatches()
    {
        TRecent recent(listFile());
        // Matching is exact and case-sensitive: both lower-case a go, and upper-case A stays.
        recent.Items = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a")};
        recent.remove(QStringLiteral("a"));
        QCOMPARE(recent.Items, QStringList{QStringLiteral("A")});
    }

    // written says whether the mapping changes any entry. That decides both whether the file is
    // written and whether changed is emitted.
    void replacePaths_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("written");
        QTest::newRow("nominal: moved entries follow, in their places")
            << QStringList{"/old/a.kvp", "/else/b.kvp", "/old/c.kvp"}
            << QStringList{"/new/a.kvp", "/else/b.kvp", "/new/c.kvp"} << true;
        QTest::newRow("nothing moved: no write, no signal")
            << QStringList{"/else/b.kvp"} << QStringList{"/else/b.kvp"} << false;
        QTest::newRow("empty list") << QStringList() << QStringList() << false;
    }

    void replacePaths()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, written);
        TRecent recent(listFile());
        recent.Items = before;
        QSignalSpy changed(&recent, &TRecent::changed);
        // Swaps the five-character prefix /old/ for /new/. Other paths come back unchanged.
        recent.replacePaths([](const QString& path) {
            return path.startsWith(u"/old/") ? QStringLiteral("/new/") + path.mid(5) : path;
        });
        QCOMPARE(recent.Items, after);
        QCOMPARE(changed.count(), written ? 1 : 0);
        // init removed the file, so its presence shows whether replacePaths saved.
        QCOMPARE(QFile::exists(listFile()), written);
        if (written) {
            TRecent reread(listFile());
            reread.load();
            QCOMPARE(reread.Items, after);
        }
    }

    void failedReadThrows()
    {
        // none.set is never created, so load cannot open it.
        TRecent recent(m_dir.filePath(QStringLiteral("none.set")));
        recent.Items = {QStringLiteral("kept")};
        QVERIFY(
            ThrownMessage([&] { recent.load(); }).startsWith(QStringLiteral("Cannot open file")));
        // A failed load leaves Items as it was instead of clearing it.
        QCOMPARE(recent.Items, QStringList{QStringLiteral("kept")});
    }

    void listThatIsNotARegularFileIsKept_data() { AddUnusualFileRows("robustness"); }

    void listThatIsNotARegularFileIsKept()
    {
        QFETCH(TUnusualFile, unusual);
        // Named after the data row, so each kind of unusual file gets its own path in the shared
        // folder.
        const QString file = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        MakeUnusualFile(unusual, file);
        // The kind is recorded so the end can show that add did not put a regular file in the
        // entry's place.
        const QString kind = FileKind(file);
        TRecent recent(file);
        QVERIFY(
            ThrownMessage([&] { recent.load(); }).startsWith(QStringLiteral("Cannot open file")));
        recent.add(QStringLiteral("/plans/new.kvp")); // works in memory, writes nothing
        QCOMPARE(recent.Items, QStringList{QStringLiteral("/plans/new.kvp")});
        QCOMPARE(FileKind(file), kind);
    }

    // The list file's folder is a regular file: the write fails for root too.
    void failedWriteThrowsBeforeTellingTheOwner()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QVERIFY(WriteAll(blocker, "x"));
        // A path below a regular file cannot be created, whatever the user's rights.
        TRecent recent(blocker + QStringLiteral("/recent.set"));
        QSignalSpy changed(&recent, &TRecent::changed);
        // The message names the full path of the list file.
        QCOMPARE(ThrownMessage([&] { recent.add(QStringLiteral("/p/a.kvp")); }),
                 QStringLiteral("Unable to write to %1/recent.set").arg(blocker));
        // The throw comes before changed is emitted, so a listener never sees a change that was
        // not saved.
        QCOMPARE(changed.count(), 0);
    }

    void failedWriteLeavesTheOldList()
    {
        TRecent recent(listFile());
        recent.add(QStringLiteral("/p/old.kvp"));
        QString message;
        {
            // The limit is in force only inside this block, and the message check shows the write
            // of the 200-character entry fails under it.
            const TFileSizeLimit limit(64);
            message = ThrownMessage([&] { recent.add(QString(200, u'n')); });
        }
        QVERIFY(message.startsWith(QStringLiteral("Unable to write to")));
        // The file still holds exactly the first add, so the failed write neither cut it short nor
        // left part of the new list in it.
        QCOMPARE(ReadAllOrMarker(listFile()), QByteArray("/p/old.kvp\r\n"));
    }

    // A list the user may write but not read (mode 0200): the list starts empty and works in
    // memory as usual, but no change of the run writes the file, which keeps its entries for a
    // run that can read it.
    void unreadableListIsNeverWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("items"); // in memory after the change
        // Reset must write nothing either, although it would only empty the list.
        QTest::newRow("fault mended: Reset, as the start-up's empty submenu does")
            << "Reset" << QStringList();
        QTest::newRow("Add") << "Add" << QStringList{"/old/c.kvp", "/p/new.kvp"};
        QTest::newRow("Save") << "Save" << QStringList{"/old/c.kvp"};
        // The mapping replaces characters 1 to 3, old, with new, so /old/c.kvp becomes /new/c.kvp.
        QTest::newRow("ReplacePaths") << "ReplacePaths" << QStringList{"/new/c.kvp"};
    }

    void unreadableListIsNeverWritten()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, items);
        // Mode 0200 keeps only non-root users from reading.
        if (geteuid() == 0)
            QSKIP("root reads a file of mode 0200");
        const QByteArray before = "/p/a.kvp\r\n/p/b.kvp\r\n";
        QVERIFY(WriteAll(listFile(), before));
        // Owner write only: load fails, yet a plain write would succeed, and the test checks that
        // no change makes one.
        QVERIFY(QFile::setPermissions(listFile(), QFileDevice::WriteOwner));
        TRecent recent(listFile());
        // The failed load leaves Items empty. The test then puts one entry in memory for the
        // change to work on.
        QVERIFY(ThrownMessage([&] { recent.load(); }).startsWith(QStringLiteral("Cannot open")));
        QVERIFY(recent.Items.isEmpty());

        recent.Items = {QStringLiteral("/old/c.kvp")};
        if (change == u"Reset")
            recent.reset();
        else if (change == u"Add")
            recent.add(QStringLiteral("/p/new.kvp"));
        else if (change == u"Save")
            recent.save();
        else
            recent.replacePaths(
                [](const QString& path) { return QString(path).replace(1, 3, "new"); });

        QCOMPARE(recent.Items, items);
        // Read access is given back only to compare the bytes with those written before the
        // change.
        QVERIFY(
            QFile::setPermissions(listFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReadAllOrMarker(listFile()), before);
    }
};

KOVA_TEST_MAIN(TestRecent)
#include "tst_recent.moc"
