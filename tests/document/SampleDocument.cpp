/*
 * Builds document models in the shape of the plan templates. SampleDocument assembles margins,
 * header, footer with page fields, the title block and fifteen step tables directly from a
 * TSamplePlan. ComposedDocument instead writes the plan's settings and lets TfrmDocument build it,
 * so tests can hold the program's own output against the hand-built one. Small helpers build runs,
 * paragraphs, cells and tables, and SampleFormat and SampleParagraph are the shared leaves. The
 * plan's font size picks point sizes through SizesFor.
 */
#include "tests/document/SampleDocument.h"

#include "common/Folders.h"
#include "document/Document.h"
#include "settings/LogoPicture.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QBuffer>
#include <QImage>

namespace {

// The page width of 11906 twips less two 720-twip margins: 10466 twips, shared by the title
// block's cells.
constexpr int TextWidth = 11906 - 2 * 720;
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

// Point sizes for one font-size setting: name sizes the plan name line, spacer the empty
// paragraphs between label groups.
struct TSizes
{
    int small; // labels, author, date, headings, answers
    int name;
    int spacer;
};

// 0 and 2 are Small and Large; any other value, 1 included, gives Normal. For example 2 gives
// 11-point labels, a 14-point name and 8-point spacers.
TSizes SizesFor(int fontSize)
{
    switch (fontSize) {
    case 0:
        return {7, 9, 4};
    case 2:
        return {11, 14, 8};
    default:
        return {9, 11, 6};
    }
}

TRun TextRun(const QString& text, const TCharFormat& format)
{
    TRun run;
    run.text = text;
    run.format = format;
    return run;
}

TRun FieldRun(TField::TKind kind, const TCharFormat& format)
{
    // The run's text is "1"; the field kind set next is what makes it a page field.
    TRun run = TextRun(QStringLiteral("1"), format);
    run.field.kind = kind;
    return run;
}

TParagraph ParagraphOf(QList<TRun> runs, const TCharFormat& mark)
{
    TParagraph paragraph;
    // The mark format is the only format an empty paragraph carries, as with the spacers of
    // SampleParagraph({}, size).
    paragraph.markFormat = mark;
    paragraph.runs = std::move(runs);
    return paragraph;
}

// Recolours every run and the mark, so the grey labels stay grey even where a line holds only the
// mark.
TParagraph Coloured(TParagraph paragraph, const QColor& color)
{
    for (TRun& run : paragraph.runs)
        run.format.color = color;
    paragraph.markFormat.color = color;
    return paragraph;
}

TTable TitleBlock(const TSamplePlan& plan, const TSizes& sizes)
{
    TTableCell left;
    // 3251 and 1749 fiftieths of a percent add up to 5000, the whole width. The right edge is
    // 10466 * 3251 / 5000 in integer twips: 6804.
    left.preferredWidth = {TCellWidth::TUnit::FiftiethsOfPercent, 3251};
    left.rightEdge = TextWidth * 3251 / 5000;
    left.paragraphs = {
        Coloured(SampleParagraph(QStringLiteral("Marketing Plan:"), sizes.small), Grey),
        SampleParagraph(plan.name, sizes.name, true),
        SampleParagraph({}, sizes.spacer),
        Coloured(SampleParagraph(QStringLiteral("Author / Contributors:"), sizes.small), Grey),
        SampleParagraph(plan.author, sizes.small),
        SampleParagraph({}, sizes.spacer),
        Coloured(SampleParagraph(QStringLiteral("Marketing Plan created on:"), sizes.small), Grey),
        SampleParagraph(plan.date, sizes.small),
    };
    TTableCell right;
    right.preferredWidth = {TCellWidth::TUnit::FiftiethsOfPercent, 1749};
    right.rightEdge = TextWidth;
    // The logo paragraph is always present at 9 points; without a logo it stays empty, so the row
    // keeps its second cell.
    TParagraph logo = SampleParagraph({}, 9);
    if (plan.logo) {
        TRun picture;
        picture.format = SampleFormat(9);
        picture.picture = SampleLogo();
        logo.runs = {picture};
    }
    right.paragraphs = {logo};
    TTableRow row;
    row.cells = {left, right};
    TTable table;
    table.rows = {row};
    return table;
}

TTableCell StepCell(TParagraph paragraph, std::optional<QColor> shading)
{
    TTableCell cell;
    // Padding of 113 on each side leaves text at most 10490 - 226 twips wide, the limit
    // anyScriptKeepsItsText checks.
    cell.rightEdge = 10490;
    cell.paddingLeft = 113;
    cell.paddingRight = 113;
    const TBorder border{10, QColor(0, 0, 0)};
    cell.borderLeft = cell.borderTop = cell.borderRight = cell.borderBottom = border;
    cell.shading = shading;
    cell.paragraphs = {std::move(paragraph)};
    return cell;
}

TTable StepTable(const QString& heading, const QString& answer, int size)
{
    // The heading row is shaded silver with 60 twips above and below, and the answer row is
    // unshaded with 60 above only. Both rows form one table, so they are laid out as one block.
    TParagraph title = SampleParagraph(heading, size, true);
    title.format.spaceBefore = 60;
    title.format.spaceAfter = 60;
    TParagraph text = SampleParagraph(answer, size);
    text.format.spaceBefore = 60;
    TTableRow headingRow;
    headingRow.cells = {StepCell(title, Silver)};
    TTableRow answerRow;
    answerRow.cells = {StepCell(text, std::nullopt)};
    TTable table;
    table.rows = {headingRow, answerRow};
    return table;
}

} // namespace

