/*
 * Reads RTF bytes into a document. parse pushes a root state, and readHead checks for "{\rtf" and
 * pushes the document group. After that, step handles tokens one at a time. Text and \'xx bytes
 * are collected and decoded in one run when any other token arrives, using the code page of the
 * current group's font. A control word goes to, in order: destinationWord, the builder's row
 * definition, the header, the picture, the page setup, and the character and paragraph formats,
 * and whatever remains goes to textWord. A closing brace restores the outer state and ends the
 * story, field or picture the group opened. ReadRtf turns an error into an exception.
 */
#include "document/rtf/RtfReader.h"

#include "common/KovaError.h"
#include "document/rtf/RtfBuilder.h"
#include "document/rtf/RtfFormattingWords.h"
#include "document/rtf/RtfGroupState.h"
#include "document/rtf/RtfHeader.h"
#include "document/rtf/RtfKeyword.h"
#include "document/rtf/RtfPicture.h"
#include "document/rtf/RtfTextDecoder.h"
#include "document/rtf/RtfTokenizer.h"

#include <algorithm>
#include <vector>

namespace {

// The reader's state machine: tokens open and close groups, whose state says where text goes,
// and control words change that state or the document being built.
class TRtfParser
{
public:
    // The tokenizer reads the same bytes; m_input is kept only so that fail can turn a token's
    // offset into a line and column.
    explicit TRtfParser(QByteArrayView input) : m_input(input), m_tokens(input) {}

    TRtfReadResult parse();

private:
    // m_groups holds the root state, then the \rtf group, then one state per open brace. It is
    // never empty once parse has begun.
    TRtfGroupState& state() { return m_groups.back(); }
    bool readHead();
    bool step(const TRtfToken& token);
    bool beginGroup(const TRtfToken& token);
    bool endGroup();
    void closeGroup(const TRtfGroupState& closed);

    void takeByte(char byte);
    void flushBytes();
    void emitText(const QString& text);
    void route(const QString& text);
    void emitUnicode(int value);
    void resolveSurrogate();

    void controlWord(const TRtfToken& token);
    void controlSymbol(char symbol);
    bool destinationWord(TRtfKeyword keyword);
    bool textWord(TRtfKeyword keyword, const QByteArray& word, int parameter);

    void fail(const TRtfToken& token, const QString& message);

    QByteArrayView m_input;
    TRtfTokenizer m_tokens;
    TRtfBuilder m_builder;
    TRtfTextDecoder m_decoder;
    std::vector<TRtfGroupState> m_groups;
    std::optional<TRtfError> m_error;

    TRtfHeader m_header;
    TRtfPicture m_picture;

