#include "plan/PlanFile.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"
#include "common/RegularFile.h"
#include "common/XmlSafeText.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "plan/XmlLimitDevice.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <array>
#include <optional>

namespace {

// The elements of Plan, in file order: KovaName, Author, Date, Step1 .. Step15.
constexpr int FieldCount = 3 + TKova::StepCount;
constexpr int NameField = 0;
constexpr int AuthorField = 1;
constexpr int DateField = 2;
constexpr int FirstStepField = 3;

QString FieldName(int field)
{
    switch (field) {
    case NameField:
        return QStringLiteral("KovaName");
    case AuthorField:
        return QStringLiteral("Author");
    case DateField:
        return QStringLiteral("Date");
    default:
        return QStringLiteral("Step%1").arg(field - FirstStepField + 1);
    }
}

int FieldIndex(QStringView name)
{
    for (int field = 0; field < FieldCount; ++field)
        if (name == FieldName(field))
            return field;
    return -1;
}

QString FieldText(const TKova& plan, int field, const QLocale& locale)
{
    switch (field) {
    case NameField:
        return plan.KovaName;
    case AuthorField:
        return plan.Author;
    case DateField:
        return SerialToText(plan.DateCreated, locale);
    default:
        return plan.Steps[field - FirstStepField + 1];
    }
}

// Collects the texts of the Plan fields from the document. Depths: 1 the root, 2 Plan,
// 3 a field, 4 the field's content.
class TPlanReader
{
public:
    explicit TPlanReader(QIODevice* device) : m_xml(device) {}

    // False when the document is not well-formed or declares entities. Our files never declare
    // any; refusing them keeps entity expansion (nested "billion laughs", external entities)
    // out of reach altogether.
    bool read()
    {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty())
                return false;
            handle(token);
        }
        return !m_xml.hasError();
    }

    const std::optional<QString>& text(int field) const { return m_texts[std::size_t(field)]; }

private:
    enum class TNode
    {
        Text,
        Other
    };

    void handle(QXmlStreamReader::TokenType token)
    {
        switch (token) {
        case QXmlStreamReader::StartElement:
            fieldChild(TNode::Other); // a field's child element, counted at the field's depth
            ++m_depth;
            startElement();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            --m_depth;
            break;
        case QXmlStreamReader::Characters:
            if (m_xml.isCDATA())
                fieldChild(TNode::Other);
            else
                fieldText();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            fieldChild(TNode::Other);
            break;
        default:
            break;
        }
    }

    void startElement()
    {
        const QStringView name = m_xml.qualifiedName();
        if (m_depth == 2 && !m_planSeen && name == u"Plan") {
            m_planSeen = true;
            m_inPlan = true;
        } else if (m_depth == 3 && m_inPlan) {
            const int field = FieldIndex(name);
            if (field >= 0 && !m_taken[std::size_t(field)]) {
                m_taken[std::size_t(field)] = true;
                m_field = field;
                m_nodes = 0;
                m_lastWasText = false;
                m_text.clear();
            }
        }
    }

    void endElement()
    {
        if (m_depth == 3 && m_field >= 0) {
            if (m_nodes == 1 && m_lastWasText)
                m_texts[std::size_t(m_field)] = m_text;
            m_field = -1;
            m_text.clear();
        } else if (m_depth == 2) {
            m_inPlan = false;
        }
    }

    bool inField() const { return m_field >= 0 && m_depth == 3; }

    // A child node of the field element. Adjacent text pieces (the reader may split a text at a
    // character reference) make one text node.
    void fieldChild(TNode node)
    {
        if (!inField())
            return;
        ++m_nodes;
        m_lastWasText = node == TNode::Text;
        m_text.clear(); // only a lone text is ever used
    }

    void fieldText()
    {
        if (!inField())
            return;
        if (!m_lastWasText)
            fieldChild(TNode::Text);
        if (m_nodes == 1)
            m_text += m_xml.text();
    }

    QXmlStreamReader m_xml;
    int m_depth = 0;
    bool m_planSeen = false;
    bool m_inPlan = false;
    int m_field = -1;
    int m_nodes = 0;
    bool m_lastWasText = false;
    QString m_text;
    std::array<bool, FieldCount> m_taken{};
    std::array<std::optional<QString>, FieldCount> m_texts;
};

} // namespace

QByteArray TPlanFile::Serialize(const TKova& plan, const QLocale& locale)
{
    qsizetype textSize = 0;
    for (int field = 0; field < FieldCount; ++field)
        textSize += FieldText(plan, field, locale).size();
    QByteArray document;
    document.reserve(textSize * 3 / 2 + 1024); // escapes and multi-byte letters, mostly
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    // The declaration carries the version alone (the writer would add an encoding to it);
    // UTF-8, which the writer writes, is XML's default.
    buffer.write("<?xml version=\"1.0\"?>");
    QXmlStreamWriter xml(&buffer);
    xml.writeStartElement(QStringLiteral("Kova"));
    xml.writeStartElement(QStringLiteral("Plan"));
    for (int field = 0; field < FieldCount; ++field)
        xml.writeTextElement(FieldName(field), XmlSafeText(FieldText(plan, field, locale)));
    xml.writeEndElement();
    xml.writeEndElement();
    return document;
}

void TPlanFile::Write(const TKova& plan, const QString& fileName)
{
    const TFileWriteResult written = WriteFileAtomically(fileName, Serialize(plan));
    if (!written)
        throw EKovaError(QStringLiteral("Cannot Save File: ") + written.reason);
}

TPlanFile::TReadResult TPlanFile::Read(const QString& fileName, TKova& plan)
{
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, fileName, MaxFileBytes);
    if (!opening) {
        return opening.status == TFileOpening::TStatus::Missing ? TReadResult::Missing
                                                                : TReadResult::Unreadable;
    }
    TXmlLimitDevice limited(file);
    TPlanReader reader(&limited);
    if (!reader.read() || limited.exceeded())
        return TReadResult::Unreadable;

    // Absent fields keep the plan's own values.
    TKova loaded = plan;
    const auto take = [&reader](int field, QString& target) {
        if (reader.text(field))
            target = *reader.text(field);
    };
    take(NameField, loaded.KovaName);
    take(AuthorField, loaded.Author);
    if (reader.text(DateField))
        loaded.DateCreated = TextToSerial(*reader.text(DateField));
    for (int step = 1; step <= TKova::StepCount; ++step)
        take(FirstStepField + step - 1, loaded.Steps[step]);
    plan = loaded;
    return TReadResult::Read;
}
