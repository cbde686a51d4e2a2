#include "document/rtf/RtfReader.h"

#include "common/KovaError.h"
#include "document/rtf/RtfBuilder.h"
#include "document/rtf/RtfPicture.h"
#include "document/rtf/RtfTextDecoder.h"
#include "document/rtf/RtfTokenizer.h"

#include <QHash>

#include <map>
#include <vector>

namespace {

enum class TKeyword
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
    Red,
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

const QHash<QByteArray, TKeyword>& keywords()
{
    using K = TKeyword;
    static const QHash<QByteArray, TKeyword> table = [] {
        QHash<QByteArray, TKeyword> t = {{"rtf", K::Rtf},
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
        for (const char* word : {"emdash", "endash", "emspace", "enspace", "qmspace", "bullet",
                                 "lquote", "rquote", "ldblquote", "rdblquote", "zwj", "zwnj"})
            t.insert(word, K::Character);
        return t;
    }();
    return table;
}

QChar namedCharacter(const QByteArray& word)
{
    static const QHash<QByteArray, char16_t> characters = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C}};
    return QChar(characters.value(word, u' '));
}

// A length of the page setup, kept within what any paper could need.
int pageLength(int twips)
{
    return std::clamp(twips, 0, 1000000);
}

enum class TDestination
{
    Text,
    Skip,
    FontTable,
    ColourTable,
    FieldInstruction,
    Picture
};
enum class TOpens
{
    Nothing,
    Story,
    Field,
    Picture
};

// What an RTF group carries: a '{' copies it, the matching '}' restores the outer one.
struct TGroupState
{
    TDestination destination = TDestination::Text;
    TOpens opens = TOpens::Nothing;
    bool ignorable = false; // \* seen: an unknown destination word that follows is skipped
    int unicodeSkip = 1;    // \uc
    int font = -1;          // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    TParagraphFormat paragraph;
    bool inTable = false;
};

struct TFontEntry
{
    QString name;
    int codePage = 0; // 0: the document's
    bool complete = false;
};

class TRtfParser
{
public:
    explicit TRtfParser(QByteArrayView input) : m_input(input), m_tokens(input) {}

    TRtfReadResult parse();

private:
    TGroupState& state() { return m_groups.back(); }
    bool readHead();
    bool step(const TRtfToken& token);
    bool beginGroup(const TRtfToken& token);
    bool endGroup();
    void closeGroup(const TGroupState& closed);

    void takeByte(char byte);
    void flushBytes();
    void emitText(const QString& text);
    void route(const QString& text);
    void emitUnicode(int value);
    void resolveSurrogate();

    void controlWord(const TRtfToken& token);
    void controlSymbol(char symbol);
    bool destinationWord(TKeyword keyword);
    bool tableEntryWord(TKeyword keyword, int parameter);
    bool pictureWord(TKeyword keyword, int parameter);
    bool documentWord(TKeyword keyword, int parameter);
    bool characterWord(TKeyword keyword, bool hasParameter, int parameter);
    bool paragraphWord(TKeyword keyword, int parameter);
    bool textWord(TKeyword keyword, const QByteArray& word, int parameter);

    TCharFormat charFormat(const TGroupState& group) const;
    int codePage() const;
    void fail(const TRtfToken& token, const QString& message);

    QByteArrayView m_input;
    TRtfTokenizer m_tokens;
    TRtfBuilder m_builder;
    TRtfTextDecoder m_decoder;
    std::vector<TGroupState> m_groups;
    std::optional<TRtfError> m_error;

    int m_codePage = 1252;
    int m_defaultFont = -1;
    std::map<int, TFontEntry> m_fonts;
    int m_fontEntry = -1;
    TRtfColourTable m_colours;
    int m_rgb[3] = {-1, -1, -1};
    TRtfPicture m_picture;

    QByteArray m_pendingBytes;
    int m_skip = 0;               // fallback characters still to skip after \u
    char16_t m_highSurrogate = 0; // first half of a pair written as two \u
};

