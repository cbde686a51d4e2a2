/*
 * Tests for the RTF reader, run through Qt Test. Each data-driven slot wraps a short RTF body in a
 * minimal document, reads it with TRtfReader::Read, and checks the text, formats, tables, pictures
 * or errors through the RtfTest helpers (BodyText, Paragraphs, Lines, Tables). WordTable is
 * shared: the table test checks every property it sets, and the garbage test reads every prefix of
 * it. Errors come back in TRtfReadResult::error, while ReadRtf throws EKovaError for the same
 * input.
 */
#include "common/KovaError.h"
#include "document/rtf/RtfReader.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/TestHome.h"

#include <QRandomGenerator>

using namespace RtfTest;

namespace {

// Returns the document even when the read reports an error, so a test that hits an error fails on
// its comparisons and the warning shows why.
TDocument readDocument(const QByteArray& rtf)
{
    const TRtfReadResult result = TRtfReader::Read(rtf);
    if (result.error)
        qWarning("unexpected error: %s", qPrintable(result.error->text()));
    return result.document;
}

// A Word-style row: borders, shading, row and cell padding, preferred widths.
const char WordTable[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red192\\green192\\blue192;}"
    "\\trowd\\trgaph108\\trleft-108\\trpaddl50\\trpaddr60\\trpaddfl3\\trpaddfr3"
    "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\brdrcf2\\clbrdrb\\brdrdb\\clcbpat3"
    "\\clpadl11\\clpadfl3\\clpadt22\\clpadft3\\clftsWidth2\\clwWidth2500\\cellx4000"
    "\\clvertalb\\clbrdrl\\brdrnone\\clftsWidth3\\clwWidth4000\\cellx8000"
    "\\pard\\intbl A1\\par A2\\cell B\\cell\\row"
    "\\pard after\\par}";

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a body, placed after "\rtf1\ansi" by text(), with the exact text the reader
    // must produce. The "robustness" rows check that bad input is recovered from rather than
    // reported as an error.
    void text_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("nominal: \\u with its fallback") << QByteArray("caf\\u233?") << "café";
        QTest::newRow("nominal: \\uc2 skips two fallback bytes")
            << QByteArray("\\uc2\\u8364\\'80\\'80x") << "€x";
        QTest::newRow("\\uc belongs to the group")
            << QByteArray("{\\uc2\\u233 xx}\\u233 yz") << "ééz";
        QTest::newRow("\\'hh after \\u is one skipped character")
            << QByteArray("\\u233\\'e9 x") << "é x";
        QTest::newRow("a control word after \\u is one skipped character")
            << QByteArray("\\u8212\\emdash x") << "—x";
        QTest::newRow("\\bin after \\u is one skipped character")
            << QByteArray("\\u233\\bin3 {}\\ x") << "é x";
        QTest::newRow("a group end stops the skipping") << QByteArray("\\uc3{\\u233}abc") << "éabc";
        // -4064 is read as a signed 16-bit value, so 65536 - 4064 = 61472, which is 0xF020.
        QTest::newRow("negative \\u: signed 16-bit") << QByteArray("\\u-4064?") << "\uF020";
        // -10179 and -8704 become 0xD83D and 0xDE00, a high and a low surrogate, which must join
        // into one character outside the basic plane.
        QTest::newRow("surrogate pair as two \\u")
            << QByteArray("\\u-10179?\\u-8704?!") << QString::fromUtf8("\xF0\x9F\x98\x80!");
        // A surrogate that has no partner becomes U+FFFD instead of an invalid UTF-16 string.
        QTest::newRow("robustness: lone high surrogate") << QByteArray("\\u-10179?x") << "\uFFFDx";
        QTest::newRow("robustness: lone low surrogate") << QByteArray("x\\u-8704?") << "x\uFFFD";
        // The expected text keeps the literal's first six characters and ends with U+0178 for the
        // last byte, \'9f.
        QTest::newRow("cp1252 differs from Latin-1 at 0x80-0x9F")
            << QByteArray("\\'80\\'92\\'93\\'94\\'85\\'8a\\'9f")
            << QString::fromUtf8("€’“”…Šž").left(6) + QChar(0x0178);
        QTest::newRow("Latin-1 range") << QByteArray("\\'e9\\'fc\\'a0") << "éü\u00A0";
        QTest::newRow("\\ansicpg1251") << QByteArray("\\ansicpg1251 \\'c0\\'e1") << "Аб";
        QTest::newRow("\\ansicpg932 double bytes") << QByteArray("\\ansicpg932 \\'82\\'a0") << "あ";
        // A code page that cannot be loaded falls back to 1252, so \'80 still reads as the euro
        // sign.
        QTest::newRow("robustness: unknown code page reads as 1252")
            << QByteArray("\\ansicpg4242 \\'80") << "€";
        // \f1 selects a font whose \fcharset204 decides how \'c0 is decoded, even though the
        // document declares no \ansicpg.
        QTest::newRow("font charset decides the code page")
            << QByteArray("{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c0")
            << "А";
        QTest::newRow("escaped symbols") << QByteArray("a\\\\b\\{c\\}") << "a\\b{c}";
        QTest::newRow("tab and line break") << QByteArray("a\\tab b\\line c") << "a\tb\nc";
        QTest::newRow("named characters")
            << QByteArray("\\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet\\~")
            << "‘’“”—–•\u00A0";
        QTest::newRow("line ends in text are not text") << QByteArray("ab\r\ncd\ne") << "abcde";
        QTest::newRow("unknown control words are ignored")
            << QByteArray("\\foobar a\\foo12 b") << "ab";
        QTest::newRow("\\* destinations are skipped")
            << QByteArray("a{\\*\\foo hidden{\\b deeper}}b") << "ab";
        // The \bin4 count makes the reader skip the next four bytes as data, so four of the five
        // closing braces are not counted as group ends.
        QTest::newRow("\\bin bytes may hold braces")
            << QByteArray("a{\\*\\foo\\bin4 }}}}}b") << "ab";
        QTest::newRow("skipped groups")
            << QByteArray("{\\info{\\title T}}{\\stylesheet{\\s0 N;}}a") << "a";
        QTest::newRow("list text is shown") << QByteArray("{\\listtext 1.\\tab}item") << "1.\titem";
        QTest::newRow("robustness: control characters dropped")
            << QByteArray("a\\'01\\'1fb") << "ab";
    }

    // Every body is closed with \par so that BodyText sees one finished paragraph.
    void text()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(BodyText("{\\rtf1\\ansi " + body + "\\par}"), text);
    }

    // Font 0 is named explicitly by \f0, while \deff1 makes Arial the default. Runs are split
    // wherever the character format changes.
    void characterFormat()
    {
        const TDocument document = readDocument(
            "{\\rtf1\\deff1{\\fonttbl{\\f0 Times;}{\\f1\\fswiss Arial;}}"
            "{\\colortbl;\\red128\\green128\\blue128;}"
            "plain {\\f0\\fs18\\b\\i\\ul\\cf1 fancy}{\\b0 not bold\\ulnone}\\plain reset\\par}");
        const TParagraph paragraph = Paragraphs(document.body).value(0);
        // "plain ", "fancy", and "not bold" with "reset" joined: three runs.
        QCOMPARE(paragraph.runs.size(), 3);
        QCOMPARE(paragraph.runs[0].text, QStringLiteral("plain "));
        // Text before any formatting control must carry a default-constructed TCharFormat, even
        // though the document has a default font.
        QCOMPARE(paragraph.runs[0].format, TCharFormat());
        const TCharFormat fancy = paragraph.runs[1].format;
        QCOMPARE(fancy.fontFamily, QStringLiteral("Times"));
        QCOMPARE(fancy.halfPoints, 18);
        QVERIFY(fancy.bold && fancy.italic && fancy.underline);
        QCOMPARE(fancy.color, QColor(128, 128, 128));
        // "not bold" and "reset" share the default format, so they are one run.
        QCOMPARE(paragraph.runs[2].text, QStringLiteral("not boldreset"));
    }

    // The first paragraph sets every property; the second reuses them without a new \pard; the
    // third resets them with \pard and then sets only \qj.
    void paragraphFormat()
    {
        const TDocument document =
            readDocument("{\\rtf1\\pard\\qc\\sb60\\sa120\\li200\\ri300\\fi-100\\fs12 a\\par "
                         "b\\par\\pard\\qj c\\par}");
        const QList<TParagraph> paragraphs = Paragraphs(document.body);
        QCOMPARE(paragraphs.size(), 3);
        const TParagraphFormat& first = paragraphs[0].format;
        QCOMPARE(first.alignment, TAlignment::Center);
        QCOMPARE(first.spaceBefore, 60);
        QCOMPARE(first.spaceAfter, 120);
        QCOMPARE(first.leftIndent, 200);
        QCOMPARE(first.rightIndent, 300);
        QCOMPARE(first.firstLineIndent, -100);
        // \fs12 before the text sets the size of the paragraph mark, which is kept apart from the
        // paragraph format.
        QCOMPARE(paragraphs[0].markFormat.halfPoints, 12);
        QCOMPARE(paragraphs[1].format, first); // paragraph properties last until \pard
        QCOMPARE(paragraphs[2].format.alignment, TAlignment::Justify);
        // \pard cleared the 60 twips from \sb60 as well as the alignment.
        QCOMPARE(paragraphs[2].format.spaceBefore, 0);
    }

    // Only \header and \footer are kept; \headerl and \headerf text must appear in neither the
    // header nor the body. PAGE and NUMPAGES fields become placeholders, whatever their
    // instruction's spacing, grouping or switches.
    void pageSetupHeaderAndFooter()
    {
        const TDocument document = readDocument(
            "{\\rtf1\\paperw11906\\paperh16838\\margl720\\margr721\\margt722\\margb723"
            "\\sectd\\headery700\\footery710"
            "{\\header\\pard head\\par}{\\footer\\pard Page {\\field{\\*\\fldinst {PAGE }}"
            "{\\fldrslt {\\fs12 3}}} of {\\field{\\*\\fldinst NUMPAGES \\\\* MERGEFORMAT}"
            "{\\fldrslt 9}}\\par}"
            "{\\headerl left\\par}{\\headerf first\\par}body\\par}");
        // The section fields follow the order of the controls above: paper width and height, left,
        // right, top and bottom margins, then header and footer distance.
        const TSection expected{11906, 16838, 720, 721, 722, 723, 700, 710};
        QCOMPARE(document.section, expected);
        QCOMPARE(Lines(document.header), QStringList{"head"});
        QCOMPARE(Lines(document.footer), QStringList{"Page {PAGE} of {NUMPAGES}"});
        QCOMPARE(Lines(document.body), QStringList{"body"});
        // Run 1 of the footer is the PAGE field: "Page " is run 0.
        const TRun page = Paragraphs(document.footer)[0].runs[1];
        QCOMPARE(page.text, QStringLiteral("3")); // the field's current result
        QCOMPARE(page.format.halfPoints, 12);     // in the result's format
    }

    // Recognised fields are shown as "{KIND}" or "{MERGE:name}" placeholders; other fields keep
    // only their result text.
    void fields_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The result holds the name between \'ab and \'bb, but the placeholder is built from the
        // instruction, not the result.
        QTest::newRow("nominal: MERGEFIELD")
            << QByteArray(
                   "{\\field{\\*\\fldinst MERGEFIELD planName}{\\fldrslt \\'abplanName\\'bb}}")
            << "{MERGE:planName}";
        QTest::newRow("quoted MERGEFIELD name")
            << QByteArray("{\\field{\\*\\fldinst MERGEFIELD \"a b\"}}") << "{MERGE:a b}";
        QTest::newRow("field without result")
            << QByteArray("x{\\field{\\*\\fldinst page}}y") << "x{PAGE}y";
        QTest::newRow("\\chpgn") << QByteArray("p\\chpgn") << "p{PAGE}";
        QTest::newRow("other fields keep their result")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}")
            << "link";
        // The field's result "1" must not merge into "Page " as plain text, or the placeholder
        // would be lost.
        QTest::newRow("result next to equal text stays apart")
            << QByteArray("Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}") << "Page {PAGE}";
        // Only the result's first paragraph is kept, so "b" is dropped instead of starting a new
        // paragraph.
        QTest::newRow("robustness: result over two paragraphs")
            << QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt a\\par b}}") << "a";
        // The nested PAGE inside the IF instruction must not become a placeholder of its own; the
        // outer field shows its result "r".
        QTest::newRow("robustness: nested field in an instruction")
            << QByteArray("{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE}}}{\\fldrslt r}}")
            << "r";
    }

    void fields()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(BodyText("{\\rtf1 " + body + "\\par}"), text);
    }

    // The body holds the table and then the "after" paragraph, so it has two blocks.
    void table()
    {
        const TDocument document = readDocument(WordTable);
        QCOMPARE(document.body.size(), 2);
        const TTable table = std::get<TTable>(document.body[0]);
        QCOMPARE(table.rows.size(), 1);
        const TTableRow& row = table.rows[0];
        // \trleft-108 gives the left edge; \trgaph108 does not change it.
        QCOMPARE(row.leftEdge, -108);
        QCOMPARE(row.cells.size(), 2);

        const TTableCell& a = row.cells[0];
        QCOMPARE(a.rightEdge, 4000);
        // \clftsWidth2 selects fiftieths of a percent, so 2500 means 50% of the width.
        QCOMPARE(a.preferredWidth, (TCellWidth{TCellWidth::TUnit::FiftiethsOfPercent, 2500}));
        QCOMPARE(a.verticalAlignment, TVerticalAlignment::Center);
        // \brdrw10 gives the width and \brdrcf2 the colour table's second entry, red, because
        // entry 0 is the empty one before the first semicolon.
        QCOMPARE(a.borderTop, (TBorder{10, QColor(255, 0, 0)}));
        QCOMPARE(a.borderBottom, (TBorder{10, QColor(0, 0, 0)})); // style without width
        QCOMPARE(a.borderLeft, TBorder());
        // \clcbpat3 picks the third colour table entry, 192 grey.
        QCOMPARE(a.shading, std::optional<QColor>(QColor(192, 192, 192)));
        // \clpadl is the top padding and \clpadt the left one, as Word reads them.
        QCOMPARE(a.paddingTop, 11);
        QCOMPARE(a.paddingLeft, 22);
        // Cell A sets no right padding of its own, so it takes 60 from the row's \trpaddr60.
        QCOMPARE(a.paddingRight, 60);
        QCOMPARE(a.paddingBottom, 0);
        // The \par inside the cell splits "A1" and "A2" into two paragraphs of the same cell.
        QCOMPARE(a.paragraphs.size(), 2);
        QCOMPARE(ParagraphText(a.paragraphs[1]), QStringLiteral("A2"));

        const TTableCell& b = row.cells[1];
        QCOMPARE(b.rightEdge, 8000);
        // \clftsWidth3 selects twips, so 4000 is an absolute width.
        QCOMPARE(b.preferredWidth, (TCellWidth{TCellWidth::TUnit::Twips, 4000}));
        QCOMPARE(b.verticalAlignment, TVerticalAlignment::Bottom);
        QCOMPARE(b.borderLeft, TBorder());
        QCOMPARE(b.shading, std::nullopt);
        // Cell B has no \clpadt, so its left padding comes from the row's \trpaddl50.
        QCOMPARE(b.paddingLeft, 50);
        // Lines walks into table cells, so cell text appears in order before the paragraph that
        // follows the table.
        QCOMPARE(Lines(document.body), (QStringList{"A1", "A2", "B", "after"}));
    }

    // Each row gives a body, the number of tables Tables must find in the body, and the lines in
    // reading order.
    void tableForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("tables");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nominal: two rows make one table")
            << QByteArray("\\trowd\\cellx1000\\pard\\intbl a\\cell\\row"
                          "\\trowd\\cellx1000\\pard\\intbl b\\cell\\row\\pard c\\par")
            << 1 << QStringList{"a", "b", "c"};
        QTest::newRow("a paragraph between rows makes two tables")
            << QByteArray("\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard x\\par"
                          "\\trowd\\cellx1000\\pard\\intbl b\\cell\\row")
            << 2 << QStringList{"a", "x", "b"};
        // The row properties are repeated inside a group just before \row; this must not add a row
        // or a second table.
        QTest::newRow("row properties repeated before \\row")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell"
                          "\\pard\\intbl{\\trowd\\cellx1000\\cellx2000\\row}")
            << 1 << QStringList{"a", "b"};
        // The inner table's cells become paragraphs of the outer cell, and the \nonesttables copy
        // of the same text is not read a second time.
        QTest::newRow("nested table flattened into its cell")
            << QByteArray("\\trowd\\cellx5000\\pard\\intbl outer\\par\\itap2 in1\\nestcell in2"
                          "\\nestcell{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}\\nestrow"
                          "{\\nonesttables in1 in2}\\itap1\\cell\\row")
            << 1 << QStringList{"outer", "in1", "in2", "", ""};
        QTest::newRow("robustness: cells without \\row")
            << QByteArray("\\trowd\\cellx1000\\pard\\intbl a\\cell b") << 1
            << QStringList{"a", "b"};
        // \cell with no \trowd before it still yields a table rather than dropping the text.
        QTest::newRow("robustness: \\cell without a row definition")
            << QByteArray("a\\cell b\\cell\\row") << 1 << QStringList{"a", "b"};
        // \row with no cells creates no table, and the text after it is read normally.
        QTest::newRow("robustness: \\row alone")
            << QByteArray("\\row\\row x\\par") << 0 << QStringList{"x"};
        QTest::newRow("robustness: in-table text never ended")
            << QByteArray("\\pard\\intbl lost?") << 1 << QStringList{"lost?"};
    }

    void tableForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, tables);
        QFETCH(QStringList, lines);
        const TDocument document = readDocument("{\\rtf1 " + body + "}");
        QCOMPARE(Tables(document.body).size(), tables);
        QCOMPARE(Lines(document.body), lines);
    }

    // Every picture source starts from the same 40 by 20 red image, so each readable row can be
    // checked by size and colour.
    void pictures_data()
    {
        const QImage image = Filled(40, 20, Qt::red);
        // mid(14) drops the 14-byte BMP file header and leaves the device-independent bitmap that
        // \dibitmap expects.
        QByteArray dib = Encoded(image.convertToFormat(QImage::Format_Indexed8), "bmp").mid(14);
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("twips");
        // \picwgoal800 and \pichgoal400 give the twips directly.
        QTest::newRow("nominal: png with goal size")
            << "\\pngblip\\picw40\\pich20\\picwgoal800\\pichgoal400 " +
                   Encoded(image, "png").toHex()
            << true << int(TPicture::TFormat::Png) << QSize(800, 400);
        // With no goal size the test expects 40 by 20 pixels to give 600 by 300 twips, then
        // \picscalex50 halves the width to 300 and \picscaley200 doubles the height to 600.
        QTest::newRow("jpeg at natural size, scaled")
            << "\\jpegblip\\picscalex50\\picscaley200 " + Encoded(image, "jpeg").toHex() << true
            << int(TPicture::TFormat::Jpeg) << QSize(300, 600);
        QTest::newRow("8-bit device-independent bitmap becomes png")
            << "\\dibitmap0\\wbmwidthbytes40 " + dib.toHex() << true << int(TPicture::TFormat::Png)
            << QSize(600, 300);
        // \bin takes the PNG's raw bytes, with their length written as the control's parameter,
        // instead of hex.
        QTest::newRow("png as \\bin")
            << "\\pngblip\\bin" + QByteArray::number(Encoded(image, "png").size()) + ' ' +
                   Encoded(image, "png")
            << true << int(TPicture::TFormat::Png) << QSize(600, 300);
        QTest::newRow("metafile skipped")
            << QByteArray("\\wmetafile8 0102") << false << 0 << QSize();
        QTest::newRow("robustness: broken png skipped")
            << QByteArray("\\pngblip 89504e470d0a1a0a0000") << false << 0 << QSize();
        QTest::newRow("robustness: broken bitmap skipped")
            << QByteArray("\\dibitmap0 28000000ffffff7f") << false << 0 << QSize();
        // Keeps the DIB header but overwrites its bytes 4 to 11, the width and height fields of
        // the info header, so the declared size is too large to decode.
        QTest::newRow("robustness: huge bitmap skipped")
            << "\\dibitmap0 " + dib.left(4).toHex() + "ffff0000ffff0000" + dib.mid(12).toHex()
            << false << 0 << QSize();
    }

    // Each picture sits in a \shppict group next to a \nonshppict alternative; "a{PICTURE}b" shows
    // that only one picture was read, and "ab" shows that an unreadable one leaves no run.
    void pictures()
    {
        QFETCH(QByteArray, picture);
        QFETCH(bool, readable);
        QFETCH(int, format);
        QFETCH(QSize, twips);
        const TDocument document = readDocument("{\\rtf1 a{\\*\\shppict{\\pict " + picture +
                                                "}}{\\nonshppict{\\pict\\wmetafile8 00}}b\\par}");
        const TParagraph paragraph = Paragraphs(document.body).value(0);
        QCOMPARE(ParagraphText(paragraph), readable ? QStringLiteral("a{PICTURE}b") : "ab");
        if (!readable)
            return;
        // The picture is run 1, between the "a" and "b" text runs.
        const TPicture& result = *paragraph.runs[1].picture;
        QCOMPARE(int(result.format), format);
        QCOMPARE(QSize(result.widthPixels, result.heightPixels), QSize(40, 20));
        QCOMPARE(QSize(result.widthTwips, result.heightTwips), twips);
        const QImage decoded = QImage::fromData(result.data);
        QCOMPARE(decoded.size(), QSize(40, 20));
        // Allows for the loss in JPEG encoding: red must be within 8 of 255.
        QVERIFY(qAbs(decoded.pixelColor(5, 5).red() - 255) < 8);
    }

    // Unlike the robustness rows, these inputs must fail, and each message gives a position as
    // line and column.
    void errors_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("message");
        QTest::newRow("not RTF") << QByteArray("hello")
                                 << "The file is not an RTF document (line 1, column 1)";
        QTest::newRow("empty") << QByteArray()
                               << "The file is not an RTF document (line 1, column 1)";
        QTest::newRow("100,000 nested groups")
            << "{\\rtf1\n" + QByteArray(100000, '{')
            << "The document's groups are nested more than 1000 deep (line 2, column 1000)";
    }

    // The same input must give an error in the result of Read and an EKovaError thrown by ReadRtf.
    void errors()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, message);
        const TRtfReadResult result = TRtfReader::Read(rtf);
        QVERIFY(result.error);
        QCOMPARE(result.error->text(), message);
        QVERIFY_THROWS_EXCEPTION(EKovaError, ReadRtf(rtf));
    }

    // These inputs are accepted without an error: missing braces close at the end, and anything
    // after the outermost group is ignored.
    void lenientEndings_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("missing closing braces")
            << QByteArray("{\\rtf1 {\\b a\\par b") << QStringList{"a", "b"};
        QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b}c") << QStringList{"a"};
        QTest::newRow("blank lines before") << QByteArray("\r\n  {\\rtf1 a}") << QStringList{"a"};
        QTest::newRow("lone backslash at the end") << QByteArray("{\\rtf1 a\\") << QStringList{"a"};
        // 1 + 998 braces is 999 deep, one below the limit that errors() checks.
        QTest::newRow("999 nested groups are fine")
            << "{\\rtf1 " + QByteArray(998, '{') + "deep" + QByteArray(999, '}')
            << QStringList{"deep"};
    }

    void lenientEndings()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, lines);
        const TRtfReadResult result = TRtfReader::Read(rtf);
        QVERIFY(!result.error);
        QCOMPARE(Lines(result.document.body), lines);
    }

    // Every prefix of a real document, and random bytes, read without a crash.
    void robustnessAgainstGarbage()
    {
        // Lengths start at 0, so the empty input and every cut inside a control word or a table
        // are read.
        const QByteArray table(WordTable);
        for (qsizetype length = 0; length <= table.size(); ++length)
            TRtfReader::Read(table.left(length));
        // A fixed seed makes every run read the same bytes, so a crash can be reproduced.
        QRandomGenerator random(20051128);
        // The alphabet is made of RTF syntax characters, digits and letters, so random strings
        // often form control words, hex escapes and groups.
        const QByteArray alphabet("{}\\'*;0123456789abcdefghijklmnopqrstuvwxyz -\r\n");
        for (int round = 0; round < 2000; ++round) {
            QByteArray rtf("{\\rtf1 ");
            for (int i = 0; i < 200; ++i)
                rtf.append(alphabet[random.bounded(int(alphabet.size()))]);
            TRtfReader::Read(rtf);
        }
    }
};

KOVA_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
