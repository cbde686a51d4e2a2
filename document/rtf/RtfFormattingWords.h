#pragma once

#include "document/DocumentModel.h"
#include "document/rtf/RtfGroupState.h"
#include "document/rtf/RtfKeyword.h"

// The formatting words of RTF. Each function applies a word of its kind and gives true, or gives
// false for a word of another kind. Lengths are kept within what any paper could need.

// Character formatting (\plain, \f, \fs, \b, \i, the underlines, \cf): the group's.
bool ApplyCharacterWord(TRtfGroupState& group, TRtfKeyword keyword, bool hasParameter,
                        int parameter);
// Paragraph formatting (\pard, alignment, spacing, indents, \intbl, \itap): the group's.
bool ApplyParagraphWord(TRtfGroupState& group, TRtfKeyword keyword, int parameter);
// The page setup (paper size, margins, distances of the page header and footer): the section's.
bool ApplyPageWord(TSection& section, TRtfKeyword keyword, int parameter);
