#include "plan/XmlLimitDevice.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
#include <vector>

// Follows the markup of a document one character at a time, far enough to count attributes,
// namespace declarations and open elements: it tells comments, CDATA sections, processing
// instructions, quoted values and the document type apart from tags, and nothing more. At markup
// that no well-formed document holds it stops looking, as the reader will refuse the document
// there anyway.
class TMarkupScan
{
public:
    // Takes the next bytes of the document; false once it went past a limit.
    bool feed(QByteArrayView bytes);

    bool exceeded() const { return m_exceeded; }

private:
    enum class TState
    {
        Text,
        Open,        // after "<"
        Bang,        // after "<!", reading the keyword
        Comment,     // up to "-->"
        CData,       // up to "]]>"
        Instruction, // up to "?>"
        EndTag,
        Tag,      // a start tag, outside quotes
        TagQuote, // an attribute value
        Doctype,  // the document type, outside quotes and the internal subset
        DoctypeQuote,
        Subset, // the internal subset, between declarations
        SubsetOpen,
        Declaration, // a declaration in the internal subset, outside quotes
        DeclarationQuote,
        Stopped
    };

    void chooseEncoding(QByteArrayView firstBytes);
    void step(char16_t c);
    void open(char16_t c);
    void bang(char16_t c);
    void endAfterRun(char16_t c, char16_t runCharacter, TState next);
    // A quote character starts a quoted value; the same character ends it.
    bool startQuote(char16_t c, TState quoted);
    bool endQuote(char16_t c, TState next);
    void tag(char16_t c);
    void doctype(char16_t c);
    void subset(char16_t c);
    void declaration(char16_t c);
    void instruction(char16_t c);
    void startElement();
    void attribute();
    void endElement();
    void checkDeclaredEncoding();
    void exceed();
    TState afterMarkup() const { return m_inSubset ? TState::Subset : TState::Text; }

    bool m_started = false;
    bool m_byteOrderMark = false;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QStringDecoder m_decoder; // valid only where the markup is not in ASCII bytes (UTF-16, UTF-32)
    TState m_state = TState::Text;
    bool m_exceeded = false;
    bool m_markupSeen = false;
    bool m_inSubset = false;
    char16_t m_quote = 0;
    int m_run = 0; // dashes before the end of a comment, brackets before the end of CDATA
    bool m_question = false;
    bool m_slash = false;
    QString m_keyword;
    // The name before the next "=" in a start tag: its first letters, enough to see "xmlns".
    QString m_name;
    bool m_nameDone = false;
    int m_attributes = 0;
    int m_namespaces = 0;
    std::vector<int> m_declaredOn; // namespace declarations of each open element
    bool m_capturing = false;      // in the first markup, an instruction: the XML declaration?
    QString m_declaration;
};

namespace {

constexpr qsizetype MaxDeclaration = 256;
const QString XmlnsPrefix = QStringLiteral("xmlns:");

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Whether keyword is the start of one of the keywords.
bool StartsOneOf(const QString& keyword, std::initializer_list<QLatin1StringView> keywords)
{
    for (QLatin1StringView candidate : keywords)
        if (candidate.startsWith(keyword))
            return true;
    return false;
}

// The characters the scan looks at.
QString MarkupCharacters()
{
    QString characters = QStringLiteral("<>=\"'/?![]- \t\r\n");
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        characters += QChar(c);
        characters += QChar(c + (u'a' - u'A'));
    }
    return characters;
}

} // namespace

bool TMarkupScan::feed(QByteArrayView bytes)
{
    if (!m_started) {
        m_started = true;
        chooseEncoding(bytes);
    }
    if (m_decoder.isValid()) {
        for (QChar c : QString(m_decoder(bytes)))
            step(c.unicode());
    } else {
        // UTF-8 and the other encodings that keep ASCII as it is: the markup is in ASCII bytes,
        // and no byte of a longer character is one of them.
        const char* next = bytes.data();
        const char* const end = next + bytes.size();
        while (next < end) {
            // Text, most of a plan, is passed over up to the next markup at once.
            if (m_state == TState::Text) {
                next = static_cast<const char*>(std::memchr(next, '<', std::size_t(end - next)));
                if (!next)
                    break;
            }
            step(char16_t(uchar(*next++)));
        }
    }
    return !m_exceeded;
}