    // Collected bytes wait here, so that a byte sequence of a multibyte code page is decoded
    // together.
    QByteArray m_pendingBytes;
    int m_skip = 0;               // fallback characters still to skip after \u
    char16_t m_highSurrogate = 0; // first half of a pair written as two \u
};

TRtfReadResult TRtfParser::parse()
{
    // The root state keeps state() valid if the head is missing, and in that case it is the state
    // that finish receives.
    m_groups.emplace_back();
    if (readHead()) {
        // The loop stops at End, at the \rtf group's closing brace or at a nesting error; tokens
        // after that are never read.
        for (TRtfToken token = m_tokens.next(); step(token); token = m_tokens.next()) {
        }
    }
    TRtfReadResult result;
    const TRtfGroupState& last = m_groups.back();
    // The document is finished even after an error, so the result always carries whatever was
    // read.
    result.document = m_builder.finish(last.paragraph, m_header.charFormat(last), last.inTable);
    result.error = m_error;
    return result;
}

// An RTF file opens with "{\rtf"; blank lines and spaces before it are allowed.
bool TRtfParser::readHead()
{
    TRtfToken token = m_tokens.next();
    // Only text tokens that are entirely whitespace are skipped. Any other token, or text with
    // content, must be the '{'.
    while (token.kind == TRtfToken::TKind::Text && token.data.trimmed().isEmpty())
        token = m_tokens.next();
    const TRtfToken word = m_tokens.next();
    if (token.kind != TRtfToken::TKind::GroupStart || word.kind != TRtfToken::TKind::ControlWord ||
        word.word != "rtf") {
        fail(token, QStringLiteral("The file is not an RTF document"));
        return false;
    }
    // The \rtf word itself never reaches step; this state is the document group's.
    m_groups.emplace_back();
    return true;
}

// Handles one token; false when the document has ended.
bool TRtfParser::step(const TRtfToken& token)
{
    using TKind = TRtfToken::TKind;
    // Bytes are only collected here. The flush below runs before any group change, so they decode
    // with the state of the group they were written in.
    if (token.kind == TKind::Text) {
        for (const char byte : token.data)
            takeByte(byte);
        return true;
    }
    if (token.kind == TKind::HexByte) {
        takeByte(char(token.byte));
        return true;
    }
    flushBytes();
    switch (token.kind) {
    case TKind::End:
        return false;
    case TKind::GroupStart:
        return beginGroup(token);
    case TKind::GroupEnd:
        return endGroup();
    default:
        break;
    }
    if (m_skip > 0) {
        --m_skip; // a control word or symbol, or binary data, is one fallback character
        return true;
    }
    if (token.kind == TKind::ControlWord)
        controlWord(token);
    else if (token.kind == TKind::ControlSymbol)
        controlSymbol(token.symbol);
    else if (token.kind == TKind::Binary && state().destination == TRtfDestination::Picture)
        m_picture.appendBinary(token.data);
    return true;
}

bool TRtfParser::beginGroup(const TRtfToken& token)
{
    // A half surrogate pair and a fallback count never cross a brace: a pending high half becomes
    // U+FFFD and the skip ends.
    resolveSurrogate();
    m_skip = 0;
    // The check runs before the push, so m_groups, root state included, holds at most
    // MaxGroupDepth + 1 entries.
    if (m_groups.size() > size_t(TRtfReader::MaxGroupDepth)) {
        fail(token, QStringLiteral("The document's groups are nested more than %1 deep")
                        .arg(TRtfReader::MaxGroupDepth));
        return false;
    }
    // The inner group inherits the formatting and the destination, but not what the outer group
    // opened, so its brace ends nothing, and not a pending \*.
    TRtfGroupState inner = state();
    inner.opens = TRtfOpens::Nothing;
    inner.ignorable = false;
    m_groups.push_back(inner);
    return true;
}

bool TRtfParser::endGroup()
{
    resolveSurrogate();
    m_skip = 0;
    // A size of 2 or less means this brace closes the \rtf group. Its state is left in place for
    // finish.
    if (m_groups.size() <= 2)
        return false; // the document's own group has closed; anything after it is ignored
    // The state is copied before it is popped, because closeGroup needs the closed group's
    // formatting while the outer state is already current again.
    const TRtfGroupState closed = m_groups.back();
    m_groups.pop_back();
    closeGroup(closed);
    return true;
}

void TRtfParser::closeGroup(const TRtfGroupState& closed)
{
    switch (closed.opens) {
    case TRtfOpens::Story:
        m_builder.endStory(closed.paragraph, m_header.charFormat(closed), closed.inTable);
        break;
    case TRtfOpens::Field:
        m_builder.endField();
        break;
    case TRtfOpens::Picture:
        // A picture that fails to decode is dropped without an error. m_picture is reset either
        // way.
        if (const std::optional<TPicture> picture = m_picture.decode())
            m_builder.appendPicture(*picture, m_header.charFormat(closed));
        m_picture = TRtfPicture();
        break;
    case TRtfOpens::Nothing:
        break;
    }
}

void TRtfParser::takeByte(char byte)
{
    // Each byte counts as one fallback character, including a byte that came from \'xx.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    m_pendingBytes.append(byte);
}

void TRtfParser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // The destination of the group current at the flush decides: picture text is hex, skipped text
    // is dropped, and anything else is decoded with the code page of the group's font.
    switch (state().destination) {
    case TRtfDestination::Picture:
        m_picture.appendHex(m_pendingBytes);
        break;
    case TRtfDestination::Skip:
        break;
    default:
        emitText(m_decoder.decode(m_pendingBytes, m_header.codePage(state())));
        break;
    }
    m_pendingBytes.clear();
}

void TRtfParser::emitText(const QString& text)
{
    // Ordinary text first turns a pending high half into U+FFFD. route does not do this, which
    // lets emitUnicode deliver a completed pair through it.
    resolveSurrogate();
    route(text);
}

