#include "document/pdf/PdfInfo.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QXmlStreamWriter>

namespace {

// PDF dates: D:YYYYMMDDHHmmSS followed by the offset from UTC as +HH'mm'.
std::string PdfDate(const QDateTime& time)
{
    const int offset = time.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? u'-' : u'+';
    return QStringLiteral("D:%1%2%3'%4'")
        .arg(time.toString(QStringLiteral("yyyyMMddHHmmss")), sign)
        .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
        .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'))
        .toStdString();
}

QString XmpDate(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QPDFObjectHandle Text(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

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

// A qpdf pipeline's end that writes to a Qt device, in pieces of a useful size.
class TDevicePipeline : public Pipeline
{
public:
    explicit TDevicePipeline(QIODevice& device) : Pipeline("device", nullptr), m_device(device) {}

    void write(unsigned char const* data, size_t length) override
    {
        m_buffer.append(reinterpret_cast<const char*>(data), qsizetype(length));
        if (m_buffer.size() >= PieceSize)
            flush();
    }
    void finish() override { flush(); }
    bool failed() const { return m_failed; }

private:
    static constexpr qsizetype PieceSize = 1 << 16;

    // The device keeps the reason of a failed write for the caller.
    void flush()
    {
        m_failed = m_failed || !WriteWhole(m_device, m_buffer);
        m_buffer.clear();
    }

    QIODevice& m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};

// Reading a file through stdio, qpdf seeks for every object and each seek reads the file again;
// the file mapped into memory is read in place instead, with no copy of it made.
void ReadPdf(QPDF& document, QFile& file)
{
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray name = file.fileName().toLocal8Bit();
    if (mapped)
        document.processMemoryFile(name.constData(), reinterpret_cast<const char*>(mapped),
                                   size_t(size));
    else // qpdf gives the reason the file cannot be read
        document.processFile(name.constData());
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
    WriteListItem(xml, "dc:title", "rdf:Alt", info.title, true);
    if (!info.author.isEmpty())
        WriteListItem(xml, "dc:creator", "rdf:Seq", info.author, false);
    xml.writeTextElement(QStringLiteral("pdf:Producer"), info.producer);
    xml.writeTextElement(QStringLiteral("xmp:CreatorTool"), info.creator);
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

bool WritePdfWithInfo(const QString& pdfFile, QIODevice& out, const TPdfInfo& info,
                      const QSizeF& paperPoints, const std::function<void(QPDF&)>& edit)
{
    try {
        QFile file(pdfFile); // open and mapped for as long as qpdf reads the document
        QPDF document;
        ReadPdf(document, file);
        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle dictionary = trailer.getKey("/Info");
        if (!dictionary.isDictionary()) {
            dictionary = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", dictionary);
        }
        dictionary.replaceKey("/Title", Text(info.title));
        dictionary.replaceKey("/Author", Text(info.author));
        dictionary.replaceKey("/Creator", Text(info.creator));
        dictionary.replaceKey("/Producer", Text(info.producer));
        dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(PdfDate(info.created)));
        dictionary.replaceKey("/ModDate", QPDFObjectHandle::newString(PdfDate(info.created)));
        dictionary.removeKey("/Subject");
        dictionary.removeKey("/Keywords");

        const QPDFObjectHandle mediaBox = document.makeIndirectObject(QPDFObjectHandle::newArray(
            {QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
             QPDFObjectHandle::newReal(paperPoints.width(), 3),
             QPDFObjectHandle::newReal(paperPoints.height(), 3)}));
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages())
            page.getObjectHandle().replaceKey("/MediaBox", mediaBox);
        if (edit)
            edit(document);

        TDevicePipeline pipeline(out);
        QPDFWriter writer(document);
        writer.setOutputPipeline(&pipeline);
        // Qt's streams are Flate-compressed already: copy them as they are.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        writer.write();
        return !pipeline.failed();
    } catch (const std::exception& error) {
        throw EKovaError(QString::fromLocal8Bit(error.what()));
    }
}
