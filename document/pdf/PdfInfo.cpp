/*
 * Builds the XMP metadata packet for a PDF by writing XML into a byte array from a TPdfInfo. The
 * packet has an xpacket header, then one rdf:Description that holds the format, title, author when
 * there is one, producer, creator tool and dates, then the xpacket trailer. XmpDate shapes the
 * date text, and WriteListItem writes the properties that hold a list.
 */
#include "document/pdf/PdfInfo.h"

#include <QXmlStreamWriter>

namespace {

// Converting to a fixed offset equal to the time's own keeps the clock time unchanged, but makes
// Qt::ISODate append that offset, which it leaves out for a local time.
QString XmpDate(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

// Writes the property, its container and one rdf:li nested inside each other; the three end calls
// close them innermost first. withLanguage marks the item as the default language.
void WriteListItem(QXmlStreamWriter& xml, const char* property, const char* container,
                   const QString& value, bool withLanguage)
{
    xml.writeStartElement(QString::fromLatin1(property));
    xml.writeStartElement(QString::fromLatin1(container));
    xml.writeStartElement(QStringLiteral("rdf:li"));
    if (withLanguage)
        xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    xml.writeCharacters(value);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

QByteArray XmpPacket(const TPdfInfo& info)
{
    QByteArray packet;
    QXmlStreamWriter xml(&packet);
    xml.setAutoFormatting(true);
    xml.writeProcessingInstruction(
        QStringLiteral("xpacket"),
        QStringLiteral("begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\""));
    xml.writeStartElement(QStringLiteral("x:xmpmeta"));
    xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    xml.writeStartElement(QStringLiteral("rdf:RDF"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                       QStringLiteral("rdf"));
    xml.writeStartElement(QStringLiteral("rdf:Description"));
    xml.writeAttribute(QStringLiteral("rdf:about"), QString());
    xml.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
    xml.writeNamespace(QStringLiteral("http://ns.adobe.com/pdf/1.3/"), QStringLiteral("pdf"));
    xml.writeNamespace(QStringLiteral("http://ns.adobe.com/xap/1.0/"), QStringLiteral("xmp"));
    xml.writeTextElement(QStringLiteral("dc:format"), QStringLiteral("application/pdf"));
    // The title is always written, even when it is empty; the creator list is written only when an
    // author is given.
    WriteListItem(xml, "dc:title", "rdf:Alt", info.title, true);
    if (!info.author.isEmpty())
        WriteListItem(xml, "dc:creator", "rdf:Seq", info.author, false);
    xml.writeTextElement(QStringLiteral("pdf:Producer"), info.producer);
    xml.writeTextElement(QStringLiteral("xmp:CreatorTool"), info.creator);
    // One instant serves as creation, modification and metadata time, as the finishing step also
    // writes the created time into both dates of the information dictionary.
    const QString date = XmpDate(info.created);
    xml.writeTextElement(QStringLiteral("xmp:CreateDate"), date);
    xml.writeTextElement(QStringLiteral("xmp:ModifyDate"), date);
    xml.writeTextElement(QStringLiteral("xmp:MetadataDate"), date);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"w\""));
    return packet;
}