// As the reader does: from a byte-order mark or the first character "<", else UTF-8.
void TMarkupScan::chooseEncoding(QByteArrayView firstBytes)
{
    m_byteOrderMark = QStringConverter::encodingForData(firstBytes).has_value();
    const auto encoding = QStringConverter::encodingForData(firstBytes, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8)
        return;
    m_encoding = *encoding;
    m_decoder = QStringDecoder(*encoding);
}

void TMarkupScan::step(char16_t c)
{
    switch (m_state) {
    case TState::Text:
        if (c == u'<')
            m_state = TState::Open;
        break;
    case TState::Open:
    case TState::SubsetOpen:
        open(c);
        break;
    case TState::Bang:
        bang(c);
        break;
    case TState::Comment:
        endAfterRun(c, u'-', afterMarkup());
        break;
    case TState::CData:
        endAfterRun(c, u']', TState::Text);
        break;
    case TState::Instruction:
        instruction(c);
        break;
    case TState::EndTag:
        if (c == u'>') {
            endElement();
            m_state = TState::Text;
        }
        break;
    case TState::Tag:
        tag(c);
        break;
    case TState::TagQuote:
        if (endQuote(c, TState::Tag))
            m_nameDone = true;
        break;
    case TState::Doctype:
        doctype(c);
        break;
    case TState::DoctypeQuote:
        endQuote(c, TState::Doctype);
        break;
    case TState::Subset:
        subset(c);
        break;
    case TState::Declaration:
        declaration(c);
        break;
    case TState::DeclarationQuote:
        endQuote(c, TState::Declaration);
        break;
    case TState::Stopped:
        break;
    }
}

// Comments end at "-->" and CDATA sections at "]]>": a ">" after two or more of the run's
// character.
void TMarkupScan::endAfterRun(char16_t c, char16_t runCharacter, TState next)
{
    if (c == u'>' && m_run >= 2)
        m_state = next;
    m_run = c == runCharacter ? m_run + 1 : 0;
}

bool TMarkupScan::startQuote(char16_t c, TState quoted)
{
    if (c != u'"' && c != u'\'')
        return false;
    m_quote = c;
    m_state = quoted;
    return true;
}

bool TMarkupScan::endQuote(char16_t c, TState next)
{
    if (c != m_quote)
        return false;
    m_state = next;
    return true;
}

void TMarkupScan::doctype(char16_t c)
{
    if (startQuote(c, TState::DoctypeQuote))
        return;
    if (c == u'[') {
        m_inSubset = true;
        m_state = TState::Subset;
    } else if (c == u'>') {
        m_state = TState::Text;
    }
}

void TMarkupScan::subset(char16_t c)
{
    if (c == u']') {
        m_inSubset = false;
        m_state = TState::Doctype;
    } else if (c == u'<') {
        m_state = TState::SubsetOpen;
    }
}

void TMarkupScan::declaration(char16_t c)
{
    if (!startQuote(c, TState::DeclarationQuote) && c == u'>')
        m_state = TState::Subset;
}

// The character after "<", in the content or in the internal subset.
void TMarkupScan::open(char16_t c)
{
    m_keyword.truncate(0); // keeps its memory
    m_question = false;
    // Only the document's first markup can be the XML declaration.
    m_capturing = c == u'?' && !m_markupSeen;
    m_markupSeen = true;
    if (c == u'!') {
        m_state = TState::Bang;
    } else if (c == u'?') {
        m_declaration.truncate(0);
        m_state = TState::Instruction;
    } else if (m_inSubset) {
        m_state = TState::Stopped;
    } else if (c == u'/') {
        m_state = TState::EndTag;
    } else {
        startElement();
        tag(c);
    }
}

void TMarkupScan::bang(char16_t c)
{
    m_keyword += QChar(c);
    if (m_keyword == u"--") {
        m_run = 0;
        m_state = TState::Comment;
    } else if (m_inSubset) {
        // The reader would apply each default attribute declared here to every element it reads,
        // looking through all declarations at each one.
        if (m_keyword == u"ATTLIST")
            exceed();
        else if (!StartsOneOf(m_keyword, {QLatin1StringView("--"), QLatin1StringView("ATTLIST")}))
            m_state = TState::Declaration;
    } else if (m_keyword == u"[CDATA[") {
        m_run = 0;
        m_state = TState::CData;
    } else if (m_keyword == u"DOCTYPE") {
        m_state = TState::Doctype;
    } else if (!StartsOneOf(m_keyword, {QLatin1StringView("--"), QLatin1StringView("[CDATA["),
                                        QLatin1StringView("DOCTYPE")})) {
        m_state = TState::Stopped;
    }
}

