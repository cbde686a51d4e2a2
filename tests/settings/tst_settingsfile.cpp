/*
 * Tests TSettingsFile, a reader and writer of INI-style settings files, through Qt Test slots:
 * each test writes a file's raw bytes, drives the class's read, write or hold methods, and
 * compares both the bytes left on disk and the values read back. The one temporary folder m_dir
 * lives as long as the test object, and init runs before every test to clear the shared path
 * m_path and reset the default locale. Each data-driven test is a _data slot that adds rows plus a
 * slot of the same name that fetches one row per run. Failed writes are checked by comparing
 * ThrownMessage's result with an "Unable to write to" message naming the path.
 */
#include "settings/SettingsFile.h"
#include "settings/update/UpdateSchedule.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"
#include "tests/support/UnusualFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// The lines of a text without the blank ones, whose number the writer chooses.
QByteArrayList NonBlankLines(const QByteArray& text)
{
    // Splitting on LF alone leaves the CR of a CR LF line attached, so CR LF files compare with
    // their CRs; for example "a\n\nb\n" splits into "a", "", "b", "".
    QByteArrayList lines = text.split('\n');
    // Drops every empty piece, both blank lines and the one after the final LF, so the example
    // above leaves just "a" and "b".
    lines.removeAll(QByteArray());
    return lines;
}

