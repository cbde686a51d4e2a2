// The PDF module: finishes with qpdf what Qt's PDF writer painted. It is loaded on first use
// (common/Module.h) and uses nothing of the program but the shared declarations.
#include "document/pdf/PdfFinishing.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <cstring>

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

QPDFObjectHandle Text(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

// A qpdf pipeline's end that hands the file on in pieces of a useful size.
class TPiecePipeline : public Pipeline
{
public:
    explicit TPiecePipeline(const std::function<bool(const QByteArray&)>& write)
        : Pipeline("pieces", nullptr), m_write(write)
    {}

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

    // The writer keeps the reason of a failed write for the caller.
    void flush()
    {
        m_failed = m_failed || !m_write(m_buffer);
        m_buffer.clear();
    }

    const std::function<bool(const QByteArray&)>& m_write;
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

void SetInfo(QPDF& document, const TPdfInfo& info)
{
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
}

void SetPaperSize(QPDF& document, const QSizeF& paperPoints)
{
    const QPDFObjectHandle mediaBox = document.makeIndirectObject(QPDFObjectHandle::newArray(
        {QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
         QPDFObjectHandle::newReal(paperPoints.width(), 3),
         QPDFObjectHandle::newReal(paperPoints.height(), 3)}));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages())
        page.getObjectHandle().replaceKey("/MediaBox", mediaBox);
}

// The picture number that an image of the PDF stands in for, or -1.
int StandInNumber(QPDFObjectHandle image)
{
    QPDFObjectHandle dictionary = image.getDict();
    if (!dictionary.getKey("/Width").isInteger() ||
        dictionary.getKey("/Width").getIntValue() != StandInWidth ||
        !dictionary.getKey("/Height").isInteger() ||
        dictionary.getKey("/Height").getIntValue() != 1)
        return -1;
    const std::shared_ptr<Buffer> pixels = image.getStreamData(qpdf_dl_generalized);
    if (pixels->getSize() != 3 * StandInWidth ||
        std::memcmp(pixels->getBuffer(), StandInMark, StandInMarkLength) != 0)
        return -1;
    const unsigned char* number = pixels->getBuffer() + StandInMarkLength;
    return (number[0] << 16) | (number[1] << 8) | number[2];
}

void PutJpeg(QPDFObjectHandle image, const TPdfJpeg& jpeg)
{
    image.replaceStreamData(jpeg.data.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                            QPDFObjectHandle::newNull());
    QPDFObjectHandle dictionary = image.getDict();
    dictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(jpeg.width));
    dictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(jpeg.height));
    dictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    dictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName(
                                             jpeg.components == 1 ? "/DeviceGray" : "/DeviceRGB"));
    for (const char* key : {"/SMask", "/Mask", "/Decode", "/Interpolate"})
        dictionary.removeKey(key);
}

void ReplaceStandIns(QPDF& document, const QList<TPdfJpeg>& jpegs)
{
    if (jpegs.isEmpty())
        return;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& [name, image] : page.getImages()) {
            const int number = StandInNumber(image);
            if (number >= 0 && number < jpegs.size())
                PutJpeg(image, jpegs[number]);
        }
    }
}

} // namespace

TPdfFinished KovaFinishPdf(const TPdfFinishing& finishing) noexcept
{
    try {
        QFile file(finishing.paintedFile); // open and mapped for as long as qpdf reads it
        QPDF document;
        ReadPdf(document, file);
        SetInfo(document, finishing.info);
        SetPaperSize(document, finishing.paperPoints);
        ReplaceStandIns(document, finishing.jpegs);

        TPiecePipeline pipeline(finishing.write);
        QPDFWriter writer(document);
        writer.setOutputPipeline(&pipeline);
        // Qt's streams are Flate-compressed already: copy them as they are.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        writer.write();
        return {!pipeline.failed(), {}};
    } catch (const std::exception& error) {
        return {false, QString::fromLocal8Bit(error.what())};
    }
}
