#pragma once

#include <QByteArray>
#include <QChar>

#include <optional>

// The control words that the RTF reader acts on, by what they do: several words may mean one
// keyword (\paperw and \pgwsxn), and every destination whose content is no part of the visible
// document is Skipped.
enum class TRtfKeyword
{
    // destinations
    Rtf,
    FontTable,
    ColourTable,
    Skipped,
    Header,
    Footer,
    Field,
    FieldInstruction,
    FieldResult,
    Picture,
    ShapePicture,
    // document and section
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    HeaderDistance,
    FooterDistance,
    // font and colour tables
    FontCharset,
    FontCodePage,
    Red, // Red, Green and Blue stay in this order: they index a colour's parts
    Green,
    Blue,
    // pictures
    PngBlip,
    JpegBlip,
    DibBitmap,
    OtherPictureKind,
    WidthGoal,
    HeightGoal,
    ScaleX,
    ScaleY,
    // characters
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Colour,
    // paragraphs
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    SpaceBefore,
    SpaceAfter,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    InTable,
    TableLevel,
    // text and structure
    Par,
    Line,
    Tab,
    Cell,
    Row,
    NestedCellOrRow,
    PageNumber,
    Unicode,
    UnicodeSkip,
    Character,
};

// The keyword of a control word; none for a word the reader does not know.
std::optional<TRtfKeyword> RtfKeywordOf(const QByteArray& word);

// The character that a TRtfKeyword::Character word stands for (\emdash, \rquote); a space for
// any other word.
QChar RtfNamedCharacter(const QByteArray& word);
