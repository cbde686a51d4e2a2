/*
 * Checks the pictures built into the program's resources by loading and drawing them and measuring
 * the result. SVG pictures must parse, report their layout size and draw visible pixels.
 * Prerendered bitmaps must equal the SVG drawn at run time, at pixel ratios 1 and 2. Disabled
 * toolbar glyphs must keep their shape and lose their colour. Highlighted buttons must differ from
 * their normal form. The bitmap pictures are checked for size, format and colour. The three
 * helpers draw an SVG onto a transparent image, count its non-transparent pixels and find its
 * strongest colour, and the tests compare those measures.
 */
#include "app/window/Pictures.h"
#include "settings/LogoPicture.h"
#include "tests/support/TestHome.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

// Each group has an enabled glyph and a "-disabled" glyph, named from these words in both
// svgPicture_data and toolbarGlyphs_data.
const char* const ToolbarGroups[] = {"home",    "purpose",       "targets",
                                     "message", "communication", "print"};

// Picture names are relative to the ":/pictures/" resource prefix.
QString picture(const QString& name)
{
    return QStringLiteral(":/pictures/") + name;
}

// Draws an SVG picture at the given scale onto a transparent image.
QImage renderSvg(const QString& name, qreal scale = 1.0)
{
    QSvgRenderer renderer(picture(name));
    // The image is the default size times the scale. For example, a 44 x 44 glyph at scale 2 gives
    // 88 x 88. The transparent fill leaves every pixel the SVG does not touch with alpha 0.
    QImage image((QSizeF(renderer.defaultSize()) * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Counts pixels with any alpha at all, so faint antialiased edges count too.
int visiblePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// The highest colour saturation among the pixels that are mostly opaque.
int maxSaturation(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            // Only pixels with alpha over 200 are weighed, so faint edge pixels do not decide the
            // result.
            if (colour.alpha() > 200)
                most = qMax(most, colour.hsvSaturation());
        }
    return most;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void svgPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const QList<std::pair<const char*, QSize>> pictures = {
            {"title.svg", {455, 158}},
            {"cover.svg", {873, 375}},
            {"the-basics.svg", {210, 85}},
            {"badge-1.svg", {82, 73}},
            {"badge-2.svg", {82, 73}},
            {"your-plan.svg", {189, 85}},
            {"your-plan-hot.svg", {189, 85}},
            {"this-step.svg", {112, 30}},
            {"more-help.svg", {197, 85}},
            {"more-help-hot.svg", {197, 85}},
            {"preferences-header.svg", {178, 29}},
            {"kova.svg", {256, 256}},
            {"kova-small.svg", {32, 32}},
        };
        for (const auto& [name, size] : pictures)
            QTest::newRow(name) << QString::fromLatin1(name) << size;
        // Adds twelve toolbar rows, six groups times two forms, each at 44 x 44.
        for (const char* group : ToolbarGroups)
            for (const char* form : {"", "-disabled"}) {
                // For example, "toolbar-home.svg" and "toolbar-home-disabled.svg".
                const QString name = QStringLiteral("toolbar-%1%2.svg").arg(group, form);
                QTest::newRow(qPrintable(name)) << name << QSize(44, 44);
            }
    }

    // Every SVG picture is one that Qt's renderer reads and actually draws, at its layout size.
    void svgPicture()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QSvgRenderer renderer(picture(name));
        QVERIFY2(renderer.isValid(), qPrintable(name));
        QCOMPARE(renderer.defaultSize(), size);
        const QImage image = renderSvg(name, 2.0);
        QCOMPARE(image.size(), size * 2);
        // Drawn at twice the size, at least a fiftieth of the pixels must show. For an 88 x 88
        // glyph, 7744 / 50 gives more than 154.
        QVERIFY2(visiblePixels(image) > image.width() * image.height() / 50,
                 "the picture draws (almost) nothing");
    }

    // The pictures of the first window come drawn at build time, at pixel ratios 1 and 2, and are
    // exactly what drawing their SVG at run time gives.
    void prerenderedPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        const QList<std::pair<const char*, QSize>> pictures = {
            {"title.svg", {455, 158}}, {"cover.svg", {873, 375}},    {"the-basics.svg", {210, 85}},
            {"badge-2.svg", {82, 73}}, {"your-plan.svg", {189, 85}},
        };
        for (const auto& [name, size] : pictures)
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s at %g", name, ratio)
                    << QString::fromLatin1(name) << size << ratio;
    }

    void prerenderedPicture()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        // The bitmap's pixel size is the layout size times the ratio. For example, title.svg at 2
        // gives 910 x 316.
        const QSize pixels = (QSizeF(size) * ratio).toSize();
        // A prerendered bitmap must exist under the name PrerenderedName gives for that picture
        // and pixel size.
        QVERIFY(QResource(QStringLiteral(":/pictures/prerendered/") + PrerenderedName(name, pixels))
                    .isValid());
        QImage shown = RenderPicture(picture(name), size, ratio)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The ratio is set back to 1 before comparing with the image DrawSvg gives at the full
        // pixel size.
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown, DrawSvg(picture(name), pixels));
    }

    void toolbarGlyphs_data()
    {
        QTest::addColumn<QString>("group");
        for (const char* group : ToolbarGroups)
            QTest::newRow(group) << QString::fromLatin1(group);
    }

    // A disabled glyph keeps the enabled glyph's shape but loses its colour.
    void toolbarGlyphs()
    {
        QFETCH(QString, group);
        const QImage enabled = renderSvg(QStringLiteral("toolbar-%1.svg").arg(group));
        const QImage disabled = renderSvg(QStringLiteral("toolbar-%1-disabled.svg").arg(group));
        // Equal counts of visible pixels stand for the same shape in both forms.
        QCOMPARE(visiblePixels(disabled), visiblePixels(enabled));
        // hsvSaturation runs from 0 to 255. The enabled glyph has to reach above 150, and the
        // disabled one has to stay below 30.
        QVERIFY(maxSaturation(enabled) > 150);
        QVERIFY2(maxSaturation(disabled) < 30, "the disabled glyph is not grey");
    }

    void hotButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Your Plan") << QStringLiteral("your-plan");
        QTest::newRow("More Help") << QStringLiteral("more-help");
    }

    // The highlighted form of a picture button has the same size and looks different.
    void hotButtons()
    {
        QFETCH(QString, button);
        const QImage normal = renderSvg(button + QStringLiteral(".svg"));
        const QImage hot = renderSvg(button + QStringLiteral("-hot.svg"));
        QCOMPARE(hot.size(), normal.size());
        // The two forms are the same size, so this inequality comes down to different pixels.
        QVERIFY(hot != normal);
    }

    void questionPicture_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::newRow("Purpose: What are you trying to do?") << 1 << 273;
        QTest::newRow("Targets: Who do you want to get your message to?") << 2 << 426;
        QTest::newRow("Message: What are you going to say?") << 3 << 279;
        QTest::newRow("Communication: How are you going to say it?") << 4 << 292;
    }

    // Red words on white, 25 pixels high, with a 200 % form named as QIcon looks for it (@2x).
    void questionPicture()
    {
        QFETCH(int, number);
        QFETCH(int, width);
        const QString name = picture(QStringLiteral("question-%1.png").arg(number));
        const QImage image(name);
        QCOMPARE(image.size(), QSize(width, 25));
        // The top-left and bottom-right corners are white.
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(width - 1, 24)), QColor(Qt::white));
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour(image.pixel(x, y));
                // Each pixel must lean to red, with green and blue within 16 of each other. White
                // and shades of red pass, while green or blue tints fail.
                QVERIFY2(colour.red() >= colour.green() &&
                             qAbs(colour.green() - colour.blue()) < 16,
                         "a pixel that is neither red nor white");
                // A strong red pixel has red over 150 and green under 80. More than 200 of them
                // must appear for the words to be there.
                red += colour.red() > 150 && colour.green() < 80;
            }
        QVERIFY2(red > 200, "too few red pixels for the words");

        const QImage large(picture(QStringLiteral("question-%1@2x.png").arg(number)));
        // The @2x form doubles both sides, to twice the width and 50 pixels high.
        QCOMPARE(large.size(), QSize(width * 2, 50));
    }

    // The sample logo is a real 8-bit Windows bitmap with a full palette of 256 colours.
    void sampleLogo()
    {
        QFile file(QString::fromLatin1(SampleLogoResource));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The reads below stay inside the headers: the info header starts at byte 14 and is 40
        // bytes long, so 14 + 40 = 54.
        QVERIFY(bytes.size() > 54);
        QVERIFY(bytes.startsWith("BM"));
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        QCOMPARE(qFromLittleEndian<quint32>(header + 14), 40u);  // BITMAPINFOHEADER
        QCOMPARE(qFromLittleEndian<qint32>(header + 18), 250);   // biWidth
        QCOMPARE(qFromLittleEndian<qint32>(header + 22), 137);   // biHeight
        QCOMPARE(qFromLittleEndian<quint16>(header + 28), 8);    // biBitCount
        QCOMPARE(qFromLittleEndian<quint32>(header + 30), 0u);   // biCompression: BI_RGB
        QCOMPARE(qFromLittleEndian<quint32>(header + 46), 256u); // biClrUsed

        // Qt's own reader must also load the file as 8-bit indexed with all 256 palette entries.
        const QImage logo(file.fileName());
        QCOMPARE(logo.size(), QSize(250, 137));
        QCOMPARE(logo.format(), QImage::Format_Indexed8);
        QCOMPARE(logo.colorCount(), 256);
    }

    void aboutPicture()
    {
        QImageReader reader(picture(QStringLiteral("about.jpg")));
        // The reader has to recognise the picture as JPEG.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), QSize(164, 314));
        QCOMPARE(QImage(picture(QStringLiteral("about@2x.jpg"))).size(), QSize(328, 628));
    }

    void downloadAnimation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("100 %") << QStringLiteral("downloading.gif") << QSize(272, 60);
        QTest::newRow("200 %") << QStringLiteral("downloading@2x.gif") << QSize(544, 120);
    }

    // The animation plays for ever, and every frame fills the whole picture.
    void downloadAnimation()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QMovie movie(picture(name));
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
        // QMovie reports -1 for an animation that loops for ever.
        QCOMPARE(movie.loopCount(), -1);
        for (int frame = 0; frame < movie.frameCount(); ++frame) {
            // Every frame is reached and measured, not just the first.
            QVERIFY(movie.jumpToFrame(frame));
            QCOMPARE(movie.currentImage().size(), size);
        }
    }
};

KOVA_TEST_MAIN(TestResources)
#include "tst_resources.moc"
