/*
 * Qt Test cases for how plan files are written and read. Each slot builds a TKova plan or a raw
 * byte fixture in one temporary folder. It then saves with SaveToFile or Serialize, or reads with
 * TPlanFile::Read or LoadFromFile, and compares fields, result codes, thrown messages and dialog
 * calls. Data-driven slots pair a _data function, which adds columns and rows, with a test slot of
 * the same name that fetches them; Qt Test runs that slot once per row. All slots share m_dir and
 * reuse file names such as fixture.kvp, so each write replaces the previous file. cleanup restores
 * the C locale after every test because one test changes the default locale.
 */
#include "plan/KovaClass.h"
#include "plan/PlanFile.h"
#include "plan/XmlLimitDevice.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HostilePlans.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"
#include "tests/support/UnusualFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

using TReadResult = TPlanFile::TReadResult;

// The exact prolog that Serialize writes, with no encoding attribute. The layout tests compare
// saved files against it byte for byte.
QByteArray Declaration()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>");
}

// Re-encodes a UTF-8 fixture as little-endian UTF-16 with a leading byte-order mark, so the same
// markup reaches the reader in a second encoding. The prolog text itself is left unchanged.
QByteArray Utf16(const QByteArray& utf8)
{
    return QStringEncoder(QStringConverter::Utf16LE,
                          QStringConverter::Flag::WriteBom)(QString::fromUtf8(utf8));
}

// Builds empty StepN element pairs from step from up to TKova::StepCount inclusive, in the order
// Serialize writes them. For from = 2 it yields <Step2></Step2> up to the last step; a from above
// StepCount gives an empty array.
QByteArray EmptySteps(int from)
{
    QByteArray steps;
    for (int step = from; step <= TKova::StepCount; ++step)
        steps += "<Step" + QByteArray::number(step) + "></Step" + QByteArray::number(step) + ">";
    return steps;
}

} // namespace

class TestPlanFile : public QObject
{
    Q_OBJECT

private:
    // The single temporary folder for this test object. Every fixture, save target and helper file
    // goes here, so names are shared across slots and rows, and later writes replace earlier
    // files.
    QTemporaryDir m_dir;

    // Joins a file name onto the temporary folder. Names containing slashes, such as
    // missing/plan.kvp, give paths below it.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes a fixture and reads it into a fresh plan.
    TReadResult readFixture(const QByteArray& content, TKova& plan)
    {
        const QString file = path(QStringLiteral("fixture.kvp"));
        // A failed write aborts the run, so no row ever compares against a stale fixture left by
        // an earlier row.
        if (!WriteAll(file, content))
            qFatal("cannot write fixture");
        // The result code is returned unchecked so each caller can compare it with its own
        // expectation. The plan passed in keeps whatever Read assigned to it.
        return TPlanFile::Read(file, plan);
    }

private slots:
    // Runs after every test function and every row, so a default locale set by
    // decimalSeparatorOfAnyLocaleReads cannot carry over into later number formatting or parsing.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Pins the exact bytes that Serialize produces: KovaName, Author, Date and then every step, in
    // that order, with no indentation. A CR LF inside a step is written as is, not as a character
    // reference.
    void layoutOfASavedPlan()
    {
        TKova plan;
        plan.KovaName = QStringLiteral("Spring promotion");
        plan.Author = QStringLiteral("Sales team");
        plan.DateCreated = 46005;
        plan.Steps[1] = QStringLiteral("first\r\nsecond");
        QCOMPARE(TPlanFile::Serialize(plan), Declaration() +
                                                 "<Kova><Plan><KovaName>Spring promotion</KovaName>"
                                                 "<Author>Sales team</Author><Date>46005</Date>"
                                                 "<Step1>first\r\nsecond</Step1>" +
                                                 EmptySteps(2) + "</Plan></Kova>");
    }

    // A default TKova still writes every element, with Date as 0. Reading that file back leaves a
    // field untouched wherever its element is empty.
    void newPlanSavesEmptyElementsAndDateZero()
    {
        const QString file = path(QStringLiteral("new.kvp"));
        QVERIFY(TKova().SaveToFile(file));
        QCOMPARE(ReadAllOrMarker(file), Declaration() +
                                            "<Kova><Plan><KovaName></KovaName><Author></Author>"
                                            "<Date>0</Date>" +
                                            EmptySteps(1) + "</Plan></Kova>");
        // KovaName is filled beforehand to show that Read assigns only fields whose element has
        // text; it does not clear the plan first.
        TKova read;
        read.KovaName = QStringLiteral("kept");
        QCOMPARE(TPlanFile::Read(file, read), TReadResult::Read);
        QCOMPARE(read.KovaName, QStringLiteral("kept")); // an empty element counts as absent
        QCOMPARE(read.Steps[15], QString());
        QCOMPARE(read.DateCreated, 0.0);
    }

