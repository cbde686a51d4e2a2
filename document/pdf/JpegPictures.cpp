/*
 * Keeps the bytes of each distinct JPEG whose frame header shows 8-bit samples and one or three
 * components, for jpegs() to hand on unchanged, and answers imageFor with the image StandIn builds
 * from that JPEG's index. Other pictures get their own image back.
 */
#include "document/pdf/JpegPictures.h"

#include "document/layout/Page.h"

#include <optional>

namespace {

struct TFrameHeader
{
    int width = 0;
    int height = 0;
    int components = 0;
};

int Word(const QByteArray& data, qsizetype at)
{
    // Big-endian 16-bit value at at: bytes 0x01 0x2C give 300.
    return (uchar(data[at]) << 8) | uchar(data[at + 1]);
}

// The size and colour components of a baseline or progressive 8-bit JPEG, from its frame header.
std::optional<TFrameHeader> FrameHeader(const QByteArray& data)
{
    if (!data.startsWith("\xFF\xD8"))
        return std::nullopt;
    for (qsizetype at = 2; at + 4 <= data.size();) {
        if (uchar(data[at]) != 0xFF)
            return std::nullopt;
        const int marker = uchar(data[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const int length = Word(data, at + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 10 > data.size() || uchar(data[at + 4]) != 8)
                return std::nullopt;
            // Frame header layout: precision at +4, which must be 8, height at +5, width at +7,
            // component count at +9.
            return TFrameHeader{Word(data, at + 7), Word(data, at + 5), uchar(data[at + 9])};
        }
        // A segment's length counts its own two length bytes but not the marker, hence 2 + length.
        at += 2 + length;
    }
    return std::nullopt;
}

QImage StandIn(int number)
{
    QImage image(StandInWidth, 1, QImage::Format_RGB32);
    const auto byte = [](int i) { return uchar(StandInMark[i]); };
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, qRgb(byte(3 * x), byte(3 * x + 1), byte(3 * x + 2)));
    // The fourth pixel holds number in its red, green and blue bytes, high to low: 258 gives 0, 1,
    // 2.
    image.setPixel(3, 0, qRgb((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF));
    return image;
}

} // namespace

QImage TJpegPictures::imageFor(const TPlacedPicture& picture)
{
    if (picture.jpeg.isEmpty())
        return picture.image;
    for (const TJpeg& jpeg : m_jpegs) {
        if (jpeg.picture.data == picture.jpeg)
            return jpeg.standIn; // the same image each time, so the PDF holds it once
    }
    const std::optional<TFrameHeader> header = FrameHeader(picture.jpeg);
    if (!header || (header->components != 1 && header->components != 3))
        return picture.image; // CMYK and the rare others need more than DCTDecode alone
    // The number is the entry's index, which is also its position in jpegs().
    m_jpegs.append({{picture.jpeg, header->width, header->height, header->components},
                    StandIn(int(m_jpegs.size()))});
    return m_jpegs.back().standIn;
}

QList<TPdfJpeg> TJpegPictures::jpegs() const
{
    QList<TPdfJpeg> pictures;
    pictures.reserve(m_jpegs.size());
    for (const TJpeg& jpeg : m_jpegs)
        pictures.append(jpeg.picture);
    return pictures;
}
