/*
 * Tests the document composer, which merges a plan and the document settings into the template. It
 * covers token conversion into merge fields, the value each field name yields, the date and
 * font-size settings, the logo picture, and how the merged document survives RTF writing and page
 * layout. Settings are written straight to the settings file before each build. init resets that
 * file, blanks the logo path and sets a UK locale so dates read day/month/year. The cell helpers
 * find parts of the result by the template's block layout: the title table at body[1], then a step
 * table every three blocks from body[4].
 */
#include "common/Dialogs.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/MailMerge.h"
#include "document/layout/PageLayout.h"
#include "document/rtf/RtfReader.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>

#include <algorithm>
#include <type_traits>

#include <sys/stat.h>

using namespace RtfTest;
namespace Keys = SettingsKeys;

// Registers the run list with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<TRun>)

namespace {

// A plain run carrying only text and, when asked, bold. Every other format attribute stays
// default.
TRun text(const QString& value, bool bold = false)
{
    TRun run;
    run.text = value;
    run.format.bold = bold;
    return run;
}

// A run with no text whose field kind is Page. Lines shows it as {PAGE}.
TRun pageField()
{
    TRun run;
    run.field.kind = TField::TKind::Page;
    return run;
}

// Writes straight to the settings file, which the composer reads again at each build, as
// settingsReadForEveryBuild checks.
void writeSetting(const char* section, const char* key, const QString& value)
{
    TSettingsFile().writeString(QString::fromUtf8(section), QString::fromUtf8(key), value);
}

// Fills every step from 1 to StepCount with "Answer n", so planStep1 to planStep15 all merge to
// text. The date is stored as a serial number.
TKova samplePlan()
{
    TKova plan;
    plan.KovaName = QStringLiteral("Acme Widgets 2006");
    plan.Author = QStringLiteral("Jo Bloggs");
    plan.DateCreated = DateToSerial(QDate(2005, 11, 28));
    for (int step = 1; step <= TKova::StepCount; ++step)
        plan.Steps[step] = QStringLiteral("Answer %1").arg(step);
    return plan;
}

// Composing shows no message, not even for a logo that cannot be read: the composer is not given
// the dialogs, so it has no way to.
static_assert(!std::is_constructible_v<TfrmDocument, const TKova&, TDialogs&>);

// The document the composer builds for the plan.
TDocument build(const TKova& plan)
{
    // The argument-free BuildDocument reads the settings itself. settingsComeFromTheGivenValue
    // covers the overload that takes settings.
    return TfrmDocument(plan).BuildDocument();
}

const TTableCell& logoCell(const TDocument& document)
{
    // The logo is the second cell in the only row of the title table.
    return std::get<TTable>(document.body[1]).rows[0].cells[1];
}

const TTableCell& answerCell(const TDocument& document, int step)
{
    // Row 1 of a step table holds the answer. For example, step 3 reads body[4 + 2 * 3], that is
    // body[10].
    return std::get<TTable>(document.body[4 + (step - 1) * 3]).rows[1].cells[0];
}

// Whether every paragraph has the paragraph format and the mark of the model.
bool allFormattedLike(const QList<TParagraph>& paragraphs, const TParagraph& model)
{
    // all_of yields true for an empty list.
    return std::all_of(paragraphs.begin(), paragraphs.end(), [&](const TParagraph& paragraph) {
        return paragraph.format == model.format && paragraph.markFormat == model.markFormat;
    });
}

// A step's answer as the pages show it, for print and PDF alike: its paragraphs in order, each
// with '\n' between its lines.
QStringList laidOutAnswer(const TPageLayout& layout, int step)
{
    QStringList paragraphs;
    const TParagraphLayout* current = nullptr;
    // Lines come page by page, in order. current carries over page breaks, so a paragraph split
    // across two pages still joins into one entry.
    for (int page = 0; page < layout.pageCount(); ++page) {
        for (const TPlacedLine& line : layout.page(page).lines) {
            const TSource& source = line.source;
            // Keeps only body lines from the answer row of this step's table, at the same block
            // index answerCell uses.
            if (source.region != TRegion::Body || source.block != 4 + (step - 1) * 3 ||
                source.row != 1)
                continue;
            // current starts null, so the first kept line always opens a new entry.
            if (line.paragraph == current)
                paragraphs.back() += u'\n' + line.text();
            else
                paragraphs.append(line.text());
            current = line.paragraph;
        }
    }
    return paragraphs;
}

QString writePicture(const QString& name, const QImage& image, const char* format)
{
    const QString path = QDir::temp().filePath(name);
    image.save(path, format);
    return path;
}

} // namespace

