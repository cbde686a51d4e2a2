#pragma once

#include "document/DocumentModel.h"
#include "document/rtf/RtfGroupState.h"
#include "document/rtf/RtfKeyword.h"
#include "document/rtf/RtfRowDefinition.h"

#include <QString>

#include <map>

// What the header of an RTF file declares for the text that follows: the code page, the default
// font and the font and colour tables, filled in as the reader meets them.
class TRtfHeader
{
public:
    // Applies a word of the header: \ansi, \mac, \pc, \pca, \ansicpg and \deff, and the words of
    // font table entries (\f only within the font table: elsewhere it is the character format's)
    // and of colour table entries. False for any other word.
    bool applyWord(const TRtfGroupState& group, TRtfKeyword keyword, int parameter);
    // Text in the font table: the name of the entry being read, up to its ';'.
    void appendFontName(const QString& text);
    // Text in the colour table: each ';' ends an entry, "auto" when it gave no part.
    void appendColourText(const QString& text);

    const TRtfColourTable& colours() const { return m_colours; }
    // The code page of the group's text: in the font table that of the entry being read,
    // elsewhere that of the group's font; the document's where the font names none.
    int codePage(const TRtfGroupState& group) const;
    // The group's character format, with its font's name and its colour from the tables.
    TCharFormat charFormat(const TRtfGroupState& group) const;

private:
    struct TFontEntry
    {
        QString name;
        int codePage = 0; // 0: the document's
        bool complete = false;
    };

    bool encodingWord(TRtfKeyword keyword, int parameter);
    bool tableEntryWord(const TRtfGroupState& group, TRtfKeyword keyword, int parameter);

    int m_codePage = 1252;
    int m_defaultFont = -1;
    std::map<int, TFontEntry> m_fonts;
    int m_fontEntry = -1;
    TRtfColourTable m_colours;
    int m_rgb[3] = {-1, -1, -1};
};
