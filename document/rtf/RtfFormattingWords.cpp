/*
 * Applies RTF control words to the reader's state. Character words set a group's font, size,
 * weight, slant, underline and colour; paragraph words set its paragraph format and table flag;
 * page words set the section. Each function returns true when it handled the keyword and false
 * otherwise, so a keyword can be offered to each of them in turn. Lengths and sizes taken from the
 * file are clamped before they are stored.
 */
#include "document/rtf/RtfFormattingWords.h"

#include <algorithm>

namespace {

// A length of the page setup, kept within what any paper could need.
int pageLength(int twips)
{
    // Negative lengths become 0 and larger ones stop at 1000000; for example, 2000000 is stored as
    // 1000000.
    return std::clamp(twips, 0, 1000000);
}

} // namespace

bool ApplyCharacterWord(TRtfGroupState& group, TRtfKeyword keyword, bool hasParameter,
                        int parameter)
{
    // A word without a parameter, or with a nonzero one, switches the property on; \b gives true
    // and \b0 gives false.
    const bool on = !hasParameter || parameter != 0;
    switch (keyword) {
    case TRtfKeyword::Plain: {
        // Font, size and colour return to a default group's values, and the three styles are
        // cleared; the paragraph format and table flag are left as they are.
        const TRtfGroupState defaults;
        group.font = defaults.font;
        group.halfPoints = defaults.halfPoints;
        group.bold = group.italic = group.underline = false;
        group.colour = defaults.colour;
        return true;
    }
    case TRtfKeyword::Font:
        group.font = parameter;
        return true;
    case TRtfKeyword::FontSize:
        // A size of zero or less falls back to 24 half points, and larger sizes stop at 3276; for
        // example, \fs5000 gives 3276.
        group.halfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
        return true;
    case TRtfKeyword::Bold:
        group.bold = on;
        return true;
    case TRtfKeyword::Italic:
        group.italic = on;
        return true;
    case TRtfKeyword::Underline:
        group.underline = on;
        return true;
    case TRtfKeyword::UnderlineNone:
        group.underline = false;
        return true;
    case TRtfKeyword::Colour:
        group.colour = parameter;
        return true;
    default:
        return false;
    }
}

bool ApplyParagraphWord(TRtfGroupState& group, TRtfKeyword keyword, int parameter)
{
    TParagraphFormat& format = group.paragraph;
    switch (keyword) {
    case TRtfKeyword::Pard:
        // Resets the whole paragraph format and leaves the table; a following \intbl or \itap
        // enters it again.
        format = TParagraphFormat();
        group.inTable = false;
        return true;
    case TRtfKeyword::AlignLeft:
        format.alignment = TAlignment::Left;
        return true;
    case TRtfKeyword::AlignCenter:
        format.alignment = TAlignment::Center;
        return true;
    case TRtfKeyword::AlignRight:
        format.alignment = TAlignment::Right;
        return true;
    case TRtfKeyword::AlignJustify:
        format.alignment = TAlignment::Justify;
        return true;
    case TRtfKeyword::SpaceBefore:
        format.spaceBefore = pageLength(parameter);
        return true;
    case TRtfKeyword::SpaceAfter:
        format.spaceAfter = pageLength(parameter);
        return true;
    case TRtfKeyword::LeftIndent:
        // Indents may be negative, unlike the page lengths, which pageLength keeps at 0 or more;
        // all indents stay within plus or minus 100000.
        format.leftIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TRtfKeyword::RightIndent:
        format.rightIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TRtfKeyword::FirstLineIndent:
        format.firstLineIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TRtfKeyword::InTable:
        group.inTable = true;
        return true;
    case TRtfKeyword::TableLevel:
        // Any positive level counts as being in a table and \itap0 leaves it; the nesting depth
        // itself is not kept.
        group.inTable = parameter > 0;
        return true;
    default:
        return false;
    }
}

bool ApplyPageWord(TSection& section, TRtfKeyword keyword, int parameter)
{
    switch (keyword) {
    case TRtfKeyword::PaperWidth:
        // Paper size, margins and header and footer distances all pass through pageLength, so none
        // of them is negative.
        section.pageWidth = pageLength(parameter);
        return true;
    case TRtfKeyword::PaperHeight:
        section.pageHeight = pageLength(parameter);
        return true;
    case TRtfKeyword::MarginLeft:
        section.marginLeft = pageLength(parameter);
        return true;
    case TRtfKeyword::MarginRight:
        section.marginRight = pageLength(parameter);
        return true;
    case TRtfKeyword::MarginTop:
        section.marginTop = pageLength(parameter);
        return true;
    case TRtfKeyword::MarginBottom:
        section.marginBottom = pageLength(parameter);
        return true;
    case TRtfKeyword::HeaderDistance:
        section.headerDistance = pageLength(parameter);
        return true;
    case TRtfKeyword::FooterDistance:
        section.footerDistance = pageLength(parameter);
        return true;
    default:
        return false;
    }
}
