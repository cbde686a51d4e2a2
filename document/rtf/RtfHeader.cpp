/*
 * Holds what the RTF header declares and answers questions about the body text from it. applyWord
 * tries the encoding words first and then the table entry words. A font entry is opened by \f
 * inside the font table, given a code page by \fcharset or \cpg, and named by the text that
 * follows it, up to ';'. Colour parts collect in m_rgb until a ';' adds the entry. codePage and
 * charFormat look a group's font and colour up in these tables.
 */
#include "document/rtf/RtfHeader.h"

#include "document/rtf/RtfTextDecoder.h"

#include <algorithm>

bool TRtfHeader::applyWord(const TRtfGroupState& group, TRtfKeyword keyword, int parameter)
{
    // The || stops at the first claim, so a word is applied at most once and tableEntryWord only
    // sees what encodingWord declined.
    return encodingWord(keyword, parameter) || tableEntryWord(group, keyword, parameter);
}

bool TRtfHeader::encodingWord(TRtfKeyword keyword, int parameter)
{
    switch (keyword) {
    case TRtfKeyword::Ansi:
        m_codePage = 1252;
        return true;
    case TRtfKeyword::Mac:
        m_codePage = 10000;
        return true;
    case TRtfKeyword::Pc:
        m_codePage = 437;
        return true;
    case TRtfKeyword::Pca:
        m_codePage = 850;
        return true;
    case TRtfKeyword::AnsiCodePage:
        // A zero or negative \ansicpg is still consumed, but it keeps the code page that \ansi,
        // \mac, \pc or \pca set.
        if (parameter > 0)
            m_codePage = parameter;
        return true;
    case TRtfKeyword::DefaultFont:
        m_defaultFont = parameter;
        return true;
    default:
        return false;
    }
}

bool TRtfHeader::tableEntryWord(const TRtfGroupState& group, TRtfKeyword keyword, int parameter)
{
    switch (keyword) {
    case TRtfKeyword::FontCharset:
    case TRtfKeyword::FontCodePage:
        // Both words are consumed everywhere, but they change an entry only inside the font table
        // and only after an \f opened it. \cpg gives the code page as it stands; \fcharset goes
        // through the decoder's charset mapping.
        if (group.destination == TRtfDestination::FontTable && m_fonts.count(m_fontEntry)) {
            m_fonts[m_fontEntry].codePage = keyword == TRtfKeyword::FontCodePage
                                                ? parameter
                                                : TRtfTextDecoder::codePageOfCharset(parameter);
        }
        return true;
    case TRtfKeyword::Font:
        if (group.destination != TRtfDestination::FontTable)
            return false;
        m_fontEntry = parameter;
        // A repeated \f number starts its entry afresh, so an earlier name and code page are lost.
        m_fonts[parameter] = TFontEntry();
        return true;
    case TRtfKeyword::Red:
    case TRtfKeyword::Green:
    case TRtfKeyword::Blue:
        // Relies on Red, Green and Blue being consecutive in TRtfKeyword, so \green gives index 1.
        // Values are clamped: \red300 stores 255 and \red-5 stores 0.
        m_rgb[int(keyword) - int(TRtfKeyword::Red)] = std::clamp(parameter, 0, 255);
        return true;
    default:
        return false;
    }
}

void TRtfHeader::appendFontName(const QString& text)
{
    auto found = m_fonts.find(m_fontEntry);
    if (found == m_fonts.end() || found->second.complete)
        return;
    // A name can arrive in several runs of text. Each run adds the text before its ';', or the
    // whole run when there is none, since left(-1) returns everything. A ';' marks the entry
    // complete, so any later text is ignored.
    const qsizetype end = text.indexOf(u';');
    found->second.name += text.left(end);
    found->second.complete = end >= 0;
}

void TRtfHeader::appendColourText(const QString& text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // An entry with no part set becomes nullopt, the auto colour. Otherwise unset parts count
        // as 0, so "\red255;" gives pure red.
        m_colours.append(
            m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0
                ? std::nullopt
                : std::optional<QColor>(
                      QColor(std::max(m_rgb[0], 0), std::max(m_rgb[1], 0), std::max(m_rgb[2], 0))));
        // The parts are reset so that each entry starts unset.
        m_rgb[0] = m_rgb[1] = m_rgb[2] = -1;
    }
}

int TRtfHeader::codePage(const TRtfGroupState& group) const
{
    // Inside the font table, the entry being read decides the code page, so a name is decoded with
    // its own \fcharset. Elsewhere, a group without \f (font -1) uses \deff.
    const int font = group.destination == TRtfDestination::FontTable ? m_fontEntry
                     : group.font >= 0                               ? group.font
                                                                     : m_defaultFont;
    const auto found = m_fonts.find(font);
    if (found != m_fonts.end() && found->second.codePage > 0)
        return found->second.codePage;
    return m_codePage;
}

TCharFormat TRtfHeader::charFormat(const TRtfGroupState& group) const
{
    TCharFormat format;
    const auto font = m_fonts.find(group.font >= 0 ? group.font : m_defaultFont);
    if (font != m_fonts.end() && !font->second.name.trimmed().isEmpty())
        format.fontFamily = font->second.name.trimmed();
    format.halfPoints = group.halfPoints;
    format.bold = group.bold;
    format.italic = group.italic;
    format.underline = group.underline;
    // Index 0 and auto entries leave the format's default colour in place. An index past the end
    // of the table is ignored.
    if (group.colour > 0 && group.colour < m_colours.size() && m_colours[group.colour])
        format.color = *m_colours[group.colour];
    return format;
}