    // Each row gives the text to store, the text expected after a save and a load, and a date.
    // readBack differs from text only where XML end-of-line handling turns CR LF into LF.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<double>("date");
        QTest::newRow("nominal: plain text") << "Grow sales by 10%"
                                             << "Grow sales by 10%" << 46005.0;
        QTest::newRow("nominal: markup characters")
            << "A & B < C > D \"quoted\" 'single' ]]> &amp;"
            << "A & B < C > D \"quoted\" 'single' ]]> &amp;" << 46005.5;
        QTest::newRow("nominal: CR LF comes back as LF, tabs stay")
            << "line 1\r\n\tline 2\r\n\r\nline 4"
            << "line 1\n\tline 2\n\nline 4" << 46005.604166666664;
        QTest::newRow("nominal: non-Latin letters and emoji")
            << QStringLiteral("Ελληνικά, 中文, עברית, Ünïcödé 😀🚀")
            << QStringLiteral("Ελληνικά, 中文, עברית, Ünïcödé 😀🚀") << 45000.123456789;
        // A large answer must pass without truncation. roundTrip also cuts the same string to 100
        // and 50 characters for the name and the author.
        QTest::newRow("nominal: 1 MB answer")
            << QString(1024 * 1024, u'x') << QString(1024 * 1024, u'x') << 46005.0;
        QTest::newRow("robustness: white space only") << "  \t "
                                                      << "  \t " << 0.0;
        // Negative and very large dates check that the number text keeps its time fraction. The
        // last row has 17 significant digits, while roundTrip compares only 15.
        QTest::newRow("robustness: date before 1899 with a time") << "x"
                                                                  << "x" << -109571.999988426;
        QTest::newRow("robustness: date with 17 significant digits") << "x"
                                                                     << "x" << 2958465.9999884259;
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(double, date);
        TKova plan;
        // Only the first 100 characters go into the name and the first 50 into the author.
        // readBack is cut the same way before the comparison.
        plan.KovaName = text.left(100);
        plan.Author = text.left(50);
        plan.DateCreated = date;
        // Fills steps 1, 8, 15 and so on, stepping by 7. The loaded plan must keep exactly those
        // steps and leave the rest empty. The appended step number makes a swap between two steps
        // show up.
        for (int step = 1; step <= TKova::StepCount; step += 7)
            plan.Steps[step] = text + QString::number(step);
        const QString file = path(QStringLiteral("round.kvp"));
        QVERIFY(plan.SaveToFile(file));