TCharFormat SampleFormat(int points, bool bold)
{
    TCharFormat format;
    format.fontFamily = QStringLiteral("Arial");
    // halfPoints holds twice the point size: 9 points become 18.
    format.halfPoints = points * 2;
    format.bold = bold;
    return format;
}

TParagraph SampleParagraph(const QString& text, int points, bool bold)
{
    const TCharFormat format = SampleFormat(points, bold);
    QList<TRun> runs;
    // Empty text gives no runs at all, only the mark format.
    if (!text.isEmpty())
        runs.append(TextRun(text, format));
    return ParagraphOf(runs, format);
}

QStringList SampleStepHeadings()
{
    return {
        QStringLiteral("Step 1: Desired Result"),
        QStringLiteral("Step 2: Value"),
        QStringLiteral("Step 3: Consequences"),
        QStringLiteral("Step 4: Target Audience(s)"),
        QStringLiteral("Step 5: What do they currently think and do?"),
        QStringLiteral("Step 6: What do we want them to think and do?"),
        QStringLiteral("Step 7: Personality"),
        QString::fromUtf8("Step 8: What\u2019s the story?"),
        QStringLiteral("Step 9: Single Minded Proposition (One Big Thing)"),
        QStringLiteral("Step 10: Customer Benefit"),
        QStringLiteral("Step 11: Communication"),
        QStringLiteral("Step 12: Measurement"),
        QStringLiteral("Step 13: Investment"),
        QStringLiteral("Step 14: Resources"),
        QStringLiteral("Step 15: Actions"),
    };
}

TSamplePlan SamplePlan(int wordsPerAnswer)
{
    TSamplePlan plan;
    // All other fields keep the defaults declared in TSamplePlan.
    plan.answers = SampleAnswers(wordsPerAnswer);
    return plan;
}

// The resource image is re-encoded as PNG. The height is fixed at 1875 twips and the width follows
// the pixel ratio: 250 x 137 pixels give qRound(1875 * 250 / 137) = qRound(3421.5...) = 3422.
TPicture SampleLogo()
{
    const QImage image(QString::fromLatin1(SampleLogoResource));
    TPicture picture;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.format = TPicture::TFormat::Png;
    picture.widthPixels = image.width();
    picture.heightPixels = image.height();
    picture.heightTwips = 1875;
    picture.widthTwips = qRound(1875.0 * image.width() / image.height());
    return picture;
}

