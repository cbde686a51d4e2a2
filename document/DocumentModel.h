#pragma once

// The plan document in memory: what the RTF reader builds, the composer merges into, the RTF
// writer writes and the layout engine paginates. Every length is in twips (1/1440 inch).

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct TCharFormat
{
    QString fontFamily = QStringLiteral("Arial");
    int halfPoints = 24; // font size in half-points, as RTF's \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(0, 0, 0);

    bool operator==(const TCharFormat&) const = default;
};

// A field in running text. Page and NumPages are resolved per page by the layout;
// a merge field holds its name until the composer replaces it by its value.
struct TField
{
    enum class TKind
    {
        None,
        Page,
        NumPages,
        Merge
    };
    TKind kind = TKind::None;
    QString name; // merge field name as written in the template

    bool operator==(const TField&) const = default;
};

// A picture kept in its encoded form, so that it is written back at full quality.
struct TPicture
{
    enum class TFormat
    {
        Png,
        Jpeg
    };
    TFormat format = TFormat::Png;
    QByteArray data;
    int widthPixels = 0; // natural size
    int heightPixels = 0;
    int widthTwips = 0; // size on the page
    int heightTwips = 0;

    bool operator==(const TPicture&) const = default;
};

// A run of text in one format. Within text, '\n' is a line break inside the paragraph (RTF's
// \line) and '\t' a tab. A run is either plain text, a field (text = its current result) or a
// picture (text empty).
struct TRun
{
    QString text;
    TCharFormat format;
    TField field;
    std::optional<TPicture> picture;

    bool operator==(const TRun&) const = default;
};

enum class TAlignment
{
    Left,
    Center,
    Right,
    Justify
};

struct TParagraphFormat
{
    TAlignment alignment = TAlignment::Left;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;

    bool operator==(const TParagraphFormat&) const = default;
};

struct TParagraph
{
    TParagraphFormat format;
    // The paragraph mark's character format: it sets the height of an empty paragraph.
    TCharFormat markFormat;
    QList<TRun> runs;

    bool operator==(const TParagraph&) const = default;
};

struct TBorder
{
    int width = 0; // 0: no border
    QColor color = QColor(0, 0, 0);

    bool operator==(const TBorder&) const = default;
};

struct TCellWidth
{
    enum class TUnit
    {
        Auto,
        Twips,
        FiftiethsOfPercent
    };
    TUnit unit = TUnit::Auto;
    int value = 0;

    bool operator==(const TCellWidth&) const = default;
};

enum class TVerticalAlignment
{
    Top,
    Center,
    Bottom
};

struct TTableCell
{
    int rightEdge = 0; // RTF's \cellx: right boundary measured from the left margin
    TCellWidth preferredWidth;
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;
    TBorder borderLeft;
    TBorder borderTop;
    TBorder borderRight;
    TBorder borderBottom;
    std::optional<QColor> shading;
    TVerticalAlignment verticalAlignment = TVerticalAlignment::Top;
    QList<TParagraph> paragraphs;

    bool operator==(const TTableCell&) const = default;
};

struct TTableRow
{
    int leftEdge = 0; // RTF's \trleft
    QList<TTableCell> cells;

    bool operator==(const TTableRow&) const = default;
};

struct TTable
{
    QList<TTableRow> rows;

    bool operator==(const TTable&) const = default;
};

using TBlock = std::variant<TParagraph, TTable>;

// Page setup of the document's one section.
struct TSection
{
    int pageWidth = 11906; // A4 portrait
    int pageHeight = 16838;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    int headerDistance = 720; // from the paper's top edge to the header
    int footerDistance = 720; // from the paper's bottom edge to the footer

    bool operator==(const TSection&) const = default;
};

struct TDocument
{
    TSection section;
    QList<TBlock> header;
    QList<TBlock> footer;
    QList<TBlock> body;

    bool operator==(const TDocument&) const = default;
};
