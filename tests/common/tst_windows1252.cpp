/*
 * Checks FromWindows1252 and ToWindows1252 on rows of named byte ranges. It also checks that all
 * 256 bytes decode to 256 characters and encode back unchanged, which holds because the five
 * unassigned bytes decode to the C1 controls of their own number. The encoder writes '?' for each
 * character the code page cannot hold. A surrogate pair counts as one character and a lone
 * surrogate also gives one '?'.
 */
#include "common/Windows1252.h"
#include "tests/support/TestHome.h"

// The code page of 8-bit settings files and RTF documents.
class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void bytesRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nominal: ASCII")
            << QByteArray("Header=Acme") << QStringLiteral("Header=Acme");
        QTest::newRow("nominal: e acute and copyright sign")
            << QByteArray("Caf\xE9 \xA9") << QStringLiteral("Café ©");
        QTest::newRow("euro sign at 0x80, not a control")
            << QByteArray("\x80") << QStringLiteral("\u20AC");
        QTest::newRow("quotes and dashes of 0x91-0x97")
            << QByteArray("\x91\x92\x93\x94\x95\x96\x97")
            << QStringLiteral("\u2018\u2019\u201C\u201D\u2022\u2013\u2014");
        QTest::newRow("letters of 0x8A-0x9F")
            << QByteArray("\x8A\x8C\x8E\x9A\x9C\x9E\x9F")
            << QStringLiteral("\u0160\u0152\u017D\u0161\u0153\u017E\u0178");
        QTest::newRow("no-break space and y diaeresis, as Latin-1")
            << QByteArray("\xA0\xFF") << QStringLiteral("\u00A0\u00FF");
        QTest::newRow("unassigned bytes: the C1 control of their number")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    }

    void bytesRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FromWindows1252(bytes), text);
        // The reverse direction holds for these rows because every character in them is one the
        // code page holds.
        QCOMPARE(ToWindows1252(text), bytes); // every byte comes back as it was
    }

    void everyByteComesBack()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all += char(byte);
        // One character per byte: no byte is dropped or merged into another.
        QCOMPARE(FromWindows1252(all).size(), 256);
        // The round trip covers the unassigned bytes too, since their C1 controls encode back to
        // the same numbers.
        QCOMPARE(ToWindows1252(FromWindows1252(all)), all);
    }

    // What the code page cannot hold is written as its default character, one per character.
    void charactersNotHeld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Polish letter") << QStringLiteral("Łódź")
                                       << QByteArray("?\xF3"
                                                     "d?");
        QTest::newRow("Greek and CJK") << QStringLiteral("Ωmega 東") << QByteArray("?mega ?");
        // Only the five C1 controls that stand for unassigned bytes map back; the others, such as
        // these three, give '?'.
        QTest::newRow("C1 control other than the unassigned five")
            << QStringLiteral("\u0080\u0085\u009F") << QByteArray("???");
        // The emoji is two UTF-16 units but one character, so it gives one '?' and not two.
        QTest::newRow("beyond the first plane: one character, one default")
            << QStringLiteral("a😀b") << QByteArray("a?b");
        // An unpaired high surrogate before an ordinary letter still becomes one '?', and the
        // letter after it is kept.
        QTest::newRow("robustness: lone high surrogate")
            << QStringLiteral("a") + QChar(0xD83D) + u'b' << QByteArray("a?b");
        QTest::newRow("robustness: lone low surrogate at the end")
            << QStringLiteral("a") + QChar(0xDE00) << QByteArray("a?");
    }

    void charactersNotHeld()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToWindows1252(text), bytes);
    }
};

KOVA_TEST_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