void TRtfParser::route(const QString& text)
{
    switch (state().destination) {
    case TRtfDestination::Text:
        m_builder.appendText(text, m_header.charFormat(state()));
        break;
    case TRtfDestination::FieldInstruction:
        m_builder.appendFieldInstruction(text, m_header.charFormat(state()));
        break;
    case TRtfDestination::FontTable:
        m_header.appendFontName(text);
        break;
    case TRtfDestination::ColourTable:
        m_header.appendColourText(text);
        break;
    case TRtfDestination::Picture:
    case TRtfDestination::Skip:
        break;
    }
}

// \uN is a signed 16-bit UTF-16 unit; characters beyond the first plane come as two of them.
// A half pair that is left alone becomes the replacement character.
void TRtfParser::emitUnicode(int value)
{
    const auto unit = char16_t(value & 0xFFFF);
    if (QChar::isHighSurrogate(unit)) {
        // A second high half in a row replaces the first, which is emitted as U+FFFD.
        resolveSurrogate();
        m_highSurrogate = unit;
    } else if (QChar::isLowSurrogate(unit)) {
        const char16_t pair[2] = {m_highSurrogate, unit};
        route(m_highSurrogate ? QString(reinterpret_cast<const QChar*>(pair), 2)
                              : QString(QChar::ReplacementCharacter));
        m_highSurrogate = 0;
    } else {
        emitText(QString(QChar(unit)));
    }
    m_skip = state().unicodeSkip;
}

void TRtfParser::resolveSurrogate()
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        route(QString(QChar::ReplacementCharacter));
    }
}

void TRtfParser::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        // The flag marks only the next control word of this group; controlWord clears it.
        state().ignorable = true;
        break;
    case '\\':
    case '{':
    case '}':
        // An escaped brace or backslash joins the byte run and is decoded with the text around it.
        takeByte(symbol);
        break;
    case '~':
        emitText(QString(QChar(0x00A0)));
        break;
    case '_':
        emitText(QString(QChar(0x2011)));
        break;
    default:
        break; // \- optional hyphen, \: index entry and the rest show nothing
    }
}

void TRtfParser::controlWord(const TRtfToken& token)
{
    TRtfGroupState& group = state();
    // The flag is read and cleared first, so it applies to exactly the next word, even when that
    // word is then ignored.
    const bool ignorable = group.ignorable;
    group.ignorable = false;
    // In a skipped group no word is acted on, not even a nested destination, and inner groups
    // inherit Skip.
    if (group.destination == TRtfDestination::Skip)
        return;
    const std::optional<TRtfKeyword> found = RtfKeywordOf(token.word);
    if (found != TRtfKeyword::Unicode)
        resolveSurrogate();
    // A known destination is taken even after \*; only unknown words make an ignorable group
    // skipped.
    if (found && destinationWord(*found))
        return;
    if (ignorable) {
        group.destination = TRtfDestination::Skip; // an optional destination that we do not know
        return;
    }
    const int parameter = token.parameter;
    // Row and cell definition words are offered by their raw text before the keyword check, so
    // words without a keyword can still define a table. They are only applied in body text.
    if (group.destination == TRtfDestination::Text &&
        m_builder.rowDefinition().apply(token.word, token.hasParameter, parameter,
                                        m_header.colours()))
        return;
    if (!found)
        return; // unknown control words are ignored
    const TRtfKeyword keyword = *found;
    // The first function that claims a word wins, so the order matters. \f belongs to the header
    // inside the font table and to the character format elsewhere, and Red, Green and Blue never
    // reach a later function.
    if (m_header.applyWord(group, keyword, parameter) || m_picture.applyWord(keyword, parameter) ||
        ApplyPageWord(m_builder.section(), keyword, parameter) ||
        ApplyCharacterWord(group, keyword, token.hasParameter, parameter) ||
        ApplyParagraphWord(group, keyword, parameter))
        return;
    textWord(keyword, token.word, parameter);
}