void TMarkupScan::tag(char16_t c)
{
    if (startQuote(c, TState::TagQuote)) {
        m_slash = false;
        return;
    }
    const bool slash = c == u'/';
    if (c == u'>') {
        if (m_slash)
            endElement();
        m_state = TState::Text;
    } else if (c == u'=') {
        attribute();
        m_nameDone = true;
    } else if (IsSpace(c) || slash) {
        m_nameDone = true;
    } else {
        if (m_nameDone) {
            m_name.truncate(0);
            m_nameDone = false;
        }
        if (m_name.size() < XmlnsPrefix.size())
            m_name += QChar(c);
    }
    m_slash = slash;
}

void TMarkupScan::instruction(char16_t c)
{
    if (c == u'>' && m_question) {
        if (m_capturing)
            checkDeclaredEncoding();
        m_capturing = false;
        m_state = afterMarkup();
        return;
    }
    m_question = c == u'?';
    if (!m_capturing || (IsSpace(c) && m_declaration.endsWith(u' ')))
        return;
    if (m_declaration.size() == MaxDeclaration) {
        // No declaration is this long; another instruction may be.
        if (m_declaration.startsWith(QLatin1StringView("xml ")))
            exceed();
        m_capturing = false;
        return;
    }
    m_declaration += IsSpace(c) ? QChar(u' ') : QChar(c);
}

void TMarkupScan::startElement()
{
    m_state = TState::Tag;
    m_attributes = 0;
    m_slash = false;
    m_name.truncate(0);
    m_nameDone = false;
    m_declaredOn.push_back(0);
    if (int(m_declaredOn.size()) > TXmlLimitDevice::MaxDepth)
        exceed();
}

void TMarkupScan::attribute()
{
    if (++m_attributes > TXmlLimitDevice::MaxAttributes)
        exceed();
    if (m_name == u"xmlns" || m_name == XmlnsPrefix) {
        ++m_declaredOn.back();
        if (++m_namespaces > TXmlLimitDevice::MaxNamespaces)
            exceed();
    }
}

void TMarkupScan::endElement()
{
    // An end tag without its start: the reader refuses the document there.
    if (m_declaredOn.empty()) {
        m_state = TState::Stopped;
        return;
    }
    m_namespaces -= m_declaredOn.back();
    m_declaredOn.pop_back();
}

// The reader reads on in the encoding that the XML declaration names. Where that encoding would
// show other markup than this scan sees (UTF-16 named in a file of bytes, or the other way round),
// the file is refused: plan files are UTF-8, and such a file is none.
void TMarkupScan::checkDeclaredEncoding()
{
    static const QRegularExpression encodingName(
        QStringLiteral(R"(^xml .*encoding ?= ?(["'])([^"']*)\1)"));
    const QRegularExpressionMatch match = encodingName.match(m_declaration);
    if (!match.hasMatch())
        return;
    QStringDecoder declared(match.captured(2).toLatin1().constData());
    if (!declared.isValid())
        return; // the reader refuses an encoding it does not know
    // The characters as the file holds them, with its byte-order mark, if any, which tells a
    // decoder for "UTF-16" the byte order.
    const QString markup = MarkupCharacters();
    const auto flags =
        m_byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
    QString shown = declared(QStringEncoder(m_encoding, flags)(markup));
    if (shown.startsWith(QChar::ByteOrderMark))
        shown.remove(0, 1);
    if (shown != markup)
        exceed();
}

void TMarkupScan::exceed()
{
    m_exceeded = true;
    m_state = TState::Stopped;
}

TXmlLimitDevice::TXmlLimitDevice(QIODevice& source)
    : m_source(source), m_scan(std::make_unique<TMarkupScan>())
{
    // Unbuffered, so that the reader's pieces come straight from the source.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TXmlLimitDevice::~TXmlLimitDevice() = default;

bool TXmlLimitDevice::exceeded() const
{
    return m_scan->exceeded();
}

qint64 TXmlLimitDevice::readData(char* data, qint64 maxSize)
{
    if (m_scan->exceeded())
        return -1;
    const qint64 read = m_source.read(data, maxSize);
    if (read > 0 && !m_scan->feed(QByteArrayView(data, read)))
        return -1;
    return read;
}

qint64 TXmlLimitDevice::writeData(const char*, qint64)
{
    return -1;
}
