/*
 * Builds the row definition of an RTF table from control words. apply routes each known word
 * through a static table, either to row-wide state or to the cell being declared, and \cellx
 * freezes that pending cell into the list of declared cells. Border detail words act on whichever
 * side the last cell-border word chose. cell() then reads the list back, resolves padding and adds
 * default-width cells past the last declared one.
 */
#include "document/rtf/RtfRowDefinition.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// Width given to a styled cell border that has no \brdrw, in \brdrw's own units.
constexpr int DefaultBorderWidth = 10;
// Width of each cell that cell() adds past the last declared \cellx: 1440 twips, one inch.
constexpr int DefaultCellWidth = 1440;

} // namespace

namespace {

enum class TWord
{
    RowDefaults,
    CellEdge,
    Shading,
    RowLeft,
    Gap,
    RowPadding,
    RowPaddingUnit,
    RowBorder,
    CellPadding,
    CellPaddingUnit,
    CellBorder,
    VerticalAlignment,
    WidthUnit,
    Width,
    ParagraphBorder
};

struct TWordMeaning
{
    TWord word;
    int detail = 0; // the side, or the vertical alignment
};

// A static table maps each known word to its effect. The local L, T, R and B have the same values
// as TSide's Left to Bottom, so padding and border arrays can be indexed with them directly.
const QHash<QByteArray, TWordMeaning>& rowWords()
{
    enum
    {
        L,
        T,
        R,
        B
    };
    using W = TWord;
    // Word reads \clpadl as the top padding and \clpadt as the left one, and so does every
    // program that opens its files; right and bottom are as named.
    static const QHash<QByteArray, TWordMeaning> words = {
        {"trowd", {W::RowDefaults}},
        {"cellx", {W::CellEdge}},
        {"clcbpat", {W::Shading}},
        {"trleft", {W::RowLeft}},
        {"trgaph", {W::Gap}},
        {"trpaddl", {W::RowPadding, L}},
        {"trpaddt", {W::RowPadding, T}},
        {"trpaddr", {W::RowPadding, R}},
        {"trpaddb", {W::RowPadding, B}},
        {"trpaddfl", {W::RowPaddingUnit, L}},
        {"trpaddft", {W::RowPaddingUnit, T}},
        {"trpaddfr", {W::RowPaddingUnit, R}},
        {"trpaddfb", {W::RowPaddingUnit, B}},
        {"trbrdrt", {W::RowBorder}},
        {"trbrdrl", {W::RowBorder}},
        {"trbrdrb", {W::RowBorder}},
        {"trbrdrr", {W::RowBorder}},
        {"trbrdrh", {W::RowBorder}},
        {"trbrdrv", {W::RowBorder}},
        {"clpadt", {W::CellPadding, L}},
        {"clpadl", {W::CellPadding, T}},
        {"clpadr", {W::CellPadding, R}},
        {"clpadb", {W::CellPadding, B}},
        {"clpadft", {W::CellPaddingUnit, L}},
        {"clpadfl", {W::CellPaddingUnit, T}},
        {"clpadfr", {W::CellPaddingUnit, R}},
        {"clpadfb", {W::CellPaddingUnit, B}},
        {"clbrdrl", {W::CellBorder, L}},
        {"clbrdrt", {W::CellBorder, T}},
        {"clbrdrr", {W::CellBorder, R}},
        {"clbrdrb", {W::CellBorder, B}},
        {"clvertalt", {W::VerticalAlignment, int(TVerticalAlignment::Top)}},
        {"clvertalc", {W::VerticalAlignment, int(TVerticalAlignment::Center)}},
        {"clvertalb", {W::VerticalAlignment, int(TVerticalAlignment::Bottom)}},
        {"clftsWidth", {W::WidthUnit}},
        {"clwWidth", {W::Width}},
        {"brdrt", {W::ParagraphBorder}},
        {"brdrb", {W::ParagraphBorder}},
        {"brdrl", {W::ParagraphBorder}},
        {"brdrr", {W::ParagraphBorder}},
        {"brdrbtw", {W::ParagraphBorder}},
        {"brdrbar", {W::ParagraphBorder}},
        {"brdrbox", {W::ParagraphBorder}}};
    return words;
}

// Only 2 and 3 are read as a measure; every other value of \clftsWidth means Auto.
TCellWidth::TUnit widthUnit(int rtfUnit)
{
    switch (rtfUnit) {
    case 2:
        return TCellWidth::TUnit::FiftiethsOfPercent;
    case 3:
        return TCellWidth::TUnit::Twips;
    default:
        return TCellWidth::TUnit::Auto;
    }
}

} // namespace