TRtfReadResult TRtfParser::parse()
{
    m_groups.emplace_back();
    if (readHead()) {
        for (TRtfToken token = m_tokens.next(); step(token); token = m_tokens.next()) {
        }
    }
    TRtfReadResult result;
    const TGroupState& last = m_groups.back();
    result.document = m_builder.finish(last.paragraph, charFormat(last), last.inTable);
    result.error = m_error;
    return result;
}

// An RTF file opens with "{\rtf"; blank lines and spaces before it are allowed.
bool TRtfParser::readHead()
{
    TRtfToken token = m_tokens.next();
    while (token.kind == TRtfToken::Kind::Text && token.data.trimmed().isEmpty())
        token = m_tokens.next();
    const TRtfToken word = m_tokens.next();
    if (token.kind != TRtfToken::Kind::GroupStart || word.kind != TRtfToken::Kind::ControlWord ||
        word.word != "rtf") {
        fail(token, QStringLiteral("The file is not an RTF document"));
        return false;
    }
    m_groups.emplace_back();
    return true;
}

// Handles one token; false when the document has ended.
bool TRtfParser::step(const TRtfToken& token)
{
    using Kind = TRtfToken::Kind;
    if (token.kind == Kind::Text) {
        for (const char byte : token.data)
            takeByte(byte);
        return true;
    }
    if (token.kind == Kind::HexByte) {
        takeByte(char(token.byte));
        return true;
    }
    flushBytes();
    switch (token.kind) {
    case Kind::End:
        return false;
    case Kind::GroupStart:
        return beginGroup(token);
    case Kind::GroupEnd:
        return endGroup();
    default:
        break;
    }
    if (m_skip > 0) {
        --m_skip; // a control word or symbol, or binary data, is one fallback character
        return true;
    }
    if (token.kind == Kind::ControlWord)
        controlWord(token);
    else if (token.kind == Kind::ControlSymbol)
        controlSymbol(token.symbol);
    else if (token.kind == Kind::Binary && state().destination == TDestination::Picture)
        m_picture.appendBinary(token.data);
    return true;
}

bool TRtfParser::beginGroup(const TRtfToken& token)
{
    resolveSurrogate();
    m_skip = 0;
    if (m_groups.size() > size_t(TRtfReader::MaxGroupDepth)) {
        fail(token, QStringLiteral("The document's groups are nested more than %1 deep")
                        .arg(TRtfReader::MaxGroupDepth));
        return false;
    }
    TGroupState inner = state();
    inner.opens = TOpens::Nothing;
    inner.ignorable = false;
    m_groups.push_back(inner);
    return true;
}

bool TRtfParser::endGroup()
{
    resolveSurrogate();
    m_skip = 0;
    if (m_groups.size() <= 2)
        return false; // the document's own group has closed; anything after it is ignored
    const TGroupState closed = m_groups.back();
    m_groups.pop_back();
    closeGroup(closed);
    return true;
}

void TRtfParser::closeGroup(const TGroupState& closed)
{
    switch (closed.opens) {
    case TOpens::Story:
        m_builder.endStory(closed.paragraph, charFormat(closed), closed.inTable);
        break;
    case TOpens::Field:
        m_builder.endField();
        break;
    case TOpens::Picture:
        if (const std::optional<TPicture> picture = m_picture.decode())
            m_builder.appendPicture(*picture, charFormat(closed));
        m_picture = TRtfPicture();
        break;
    case TOpens::Nothing:
        break;
    }
}

void TRtfParser::takeByte(char byte)
{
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
    switch (state().destination) {
    case TDestination::Picture:
        m_picture.appendHex(m_pendingBytes);
        break;
    case TDestination::Skip:
        break;
    default:
        emitText(m_decoder.decode(m_pendingBytes, codePage()));
        break;
    }
    m_pendingBytes.clear();
}

int TRtfParser::codePage() const
{
    const TGroupState& group = m_groups.back();
    const int font = group.destination == TDestination::FontTable ? m_fontEntry
                     : group.font >= 0                            ? group.font
                                                                  : m_defaultFont;
    const auto found = m_fonts.find(font);
    if (found != m_fonts.end() && found->second.codePage > 0)
        return found->second.codePage;
    return m_codePage;
}