        TKova read;
        // The scripted dialogs record every message that LoadFromFile asks to show. A successful
        // load must ask nothing.
        TScriptedDialogs dialogs;
        QVERIFY(read.LoadFromFile(file, dialogs));
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(read.KovaName, readBack.left(100));
        QCOMPARE(read.Author, readBack.left(50));
        // Dates are compared as text with 15 significant digits. For example, 46005.604166666664
        // becomes 46005.6041666667, so only a change within those digits fails the row.
        QCOMPARE(QString::number(read.DateCreated, 'g', 15), QString::number(date, 'g', 15));
        for (int step = 1; step <= TKova::StepCount; ++step)
            QCOMPARE(read.Steps[step],
                     step % 7 == 1 ? readBack + QString::number(step) : QString());
        // A plan that has just been loaded must not be marked as modified.
        QVERIFY(!read.Modified);
    }

    // Characters that XML 1.0 cannot hold are left out, so that the file opens again, here and in
    // another XML reader.
    void charactersXmlCannotHoldAreLeftOut()
    {
        QString text = QStringLiteral("a");
        // Adds every C0 control character from 0x00 to 0x1F. XML 1.0 allows only tab, LF and CR
        // among them, so those three are the only ones expected back.
        for (char16_t c = 0; c < 0x20; ++c)
            text += QChar(c);
        text += QChar(0xFFFE);
        text += QChar(0xFFFF);
        text += QChar(0xD800); // unpaired surrogates
        text += u'b';
        // A lone low surrogate after b is a second unpaired surrogate. The emoji that follows is a
        // proper surrogate pair and must survive.
        text += QChar(0xDC00);
        text += QStringLiteral("😀z");
        TKova plan;
        plan.KovaName = text;
        plan.Steps[3] = text;
        const QString file = path(QStringLiteral("control.kvp"));
        QVERIFY(plan.SaveToFile(file));

        TKova read;
        QCOMPARE(TPlanFile::Read(file, read), TReadResult::Read);
        const QString kept = QStringLiteral("a\t\n\nb😀z"); // CR read back as LF
        QCOMPARE(read.KovaName, kept);
        QCOMPARE(read.Steps[3], kept);

        // The second check needs an external XML parser. Without xmllint on the PATH the slot is
        // skipped, after the in-process check has already passed.
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed");
        // xmllint --noout only parses the file. Exit status 0 means it accepted every character
        // left in the file.
        QCOMPARE(QProcess::execute(xmllint, {QStringLiteral("--noout"), file}), 0);
    }

    // Each row pairs the locale in force while saving with the one in force while reading, plus
    // the date text expected in the file. The comma row shows that the writer uses the default
    // locale's separator, so the reader has to accept either separator.
    void decimalSeparatorOfAnyLocaleReads_data()
    {
        QTest::addColumn<QString>("writtenUnder");
        QTest::addColumn<QString>("readUnder");
        QTest::addColumn<QByteArray>("dateText");
        QTest::newRow("nominal: point here, point there") << "en_GB"
                                                          << "en_US" << QByteArray("46005.5");
        QTest::newRow("robustness: comma written, point read") << "de_DE"
                                                               << "en_GB" << QByteArray("46005,5");
        QTest::newRow("robustness: point written, comma read") << "en_GB"
                                                               << "fr_FR" << QByteArray("46005.5");
    }

    void decimalSeparatorOfAnyLocaleReads()
    {
        QFETCH(QString, writtenUnder);
        QFETCH(QString, readUnder);
        QFETCH(QByteArray, dateText);
        TKova plan;
        plan.DateCreated = 46005.5;
        const QString file = path(QStringLiteral("locale.kvp"));
        // The default locale stays set for the rest of this test, until cleanup resets it.
        QLocale::setDefault(QLocale(writtenUnder));
        // The save result is not checked here; if nothing was written, the content check below
        // fails instead.
        plan.SaveToFile(file);
        QVERIFY(ReadAllOrMarker(file).contains("<Date>" + dateText + "</Date>"));

        QLocale::setDefault(QLocale(readUnder));
        TKova read;
        QCOMPARE(TPlanFile::Read(file, read), TReadResult::Read);
        // 46005.5 is exact in binary, so an exact comparison holds whichever separator was parsed.
        QCOMPARE(read.DateCreated, 46005.5);
    }

    // Each row is a raw file, with the result code and the name, date and Step7 text expected
    // after reading it into a blank plan. Fields that a row's file lacks must stay at their
    // defaults.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TReadResult>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("step7");

        const QByteArray head = Declaration() + "<Kova><Plan>";
        const QByteArray tail = "</Plan></Kova>";
        const QByteArray date = "<Date>46005</Date>";
        const QByteArray step7 = "<Step7>seven</Step7>";
        // plan(name) places a KovaName fragment between the fixed head, date, Step7 and tail, so
        // most rows vary only the name element.
        const auto plan = [&](const QByteArray& name) { return head + name + date + step7 + tail; };

        QTest::newRow("nominal: own layout")
            << plan("<KovaName>N</KovaName>") << TReadResult::Read << "N" << 46005.0 << "seven";
        QTest::newRow("nominal: without Step7") << head + "<KovaName>N</KovaName>" + date + tail
                                                << TReadResult::Read << "N" << 46005.0 << "";
        // The root's name is not checked: a Plan directly under any root element is read.
        QTest::newRow("nominal: root of another name")
            << Declaration() + "<Other><Plan><KovaName>N</KovaName>" + date + step7 +
                   "</Plan></Other>"
            << TReadResult::Read << "N" << 46005.0 << "seven";
        // A well-formed file with no Plan reads successfully but sets nothing. A KovaName outside
        // a Plan is ignored.
        QTest::newRow("nominal: unrelated XML file")
            << QByteArray("<html><body><p>Hello</p><KovaName>x</KovaName></body></html>")
            << TReadResult::Read << "" << 0.0 << "";
        QTest::newRow("nominal: order, attributes and other elements ignored")
            << Declaration() + "<Kova a=\"1\"><Plan b=\"2\"><Step7 c=\"3\">seven</Step7><Extra/>" +
                   date + "<KovaName>N</KovaName></Plan></Kova>"
            << TReadResult::Read << "N" << 46005.0 << "seven";
        // Character and entity references are resolved into the text. &#13; gives a CR that is
        // kept, unlike a literal CR LF, which becomes LF.
        QTest::newRow("nominal: references join the text")
            << plan("<KovaName>a&#13;b&amp;c&lt;&#x1F600;</KovaName>") << TReadResult::Read
            << QStringLiteral("a\rb&c<😀") << 46005.0 << "seven";
        QTest::newRow("nominal: byte-order mark and encoding declared")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Kova><Plan>"
                          "<KovaName>\xC3\xA9</KovaName></Plan></Kova>")
            << TReadResult::Read << QStringLiteral("é") << 0.0 << "";
        QTest::newRow("nominal: Latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Kova><Plan>"
                          "<KovaName>\xE9</KovaName></Plan></Kova>")
            << TReadResult::Read << QStringLiteral("é") << 0.0 << "";
        QTest::newRow("nominal: UTF-16 with byte-order mark")
            << Utf16(plan("<KovaName>Ωμέγα 😀</KovaName>")) << TReadResult::Read
            << QStringLiteral("Ωμέγα 😀") << 46005.0 << "seven";
        // An encoding declaration that names UTF-16 on a file of single-byte markup cannot be
        // decoded, so the whole file is refused.
        QTest::newRow("robustness: UTF-16 named in a file of bytes")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><Kova><Plan>"
                          "<KovaName>N</KovaName></Plan></Kova>")
            << TReadResult::Unreadable << "" << 0.0 << "";
        QTest::newRow("nominal: document type without entities")
            << Declaration() + "<!DOCTYPE Kova><Kova><Plan><KovaName>N</KovaName></Plan></Kova>"
            << TReadResult::Read << "N" << 0.0 << "";
        // From here on, an element counts only when its content is plain text and references. Any
        // comment, CDATA section, child element or processing instruction inside it makes the
        // element count as absent, and the field stays unset.
        QTest::newRow("robustness: comment in an element counts as absent")
            << plan("<KovaName><!-- c -->N</KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        QTest::newRow("robustness: CDATA counts as absent")
            << plan("<KovaName><![CDATA[N]]></KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        QTest::newRow("robustness: text beside CDATA counts as absent")
            << plan("<KovaName>a<![CDATA[N]]></KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        QTest::newRow("robustness: child element counts as absent")
            << plan("<KovaName><b>N</b></KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        QTest::newRow("robustness: text beside an empty child element counts as absent")
            << plan("<KovaName>a<b/>c</KovaName>") << TReadResult::Read << "" << 46005.0 << "seven";
        QTest::newRow("robustness: text around a child element counts as absent")
            << plan("<KovaName>x<b>y</b>z</KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        // readingRules always expects an empty author. Here the author element is refused while
        // the name beside it is still read.
        QTest::newRow("robustness: author with text before a child element counts as absent")
            << plan("<KovaName>N</KovaName><Author>Before<i>inner</i></Author>")
            << TReadResult::Read << "N" << 46005.0 << "seven";
        QTest::newRow("robustness: date with text beside a child element counts as absent")
            << head + "<Date>46005<b/>.5</Date>" + step7 + tail << TReadResult::Read << "" << 0.0
            << "seven";
        QTest::newRow("robustness: step with text beside a child element counts as absent")
            << head + date + "<Step7>a<b/>c</Step7>" + tail << TReadResult::Read << "" << 46005.0
            << "";
        QTest::newRow("robustness: processing instruction counts as absent")
            << plan("<KovaName>N<?pi x?></KovaName>") << TReadResult::Read << "" << 46005.0
            << "seven";
        // For a repeated element only the first occurrence decides, even when that first one
        // counts as absent and a later one has text.
        QTest::newRow("robustness: duplicated element, first wins")
            << plan("<KovaName>first</KovaName><KovaName>second</KovaName>") << TReadResult::Read
            << "first" << 46005.0 << "seven";
        QTest::newRow("robustness: duplicated element, first wins even when absent")
            << plan("<KovaName><b/></KovaName><KovaName>second</KovaName>") << TReadResult::Read
            << "" << 46005.0 << "seven";
        // Fields are taken from the first Plan under the root only. The second Plan's Date is
        // never read, so the date stays 0.
        QTest::newRow("robustness: only the first Plan counts")
            << Declaration() +
                   "<Kova><Plan><KovaName>one</KovaName></Plan>"
                   "<Plan><KovaName>two</KovaName>" +
                   date + "</Plan></Kova>"
            << TReadResult::Read << "one" << 0.0 << "";
        // Plan must be a direct child of the root; a Plan nested deeper is skipped.
        QTest::newRow("robustness: a deeper Plan does not count")
            << Declaration() + "<Kova><Box><Plan><KovaName>N</KovaName></Plan></Box></Kova>"
            << TReadResult::Read << "" << 0.0 << "";
        // Names are matched on their full qualified text, so k:KovaName does not match KovaName.
        QTest::newRow("robustness: prefixed names are other names")
            << Declaration() +
                   "<Kova xmlns:k=\"urn:k\"><Plan><k:KovaName>N</k:KovaName></Plan></Kova>"
            << TReadResult::Read << "" << 0.0 << "";
        // An empty Date keeps 0. In the two rows after it, the comma and the point separators both
        // give 46005.5.
        QTest::newRow("robustness: empty Date element keeps 0")
            << head + "<Date></Date>" + tail << TReadResult::Read << "" << 0.0 << "";
        QTest::newRow("robustness: date with comma")
            << head + "<Date>46005,5</Date>" + tail << TReadResult::Read << "" << 46005.5 << "";
        QTest::newRow("robustness: date with point")
            << head + "<Date>46005.5</Date>" + tail << TReadResult::Read << "" << 46005.5 << "";
        // Files that are not well-formed XML give Unreadable and leave the plan blank, not half
        // filled. The cut-off row has a complete KovaName before the truncation, yet it expects an
        // empty name.
        QTest::newRow("robustness: empty file")
            << QByteArray() << TReadResult::Unreadable << "" << 0.0 << "";
        QTest::newRow("robustness: not XML")
            << QByteArray("KovaName=N\r\nhello") << TReadResult::Unreadable << "" << 0.0 << "";
        QTest::newRow("robustness: binary with NUL")
            << QByteArray("\x00\x01\xFF<Kova>", 8) << TReadResult::Unreadable << "" << 0.0 << "";
        QTest::newRow("robustness: cut off")
            << head + "<KovaName>N</KovaName>" << TReadResult::Unreadable << "" << 0.0 << "";
        QTest::newRow("robustness: invalid UTF-8") << head + "<KovaName>\xC3(</KovaName>" + tail
                                                   << TReadResult::Unreadable << "" << 0.0 << "";
        // An undeclared entity reference is a well-formedness error, so the file is refused like
        // the other broken ones.
        QTest::newRow("robustness: undeclared entity")
            << plan("<KovaName>&nope;</KovaName>") << TReadResult::Unreadable << "" << 0.0 << "";
    }

    // Reads each row into a default plan, then checks the result code and the name, date and
    // Step7. Author is always expected empty because no row supplies an author that should
    // survive.
    void readingRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(TReadResult, result);
        QFETCH(QString, name);
        QFETCH(double, date);
        QFETCH(QString, step7);
        TKova plan;
        QCOMPARE(readFixture(content, plan), result);
        QCOMPARE(plan.KovaName, name);
        QCOMPARE(plan.DateCreated, date);
        QCOMPARE(plan.Steps[7], step7);
        QCOMPARE(plan.Author, QString());
    }

    // Files made to slow a reader down read as the plan they hold, or are refused at once when
    // their markup goes past limits that no plan comes near.
    void hostileFilesReadOrAreRefused_data()
    {
        using namespace HostilePlans;
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TReadResult>("result");
        // The limits come from TXmlLimitDevice itself, so the boundary rows follow any change to
        // them: exactly at a limit reads, and one past it is refused.
        constexpr int maxAttributes = TXmlLimitDevice::MaxAttributes;
        constexpr int maxNamespaces = TXmlLimitDevice::MaxNamespaces;
        // The root and Plan are open around the nested elements.
        constexpr int maxNesting = TXmlLimitDevice::MaxDepth - 2;
        QTest::newRow("robustness: 200,000 attributes on one element")
            << AttributesOnOneElement(200000) << TReadResult::Unreadable;
        QTest::newRow("robustness: one attribute past the limit")
            << AttributesOnOneElement(maxAttributes + 1) << TReadResult::Unreadable;
        QTest::newRow("nominal: attributes up to the limit")
            << AttributesOnOneElement(maxAttributes) << TReadResult::Read;
        // The same number of attributes spread ten to an element stays under the limit, so the
        // limit applies per element, not to the file's total.
        QTest::newRow("nominal: 200,000 attributes, ten to an element")
            << AttributesSpread(200000) << TReadResult::Read;
        QTest::newRow("robustness: namespace declarations in scope past the limit")
            << Nested(maxNamespaces + 1, true) << TReadResult::Unreadable;
        QTest::newRow("nominal: namespace declarations in scope up to the limit")
            << Nested(maxNamespaces, true) << TReadResult::Read;
        QTest::newRow("robustness: namespace declarations on one element past the limit")
            << Plan({}, Attributes(maxNamespaces + 1, "xmlns:p")) << TReadResult::Unreadable;
        // One declaration repeated on 10,000 siblings still reads, so declarations count while
        // they are in scope, not summed over the whole file.
        QTest::newRow("nominal: a namespace declared again by each of many siblings")
            << Plan(QByteArray("<a xmlns:p=\"urn:p\"/>").repeated(10000)) << TReadResult::Read;
        QTest::newRow("robustness: nested past the limit")
            << Nested(maxNesting + 1) << TReadResult::Unreadable;
        QTest::newRow("nominal: nested up to the limit") << Nested(maxNesting) << TReadResult::Read;
        // Declaring even one default attribute is enough to refuse the file.
        QTest::newRow("robustness: default attributes declared")
            << DefaultAttributes(1) << TReadResult::Unreadable;
        // Comments, processing instructions and white space meet no limit at these counts; the
        // file reads as the plan they surround.
        QTest::newRow("nominal: 100,000 comments") << Comments(100000) << TReadResult::Read;
        QTest::newRow("nominal: 100,000 processing instructions")
            << Instructions(100000) << TReadResult::Read;
        QTest::newRow("nominal: 2 MB of white space") << WhiteSpace(1 << 20) << TReadResult::Read;
        // The same limits apply when the input is UTF-16.
        QTest::newRow("robustness: UTF-16 with attributes past the limit")
            << Utf16(AttributesOnOneElement(maxAttributes + 1)) << TReadResult::Unreadable;
        // Markup characters in values, comments, CDATA and the document type count for nothing.
        QTest::newRow("nominal: tags inside values, comments and CDATA")
            << Plan("<Extra a=\"b/>\" b='/>' c=\">\"/><!-- <x" + Attributes(maxAttributes + 1) +
                        "> --><Extra><![CDATA[<x" + Attributes(maxAttributes + 1) + ">]]></Extra>",
                    {}, "<!DOCTYPE Kova [<!-- <!ATTLIST Extra d CDATA \"v\"> -->]>")
            << TReadResult::Read;
        // A ] inside a quoted system identifier must not end the internal subset early. The
        // ATTLIST after it is still found, and the file is refused.
        QTest::newRow("robustness: default attributes after a quoted bracket")
            << Plan({}, {},
                    "<!DOCTYPE Kova SYSTEM \"a]b\" [<!ELEMENT Kova ANY>"
                    "<!ATTLIST Extra d CDATA \"v\">]>")
            << TReadResult::Unreadable;
    }

    // Every row that reads is expected to yield the name N and Step7 seven; a refused row must
    // leave both empty.
    void hostileFilesReadOrAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(TReadResult, result);
        TKova plan;
        QCOMPARE(readFixture(content, plan), result);
        const bool read = result == TReadResult::Read;
        QCOMPARE(plan.KovaName, read ? QStringLiteral("N") : QString());
        QCOMPARE(plan.Steps[7], read ? QStringLiteral("seven") : QString());
    }

    // Attributes, namespace declarations, comments, processing instructions and white space
    // between the fields change none of the texts.
    void decoratedPlanReadsItsTexts()
    {
        TKova plan;
        plan.KovaName = QStringLiteral("Frühjahr & Ωμέγα <sale> 😀");
        plan.Author = QStringLiteral("Zoë Ñúñez");
        plan.DateCreated = 46005.5;
        for (int step = 1; step <= TKova::StepCount; ++step)
            plan.Steps[step] = QStringLiteral("Answer %1: «café»\n\tsecond line").arg(step);
        // Starts from Serialize's own output and then decorates it, so the decorations are the
        // only difference from the plain layout.
        QString content = QString::fromUtf8(TPlanFile::Serialize(plan));
        // Plan gets an ordinary attribute, a namespace declaration and a prefixed attribute with a
        // non-ASCII value.
        content.replace(QStringLiteral("<Plan>"),
                        QStringLiteral("<Plan version=\"2\" xmlns:x=\"urn:x\" x:note='é'>"));
        // Before each field's start tag, inserts a comment, a processing instruction and white
        // space that includes CR LF. Each start tag also gets an attribute with spaces around =,
        // and \\1 puts the matched field name back.
        content.replace(QRegularExpression(QStringLiteral("<(KovaName|Author|Date|Step\\d+)>")),
                        QStringLiteral("\n\t<!-- ü --><?kova note ü?>\r\n<\\1 lang = \"fr\" >"));
        // White space before the > of an end tag is allowed, so </Plan   > is still well formed.
        content.replace(QStringLiteral("</Plan>"), QStringLiteral("\n  </Plan   >\n"));
        // XML allows comments and processing instructions after the root element, and they must
        // not make the file unreadable.
        content += QStringLiteral("\n<!-- end --><?kova end?>\n");

        TKova read;
        QCOMPARE(readFixture(content.toUtf8(), read), TReadResult::Read);
        QCOMPARE(read.KovaName, plan.KovaName);
        QCOMPARE(read.Author, plan.Author);
        QCOMPARE(read.DateCreated, plan.DateCreated);
        // The tab and the LF inside each step must survive, even though white space was added
        // between the elements.
        for (int step = 1; step <= TKova::StepCount; ++step)
            QCOMPARE(read.Steps[step], plan.Steps[step]);
    }

    void missingFileAndFolder()
    {
        TKova plan;
        // A path that does not exist gives Missing. loadFromFileShowsItsMessages shows that this
        // case gets its own caption, text and icon.
        QCOMPARE(TPlanFile::Read(path(QStringLiteral("none.kvp")), plan), TReadResult::Missing);
        // A folder exists but is not a readable file, so it gives Unreadable, not Missing.
        QCOMPARE(TPlanFile::Read(m_dir.path(), plan), TReadResult::Unreadable);
    }

    // The rows come from a shared support helper and are tagged robustness.
    void unusualFilesAreRefusedAtOnce_data() { AddUnusualFileRows("robustness"); }

    // Without the check a FIFO holds the reader in open() for ever, and a device or a huge file
    // is read for minutes.
    void unusualFilesAreRefusedAtOnce()
    {
        QFETCH(TUnusualFile, unusual);
        // The data tag becomes the file name, so no two rows share a path.
        const QString file = path(QString::fromUtf8(QTest::currentDataTag()) + ".kvp");
        MakeUnusualFile(unusual, file);
        TKova plan;
        plan.KovaName = QStringLiteral("before");
        // The refusal must come before anything is assigned, so the earlier name survives.
        QCOMPARE(TPlanFile::Read(file, plan), TReadResult::Unreadable);
        QCOMPARE(plan.KovaName, QStringLiteral("before"));
        TScriptedDialogs dialogs;
        // LoadFromFile turns the refusal into one Error During Load message and returns false.
        QVERIFY(!plan.LoadFromFile(file, dialogs));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Error During Load"));
    }

    // A Date whose text is not a number throws instead of returning a result code. KovaName N
    // comes before Date in the file, yet the plan keeps before, so no field is assigned before the
    // date has been parsed.
    void dateThatIsNotANumberThrows()
    {
        TKova plan;
        plan.KovaName = QStringLiteral("before");
        const QByteArray content =
            Declaration() + "<Kova><Plan><KovaName>N</KovaName><Date>abc</Date></Plan></Kova>";
        // The exact message is checked, and it quotes the element text abc.
        QCOMPARE(ThrownMessage([&] { readFixture(content, plan); }),
                 QStringLiteral("'abc' is not a valid floating point value"));
        QCOMPARE(plan.KovaName, QStringLiteral("before"));
    }

    // Entity declarations are refused outright: nested expansion ("billion laughs") and a flood of
    // references to one large entity end the read at once, without a hang or a large allocation.
    void entityBombsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Thirty levels, each entity holding ten references to the level below, would expand to
        // 10^30 copies of lol if followed.
        QByteArray nested = "<?xml version=\"1.0\"?><!DOCTYPE Kova [<!ENTITY l0 \"lol\">";
        for (int level = 1; level <= 30; ++level)
            nested += "<!ENTITY l" + QByteArray::number(level) + " \"" +
                      QByteArray("&l" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
        nested += "]><Kova><Plan><KovaName>&l30;</KovaName></Plan></Kova>";
        QTest::newRow("robustness: nested entities") << nested;

        // One 4000-byte entity referenced 200,000 times would expand to 800,000,000 bytes.
        QByteArray flood = "<?xml version=\"1.0\"?><!DOCTYPE Kova [<!ENTITY big \"" +
                           QByteArray(4000, 'x') + "\">]><Kova><Plan><KovaName>" +
                           QByteArray("&big;").repeated(200000) + "</KovaName></Plan></Kova>";
        QTest::newRow("robustness: one large entity referenced often") << flood;

        // Even a small internal entity is refused, because the rule forbids declaring entities at
        // all, whatever their size.
        QTest::newRow("robustness: harmless internal entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Kova [<!ENTITY n \"name\">]>"
                          "<Kova><Plan><KovaName>&n;</KovaName></Plan></Kova>");
    }

    void entityBombsAreRefused()
    {
        QFETCH(QByteArray, content);
        TKova plan;
        QCOMPARE(readFixture(content, plan), TReadResult::Unreadable);
        // The name must stay empty: a refusal leaves no partial or expanded text in the plan.
        QCOMPARE(plan.KovaName, QString());
    }

    // No external entity or DTD is ever fetched: the secret file's text never reaches the plan.
    void externalEntitiesAreNeverRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TReadResult>("result");
        // File URLs pointing to two files that the test slot writes before each row. Their text
        // must never appear in the plan.
        const QByteArray secret =
            QUrl::fromLocalFile(path(QStringLiteral("secret.txt"))).toEncoded();
        const QByteArray dtd = QUrl::fromLocalFile(path(QStringLiteral("secret.dtd"))).toEncoded();
        QTest::newRow("robustness: external general entity")
            << "<?xml version=\"1.0\"?><!DOCTYPE Kova [<!ENTITY s SYSTEM \"" + secret +
                   "\">]><Kova><Plan><KovaName>&s;</KovaName></Plan></Kova>"
            << TReadResult::Unreadable;
        QTest::newRow("robustness: external parameter entity")
            << "<?xml version=\"1.0\"?><!DOCTYPE Kova [<!ENTITY % p SYSTEM \"" + dtd +
                   "\"> %p;]><Kova><Plan><KovaName>&s;</KovaName></Plan></Kova>"
            << TReadResult::Unreadable;
        // The external subset is not loaded. The file still reads, because an unknown reference is
        // not a well-formedness error while an external subset goes unread, and the name stays
        // empty.
        QTest::newRow("robustness: external DTD is not loaded")
            << "<?xml version=\"1.0\"?><!DOCTYPE Kova SYSTEM \"" + dtd +
                   "\"><Kova><Plan><KovaName>&s;</KovaName></Plan></Kova>"
            << TReadResult::Read;
    }

    void externalEntitiesAreNeverRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(TReadResult, result);
        // Both files are written before each row so the URLs point at real files; a reader that
        // followed them would find SECRET.
        QVERIFY(WriteAll(path(QStringLiteral("secret.txt")), "SECRET"));
        QVERIFY(WriteAll(path(QStringLiteral("secret.dtd")),
                         "<!ENTITY s \"SECRET\"><!ENTITY % q \"x\">"));
        TKova plan;
        QCOMPARE(readFixture(content, plan), result);
        QVERIFY(!plan.KovaName.contains(QStringLiteral("SECRET")));
        QCOMPARE(plan.KovaName, QString());
    }

    // Root ignores file permissions, so every row fails for reasons that hold for root too,
    // except the read-only file, which is skipped there.
    void saveFailureLeavesFilesAlone_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("existing"); // a file whose content must survive
        QTest::addColumn<bool>("needsNonRoot");
        QTest::addColumn<QString>("reason"); // the system's, after "Cannot Save File: "
        // The parent-is-a-file row writes blocker.txt as a regular file, so a path through it
        // fails with ENOTDIR.
        const QString blocker = path(QStringLiteral("blocker.txt"));
        const QString readOnly = path(QStringLiteral("readonly.kvp"));
        QTest::newRow("robustness: missing folder")
            << path(QStringLiteral("missing/plan.kvp")) << QString() << false
            << QString::fromLocal8Bit(strerror(ENOENT));
        QTest::newRow("robustness: parent is a file")
            << blocker + QStringLiteral("/plan.kvp") << blocker << false
            << QString::fromLocal8Bit(strerror(ENOTDIR));
        // The test slot creates folder.kvp as a folder before each row.
        QTest::newRow("robustness: name of a folder")
            << path(QStringLiteral("folder.kvp")) << QString() << false
            << QStringLiteral("Filename refers to a directory");
        // The message names the file. This row runs only for a non-root user.
        QTest::newRow("robustness: read-only file")
            << readOnly << readOnly << true
            << QStringLiteral("Existing file %1 is not writable").arg(readOnly);
    }

    void saveFailureLeavesFilesAlone()
    {
        QFETCH(QString, target);
        QFETCH(QString, existing);
        QFETCH(bool, needsNonRoot);
        QFETCH(QString, reason);
        // Root can open a read-only file for writing, so this row could not fail for root.
        if (needsNonRoot && geteuid() == 0)
            QSKIP("root writes read-only files; the disk-full test covers a failing write");
        // The folder is created for every row, so the folder row has its target and the final
        // folder check holds for all rows.
        QDir(m_dir.path()).mkpath(QStringLiteral("folder.kvp"));
        if (!existing.isEmpty()) {
            // Any earlier copy is removed first, since a file left read-only by setPermissions
            // could not be rewritten.
            QFile::remove(existing);
            QVERIFY(WriteAll(existing, "old content"));
            // Owner read only: this makes the read-only row fail to open its target.
            QFile::setPermissions(existing, QFileDevice::ReadOwner);
        }
        TKova plan;
        plan.KovaName = QStringLiteral("new");
        // The expected message is Cannot Save File: followed by the row's reason.
        QCOMPARE(ThrownMessage([&] { plan.SaveToFile(target); }),
                 QStringLiteral("Cannot Save File: ") + reason);
        if (!existing.isEmpty())
            QCOMPARE(ReadAllOrMarker(existing), QByteArray("old content"));
        // A failed save must not create the missing folder, nor replace or remove folder.kvp.
        QVERIFY(!QFileInfo(path(QStringLiteral("missing"))).exists());
        QVERIFY(QFileInfo(path(QStringLiteral("folder.kvp"))).isDir());
    }

    // A write that fails half-way (here at a file size limit, as on a full disk) leaves the old
    // plan in place, not a truncated one.
    void diskFullLeavesTheOldPlan()
    {
        const QString file = path(QStringLiteral("full.kvp"));
        TKova old;
        old.KovaName = QStringLiteral("old plan");
        // Saved without any limit, so the file holds a complete earlier plan.
        old.SaveToFile(file);
        const QByteArray before = ReadAllOrMarker(file);

        TKova large;
        large.Steps[1] = QString(8 * 1024, u'x'); // small enough to go through a write buffer
        QString message;
        {
            // The limit object lives only within this block, so the reads below are not bound by
            // it.
            const TFileSizeLimit limit(2 * 1024);
            message = ThrownMessage([&] { large.SaveToFile(file); });
        }
        QCOMPARE(message,
                 QStringLiteral("Cannot Save File: ") + QString::fromLocal8Bit(strerror(EFBIG)));
        // The file must still hold the old plan, byte for byte.
        QCOMPARE(ReadAllOrMarker(file), before);
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("full.kvp*")}, QDir::Files),
                 QStringList{QStringLiteral("full.kvp")}); // no temporary file left behind
    }

    // A missing file and an unreadable one get different dialogs. The missing case has its own
    // caption, text and Error icon, while each unreadable row expects Error During Load with no
    // icon.
    void loadFromFileShowsItsMessages_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with missing: no file at all
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TDialogs::TIcon>("icon");
        QTest::newRow("robustness: missing file")
            << QByteArray() << true << "KOVA (Tarvenor)"
            << "An error occured while attempting to open the marketing plan.\n"
               "The marketing plan file may be corrupted."
            << TDialogs::TIcon::Error;
        QTest::newRow("robustness: empty file") << QByteArray() << false << "Tarvenor (KOVA)"
                                                << "Error During Load" << TDialogs::TIcon::None;
        QTest::newRow("robustness: not XML")
            << QByteArray("{\"json\": 1}") << false << "Tarvenor (KOVA)"
            << "Error During Load" << TDialogs::TIcon::None;
        // A file past the markup limits takes the same path as a broken one.
        QTest::newRow("robustness: past the markup limits")
            << HostilePlans::AttributesOnOneElement(200000) << false << "Tarvenor (KOVA)"
            << "Error During Load" << TDialogs::TIcon::None;
    }

    void loadFromFileShowsItsMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(TDialogs::TIcon, icon);
        const QString file = path(QStringLiteral("shown.kvp"));
        // The file is removed first because an earlier row may have left shown.kvp, and the
        // missing row needs no file at all.
        QFile::remove(file);
        if (!missing)
            QVERIFY(WriteAll(file, content));
        TKova plan;
        TScriptedDialogs dialogs;
        QVERIFY(!plan.LoadFromFile(file, dialogs));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, caption);
        QCOMPARE(dialogs.asked[0].text, text);
        QCOMPARE(dialogs.asked[0].icon, icon);
        // Every message offers only an OK button.
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::Ok);
    }
};

// The moc file included after this line supplies the meta-object code for TestPlanFile, which Qt
// Test needs to find the private slots as tests.
KOVA_TEST_MAIN(TestPlanFile)
#include "tst_planfile.moc"