TDocument SampleDocument(const TSamplePlan& plan)
{
    const TSizes sizes = SizesFor(plan.fontSize);
    TDocument document;
    // Margins and header and footer distances are all 720 twips, which the layout tests use as the
    // page's fixed offsets.
    document.section.marginLeft = document.section.marginRight = 720;
    document.section.marginTop = document.section.marginBottom = 720;
    document.section.headerDistance = document.section.footerDistance = 720;

    // The header text at 6 points is followed by a space at 3 points, which is why page text of
    // the header reads as the header plus ' '.
    document.header = {ParagraphOf(
        {TextRun(plan.header, SampleFormat(6)), TextRun(QStringLiteral(" "), SampleFormat(3))},
        SampleFormat(3))};
    const TCharFormat six = SampleFormat(6);
    // Four footer paragraphs: an empty 3-point line, "Page n of m" from two field runs, then the
    // two footer lines. The layout tests split the footer on '\n' into these four.
    document.footer = {
        SampleParagraph({}, 3),
        ParagraphOf({TextRun(QStringLiteral("Page "), six), FieldRun(TField::TKind::Page, six),
                     TextRun(QStringLiteral(" of "), six), FieldRun(TField::TKind::NumPages, six)},
                    six),
        SampleParagraph(plan.footer1, 6),
        SampleParagraph(plan.footer2, 6),
    };

    // The body order is an empty paragraph, the title block and two empty bold ones. Then come the
    // step tables, each followed by two empty bold paragraphs except the last, and a closing
    // 12-point paragraph. Step k therefore lands at block 4 + 3(k - 1), from 4 up to 46.
    document.body.append(SampleParagraph({}, 9));
    document.body.append(TitleBlock(plan, sizes));
    document.body.append(SampleParagraph({}, 9, true));
    document.body.append(SampleParagraph({}, 9, true));
    const QStringList headings = SampleStepHeadings();
    for (int step = 0; step < 15; ++step) {
        // QList::value gives an empty string when the plan holds fewer than fifteen answers.
        document.body.append(StepTable(headings[step], plan.answers.value(step), sizes.small));
        if (step < 14) {
            document.body.append(SampleParagraph({}, 9, true));
            document.body.append(SampleParagraph({}, 9, true));
        }
    }
    document.body.append(SampleParagraph({}, 12));
    return document;
}

TKova SampleKova(const TSamplePlan& sample)
{
    // SamplePlanOf builds the plan from the answers alone; the name and author are copied over
    // afterwards.
    TKova plan = SamplePlanOf(sample.answers);
    plan.KovaName = sample.name;
    plan.Author = sample.author;
    return plan;
}

void WriteSampleSettings(const TSamplePlan& sample)
{
    // Folders and default settings are made before the settings file is opened; the values written
    // next replace those defaults.
    CreateWorkingFolders();
    CreateDefaultSettings();
    namespace Keys = SettingsKeys;
    TSettingsFile settings;
    const QString document = QString::fromLatin1(Keys::Document);
    settings.writeInteger(document, QString::fromLatin1(Keys::FontSize), sample.fontSize);
    settings.writeString(document, QString::fromLatin1(Keys::Header), sample.header);
    settings.writeString(document, QString::fromLatin1(Keys::Footer1), sample.footer1);
    settings.writeString(document, QString::fromLatin1(Keys::Footer2), sample.footer2);
    // Without a logo an empty path is written under the logo key.
    settings.writeString(QString::fromLatin1(Keys::Logo), QString::fromLatin1(Keys::LogoPathName),
                         sample.logo ? QString::fromLatin1(Keys::SampleLogo) : QString());
}

TDocument ComposedDocument(const TSamplePlan& sample)
{
    WriteSampleSettings(sample);
    const TKova plan = SampleKova(sample);
    // BuildDocument runs only after the settings are written, which the header gives as this
    // function's precondition.
    return TfrmDocument(plan).BuildDocument();
}