// Compares files by their non-blank lines, so a test need not fix how many blank lines the writer
// puts between sections.
QByteArrayList Lines(const QString& path)
{
    return NonBlankLines(ReadAllOrMarker(path));
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run, so files made by one test, such as each.ini or the Settings folder,
    // stay for later tests and rows.
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        // The same file name for every test, so tests meet any leftover file unless it is removed
        // first.
        m_path = m_dir.filePath(QStringLiteral("userSettings.ini"));
        // Tests that expect no file, such as the first reads below, depend on this removal.
        QFile::remove(m_path);
        // The dates test changes the default locale per row; resetting it here keeps later tests
        // from inheriting the last row's date format.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void missingFileSectionOrKeyGivesTheDefault()
    {
        // A const object suffices for reads, and it is built before the file exists.
        const TSettingsFile settings(m_path);
        QVERIFY(!settings.exists());
        QCOMPARE(settings.readString("Main", "MyPlansFolder", "dflt"), QStringLiteral("dflt"));
        // The file appears after construction, and exists() turning true on the next line shows
        // existence is checked on each call, not once when the object is made.
        QVERIFY(WriteAll(m_path, "[Main]\nOther=1\n"));
        QVERIFY(settings.exists());
        QCOMPARE(settings.readString("Main", "MyPlansFolder", "dflt"), QStringLiteral("dflt"));
        // A section absent from the file gives the default just as a missing key does.
        QCOMPARE(settings.readInteger("Document", "fontsize", 1), 1);
    }

    void writeCreatesFileSectionAndKey()
    {
        TSettingsFile settings(m_path);
        settings.writeString("Main", "MyPlansFolder", "/home/u/Plans");
        settings.writeString("Document", "Header", "");
        settings.writeInteger("Document", "fontsize", 2);
        // Sections appear in the order they were first written, and an empty value still gets its
        // "Header=" line.
        QCOMPARE(Lines(m_path), (QByteArrayList{"[Main]", "MyPlansFolder=/home/u/Plans",
                                                "[Document]", "Header=", "fontsize=2"}));
    }

    // Several keys in one write leave the bytes that a write of each would, in any file.
    void writeOfSeveralKeysEqualsAWriteOfEach_data()
    {
        // The text "missing" marks a row where no file is written; an empty array instead makes a
        // file of zero bytes.
        QTest::addColumn<QByteArray>("before"); // "missing" for no file
        QTest::newRow("nominal: no file") << QByteArray("missing");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("CR LF, sections in another order")
            << QByteArray("[Logo]\r\nlogoPathName=mine.bmp\r\n[Main]\r\nOther=1\r\n");
        QTest::newRow("Windows-1252") << QByteArray("; r\xE9glages\n[Document]\nHeader=Caf\xE9\n");
        // Both keys match "Header" without regard to case, so the batched and single writes must
        // pick the same one of the two.
        QTest::newRow("key twice, names in other cases")
            << QByteArray("[document]\nHEADER=a\nheader=b\n");
    }

    void writeOfSeveralKeysEqualsAWriteOfEach()
    {
        QFETCH(QByteArray, before);
        // Document/Header is written twice, so the batch must apply entries in order, the last
        // value winning, as the separate writes do.
        const QList<TSettingsFile::TEntry> entries{{"Main", "MyPlansFolder", "/home/zoë/Plans"},
                                                   {"Document", "Header", ""},
                                                   {"Document", "Footer1", "Fresh — daily, €5"},
                                                   {"Logo", "logoPathName", "sample"},
                                                   {"Document", "Header", "second value"}};
        const QString eachPath = m_dir.filePath("each.ini");
        if (before != "missing") {
            QVERIFY(WriteAll(m_path, before));
            // Both files start from identical bytes, so any difference afterwards comes from the
            // way they were written.
            QVERIFY(WriteAll(eachPath, before));
        }
        TSettingsFile each(eachPath);
        for (const TSettingsFile::TEntry& entry : entries)
            each.writeString(entry.section, entry.key, entry.value);
        // A temporary object does the batched write; the byte comparison then demands the same
        // encoding, line endings and placement as five single writes.
        TSettingsFile(m_path).writeStrings(entries);
        QCOMPARE(ReadAllOrMarker(m_path), ReadAllOrMarker(eachPath));
    }

    void writeOfSeveralKeysReleasesTheirHeldValues()
    {
        TSettingsFile settings(m_path);
        settings.holdForThisRun("Main", "a", "held");
        settings.holdForThisRun("Main", "b", "held");
        settings.holdForThisRun("Main", "c", "held");
        // Only a and b are written; c is left out to show a batch releases just the keys it
        // writes.
        settings.writeStrings({{"Main", "a", "1"}, {"Main", "b", "2"}});
        // Reading "1", not "held", shows the hold on a was released by the write.
        QCOMPARE(settings.readString("Main", "a", "?"), QStringLiteral("1"));
        QCOMPARE(settings.readString("Main", "b", "?"), QStringLiteral("2"));
        QVERIFY(settings.isHeld("Main", "c"));
    }

    // Names match without regard to case; the key keeps the spelling it was first written with.
    void writeReplacesInPlaceAndKeepsOtherLines()
    {
        // Comments of both kinds, blank lines and a key the program does not know test that a
        // write keeps every line it does not own.
        const QByteArray before = "; written by hand\n"
                                  "[Main]\n"
                                  "MyPlansFolder=/p\n"
                                  "\n"
                                  "[Document]\n"
                                  "# the page header\n"
                                  "Header=old\n"
                                  "Unknown=kept\n"
                                  "Footer1=f1\n"
                                  "\n"
                                  "[Other]\n"
                                  "key=value\n"
                                  "; a note at the end\n"
                                  "# and another\n";
        QVERIFY(WriteAll(m_path, before));
        // Section and key are given in lower case and still find "[Document]" and "Header".
        TSettingsFile(m_path).writeString("document", "header", "new");
        QByteArray after = before;
        // The expected result keeps the key's first spelling, "Header", and changes only its
        // value.
        after.replace("Header=old", "Header=new");
        QCOMPARE(Lines(m_path), NonBlankLines(after)); // nothing lost, nothing added

        // Rewriting does not make the file grow.
        const QByteArray once = ReadAllOrMarker(m_path);
        // Writing the old value and then the new one must land on exactly the bytes of the first
        // rewrite, with no line appended.
        TSettingsFile(m_path).writeString("Document", "Header", "old");
        TSettingsFile(m_path).writeString("Document", "Header", "new");
        QCOMPARE(ReadAllOrMarker(m_path), once);
        // Upper-case names still read the value, as names match without regard to case.
        QCOMPARE(TSettingsFile(m_path).readString("DOCUMENT", "HEADER", ""), QStringLiteral("new"));
    }

    void valuesReadBackUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("nominal: plain") << "Produced by KOVA"
                                        << "Produced by KOVA";
        QTest::newRow("nominal: empty") << ""
                                        << "";
        QTest::newRow("nominal: non-Latin and symbols")
            << QStringLiteral("© 2005 – Ünïcødé 😀") << QStringLiteral("© 2005 – Ünïcødé 😀");
        QTest::newRow("robustness: equals signs") << "a=b=c"
                                                  << "a=b=c";
        // A value starting with ";" or "#" is still stored and read as a value, not taken for a
        // comment.
        QTest::newRow("robustness: semicolon first") << ";not a comment"
                                                     << ";not a comment";
        QTest::newRow("robustness: hash first") << "#not a comment"
                                                << "#not a comment";
        QTest::newRow("robustness: quotes") << "\"quoted\" and 'single'"
                                            << "\"quoted\" and 'single'";
        QTest::newRow("robustness: brackets") << "[not a section]"
                                              << "[not a section]";
        QTest::newRow("robustness: multi-line tag") << "<<<END"
                                                    << "<<<END";
        // A CR LF pair becomes a single space, not two, so the value stays on one line.
        QTest::newRow("robustness: CR LF becomes a space") << "line 1\r\nline 2"
                                                           << "line 1 line 2";
        // Each lone LF or CR becomes its own space.
        QTest::newRow("robustness: LF and CR become spaces") << "a\nb\rc"
                                                             << "a b c";
        // Reads return at most 2047 characters: 3000 are written and 2047 come back.
        QTest::newRow("robustness: read back up to 2047 characters")
            << QString(3000, u'x') << QString(2047, u'x');
        QTest::newRow("nominal: leading spaces kept") << "   Indented"
                                                      << "   Indented";
        QTest::newRow("trailing spaces and tabs kept") << "\tboth ends \t "
                                                       << "\tboth ends \t ";
        QTest::newRow("robustness: only spaces") << "   "
                                                 << "   ";
        // 2046 plus the two UTF-16 units of the emoji would be 2048, over the limit, so the whole
        // pair is dropped instead of being split, and "y" goes too.
        QTest::newRow("robustness: the cut falls inside a character beyond the first plane")
            << QString(2046, u'x') + QStringLiteral("😀y") << QString(2046, u'x');
        // 2045 plus two units is exactly 2047, so the emoji fits whole and only "y" is cut.
        QTest::newRow("robustness: a character beyond the first plane just fits")
            << QString(2045, u'x') + QStringLiteral("😀y") << QString(2045, u'x') + "😀";
    }

    void valuesReadBackUnchanged()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        TSettingsFile settings(m_path);
        settings.writeString("Document", "header", value);
        // A second key written after the first shows the first value did not spill over into
        // following lines.
        settings.writeString("Document", "footer1", "after");
        QCOMPARE(settings.readString("Document", "header", "dflt"), readBack);
        QCOMPARE(settings.readString("Document", "footer1", "dflt"), QStringLiteral("after"));
        // Exactly three LFs, even for the 3000-character or multi-line values, proves a value
        // never adds lines of its own.
        QCOMPARE(ReadAllOrMarker(m_path).count('\n'), 3); // the section line and two entries
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("nominal: decimal") << QByteArray("42") << 42;
        QTest::newRow("nominal: negative") << QByteArray("-1") << -1;
        QTest::newRow("nominal: hexadecimal") << QByteArray("0x1F") << 31;
        QTest::newRow("nominal: hexadecimal, capital X") << QByteArray("0X1f") << 31;
        // Spaces and tabs around the number are ignored.
        QTest::newRow("robustness: spaces around") << QByteArray("  12  ") << 12;
        QTest::newRow("robustness: tab and spaces around hexadecimal")
            << QByteArray("\t 0x1F ") << 31;
        // Eight hexadecimal digits are taken as 32 bits, so all bits set reads as -1.
        QTest::newRow("robustness: 32-bit hexadecimal") << QByteArray("0xFFFFFFFF") << -1;
        QTest::newRow("robustness: not a number") << QByteArray("abc") << 99;
        QTest::newRow("robustness: empty") << QByteArray("") << 99;
        QTest::newRow("robustness: fraction") << QByteArray("1.5") << 99;
        // Beyond the 32-bit range, the text gives the default of 99 rather than a wrapped number.
        QTest::newRow("robustness: too large") << QByteArray("99999999999") << 99;
        // A prefix with no digits is not a number and gives the default.
        QTest::newRow("robustness: bare 0x") << QByteArray("0x") << 99;
    }

    void integers()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        // The file is written raw each row, so the reader sees the exact text of the row.
        QVERIFY(WriteAll(m_path, "[Update]\nUpdateEveryNo=" + text + "\n"));
        QCOMPARE(TSettingsFile(m_path).readInteger("Update", "UpdateEveryNo", 99), value);
    }

    void integersWriteDecimal()
    {
        TSettingsFile settings(m_path);
        settings.writeInteger("frmMain", "Left", -120);
        // A new file gets LF endings, a final LF and a plain decimal value, even for negatives.
        QCOMPARE(ReadAllOrMarker(m_path), QByteArray("[frmMain]\nLeft=-120\n"));
        QCOMPARE(settings.readInteger("frmMain", "Left", 0), -120);
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("value");
        QTest::newRow("nominal: 1") << QByteArray("1") << false << true;
        QTest::newRow("nominal: 0") << QByteArray("0") << true << false;
        // Booleans are read as whole numbers: any non-zero number, here -5, is true.
        QTest::newRow("nominal: other whole number") << QByteArray("-5") << false << true;
        // Words such as "true" or "no" are not numbers, so the default is returned whichever way
        // it is set.
        QTest::newRow("robustness: text gives the default") << QByteArray("true") << false << false;
        QTest::newRow("robustness: text gives the default (true)")
            << QByteArray("no") << true << true;
    }

    void booleans()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, value);
        QVERIFY(WriteAll(m_path, "[Update]\nUpdateOn=" + text + "\n"));
        QCOMPARE(TSettingsFile(m_path).readBool("Update", "UpdateOn", defaultValue), value);
    }

    void booleansWriteOneOrZero()
    {
        TSettingsFile settings(m_path);
        settings.writeBool("Update", "UpdateOn", true);
        settings.writeBool("Update", "UpdateEvery", false);
        // Booleans are written as 1 or 0 in the order the keys were first written.
        QCOMPARE(ReadAllOrMarker(m_path), QByteArray("[Update]\nUpdateOn=1\nUpdateEvery=0\n"));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("nominal: United Kingdom") << "en_GB" << QByteArray("14/12/2005");
        // The row expects the year written with four digits, 2005, in the United States
        // month-first order.
        QTest::newRow("nominal: two-digit year widened") << "en_US" << QByteArray("12/14/2005");
        QTest::newRow("nominal: Germany") << "de_DE" << QByteArray("14.12.2005");
    }

    void dates()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, text);
        // Sets the row's locale before writing; init puts it back for the next test.
        QLocale::setDefault(QLocale(locale));
        TSettingsFile settings(m_path);
        settings.writeDate("Update", "UpdateLastCheck", QDate(2005, 12, 14));
        // The stored text follows the default locale's order and separators, as each row's bytes
        // show.
        QCOMPARE(ReadAllOrMarker(m_path), "[Update]\nUpdateLastCheck=" + text + "\n");
        // ParseLastCheckDate must turn the locale-dependent text back into the same date, under
        // the same default locale.
        QCOMPARE(ParseLastCheckDate(settings.readString("Update", "UpdateLastCheck", QString())),
                 QDate(2005, 12, 14));
    }

    // Each way fails for root too: root ignores file permissions.
    void unwritableFileRaises_data()
    {
        QTest::addColumn<QString>("path");
        // The parent folder "none" never exists, so no file can be made there.
        QTest::newRow("robustness: folder missing") << m_dir.filePath(QStringLiteral("none/s.ini"));
        // "file" is made a regular file below, so the path runs through a file as if it were a
        // folder.
        QTest::newRow("robustness: folder is a file")
            << m_dir.filePath(QStringLiteral("file/s.ini"));
        // "folder.ini" is made a folder below, so the settings path itself names a folder.
        QTest::newRow("robustness: file is a folder")
            << m_dir.filePath(QStringLiteral("folder.ini"));
    }

    void unwritableFileRaises()
    {
        QFETCH(QString, path);
        // Made on every row; rewriting the file or making the existing folder again is harmless
        // for the other rows.
        QVERIFY(WriteAll(m_dir.filePath(QStringLiteral("file")), "x"));
        QDir(m_dir.path()).mkpath(QStringLiteral("folder.ini"));
        TSettingsFile settings(path);
        // The message names the path exactly as it was given to the object.
        QCOMPARE(ThrownMessage([&] { settings.writeString("Main", "MyPlansFolder", "/p"); }),
                 QStringLiteral("Unable to write to %1").arg(path));
        // After the failed write, reading still gives the default, so no half-written value is
        // seen.
        QCOMPARE(settings.readString("Main", "MyPlansFolder", "dflt"), QStringLiteral("dflt"));
    }

    // A write that fails half-way (a file size limit stands in for a full disk) keeps the old file.
    void failedWriteKeepsTheOldFile()
    {
        const QByteArray before = "[Main]\nMyPlansFolder=/p\n";
        QVERIFY(WriteAll(m_path, before));
        QString message;
        {
            // Allows the old file plus 8 bytes, far less than the new section header and a
            // 500-character value need, so the write fails part way.
            const TFileSizeLimit limit(before.size() + 8);
            message = ThrownMessage([&] {
                TSettingsFile(m_path).writeString("Document", "header", QString(500, u'h'));
            });
        }
        QCOMPARE(message, QStringLiteral("Unable to write to %1").arg(m_path));
        // The old bytes survive byte for byte, so a failed write must not have cut the file short.
        QCOMPARE(ReadAllOrMarker(m_path), before);
    }

    // A write changes the one line of the key, or adds one, and keeps every other byte; the
    // value written is the value read back.
    void writeChangesOneLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // Section "a" and key "X" match "[A]" and "x"; the key keeps its own spelling and only the
        // value changes.
        QTest::newRow("nominal: value replaced") << QByteArray("[A]\nx=1\ny=2\n") << "a"
                                                 << "X" << QByteArray("[A]\nx=new\ny=2\n");
        // The new key follows x=1, ahead of the blank line and the comment that lead into [B].
        QTest::newRow("nominal: key added after the section's last entry")
            << QByteArray("[A]\nx=1\n\n; about B\n[B]\ny=2\n") << "A"
            << "z" << QByteArray("[A]\nx=1\nz=new\n\n; about B\n[B]\ny=2\n");
        // A missing section goes at the end, after one blank line.
        QTest::newRow("nominal: section added at the end")
            << QByteArray("[A]\nx=1\n") << "B"
            << "y" << QByteArray("[A]\nx=1\n\n[B]\ny=new\n");
        // The line ending is taken from the file, here CR LF, and used for the added line.
        QTest::newRow("CR LF kept, and used for new lines")
            << QByteArray("[A]\r\nx=1\r\n") << "A"
            << "y" << QByteArray("[A]\r\nx=1\r\ny=new\r\n");
        QTest::newRow("CR LF: new section")
            << QByteArray("[A]\r\nx=1\r\n") << "B"
            << "y" << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=new\r\n");
        // Lone CR endings are recognised as line breaks too, and kept.
        QTest::newRow("lone CR endings") << QByteArray("[A]\rx=1\r") << "A"
                                         << "x" << QByteArray("[A]\rx=new\r");
        QTest::newRow("UTF-8 byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF[A]\nx=1\n") << "A"
            << "x" << QByteArray("\xEF\xBB\xBF[A]\nx=new\n");
        // A file lacking a final line break first gets one, so the new line does not run onto x=1.
        QTest::newRow("no line break at the end") << QByteArray("[A]\nx=1") << "A"
                                                  << "y" << QByteArray("[A]\nx=1\ny=new\n");
        // Everything up to and including "=" is kept as it was, spaces and tab included; the old
        // value and its trailing spaces are replaced.
        QTest::newRow("spaces around key and section kept")
            << QByteArray("  [ A ]  \n\t X = 1  \n") << "A"
            << "x" << QByteArray("  [ A ]  \n\t X =new\n");
        // Of two equal keys only the first is changed; the second is kept unchanged.
        QTest::newRow("duplicated key: the first is the one")
            << QByteArray("[A]\nx=1\nx=2\n") << "A"
            << "x" << QByteArray("[A]\nx=new\nx=2\n");
        // A key already present in the second appearance of [A] is changed where it stands.
        QTest::newRow("repeated section: its entry where it stands")
            << QByteArray("[A]\nx=1\n[B]\ny=1\n[A]\nz=1\n") << "A"
            << "z" << QByteArray("[A]\nx=1\n[B]\ny=1\n[A]\nz=new\n");
        // A new key goes to the first appearance of the section, not the last.
        QTest::newRow("repeated section: a new key goes to its first appearance")
            << QByteArray("[A]\nx=1\n[B]\ny=1\n[A]\nz=1\n") << "A"
            << "w" << QByteArray("[A]\nx=1\nw=new\n[B]\ny=1\n[A]\nz=1\n");
        // Lines without "=" count as part of the section, so the new key goes after "more words";
        // blank lines and comments do not count, as the rows around this one show.
        QTest::newRow("lines without \"=\" kept")
            << QByteArray("[A]\nwords alone\nx=1\nmore words\n") << "A"
            << "y" << QByteArray("[A]\nwords alone\nx=1\nmore words\ny=new\n");
        // "[B" without its closing bracket opens no section, so y=1 still belongs to [A] and is
        // the line replaced.
        QTest::newRow("unclosed section header opens no section")
            << QByteArray("[A]\nx=1\n[B\ny=1\n") << "A"
            << "y" << QByteArray("[A]\nx=1\n[B\ny=new\n");
        // Since "[B" is no header, a real [B] is appended, and the repeated write below must find
        // it rather than add another.
        QTest::newRow("unclosed section header: the section is added once")
            << QByteArray("[B\ny=1\n") << "B"
            << "y" << QByteArray("[B\ny=1\n\n[B]\ny=new\n");
        // A key above the first header belongs to no section, so [A] gets its own x.
        QTest::newRow("keys before any section belong to none")
            << QByteArray("x=1\n[A]\n") << "A"
            << "x" << QByteArray("x=1\n[A]\nx=new\n");
        // Lines starting with ";" or "#" are comments even when they look like the key, so the key
        // is added right after the header, ahead of them.
        QTest::newRow("comment that looks like the key")
            << QByteArray("[A]\n;x=1\n# x=2\n") << "A"
            << "x" << QByteArray("[A]\nx=new\n;x=1\n# x=2\n");
    }

    void writeChangesOneLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        QVERIFY(WriteAll(m_path, before));
        TSettingsFile settings(m_path);
        settings.writeString(section, key, QStringLiteral("new"));
        QCOMPARE(ReadAllOrMarker(m_path), after);
        // The same object reads back what it wrote, so nothing stale is returned after a write.
        QCOMPARE(settings.readString(section, key, "dflt"), QStringLiteral("new"));
        // A second identical write must find the line the first one added and leave the bytes
        // unchanged.
        settings.writeString(section, key, QStringLiteral("new")); // the file does not grow
        QCOMPARE(ReadAllOrMarker(m_path), after);
    }

    void duplicatedKeyReadsTheFirstValue()
    {
        // [A] and [a] are the same section, yet only the first x under the first [A] is read;
        // "X=second" and "x=third" come later.
        QVERIFY(WriteAll(m_path, "[A]\nx=first\n[B]\n[a]\nX=second\nx=third\n"));
        QCOMPARE(TSettingsFile(m_path).readString("A", "x", "dflt"), QStringLiteral("first"));
    }

    // A file that is not text reads as empty and is never written: each write says so.
    void fileThatIsNotTextIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
        // constructor would stop at; the UTF-16 and UTF-32 rows use lengths for the same reason.
        QTest::newRow("NUL") << QByteArray("[A]\nx=1\0\n[B]\ny=2\n", 17);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE[\0A\0]\0\n\0x\0=\0\x31\0\n\0", 18);
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0[\0A\0]\0\n\0x\0=\0\x31\0\n", 18);
        QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0[\0\0\0A\0\0\0", 12);
        QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0[\0\0\0A", 12);
        // The row expects the file to be refused even though everything after the mark is ASCII.
        QTest::newRow("UTF-16 LE mark before ASCII text") << QByteArray("\xFF\xFE[A]\nx=1\n");
        QTest::newRow("UTF-16 BE mark before Windows-1252 text")
            << QByteArray("\xFE\xFF[A]\nx=caf\xE9\n");
        QTest::newRow("escape byte") << QByteArray("[A]\nx=\x1B[1m\n");
        QTest::newRow("DEL byte") << QByteArray("[A]\nx=1\x7F\n");
        // A single control byte at the very end is enough to make the file not text.
        QTest::newRow("end-of-file mark of old editors") << QByteArray("[A]\nx=1\n\x1A");
        QTest::newRow("vertical tab") << QByteArray("[A]\nx=1\v2\n");
        QTest::newRow("binary") << QByteArray::fromHex("8950e3a1ff00127fc3280a5b415d0a");
        // Rejection does not need a NUL byte, as this row has none.
        QTest::newRow("binary without NUL") << QByteArray::fromHex("474946383961010001008001");
    }

    void fileThatIsNotTextIsLeftAsItIs()
    {
        QFETCH(QByteArray, before);
        QVERIFY(WriteAll(m_path, before));
        TSettingsFile settings(m_path);
        // isText is false before any read or write is tried.
        QVERIFY(!settings.isText());
        // A file that is not text reads as empty, so even a key visible in its bytes gives the
        // default.
        QCOMPARE(settings.readString("A", "x", "dflt"), QStringLiteral("dflt"));
        const QString unable = QStringLiteral("Unable to write to %1").arg(m_path);
        QCOMPARE(ThrownMessage([&] { settings.writeString("A", "x", "2"); }), unable);
        // A write to a section the file does not hold fails too: every write is refused, not just
        // ones that touch existing lines.
        QCOMPARE(ThrownMessage([&] { settings.writeInteger("frmMain", "Left", 10); }), unable);
        // Both failed writes leave every byte as it was.
        QCOMPARE(ReadAllOrMarker(m_path), before);
    }

    void textFilesAreText_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The empty value means no file is written; init has removed it, so a missing file counts
        // as text.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[A]\nx=1\n");
        QTest::newRow("non-Latin UTF-8") << QByteArray("[A]\nx=\xE6\x9D\xB1 \xF0\x9F\x98\x80\n");
        // Bytes above 127 that are not UTF-8, with CR LF endings, are still text.
        QTest::newRow("Windows-1252") << QByteArray("[A]\r\nx=caf\xE9 \x80\r\n");
        // Tab, form feed and CR are the control bytes allowed, unlike the vertical tab and escape
        // rows above.
        QTest::newRow("tab, form feed and CR LF") << QByteArray("[A]\r\nx=\t1\f\r\n");
    }

    void textFilesAreText()
    {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            QVERIFY(WriteAll(m_path, before));
        QVERIFY(TSettingsFile(m_path).isText());
    }

    // Files as users have them: written by the program, by hand, or on Windows in its code page.
    void filesReadInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value"); // of A/x
        // Bytes that do not form UTF-8 are decoded as Windows-1252, the code page named in the
        // rows.
        QTest::newRow("nominal: Windows-1252 copyright sign and e acute")
            << QByteArray("[A]\r\nx=Caf\xE9 \xA9\r\n") << QStringLiteral("Café ©");
        QTest::newRow("Windows-1252 euro sign, quotes and dash")
            << QByteArray("[A]\nx=\x93\x80\x35\x94 \x97 \x85\n") << QStringLiteral("“€5” — …");
        // A byte with no Windows-1252 character reads as the code point of the same number.
        QTest::newRow("Windows-1252 unassigned byte")
            << QByteArray("[A]\nx=a\x81z\n") << QStringLiteral("a\u0081z");
        // The encoding is chosen for the whole file, so a plain ASCII value reads the same
        // whichever encoding other lines use.
        QTest::newRow("Windows-1252 elsewhere in the file, ASCII value")
            << QByteArray("[B]\ny=\xE9t\xE9\n[A]\nx=plain\n") << QStringLiteral("plain");
        // Bytes shaped like an overlong UTF-8 form are not valid UTF-8, so they read as two
        // Windows-1252 characters.
        QTest::newRow("Windows-1252 bytes that are no UTF-8 form")
            << QByteArray("[A]\nx=\xC0\xAF\n") << QStringLiteral("À¯");
        QTest::newRow("nominal: UTF-8")
            << QByteArray("[A]\nx=Caf\xC3\xA9 \xC2\xA9\n") << QStringLiteral("Café ©");
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF[A]\nx=\xE2\x82\xAC\n") << QStringLiteral("€");
        QTest::newRow("ASCII") << QByteArray("[A]\nx=plain\n") << QStringLiteral("plain");
    }

    void filesReadInTheirEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QVERIFY(WriteAll(m_path, before));
        // Lower-case section and upper-case key still find [A] and x.
        QCOMPARE(TSettingsFile(m_path).readString("a", "X", "dflt"), value);
    }

    // A write changes one line, in the file's own encoding, and keeps every other byte.
    void writeKeepsTheFilesEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("readBack");
        const QByteArray windows = "; r\xE9glages\r\n[Document]\r\nHeader=Caf\xE9\r\n"
                                   "Footer1=x\r\nFooter2=Copyright \xA9 2005\r\n";
        // The new value is encoded into the file's own code page, and only the Footer1 line
        // changes.
        QTest::newRow("nominal: Windows-1252 value replaced")
            << windows << "Document"
            << "footer1"
            << "Fresh — daily, €5 “to go”"
            << QByteArray(windows).replace("Footer1=x",
                                           "Footer1=Fresh \x97 daily, \x80\x35 \x93to go\x94")
            << "Fresh — daily, €5 “to go”";
        // The appended section uses the file's CR LF endings and its code page.
        QTest::newRow("Windows-1252: section added at the end")
            << windows << "Main"
            << "MyPlansFolder"
            << "/home/zoë/Plans" << windows + "\r\n[Main]\r\nMyPlansFolder=/home/zo\xEB/Plans\r\n"
            << "/home/zoë/Plans";
        // Each character Windows-1252 cannot hold becomes one "?", even the emoji made of two
        // UTF-16 units, and the read gives the "?" marks back as written.
        QTest::newRow("Windows-1252: characters it cannot hold become \"?\"")
            << windows << "Document"
            << "header"
            << "Łódź 😀 Ω"
            << QByteArray(windows).replace("Header=Caf\xE9",
                                           QByteArray("Header=?") + '\xF3' + "d? ? ?")
            << "?ód? ? ?";
        // Unassigned bytes on another line neither change the file's encoding nor get rewritten,
        // and "é" is written in the same code page.
        QTest::newRow("Windows-1252: unassigned byte elsewhere kept")
            << QByteArray("[A]\nx=1\ny=\x81\x8D\x8F\x90\x9D\n") << "A"
            << "x"
            << "é" << QByteArray("[A]\nx=\xE9\ny=\x81\x8D\x8F\x90\x9D\n") << "é";
        // Valid UTF-8 elsewhere in the file makes the new value UTF-8 too.
        QTest::newRow("nominal: UTF-8 stays UTF-8")
            << QByteArray("[A]\nx=1\ny=\xC3\xA9\n") << "A"
            << "x"
            << "€ ©" << QByteArray("[A]\nx=\xE2\x82\xAC \xC2\xA9\ny=\xC3\xA9\n") << "€ ©";
        // The byte-order mark stays in front, and the value is written as UTF-8.
        QTest::newRow("UTF-8 with byte-order mark stays so")
            << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A"
            << "x"
            << "é" << QByteArray("\xEF\xBB\xBF[A]\r\nx=\xC3\xA9\r\n") << "é";
        // A file of pure ASCII fits either encoding; the row expects UTF-8 for the new characters.
        QTest::newRow("ASCII takes UTF-8")
            << QByteArray("[A]\nx=1\n") << "A"
            << "x"
            << "Café 😀" << QByteArray("[A]\nx=Caf\xC3\xA9 \xF0\x9F\x98\x80\n") << "Café 😀";
        // Spaces after "=" are written as given, not trimmed.
        QTest::newRow("leading spaces written and kept")
            << QByteArray("[A]\r\nx=1\r\n") << "A"
            << "x"
            << "   Indented" << QByteArray("[A]\r\nx=   Indented\r\n") << "   Indented";
    }

    void writeKeepsTheFilesEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QFETCH(QString, readBack);
        QVERIFY(WriteAll(m_path, before));
        TSettingsFile settings(m_path);
        settings.writeString(section, key, value);
        QCOMPARE(ReadAllOrMarker(m_path), after);
        QCOMPARE(settings.readString(section, key, "dflt"), readBack);
    }

    // A file that exists but cannot be read is never replaced by one holding a single key.
    void unreadableFileIsNotOverwritten()
    {
        // Root reads the file despite its permissions, so the case cannot be set up as root.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(WriteAll(m_path, "[Main]\nMyPlansFolder=/p\n"));
        // Write-only: the file could be written but not read, and writing it would lose every
        // other key.
        QFile::setPermissions(m_path, QFileDevice::WriteOwner);
        TSettingsFile settings(m_path);
        QCOMPARE(ThrownMessage([&] { settings.writeString("Document", "header", "h"); }),
                 QStringLiteral("Unable to write to %1").arg(m_path));
        // Read permission comes back only so the bytes can be compared.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadAllOrMarker(m_path), QByteArray("[Main]\nMyPlansFolder=/p\n"));
    }

    void fileThatIsNotARegularFileIsLeftAsItIs_data() { AddUnusualFileRows("robustness"); }

    // Read the usual way, a FIFO here would hold the start before the window shows.
    void fileThatIsNotARegularFileIsLeftAsItIs()
    {
        QFETCH(TUnusualFile, unusual);
        // Each row names its file after its own data tag, so rows do not share a path in the
        // long-lived folder.
        const QString file = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        MakeUnusualFile(unusual, file);
        // The kind recorded before the object is used must be the same afterwards, so the object
        // did not replace the special file with a regular one.
        const QString kind = FileKind(file);
        TSettingsFile settings(file);
        // Reading gives the default instead of reading from the special file.
        QCOMPARE(settings.readString("Main", "MyPlansFolder", "dflt"), QStringLiteral("dflt"));
        QCOMPARE(ThrownMessage([&] { settings.writeString("Document", "header", "h"); }),
                 QStringLiteral("Unable to write to %1").arg(file));
        QCOMPARE(FileKind(file), kind);
    }

    // Permissions bind all but root, so these run as an ordinary user.
    void readOnlyFileOrFolderRaises_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only file") << true << true << false;
        QTest::newRow("read-only folder and file") << true << true << true;
        QTest::newRow("read-only folder, no file yet") << false << false << true;
    }

    void readOnlyFileOrFolderRaises()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only files and folders");
        QFETCH(bool, fileExists);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        const QString folder = m_dir.filePath(QStringLiteral("Settings"));
        const QString path = folder + QStringLiteral("/userSettings.ini");
        QVERIFY(QDir().mkpath(folder));
        // The folder outlives each row, so a file left by an earlier row is removed first.
        QFile::remove(path);
        const QByteArray before = "[Document]\r\nHeader=Caf\xE9\r\n";
        if (fileExists)
            QVERIFY(WriteAll(path, before));
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Permissions are set only when a file was made for the row.
        QVERIFY(!fileExists ||
                QFile::setPermissions(path, fileReadOnly ? QFileDevice::ReadOwner : writable));
        // A folder needs the execute bit as well to be entered.
        const auto openFolder = writable | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(
            folder, folderReadOnly ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : openFolder));
        TSettingsFile settings(path);

        const QString message =
            ThrownMessage([&] { settings.writeString("Document", "header", "h"); });

        // Opened again before any QCOMPARE, which returns on failure and would otherwise leave the
        // folder locked for the next rows.
        QFile::setPermissions(folder, openFolder);
        QCOMPARE(message, QStringLiteral("Unable to write to %1").arg(path));
        // The file stays as it was, or stays absent when it did not exist.
        QCOMPARE(ReadAllOrEmpty(path), fileExists ? before : QByteArray());
        // Listing hidden files too shows the failed write left no stray files behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 fileExists ? QStringList({"userSettings.ini"}) : QStringList());
        // Reached only when every comparison passed, to leave the file writable.
        QFile::setPermissions(path, writable);
    }

    // In a shared folder that is read-only for the user, a settings file the user may write is
    // still written: in place, as no file can be made beside it.
    void writableFileInReadOnlyFolderIsWrittenInPlace()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders, so the file is replaced as usual");
        const QString folder = m_dir.filePath(QStringLiteral("Shared"));
        const QString path = folder + QStringLiteral("/userSettings.ini");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WriteAll(path, "[Document]\r\nHeader=Caf\xE9\r\n"));
        {
            // Inside this block the folder cannot take new files, while the file itself stays
            // writable.
            TReadOnlyFolder readOnly(folder);
            // The write must succeed rather than raise, as the file is changed in place.
            TSettingsFile(path).writeString("Document", "footer1", "f");
        }
        QCOMPARE(TSettingsFile(path).readString("Document", "footer1", "dflt"),
                 QStringLiteral("f"));
        // The untouched header is still decoded from its Windows-1252 byte, so the in-place write
        // kept the file's encoding.
        QCOMPARE(TSettingsFile(path).readString("Document", "header", "dflt"),
                 QStringLiteral("Caf\u00E9"));
        // Only the settings file is in the folder: nothing was made beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"userSettings.ini"});
    }

    // A value held for the run is what every reader of the file sees, until it is written.
    void heldValueIsReadUntilAWriteSucceeds()
    {
        QVERIFY(WriteAll(m_path, "[Document]\nheader=stored\nfontsize=0\n"));
        TSettingsFile settings(m_path);
        // A held value may use other case and contain line breaks.
        settings.holdForThisRun("DOCUMENT", "Header", "  held\nhere");
        settings.holdForThisRun("Document", "FontSize", "2");

        // A fresh object for the same path sees the hold, so holds are shared by path, not stored
        // in one object.
        QVERIFY(TSettingsFile(m_path).isHeld("document", "header"));
        // Readers see the LF turned into a space and the leading spaces kept.
        QCOMPARE(TSettingsFile(m_path).readString("Document", "header", "dflt"),
                 QStringLiteral("  held here"));
        // A held value is read as an integer too, overriding the stored 0.
        QCOMPARE(TSettingsFile(m_path).readInteger("document", "fontsize", 1), 2);
        // A different path does not see the hold.
        QVERIFY(!TSettingsFile(m_dir.filePath(QStringLiteral("other.ini")))
                     .isHeld("Document", "header"));
        // Holding changes nothing on disk.
        QCOMPARE(ReadAllOrMarker(m_path), QByteArray("[Document]\nheader=stored\nfontsize=0\n"));

        settings.writeString("Document", "header", "written");
        settings.writeInteger("Document", "fontsize", 1);
        // Each successful write releases the hold on the key it wrote.
        QVERIFY(!settings.isHeld("Document", "header"));
        QVERIFY(!settings.isHeld("Document", "fontsize"));
        QVERIFY(WriteAll(m_path, "[Document]\nheader=by hand\n"));
        // Once released, the key is read from the file as it now stands, including a change made
        // outside the object.
        QCOMPARE(settings.readString("Document", "header", "dflt"), QStringLiteral("by hand"));
    }
};

KOVA_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