bool TRtfParser::destinationWord(TRtfKeyword keyword)
{
    TRtfGroupState& group = state();
    const bool inText = group.destination == TRtfDestination::Text;
    switch (keyword) {
    // The group keeps its destination, so a \pict inside \shppict is still read.
    case TRtfKeyword::Rtf:
    case TRtfKeyword::ShapePicture:
        return true;
    case TRtfKeyword::FontTable:
        group.destination = TRtfDestination::FontTable;
        return true;
    case TRtfKeyword::ColourTable:
        group.destination = TRtfDestination::ColourTable;
        return true;
    case TRtfKeyword::Skipped:
        group.destination = TRtfDestination::Skip;
        return true;
    case TRtfKeyword::Header:
    case TRtfKeyword::Footer:
        // When not in body text, or when the builder refuses the story, the group is skipped and
        // its text never reaches the body.
        if (inText &&
            m_builder.beginStory(keyword == TRtfKeyword::Header ? TRtfBuilder::TStory::Header
                                                                : TRtfBuilder::TStory::Footer))
            group.opens = TRtfOpens::Story;
        else
            group.destination = TRtfDestination::Skip;
        return true;
    case TRtfKeyword::Field:
        if (inText) {
            m_builder.beginField();
            group.opens = TRtfOpens::Field;
        } else {
            group.destination = TRtfDestination::Skip;
        }
        return true;
    case TRtfKeyword::FieldInstruction:
        group.destination = inText ? TRtfDestination::FieldInstruction : TRtfDestination::Skip;
        return true;
    case TRtfKeyword::FieldResult:
        // The result group keeps the Text destination and opens nothing. Its text is the field's
        // shown result, and the field ends when the \field group closes.
        if (inText)
            m_builder.beginFieldResult();
        return true;
    case TRtfKeyword::Picture:
        if (inText) {
            group.destination = TRtfDestination::Picture;
            group.opens = TRtfOpens::Picture;
            // Cleared so that each \pict starts with the default kind, goal sizes and scales.
            m_picture = TRtfPicture();
        } else {
            group.destination = TRtfDestination::Skip;
        }
        return true;
    default:
        return false;
    }
}

bool TRtfParser::textWord(TRtfKeyword keyword, const QByteArray& word, int parameter)
{
    TRtfGroupState& group = state();
    const bool inText = group.destination == TRtfDestination::Text;
    switch (keyword) {
    case TRtfKeyword::Par:
        if (inText)
            m_builder.endParagraph(group.paragraph, m_header.charFormat(group), group.inTable);
        return true;
    case TRtfKeyword::NestedCellOrRow:
        // Nested cells and rows only end a paragraph marked as in a table; no nested table
        // structure is built.
        if (inText)
            m_builder.endParagraph(group.paragraph, m_header.charFormat(group), true);
        return true;
    case TRtfKeyword::Cell:
        if (inText)
            m_builder.endCell(group.paragraph, m_header.charFormat(group));
        return true;
    case TRtfKeyword::Row:
        if (inText)
            m_builder.endRow(group.paragraph, m_header.charFormat(group));
        return true;
    case TRtfKeyword::PageNumber:
        if (inText)
            m_builder.appendPageField(m_header.charFormat(group));
        return true;
    case TRtfKeyword::Line:
        // Line breaks, tabs and named characters go through emitText, so they also reach a field
        // instruction, a font name or a colour table.
        emitText(QStringLiteral("\n"));
        return true;
    case TRtfKeyword::Tab:
        emitText(QStringLiteral("\t"));
        return true;
    case TRtfKeyword::Character:
        emitText(QString(RtfNamedCharacter(word)));
        return true;
    case TRtfKeyword::Unicode:
        emitUnicode(parameter);
        return true;
    case TRtfKeyword::UnicodeSkip:
        group.unicodeSkip = std::clamp(parameter, 0, 255);
        return true;
    default:
        return false;
    }
}

void TRtfParser::fail(const TRtfToken& token, const QString& message)
{
    const auto [line, column] = TRtfTokenizer::lineAndColumn(m_input, token.offset);
    // Only the last failure is kept, but parse stops after the first one.
    m_error = TRtfError{line, column, message};
}

} // namespace

QString TRtfError::text() const
{
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

TRtfReadResult TRtfReader::Read(QByteArrayView rtf)
{
    return TRtfParser(rtf).parse();
}

TDocument ReadRtf(QByteArrayView rtf)
{
    TRtfReadResult result = TRtfReader::Read(rtf);
    // ReadRtf throws on any error and discards the partly built document that Read would still
    // return.
    if (result.error)
        throw EKovaError(result.error->text());
    return std::move(result.document);
}
