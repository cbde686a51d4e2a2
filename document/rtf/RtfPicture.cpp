/*
 * Gathers what a \pict group says and turns it into the document's picture. applyWord records the
 * kind, the goal sizes and the scales, while appendHex and appendBinary collect the bytes. decode,
 * called when the group closes, checks the data, converts a DIB to PNG and works out the size on
 * the page. PNG and JPEG bytes are kept as they came, and only their pixel size is read from them.
 */
#include "document/rtf/RtfPicture.h"

#include "document/rtf/RtfTokenizer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace {

// Bitmaps beyond this many pixels are not decoded: no real logo comes near it.
constexpr qint64 MaxBitmapPixels = 16 * 1024 * 1024;
// 1440 twips per inch divided by 96 pixels per inch gives 15.
constexpr int TwipsPerPixel = 15; // at 96 pixels per inch

// Only the size the image reader reports is used here. An invalid size comes back when the reader
// cannot handle the data, and decode then rejects the picture.
QSize encodedSize(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.canRead() ? reader.size() : QSize();
}

// A packed DIB (BITMAPINFOHEADER, colour table, bits) as a BMP file: the 14-byte file header
// in front says where the bits begin.
QByteArray bmpFileOfDib(const QByteArray& dib)
{
    // 40 bytes is the smallest info header that the fields below are read from.
    if (dib.size() < 40)
        return {};
    const auto* header = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(header);
    const qint32 width = qFromLittleEndian<qint32>(header + 4);
    const qint32 height = qFromLittleEndian<qint32>(header + 8);
    const quint16 bitCount = qFromLittleEndian<quint16>(header + 14);
    const quint32 compression = qFromLittleEndian<quint32>(header + 16);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(header + 32);
    // A negative height marks a top-down bitmap, so its absolute value counts. For example, 4096
    // by -4096 is exactly MaxBitmapPixels and is still accepted.
    const qint64 pixels = qint64(width) * std::llabs(qint64(height));
    if (headerSize < 40 || headerSize > quint32(dib.size()) || width <= 0 || height == 0 ||
        pixels > MaxBitmapPixels)
        return {};
    qint64 colours = coloursUsed;
    // A zero colour count means the full palette for 8 bits or fewer. For example, an 8-bit DIB
    // with a 40-byte header gets 256 colours, a 1024-byte table and a bits offset of 14 + 40 +
    // 1024 = 1078.
    if (colours == 0 && bitCount <= 8)
        colours = qint64(1) << bitCount;
    // The count is capped at 256 entries so that a large coloursUsed cannot push the offset far
    // past the data.
    qint64 tableSize = std::min<qint64>(colours, 256) * 4;
    // Only a bare 40-byte header is followed by separate masks; larger headers hold them inside
    // headerSize.
    if (headerSize == 40 && (compression == 3 || compression == 6)) // bit-field masks follow
        tableSize += compression == 3 ? 12 : 16;

    QByteArray file(14, '\0');
    auto* fileHeader = reinterpret_cast<uchar*>(file.data());
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), fileHeader + 2);
    // The bits offset is counted from the start of the BMP file, so it includes the 14-byte file
    // header itself.
    qToLittleEndian<quint32>(quint32(14 + headerSize + tableSize), fileHeader + 10);
    return file + dib;
}

int scaled(qint64 value, int percent)
{
    // A percent of 0 or less leaves the value unscaled, and the percent is capped at 100000. For
    // example, 1440 twips at 50 percent gives 720. The result is clamped to 1..1000000 twips, so
    // it is never zero and always fits an int.
    const qint64 result = percent > 0 ? value * std::min(percent, 100000) / 100 : value;
    return int(std::clamp<qint64>(result, 1, 1000000));
}

} // namespace

bool TRtfPicture::applyWord(TRtfKeyword keyword, int parameter)
{
    switch (keyword) {
    case TRtfKeyword::PngBlip:
        kind = TKind::Png;
        return true;
    case TRtfKeyword::JpegBlip:
        kind = TKind::Jpeg;
        return true;
    case TRtfKeyword::DibBitmap:
        kind = TKind::Dib;
        return true;
    case TRtfKeyword::OtherPictureKind:
        kind = TKind::Unsupported;
        return true;
    case TRtfKeyword::WidthGoal:
        widthGoal = parameter;
        return true;
    case TRtfKeyword::HeightGoal:
        heightGoal = parameter;
        return true;
    case TRtfKeyword::ScaleX:
        scaleX = parameter;
        return true;
    case TRtfKeyword::ScaleY:
        scaleY = parameter;
        return true;
    default:
        return false;
    }
}

void TRtfPicture::appendHex(QByteArrayView text)
{
    for (const char c : text) {
        const int digit = TRtfTokenizer::hexDigit(c);
        if (digit < 0)
            continue;
        // The pending nibble persists between calls, so a byte split across text runs still pairs.
        // For example, "8" followed by "9a" appends 0x89 and leaves 'a' pending.
        if (m_pendingNibble < 0) {
            m_pendingNibble = digit;
        } else {
            data.append(char(m_pendingNibble * 16 + digit));
            m_pendingNibble = -1;
        }
    }
}

std::optional<TPicture> TRtfPicture::decode() const
{
    TPicture picture;
    QSize size;
    switch (kind) {
    case TKind::Png:
    case TKind::Jpeg:
        picture.format = kind == TKind::Png ? TPicture::TFormat::Png : TPicture::TFormat::Jpeg;
        picture.data = data;
        // The data is stored before its size is checked; the check below still returns nothing
        // when no size can be read.
        size = encodedSize(data, kind == TKind::Png ? "png" : "jpeg");
        break;
    case TKind::Dib: {
        // bmpFileOfDib returns an empty array for a rejected header, and fromData then gives a
        // null image.
        const QImage image = QImage::fromData(bmpFileOfDib(data), "bmp");
        if (image.isNull())
            return std::nullopt;
        QBuffer buffer(&picture.data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        picture.format = TPicture::TFormat::Png;
        size = image.size();
        break;
    }
    case TKind::Unsupported:
        return std::nullopt;
    }
    // Pictures with no readable size, or with a zero side, are rejected.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    picture.widthPixels = size.width();
    picture.heightPixels = size.height();
    // A goal size wins over the pixel size; the pixel size is converted at 15 twips per pixel. For
    // example, 200 pixels wide with no \picwgoal and \picscalex100 gives 3000 twips.
    picture.widthTwips =
        scaled(widthGoal > 0 ? widthGoal : qint64(size.width()) * TwipsPerPixel, scaleX);
    picture.heightTwips =
        scaled(heightGoal > 0 ? heightGoal : qint64(size.height()) * TwipsPerPixel, scaleY);
    return picture;
}
