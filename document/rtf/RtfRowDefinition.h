#pragma once

#include "document/DocumentModel.h"

#include <QByteArray>
#include <QColor>
#include <QList>

#include <optional>

// The colour table of an RTF document; an entry without a colour is "auto".
using TRtfColourTable = QList<std::optional<QColor>>;

// The row and cell properties that an RTF table row declares between \trowd and its \cellx
// words. They stay in force for the rows that follow until the next \trowd.
class TRtfRowDefinition
{
public:
    // Applies a row, cell or border property; false when the word is none of them.
    bool apply(const QByteArray& word, bool hasParameter, int parameter,
               const TRtfColourTable& colours);

    int leftEdge() const { return m_leftEdge; }
    // The properties of the index-th cell of the row, padding resolved, without paragraphs.
    // Cells beyond those declared continue the row an inch wide each.
    TTableCell cell(qsizetype index) const;

private:
    enum TSide
    {
        Left,
        Top,
        Right,
        Bottom,
        SideCount
    };
    struct TPendingBorder
    {
        bool styled = false;
        int width = -1;
        int colour = 0;
    };
    struct TPadding
    {
        int value[SideCount] = {0, 0, 0, 0};
        bool given[SideCount] = {false, false, false, false};
    };
    struct TPendingCell
    {
        TPendingBorder borders[SideCount];
        TPadding padding;
        int shading = 0;
        TCellWidth width;
        TVerticalAlignment alignment = TVerticalAlignment::Top;
    };
    struct TDeclaredCell
    {
        TTableCell cell;
        TPadding padding;
    };

    void reset();
    void applyBorder(const QByteArray& word, int parameter);
    void declareCell(int rightEdge, const TRtfColourTable& colours);
    static TBorder border(const TPendingBorder& pending, const TRtfColourTable& colours);

    int m_leftEdge = 0;
    int m_gap = 0; // \trgaph: the left and right padding when none is given otherwise
    TPadding m_rowPadding;
    TPendingCell m_pending;
    int m_borderTarget = -1; // the pending cell's side that border words apply to; -1: none
    QList<TDeclaredCell> m_cells;
};