bool TRtfRowDefinition::apply(const QByteArray& word, bool hasParameter, int parameter,
                              const TRtfColourTable& colours)
{
    // Words missing from the table but starting with "brdr" are border details for the side last
    // selected. Every other unknown word is left to the caller.
    const auto found = rowWords().constFind(word);
    if (found == rowWords().constEnd()) {
        if (!word.startsWith("brdr"))
            return false;
        applyBorder(word, parameter);
        return true;
    }
    const int side = found->detail;
    // Negative lengths clamp to 0. The left edge and the shading index take the parameter
    // unchanged.
    const int length = std::max(parameter, 0);
    switch (found->word) {
    case TWord::RowDefaults:
        reset();
        break;
    case TWord::CellEdge:
        declareCell(hasParameter ? parameter : 0, colours);
        break;
    case TWord::Shading:
        m_pending.shading = parameter;
        break;
    case TWord::RowLeft:
        m_leftEdge = parameter;
        break;
    case TWord::Gap:
        m_gap = length;
        break;
    case TWord::RowPadding:
        m_rowPadding.value[side] = length;
        m_rowPadding.given[side] = true;
        break;
    case TWord::RowPaddingUnit:
        // The order of words matters. \trpaddl108\trpaddfl3 keeps 108, but \trpaddl108\trpaddfl0
        // drops it, so cell() falls back to the gap or 0.
        m_rowPadding.given[side] = parameter != 0; // 0: the value is to be ignored
        break;
    case TWord::CellPadding:
        m_pending.padding.value[side] = length;
        m_pending.padding.given[side] = true;
        break;
    case TWord::CellPaddingUnit:
        m_pending.padding.given[side] = parameter != 0;
        break;
    case TWord::CellBorder:
        // Each \clbrdr word starts its side afresh, so a side named twice keeps only the details
        // given after the second naming.
        m_pending.borders[side] = TPendingBorder();
        m_borderTarget = side;
        break;
    case TWord::VerticalAlignment:
        m_pending.alignment = TVerticalAlignment(side);
        break;
    case TWord::WidthUnit:
        m_pending.width.unit = widthUnit(parameter);
        break;
    case TWord::Width:
        m_pending.width.value = length;
        break;
    case TWord::RowBorder:
    case TWord::ParagraphBorder:
        m_borderTarget = -1; // a border the document does not keep
        break;
    }
    return true;
}

// Assigning a fresh object also clears the declared cells, the gap and the row padding, so \trowd
// starts from nothing.
void TRtfRowDefinition::reset()
{
    *this = TRtfRowDefinition();
}

// \brdrw, \brdrcf, \brdrnone and the border styles, for the border last named.
void TRtfRowDefinition::applyBorder(const QByteArray& word, int parameter)
{
    // Details that follow a row or paragraph border, or that come after \cellx has closed a cell,
    // have no target and are dropped.
    if (m_borderTarget < 0)
        return;
    TPendingBorder& target = m_pending.borders[m_borderTarget];
    if (word == "brdrw")
        target.width = std::max(parameter, 0);
    else if (word == "brdrcf")
        target.colour = parameter;
    else if (word == "brdrnone" || word == "brdrnil")
        target.styled = false;
    else if (word != "brdrsp")
        target.styled = true; // \brdrs, \brdrdb, \brdrth and every other style
}

// An unstyled side yields a default TBorder whatever its width or colour. A colour of 0, an index
// outside the table or an auto entry leaves the colour at its default.
TBorder TRtfRowDefinition::border(const TPendingBorder& pending, const TRtfColourTable& colours)
{
    TBorder result;
    if (!pending.styled)
        return result;
    result.width = pending.width >= 0 ? pending.width : DefaultBorderWidth;
    if (pending.colour > 0 && pending.colour < colours.size() && colours[pending.colour])
        result.color = *colours[pending.colour];
    return result;
}

// Resolves borders and shading against the colour table as it stands at this \cellx. Padding is
// kept unresolved so that cell() can still apply the row padding and the gap.
void TRtfRowDefinition::declareCell(int rightEdge, const TRtfColourTable& colours)
{
    TDeclaredCell declared;
    TTableCell& cell = declared.cell;
    cell.rightEdge = rightEdge;
    cell.preferredWidth = m_pending.width;
    cell.borderLeft = border(m_pending.borders[Left], colours);
    cell.borderTop = border(m_pending.borders[Top], colours);
    cell.borderRight = border(m_pending.borders[Right], colours);
    cell.borderBottom = border(m_pending.borders[Bottom], colours);
    if (m_pending.shading > 0 && m_pending.shading < colours.size() && colours[m_pending.shading])
        cell.shading = *colours[m_pending.shading];
    cell.verticalAlignment = m_pending.alignment;
    declared.padding = m_pending.padding;
    m_cells.append(declared);
    m_pending = TPendingCell();
    m_borderTarget = -1;
}

TTableCell TRtfRowDefinition::cell(qsizetype index) const
{
    TDeclaredCell declared;
    if (index < m_cells.size()) {
        declared = m_cells[index];
    } else {
        // Example: two cells ending at 4000 and index 3 give 4000 + (3 - 2 + 1) * 1440 = 6880.
        // With no cells the count starts at the left edge; the sum is capped at the int maximum.
        const qint64 lastEdge = m_cells.isEmpty() ? m_leftEdge : m_cells.last().cell.rightEdge;
        const qint64 edge = lastEdge + (index - m_cells.size() + 1) * qint64(DefaultCellWidth);
        declared.cell.rightEdge = int(std::min<qint64>(edge, std::numeric_limits<int>::max()));
    }
    TTableCell cell = declared.cell;
    // Padding comes from the cell's own word, then the row's, then the fallback. With only
    // \trgaph108, a cell gets 108 left and right and 0 top and bottom.
    const auto resolve = [&](TSide side, int fallback) {
        if (declared.padding.given[side])
            return declared.padding.value[side];
        return m_rowPadding.given[side] ? m_rowPadding.value[side] : fallback;
    };
    cell.paddingLeft = resolve(Left, m_gap);
    cell.paddingTop = resolve(Top, 0);
    cell.paddingRight = resolve(Right, m_gap);
    cell.paddingBottom = resolve(Bottom, 0);
    return cell;
}
