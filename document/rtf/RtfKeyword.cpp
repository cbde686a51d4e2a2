/*
 * Maps RTF control words to the keywords the reader acts on, and gives the characters that the
 * named-character words stand for. Both lookups are function-local static hashes, built once on
 * first use. The keyword table starts as an initializer list of the words the reader interprets,
 * and loops then add the destinations to skip, the underline styles and the named characters. A
 * word found in neither table gets no keyword, and the reader then ignores it unless the row
 * definition recognises its raw text.
 */
#include "document/rtf/RtfKeyword.h"

#include <QHash>

namespace {

// The table is built inside a lambda, so the static is initialised once, under the language's rule
// for local statics, and is only read afterwards.
const QHash<QByteArray, TRtfKeyword>& keywords()
{
    using K = TRtfKeyword;
    static const QHash<QByteArray, TRtfKeyword> table = [] {
        // Several words share one keyword. The section forms (\pgwsxn, \marglsxn and the rest) act
        // like the document forms, \headerr and \footerr open the header and footer, \lin and \rin
        // set the same indents as \li and \ri, and \qd justifies like \qj. Only these header and
        // footer words become stories, because \headerl, \headerf, \footerl and \footerf are added
        // below as Skipped. \shppict is a destination the reader passes through, so the \pict
        // inside it is read, while \nonshppict, listed as Skipped, drops the alternative copy.
        QHash<QByteArray, TRtfKeyword> t = {{"rtf", K::Rtf},
                                            {"fonttbl", K::FontTable},
                                            {"colortbl", K::ColourTable},
                                            {"header", K::Header},
                                            {"headerr", K::Header},
                                            {"footer", K::Footer},
                                            {"footerr", K::Footer},
                                            {"field", K::Field},
                                            {"fldinst", K::FieldInstruction},
                                            {"fldrslt", K::FieldResult},
                                            {"pict", K::Picture},
                                            {"shppict", K::ShapePicture},
                                            {"ansi", K::Ansi},
                                            {"mac", K::Mac},
                                            {"pc", K::Pc},
                                            {"pca", K::Pca},
                                            {"ansicpg", K::AnsiCodePage},
                                            {"deff", K::DefaultFont},
                                            {"paperw", K::PaperWidth},
                                            {"pgwsxn", K::PaperWidth},
                                            {"paperh", K::PaperHeight},
                                            {"pghsxn", K::PaperHeight},
                                            {"margl", K::MarginLeft},
                                            {"marglsxn", K::MarginLeft},
                                            {"margr", K::MarginRight},
                                            {"margrsxn", K::MarginRight},
                                            {"margt", K::MarginTop},
                                            {"margtsxn", K::MarginTop},
                                            {"margb", K::MarginBottom},
                                            {"margbsxn", K::MarginBottom},
                                            {"headery", K::HeaderDistance},
                                            {"footery", K::FooterDistance},
                                            {"fcharset", K::FontCharset},
                                            {"cpg", K::FontCodePage},
                                            {"red", K::Red},
                                            {"green", K::Green},
                                            {"blue", K::Blue},
                                            {"pngblip", K::PngBlip},
                                            {"jpegblip", K::JpegBlip},
                                            {"dibitmap", K::DibBitmap},
                                            {"wbitmap", K::OtherPictureKind},
                                            {"wmetafile", K::OtherPictureKind},
                                            {"emfblip", K::OtherPictureKind},
                                            {"macpict", K::OtherPictureKind},
                                            {"pmmetafile", K::OtherPictureKind},
                                            {"picwgoal", K::WidthGoal},
                                            {"pichgoal", K::HeightGoal},
                                            {"picscalex", K::ScaleX},
                                            {"picscaley", K::ScaleY},
                                            {"plain", K::Plain},
                                            {"f", K::Font},
                                            {"fs", K::FontSize},
                                            {"b", K::Bold},
                                            {"i", K::Italic},
                                            {"ulnone", K::UnderlineNone},
                                            {"cf", K::Colour},
                                            {"pard", K::Pard},
                                            {"ql", K::AlignLeft},
                                            {"qc", K::AlignCenter},
                                            {"qr", K::AlignRight},
                                            {"qj", K::AlignJustify},
                                            {"qd", K::AlignJustify},
                                            {"sb", K::SpaceBefore},
                                            {"sa", K::SpaceAfter},
                                            {"li", K::LeftIndent},
                                            {"lin", K::LeftIndent},
                                            {"ri", K::RightIndent},
                                            {"rin", K::RightIndent},
                                            {"fi", K::FirstLineIndent},
                                            {"intbl", K::InTable},
                                            {"itap", K::TableLevel},
                                            {"par", K::Par},
                                            {"line", K::Line},
                                            {"tab", K::Tab},
                                            {"cell", K::Cell},
                                            {"row", K::Row},
                                            {"nestcell", K::NestedCellOrRow},
                                            {"nestrow", K::NestedCellOrRow},
                                            {"chpgn", K::PageNumber},
                                            {"u", K::Unicode},
                                            {"uc", K::UnicodeSkip}};
        // Groups whose content is no part of the visible document.
        for (const char* word : {"stylesheet",
                                 "info",
                                 "headerl",
                                 "headerf",
                                 "footerl",
                                 "footerf",
                                 "footnote",
                                 "annotation",
                                 "xe",
                                 "tc",
                                 "txe",
                                 "nonshppict",
                                 "nonesttables",
                                 "pn",
                                 "pntxta",
                                 "pntxtb",
                                 "revtbl",
                                 "filetbl",
                                 "template",
                                 "ftnsep",
                                 "ftnsepc",
                                 "ftncn",
                                 "aftnsep",
                                 "aftnsepc",
                                 "aftncn",
                                 "do",
                                 "private",
                                 "listtable",
                                 "listoverridetable",
                                 "rsidtbl",
                                 "generator",
                                 "themedata",
                                 "colorschememapping",
                                 "latentstyles",
                                 "datastore",
                                 "objdata",
                                 "bkmkstart",
                                 "bkmkend"})
            t.insert(word, K::Skipped);
        for (const char* word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                 "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                 "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.insert(word, K::Underline);
        // These words must match the keys of RtfNamedCharacter's table exactly. A word listed here
        // without an entry there reads as a space.
        for (const char* word : {"emdash", "endash", "emspace", "enspace", "qmspace", "bullet",
                                 "lquote", "rquote", "ldblquote", "rdblquote", "zwj", "zwnj"})
            t.insert(word, K::Character);
        // The table is finished here and is never modified after initialisation.
        return t;
    }();
    return table;
}

} // namespace

std::optional<TRtfKeyword> RtfKeywordOf(const QByteArray& word)
{
    // constFind only reads the shared static. Matching compares exact bytes, so case matters and
    // \B is not \b.
    const auto found = keywords().constFind(word);
    if (found == keywords().constEnd())
        return std::nullopt;
    // The keyword is returned by value, so callers never hold a reference into the table.
    return *found;
}

QChar RtfNamedCharacter(const QByteArray& word)
{
    // This table is keyed by the same words as the Character loop in keywords(); each value is the
    // UTF-16 unit that the word names.
    static const QHash<QByteArray, char16_t> characters = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C}};
    // Any other word gives a space rather than an empty string, so a Character keyword always
    // produces exactly one character.
    return QChar(characters.value(word, u' '));
}
