/*
 * Gathers the RTF control words of one table row definition. Row settings apply at once, while
 * cell settings wait in m_pending until \cellx turns them into a declared cell. apply hands each
 * word to the row, cell and border handlers in turn, and border style words go to the cell side
 * last chosen by a \clbrdr word. cell() answers a cell for any index, placing undeclared ones at
 * even steps past the last edge, with padding resolved from cell, row or gap.
 */
#include "document/RtfRowDefinition.h"

#include <algorithm>
#include <limits>

namespace {

// The width of a styled border whose pending width is negative.
constexpr int DefaultBorderWidth = 10;
// The step, in twips, between edges of cells past the last \cellx; 1440 twips is an inch.
constexpr int DefaultCellWidth = 1440;

} // namespace

bool TRtfRowDefinition::apply(const QByteArray& word, bool hasParameter, int parameter,
                              const TRtfColourTable& colours)
{
    if (word == "trowd") {
        // \trowd begins a new row, so every setting, declared cells included, returns to its
        // default.
        reset();
        return true;
    }
    if (word == "cellx") {
        // A \cellx without a number puts the cell's right edge at 0.
        declareCell(hasParameter ? parameter : 0, colours);
        return true;
    }
    if (word == "clcbpat") {
        // Kept as a colour table index and looked up only when the cell is declared.
        m_pending.shading = parameter;
        return true;
    }
    // Each handler answers false for words it does not know, so apply answers false only when none
    // takes the word.
    return applyRow(word, parameter) || applyCell(word, parameter) || applyBorder(word, parameter);
}

void TRtfRowDefinition::reset()
{
    *this = TRtfRowDefinition();
}

bool TRtfRowDefinition::applyRow(const QByteArray& word, int parameter)
{
    static const QByteArray padding[SideCount] = {"trpaddl", "trpaddt", "trpaddr", "trpaddb"};
    static const QByteArray paddingUnit[SideCount] = {"trpaddfl", "trpaddft", "trpaddfr",
                                                      "trpaddfb"};
    if (word == "trleft") {
        m_leftEdge = parameter;
        return true;
    }
    if (word == "trgaph") {
        // A negative gap counts as 0.
        m_gap = std::max(parameter, 0);
        return true;
    }
    for (int side = 0; side < SideCount; ++side) {
        if (word == padding[side]) {
            m_rowPadding.value[side] = std::max(parameter, 0);
            m_rowPadding.given[side] = true;
            return true;
        }
        if (word == paddingUnit[side]) {
            // A unit of 0 makes the side count as not given, so it falls back to the gap for left
            // and right or 0 for top and bottom.
            m_rowPadding.given[side] = parameter != 0; // 0: the value is to be ignored
            return true;
        }
    }
    // Row border words select no cell side, so the \brdr words after them are taken and dropped.
    if (word.startsWith("trbrdr")) {
        m_borderTarget = -1;
        return true;
    }
    return false;
}

bool TRtfRowDefinition::applyCell(const QByteArray& word, int parameter)
{
    // Word reads \clpadl as the top padding and \clpadt as the left one, and so does every
    // program that opens its files; right and bottom are as named.
    static const QByteArray padding[SideCount] = {"clpadt", "clpadl", "clpadr", "clpadb"};
    static const QByteArray paddingUnit[SideCount] = {"clpadft", "clpadfl", "clpadfr", "clpadfb"};
    static const QByteArray borders[SideCount] = {"clbrdrl", "clbrdrt", "clbrdrr", "clbrdrb"};
    for (int side = 0; side < SideCount; ++side) {
        if (word == padding[side]) {
            m_pending.padding.value[side] = std::max(parameter, 0);
            m_pending.padding.given[side] = true;
            return true;
        }
        if (word == paddingUnit[side]) {
            m_pending.padding.given[side] = parameter != 0;
            return true;
        }
        if (word == borders[side]) {
            // Each \clbrdr word restarts that side's border blank and sends the \brdr words after
            // it there.
            m_pending.borders[side] = TPendingBorder();
            m_borderTarget = side;
            return true;
        }
    }
    if (word == "clvertalt" || word == "clvertalc" || word == "clvertalb") {
        m_pending.alignment = word == "clvertalt"   ? TVerticalAlignment::Top
                              : word == "clvertalc" ? TVerticalAlignment::Center
                                                    : TVerticalAlignment::Bottom;
        return true;
    }
    if (word == "clftsWidth") {
        // Only 2 and 3 name a unit; any other value, 0 and 1 included, counts as automatic.
        m_pending.width.unit = parameter == 2   ? TCellWidth::Unit::FiftiethsOfPercent
                               : parameter == 3 ? TCellWidth::Unit::Twips
                                                : TCellWidth::Unit::Auto;
        return true;
    }
    if (word == "clwWidth") {
        m_pending.width.value = std::max(parameter, 0);
        return true;
    }
    return false;
}

bool TRtfRowDefinition::applyBorder(const QByteArray& word, int parameter)
{
    if (!word.startsWith("brdr"))
        return false;
    static const QByteArray paragraphSides[] = {"brdrt",   "brdrb",   "brdrl",  "brdrr",
                                                "brdrbtw", "brdrbar", "brdrbox"};
    if (std::find(std::begin(paragraphSides), std::end(paragraphSides), word) !=
        std::end(paragraphSides)) {
        m_borderTarget = -1; // a paragraph's border, which the document does not keep
        return true;
    }
    // Border words with no cell side chosen are taken and ignored.
    if (m_borderTarget < 0)
        return true;
    TPendingBorder& target = m_pending.borders[m_borderTarget];
    if (word == "brdrw")
        target.width = std::max(parameter, 0);
    else if (word == "brdrcf")
        target.colour = parameter;
    else if (word == "brdrnone" || word == "brdrnil")
        target.styled = false;
    else if (word != "brdrsp")
        target.styled = true; // \brdrs, \brdrdb, \brdrth and every other style
    return true;
}

TBorder TRtfRowDefinition::border(const TPendingBorder& pending, const TRtfColourTable& colours)
{
    TBorder result;
    // An unstyled side gives a default TBorder, whatever width or colour was set for it.
    if (!pending.styled)
        return result;
    result.width = pending.width >= 0 ? pending.width : DefaultBorderWidth;
    // Index 0, an index outside the table and an empty table entry all leave the border's default
    // colour.
    if (pending.colour > 0 && pending.colour < colours.size() && colours[pending.colour])
        result.color = *colours[pending.colour];
    return result;
}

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
    // Clearing after each \cellx keeps one cell's settings from carrying into the next.
    m_pending = TPendingCell();
    m_borderTarget = -1;
}

TTableCell TRtfRowDefinition::cell(qsizetype index) const
{
    TDeclaredCell declared;
    if (index < m_cells.size()) {
        declared = m_cells[index];
    } else {
        const qint64 lastEdge = m_cells.isEmpty() ? m_leftEdge : m_cells.last().cell.rightEdge;
        // Each undeclared cell lies DefaultCellWidth past the one before: with 2 declared cells
        // ending at 3000, index 3 gets 3000 + 2 × 1440 = 5880. The sum is taken in 64 bits and
        // capped at the int maximum.
        const qint64 edge = lastEdge + (index - m_cells.size() + 1) * qint64(DefaultCellWidth);
        declared.cell.rightEdge = int(std::min<qint64>(edge, std::numeric_limits<int>::max()));
    }
    TTableCell cell = declared.cell;
    // Cell padding wins over row padding, which wins over the fallback.
    const auto resolve = [&](Side side, int fallback) {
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