class TestComposer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Removing the file before recreating the folder leaves every setting other than the logo
        // path at its default.
        QFile::remove(SettingsFilePath());
        CreateFolderPath(SettingsFolder());
        writeSetting(Keys::Logo, Keys::LogoPathName, QString());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void tokensBecomeFields_data()
    {
        QTest::addColumn<QList<TRun>>("runs");
        QTest::addColumn<QString>("converted");
        // Each row puts the runs into one footer paragraph and expects the text Lines gives after
        // conversion. A field shows as {MERGE:name}, with the name kept as written.
        QTest::newRow("nominal: whole token")
            << QList<TRun>{text("<#planName>")} << "{MERGE:planName}";
        QTest::newRow("name kept as written")
            << QList<TRun>{text("<#PLANNAME>")} << "{MERGE:PLANNAME}";
        QTest::newRow("split over two runs")
            << QList<TRun>{text("<#plan"), text("Name>")} << "{MERGE:planName}";
        QTest::newRow("split, with text around")
            << QList<TRun>{text("a <#pla"), text("nStep1> b")} << "a {MERGE:planStep1} b";
        QTest::newRow("two tokens")
            << QList<TRun>{text("<#header>, <#footer1>")} << "{MERGE:header}, {MERGE:footer1}";
        // Only the "<#" nearest the closing ">" opens a token, so "<#a <#b>" converts b alone and
        // leaves "<#a " as text.
        QTest::newRow("only the last start counts")
            << QList<TRun>{text("<#a <#b>")} << "<#a {MERGE:b}";
        QTest::newRow("robustness: unclosed") << QList<TRun>{text("<#plan")} << "<#plan";
        QTest::newRow("robustness: empty name") << QList<TRun>{text("<#>")} << "<#>";
        // A token interrupted by a field run is not joined, so its pieces stay as text around
        // {PAGE}.
        QTest::newRow("robustness: not across a field")
            << QList<TRun>{text("<#pla"), pageField(), text("n>")} << "<#pla{PAGE}n>";
    }

    void tokensBecomeFields()
    {
        QFETCH(QList<TRun>, runs);
        QFETCH(QString, converted);
        TDocument document;
        TParagraph paragraph;
        paragraph.runs = runs;
        document.footer.append(paragraph);
        ConvertTokensToFields(document, QStringLiteral("<#"), QStringLiteral(">"));
        QCOMPARE(Lines(document.footer), QStringList{converted});
    }

    void fieldTakesTheFormatOfTheTokensFirstCharacter()
    {
        TDocument document;
        TParagraph paragraph;
        paragraph.runs = {text("x"), text("<#plan", true), text("Name>")};
        document.body.append(paragraph);
        ConvertTokensToFields(document, QStringLiteral("<#"), QStringLiteral(">"));
        const QList<TRun> runs = std::get<TParagraph>(document.body[0]).runs;
        // The three runs become "x" and one field. The field keeps the bold of "<#plan", where the
        // token starts, and not the plain format of "Name>".
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[1].format.bold);
    }

    void mergeValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // Names match without regard to case. planStep accepts only 1 to 15, and any other name,
        // or logo when no logo is set, yields empty text.
        QTest::newRow("nominal: planName") << "planName"
                                           << "Acme Widgets 2006";
        QTest::newRow("names without regard to case") << "PLANNAME"
                                                      << "Acme Widgets 2006";
        QTest::newRow("planAuthor") << "PlanAuthor"
                                    << "Jo Bloggs";
        QTest::newRow("planDateCreated") << "planDateCreated"
                                         << "28/11/2005";
        QTest::newRow("planStep7") << "planstep7"
                                   << "Answer 7";
        QTest::newRow("planStep15") << "planStep15"
                                    << "Answer 15";
        QTest::newRow("header") << "HEADER"
                                << "My header";
        QTest::newRow("footer2") << "footer2"
                                 << "My footer 2";
        QTest::newRow("robustness: planStep not a number") << "planStepX"
                                                           << "";
        QTest::newRow("robustness: planStep0") << "planStep0"
                                               << "";
        QTest::newRow("robustness: planStep16") << "planStep16"
                                                << "";
        QTest::newRow("robustness: unknown name") << "planOwner"
                                                  << "";
        QTest::newRow("robustness: logo without a logo") << "logo"
                                                         << "";
    }

    void mergeValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        writeSetting(Keys::Document, Keys::Header, QStringLiteral("My header"));
        writeSetting(Keys::Document, Keys::Footer2, QStringLiteral("My footer 2"));
        const TKova plan = samplePlan();
        TfrmDocument composer(plan);
        // The document is built before any value is asked for.
        composer.BuildDocument();
        TMergeContents contents;
        // Starting from text that is already set proves that an empty expected value comes from
        // the call clearing it.
        contents.text = QStringLiteral("left over");
        composer.wprtDocumentMailMergeGetText(name, contents);
        QCOMPARE(contents.text, value);
        // No name yields a picture here, logo included, since init blanked the logo path.
        QVERIFY(!contents.picture);
    }

    void mergedDocument()
    {
        writeSetting(Keys::Document, Keys::Header, QStringLiteral("Acme <#planName>"));
        writeSetting(Keys::Document, Keys::Footer1, QStringLiteral("First footer"));
        writeSetting(Keys::Document, Keys::Footer2, QStringLiteral("Second footer"));
        TKova plan = samplePlan();
        // Step 2 holds a token as literal text. It must come out unchanged, because merged values
        // are not converted again.
        plan.Steps[2] = QStringLiteral("Literally <#planAuthor>");
        // CR LF, a lone LF and a lone CR each become a line break inside the answer's single
        // paragraph.
        plan.Steps[3] = QStringLiteral("one\r\ntwo\nthree\rfour");
        const TDocument document = build(plan);

        // Merged values are never searched for tokens again.
        QCOMPARE(Lines(document.header), QStringList{"Acme <#planName> "});
        QCOMPARE(Lines(answerCell(document, 2).paragraphs), QStringList{"Literally <#planAuthor>"});
        // Lines of an answer stay in its one paragraph.
        QCOMPARE(Lines(answerCell(document, 3).paragraphs), QStringList{"one\ntwo\nthree\nfour"});
        QCOMPARE(Lines(document.footer),
                 (QStringList{"", "Page {PAGE} of {NUMPAGES}", "First footer", "Second footer"}));
        const QStringList title =
            Lines(std::get<TTable>(document.body[1]).rows[0].cells[0].paragraphs);
        QCOMPARE(title, (QStringList{"Marketing Plan:", "Acme Widgets 2006", "",
                                     "Author / Contributors:", "Jo Bloggs", "",
                                     "Marketing Plan created on:", "28/11/2005"}));
        // A value takes the format of its token.
        const TRun name = std::get<TTable>(document.body[1]).rows[0].cells[0].paragraphs[1].runs[0];
        QVERIFY(name.format.bold);
        // 22 half points is 11 points: the plan-name size N of the Normal template, which is used
        // when no font-size setting exists.
        QCOMPARE(name.format.halfPoints, 22);
    }

    void emptySettingsAndAnswers()
    {
        writeSetting(Keys::Document, Keys::Header, QString());
        const TDocument document = build(TKova());
        // With an empty header setting, the header still ends in the template's trailing space
        // run.
        QCOMPARE(Lines(document.header), QStringList{" "});
        QCOMPARE(Lines(document.footer), (QStringList{"", "Page {PAGE} of {NUMPAGES}", "", ""}));
        // 16 tables: the title table plus one per step.
        QCOMPARE(Tables(document.body).size(), 16);
        for (int step = 1; step <= 15; ++step)
            QCOMPARE(Lines(answerCell(document, step).paragraphs), QStringList{""});
        // The logo cell stays, empty, beside the title.
        QCOMPARE(std::get<TTable>(document.body[1]).rows[0].cells.size(), 2);
        QCOMPARE(Lines(logoCell(document).paragraphs), QStringList{""});
    }

    void date_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::newRow("nominal: day/month/year")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << "28/11/2005";
        QTest::newRow("month/day/year")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "11/28/2005";
    }

    void date()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QLocale::setDefault(locale);
        TKova plan = samplePlan();
        // Adding 0.75 puts a fraction of a day on the serial date, yet only the day must show.
        plan.DateCreated += 0.75; // the time of day is not shown
        TfrmDocument composer(plan);
        TMergeContents contents;
        // The value is asked for without building the document first.
        composer.wprtDocumentMailMergeGetText(QStringLiteral("planDateCreated"), contents);
        QCOMPARE(contents.text, date);
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("halfPoints");
        // The setting picks the size: 0, 1 and 2 give 14, 18 and 22 half points, the S sizes of
        // templates 100, 101 and 102. An empty or out-of-range value falls back to 18.
        QTest::newRow("nominal: 0 Small") << "0" << 14;
        QTest::newRow("nominal: 1 Normal") << "1" << 18;
        QTest::newRow("nominal: 2 Large") << "2" << 22;
        QTest::newRow("missing: Normal") << "" << 18;
        QTest::newRow("robustness: 3 is Normal") << "3" << 18;
        QTest::newRow("robustness: -1 is Normal") << "-1" << 18;
    }

    void fontSize()
    {
        QFETCH(QString, setting);
        QFETCH(int, halfPoints);
        writeSetting(Keys::Document, Keys::FontSize, setting);
        const TRun answer = answerCell(build(samplePlan()), 1).paragraphs[0].runs[0];
        QCOMPARE(answer.format.halfPoints, halfPoints);
    }

    void logo_data()
    {
        QTest::addColumn<QString>("logoPathName");
        QTest::addColumn<QSize>("twips"); // empty: no logo
        QTest::addColumn<int>("format");
        const int png = int(TPicture::TFormat::Png);
        const int jpeg = int(TPicture::TFormat::Jpeg);
        // In every row with a logo, the height is 1875 twips and the width keeps the pixel ratio.
        // For example, 250 x 137 gives 250 / 137 x 1875 = 3421.5, rounded to 3422, and 100 x 400
        // gives 468.75, rounded to 469.
        QTest::newRow("nominal: sample logo, 250 x 137") << "sample" << QSize(3422, 1875) << png;
        QTest::newRow("twice as wide as high")
            << writePicture("wide.png", Filled(200, 100, Qt::red), "png") << QSize(3750, 1875)
            << png;
        // A BMP file comes out as PNG, while a JPEG stays JPEG. The format follows the content,
        // not the extension.
        QTest::newRow("100 x 400 pixels")
            << writePicture("tall.bmp", Filled(100, 400, Qt::blue), "bmp") << QSize(469, 1875)
            << png;
        QTest::newRow("JPEG kept as JPEG")
            << writePicture("logo.JPG", Filled(300, 150, Qt::green), "jpeg") << QSize(3750, 1875)
            << jpeg;
        QTest::newRow("PNG named .jpg, by its content")
            << writePicture("png.jpg", Filled(200, 100, Qt::red), "png") << QSize(3750, 1875)
            << png;
        QTest::newRow("no logo") << "" << QSize() << 0;
        // Only the lowercase word sample names the built-in logo. Other spellings are looked up as
        // file names, which do not exist here.
        QTest::newRow("\"Sample\" is a file name") << "Sample" << QSize() << 0;
        QTest::newRow("\"SAMPLE\" is a file name") << "SAMPLE" << QSize() << 0;
        QTest::newRow("robustness: missing file")
            << QDir::temp().filePath("gone.png") << QSize() << 0;
        const QString broken = QDir::temp().filePath("broken.png");
        QFile file(broken);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture");
        QTest::newRow("robustness: not a picture") << broken << QSize() << 0;
        const QString fifo = QDir::temp().filePath("fifo.png");
        QFile::remove(fifo);
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QTest::newRow("robustness: a FIFO") << fifo << QSize() << 0;
        QTest::newRow("robustness: a device") << "/dev/zero" << QSize() << 0;
        const QString huge = writePicture("huge.png", Filled(200, 100, Qt::red), "png");
        QFile::resize(huge, 3LL * 1024 * 1024 * 1024); // sparse: takes no room on the disk
        QTest::newRow("robustness: 3 GB") << huge << QSize() << 0;
    }

    void logo()
    {
        QFETCH(QString, logoPathName);
        QFETCH(QSize, twips);
        QFETCH(int, format);
        writeSetting(Keys::Logo, Keys::LogoPathName, logoPathName);
        const QList<TRun> runs = logoCell(build(samplePlan())).paragraphs[0].runs;
        // An empty size marks a row with no logo. The cell must then have no runs, and format is
        // not examined.
        if (twips.isEmpty()) {
            QVERIFY(runs.isEmpty());
            return;
        }
        QCOMPARE(runs.size(), 1);
        const TPicture picture = runs[0].picture.value();
        QCOMPARE(QSize(picture.widthTwips, picture.heightTwips), twips);
        QCOMPARE(int(picture.format), format);
        // The stored bytes must decode as an image.
        QVERIFY(!QImage::fromData(picture.data).isNull());
    }

    void sampleLogoPicture()
    {
        writeSetting(Keys::Logo, Keys::LogoPathName, QStringLiteral("sample"));
        const TDocument document = build(samplePlan());
        const TPicture picture = logoCell(document).paragraphs[0].runs[0].picture.value();
        // The sample logo keeps its pixel size, 250 x 137, alongside the twips that logo() checks.
        QCOMPARE(QSize(picture.widthPixels, picture.heightPixels), QSize(250, 137));
    }

    // AddAwkwardTexts supplies the value column that each run fetches.
    void mergedPlanRoundTrip_data() { AddAwkwardTexts(); }

    // The RTF file written holds the merged document as it is, with the logo, without fields.
    void mergedPlanRoundTrip()
    {
        QFETCH(QString, value);
        writeSetting(Keys::Logo, Keys::LogoPathName, QStringLiteral("sample"));
        for (const char* key : {Keys::Header, Keys::Footer1, Keys::Footer2})
            writeSetting(Keys::Document, key, QString(value).replace(u'\n', u' '));
        TKova plan;
        plan.KovaName = plan.Author = value;
        for (int step = 1; step <= TKova::StepCount; ++step)
            plan.Steps[step] = value;
        TScriptedDialogs dialogs;
        const TDocument document = build(plan);
        const QString fileName = QDir::temp().filePath(QStringLiteral("awkward.rtf"));
        // Any message shown while writing lands in the scripted dialogs, and the test ends by
        // requiring that there are none.
        QVERIFY(WriteDocumentFile(document, {}, TOutputKind::Rtf, fileName, dialogs));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        // The written file must hold the merged text rather than merge fields or tokens, and the
        // sample logo as a PNG picture (\pngblip).
        QVERIFY(!rtf.contains("MERGEFIELD"));
        QVERIFY(!rtf.contains("<#"));
        QVERIFY(rtf.contains("\\pngblip"));
        // Reading the file back must give an equal document, so no awkward text is lost on the
        // way.
        QCOMPARE(ReadRtf(rtf), document);
        QCOMPARE(dialogs.texts(), QStringList());
    }

    void answerSeparatorsBreakInEveryOutput_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("paragraphs"); // of the answer cell, '\n' between lines
        // U+2028 keeps one paragraph with a line break, shown as '\n', while U+2029 starts a new
        // paragraph.
        QTest::newRow("nominal: line separator")
            << QStringLiteral("one\u2028two") << QStringList{"one\ntwo"};
        QTest::newRow("nominal: paragraph separator")
            << QStringLiteral("one\u2029two") << QStringList{"one", "two"};
        QTest::newRow("nominal: both, beside CR LF and LF")
            << QStringLiteral("a\r\nb\u2028c\u2029d\ne") << QStringList{"a\nb\nc", "d\ne"};
        QTest::newRow("boundary: line separators in a row")
            << QStringLiteral("one\u2028\u2028two") << QStringList{"one\n\ntwo"};
        QTest::newRow("boundary: paragraph separators in a row")
            << QStringLiteral("one\u2029\u2029two") << QStringList{"one", "", "two"};
        QTest::newRow("boundary: paragraph separators first and last")
            << QStringLiteral("\u2029one\u2029") << QStringList{"", "one", ""};
        QTest::newRow("boundary: a paragraph separator alone")
            << QStringLiteral("\u2029") << QStringList{"", ""};
    }

    // A line separator in an answer breaks the line and a paragraph separator the paragraph, the
    // new paragraph in the answer's own format: alike in the document, in the RTF file (\line
    // and \par) and on the pages that print and the PDF show.
    void answerSeparatorsBreakInEveryOutput()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, paragraphs);
        // The answer paragraph of an empty plan is the model whose format and mark every split
        // paragraph must share.
        const TParagraph plain = answerCell(build(TKova()), 1).paragraphs.front();
        TKova plan;
        plan.Steps[1] = answer;
        TScriptedDialogs dialogs;
        const TDocument document = build(plan);
        const QString fileName = QDir::temp().filePath(QStringLiteral("separators.rtf"));
        QVERIFY(WriteDocumentFile(document, {}, TOutputKind::Rtf, fileName, dialogs));

        const QList<TParagraph>& merged = answerCell(document, 1).paragraphs;
        QCOMPARE(Lines(merged), paragraphs);
        QVERIFY(allFormattedLike(merged, plain));

        const QByteArray rtf = ReadAllOrMarker(fileName);
        QVERIFY(!rtf.contains("\\u8232") && !rtf.contains("\\u8233"));
        const QList<TParagraph> written = answerCell(ReadRtf(rtf), 1).paragraphs;
        QCOMPARE(Lines(written), paragraphs);
        QVERIFY(allFormattedLike(written, plain));

        // The page layout must break the answer the same way.
        QCOMPARE(laidOutAnswer(TPageLayout(document), 1), paragraphs);
    }

    // Given a settings value, the composer takes everything from it: neither the settings file
    // nor the LogoPathName global reaches the document.
    void settingsComeFromTheGivenValue()
    {
        writeSetting(Keys::Document, Keys::Header, QStringLiteral("from the file"));
        writeSetting(Keys::Logo, Keys::LogoPathName, QStringLiteral("sample"));
        LoadDocumentSettings(); // LogoPathName now holds the file's logo
        TDocumentSettings settings;
        settings.fontSize = 2;
        settings.header = QStringLiteral("given header");
        settings.footer1 = QStringLiteral("given footer 1");
        settings.footer2 = QStringLiteral("given footer 2");
        const TKova plan = samplePlan();
        // Given settings, the composer uses their font size 2 (22 half points) and their header.
        // It shows no logo, even though the file and LogoPathName both name the sample.
        const TDocument document = TfrmDocument(plan).BuildDocument(settings);
        QCOMPARE(Lines(document.header), QStringList{"given header "});
        QCOMPARE(Lines(document.footer), (QStringList{"", "Page {PAGE} of {NUMPAGES}",
                                                      "given footer 1", "given footer 2"}));
        QCOMPARE(answerCell(document, 1).paragraphs[0].runs[0].format.halfPoints, 22);
        QVERIFY(logoCell(document).paragraphs[0].runs.isEmpty());
    }

    void settingsReadForEveryBuild()
    {
        writeSetting(Keys::Document, Keys::Footer1, QStringLiteral("before"));
        const TDocument first = build(samplePlan());
        writeSetting(Keys::Document, Keys::Footer1, QStringLiteral("after"));
        const TDocument second = build(samplePlan());
        // Footer index 2 holds footer1, and each build shows the value written just before it.
        QCOMPARE(Lines(first.footer)[2], QStringLiteral("before"));
        QCOMPARE(Lines(second.footer)[2], QStringLiteral("after"));
    }
};

KOVA_TEST_MAIN(TestComposer)
#include "tst_composer.moc"