void TRtfParser::emitText(const QString& text)
{
    resolveSurrogate();
    route(text);
}

void TRtfParser::route(const QString& text)
{
    switch (state().destination) {
    case TDestination::Text:
        m_builder.appendText(text, charFormat(state()));
        break;
    case TDestination::FieldInstruction:
        m_builder.appendFieldInstruction(text, charFormat(state()));
        break;
    case TDestination::FontTable: {
        auto found = m_fonts.find(m_fontEntry);
        if (found == m_fonts.end() || found->second.complete)
            break;
        const qsizetype end = text.indexOf(u';');
        found->second.name += text.left(end);
        found->second.complete = end >= 0;
        break;
    }
    case TDestination::ColourTable:
        for (const QChar c : text) {
            if (c != u';')
                continue;
            m_colours.append(
                m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0
                    ? std::nullopt
                    : std::optional<QColor>(QColor(std::max(m_rgb[0], 0), std::max(m_rgb[1], 0),
                                                   std::max(m_rgb[2], 0))));
            m_rgb[0] = m_rgb[1] = m_rgb[2] = -1;
        }
        break;
    case TDestination::Picture:
    case TDestination::Skip:
        break;
    }
}

// \uN is a signed 16-bit UTF-16 unit; characters beyond the first plane come as two of them.
// A half pair that is left alone becomes the replacement character.
void TRtfParser::emitUnicode(int value)
{
    const auto unit = char16_t(value & 0xFFFF);
    if (QChar::isHighSurrogate(unit)) {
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
        state().ignorable = true;
        break;
    case '\\':
    case '{':
    case '}':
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
    TGroupState& group = state();
    const bool ignorable = group.ignorable;
    group.ignorable = false;
    if (group.destination == TDestination::Skip)
        return;
    const auto found = keywords().constFind(token.word);
    if (found == keywords().constEnd() || *found != TKeyword::Unicode)
        resolveSurrogate();
    if (found != keywords().constEnd() && destinationWord(*found))
        return;
    if (ignorable) {
        group.destination = TDestination::Skip; // an optional destination that we do not know
        return;
    }
    const int parameter = token.parameter;
    if (group.destination == TDestination::Text &&
        m_builder.rowDefinition().apply(token.word, token.hasParameter, parameter, m_colours))
        return;
    if (found == keywords().constEnd())
        return; // unknown control words are ignored
    const TKeyword keyword = *found;
    if (tableEntryWord(keyword, parameter) || pictureWord(keyword, parameter) ||
        documentWord(keyword, parameter) || characterWord(keyword, token.hasParameter, parameter) ||
        paragraphWord(keyword, parameter))
        return;
    textWord(keyword, token.word, parameter);
}

bool TRtfParser::destinationWord(TKeyword keyword)
{
    TGroupState& group = state();
    const bool inText = group.destination == TDestination::Text;
    switch (keyword) {
    case TKeyword::Rtf:
    case TKeyword::ShapePicture:
        return true;
    case TKeyword::FontTable:
        group.destination = TDestination::FontTable;
        return true;
    case TKeyword::ColourTable:
        group.destination = TDestination::ColourTable;
        return true;
    case TKeyword::Skipped:
        group.destination = TDestination::Skip;
        return true;
    case TKeyword::Header:
    case TKeyword::Footer:
        if (inText &&
            m_builder.beginStory(keyword == TKeyword::Header ? TRtfBuilder::Story::Header
                                                             : TRtfBuilder::Story::Footer))
            group.opens = TOpens::Story;
        else
            group.destination = TDestination::Skip;
        return true;
    case TKeyword::Field:
        if (inText) {
            m_builder.beginField();
            group.opens = TOpens::Field;
        } else {
            group.destination = TDestination::Skip;
        }
        return true;
    case TKeyword::FieldInstruction:
        group.destination = inText ? TDestination::FieldInstruction : TDestination::Skip;
        return true;
    case TKeyword::FieldResult:
        if (inText)
            m_builder.beginFieldResult();
        return true;
    case TKeyword::Picture:
        if (inText) {
            group.destination = TDestination::Picture;
            group.opens = TOpens::Picture;
            m_picture = TRtfPicture();
        } else {
            group.destination = TDestination::Skip;
        }
        return true;
    default:
        return false;
    }
}

bool TRtfParser::tableEntryWord(TKeyword keyword, int parameter)
{
    TGroupState& group = state();
    switch (keyword) {
    case TKeyword::FontCharset:
    case TKeyword::FontCodePage:
        if (group.destination == TDestination::FontTable && m_fonts.count(m_fontEntry)) {
            m_fonts[m_fontEntry].codePage = keyword == TKeyword::FontCodePage
                                                ? parameter
                                                : TRtfTextDecoder::CodePageOfCharset(parameter);
        }
        return true;
    case TKeyword::Font:
        if (group.destination != TDestination::FontTable)
            return false;
        m_fontEntry = parameter;
        m_fonts[parameter] = TFontEntry();
        return true;
    case TKeyword::Red:
    case TKeyword::Green:
    case TKeyword::Blue:
        m_rgb[int(keyword) - int(TKeyword::Red)] = std::clamp(parameter, 0, 255);
        return true;
    default:
        return false;
    }
}

bool TRtfParser::pictureWord(TKeyword keyword, int parameter)
{
    switch (keyword) {
    case TKeyword::PngBlip:
        m_picture.kind = TRtfPicture::Kind::Png;
        return true;
    case TKeyword::JpegBlip:
        m_picture.kind = TRtfPicture::Kind::Jpeg;
        return true;
    case TKeyword::DibBitmap:
        m_picture.kind = TRtfPicture::Kind::Dib;
        return true;
    case TKeyword::OtherPictureKind:
        m_picture.kind = TRtfPicture::Kind::Unsupported;
        return true;
    case TKeyword::WidthGoal:
        m_picture.widthGoal = parameter;
        return true;
    case TKeyword::HeightGoal:
        m_picture.heightGoal = parameter;
        return true;
    case TKeyword::ScaleX:
        m_picture.scaleX = parameter;
        return true;
    case TKeyword::ScaleY:
        m_picture.scaleY = parameter;
        return true;
    default:
        return false;
    }
}

bool TRtfParser::documentWord(TKeyword keyword, int parameter)
{
    TSection& section = m_builder.section();
    switch (keyword) {
    case TKeyword::Ansi:
        m_codePage = 1252;
        return true;
    case TKeyword::Mac:
        m_codePage = 10000;
        return true;
    case TKeyword::Pc:
        m_codePage = 437;
        return true;
    case TKeyword::Pca:
        m_codePage = 850;
        return true;
    case TKeyword::AnsiCodePage:
        if (parameter > 0)
            m_codePage = parameter;
        return true;
    case TKeyword::DefaultFont:
        m_defaultFont = parameter;
        return true;
    case TKeyword::PaperWidth:
        section.pageWidth = pageLength(parameter);
        return true;
    case TKeyword::PaperHeight:
        section.pageHeight = pageLength(parameter);
        return true;
    case TKeyword::MarginLeft:
        section.marginLeft = pageLength(parameter);
        return true;
    case TKeyword::MarginRight:
        section.marginRight = pageLength(parameter);
        return true;
    case TKeyword::MarginTop:
        section.marginTop = pageLength(parameter);
        return true;
    case TKeyword::MarginBottom:
        section.marginBottom = pageLength(parameter);
        return true;
    case TKeyword::HeaderDistance:
        section.headerDistance = pageLength(parameter);
        return true;
    case TKeyword::FooterDistance:
        section.footerDistance = pageLength(parameter);
        return true;
    default:
        return false;
    }
}

bool TRtfParser::characterWord(TKeyword keyword, bool hasParameter, int parameter)
{
    TGroupState& group = state();
    const bool on = !hasParameter || parameter != 0;
    switch (keyword) {
    case TKeyword::Plain: {
        const TGroupState defaults;
        group.font = defaults.font;
        group.halfPoints = defaults.halfPoints;
        group.bold = group.italic = group.underline = false;
        group.colour = defaults.colour;
        return true;
    }
    case TKeyword::Font:
        group.font = parameter;
        return true;
    case TKeyword::FontSize:
        group.halfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
        return true;
    case TKeyword::Bold:
        group.bold = on;
        return true;
    case TKeyword::Italic:
        group.italic = on;
        return true;
    case TKeyword::Underline:
        group.underline = on;
        return true;
    case TKeyword::UnderlineNone:
        group.underline = false;
        return true;
    case TKeyword::Colour:
        group.colour = parameter;
        return true;
    default:
        return false;
    }
}

bool TRtfParser::paragraphWord(TKeyword keyword, int parameter)
{
    TGroupState& group = state();
    TParagraphFormat& format = group.paragraph;
    switch (keyword) {
    case TKeyword::Pard:
        format = TParagraphFormat();
        group.inTable = false;
        return true;
    case TKeyword::AlignLeft:
        format.alignment = TAlignment::Left;
        return true;
    case TKeyword::AlignCenter:
        format.alignment = TAlignment::Center;
        return true;
    case TKeyword::AlignRight:
        format.alignment = TAlignment::Right;
        return true;
    case TKeyword::AlignJustify:
        format.alignment = TAlignment::Justify;
        return true;
    case TKeyword::SpaceBefore:
        format.spaceBefore = pageLength(parameter);
        return true;
    case TKeyword::SpaceAfter:
        format.spaceAfter = pageLength(parameter);
        return true;
    case TKeyword::LeftIndent:
        format.leftIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TKeyword::RightIndent:
        format.rightIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TKeyword::FirstLineIndent:
        format.firstLineIndent = std::clamp(parameter, -100000, 100000);
        return true;
    case TKeyword::InTable:
        group.inTable = true;
        return true;
    case TKeyword::TableLevel:
        group.inTable = parameter > 0;
        return true;
    default:
        return false;
    }
}

bool TRtfParser::textWord(TKeyword keyword, const QByteArray& word, int parameter)
{
    TGroupState& group = state();
    const bool inText = group.destination == TDestination::Text;
    switch (keyword) {
    case TKeyword::Par:
        if (inText)
            m_builder.endParagraph(group.paragraph, charFormat(group), group.inTable);
        return true;
    case TKeyword::NestedCellOrRow:
        if (inText)
            m_builder.endParagraph(group.paragraph, charFormat(group), true);
        return true;
    case TKeyword::Cell:
        if (inText)
            m_builder.endCell(group.paragraph, charFormat(group));
        return true;
    case TKeyword::Row:
        if (inText)
            m_builder.endRow(group.paragraph, charFormat(group));
        return true;
    case TKeyword::PageNumber:
        if (inText)
            m_builder.appendPageField(charFormat(group));
        return true;
    case TKeyword::Line:
        emitText(QStringLiteral("\n"));
        return true;
    case TKeyword::Tab:
        emitText(QStringLiteral("\t"));
        return true;
    case TKeyword::Character:
        emitText(QString(namedCharacter(word)));
        return true;
    case TKeyword::Unicode:
        emitUnicode(parameter);
        return true;
    case TKeyword::UnicodeSkip:
        group.unicodeSkip = std::clamp(parameter, 0, 255);
        return true;
    default:
        return false;
    }
}

TCharFormat TRtfParser::charFormat(const TGroupState& group) const
{
    TCharFormat format;
    const auto font = m_fonts.find(group.font >= 0 ? group.font : m_defaultFont);
    if (font != m_fonts.end() && !font->second.name.trimmed().isEmpty())
        format.fontFamily = font->second.name.trimmed();
    format.halfPoints = group.halfPoints;
    format.bold = group.bold;
    format.italic = group.italic;
    format.underline = group.underline;
    if (group.colour > 0 && group.colour < m_colours.size() && m_colours[group.colour])
        format.color = *m_colours[group.colour];
    return format;
}

void TRtfParser::fail(const TRtfToken& token, const QString& message)
{
    const auto [line, column] = TRtfTokenizer::LineAndColumn(m_input, token.offset);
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
    if (result.error)
        throw EKovaError(result.error->text());
    return std::move(result.document);
}
