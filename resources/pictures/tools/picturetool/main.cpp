// picturetool: draws KOVA's bitmaps with the same Qt renderer that the program uses.
//
//   picturetool svg   IN.svg OUT.png [SCALE | WIDTHpx]    render an SVG, transparent background
//   picturetool words TEXT WIDTH HEIGHT PIXELS OUT.png [SCALE]
//                                                         red bold words on white, left aligned
//   picturetool measure PIXELS TEXT...                    widths of TEXTs in the words font
//
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen); make-pictures.sh does.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

// The question pictures' red, and the family every KOVA picture uses.
const QColor WordsRed(204, 32, 39);
const QString Family = QStringLiteral("Liberation Sans");

// Left margin of the question pictures, in pixels at 100 %.
const qreal WordsMargin = 2.0;

int fail(const QString& message)
{
    QTextStream(stderr) << "picturetool: " << message << '\n';
    return 1;
}

QFont wordsFont(qreal pixels)
{
    QFont font(Family);
    font.setBold(true);
    font.setPixelSize(qRound(pixels));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int renderSvg(const QStringList& args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("svg needs IN.svg OUT.png [SCALE | WIDTHpx]"));
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read ") + args[0]);
    // The scale is a factor, or the width wanted in pixels ("48px").
    qreal scale = 1.0;
    if (args.size() > 2 && args[2].endsWith(QLatin1String("px")))
        scale = args[2].chopped(2).toDouble() / renderer.defaultSize().width();
    else if (args.size() > 2)
        scale = args[2].toDouble();
    if (scale <= 0)
        return fail(QStringLiteral("bad scale ") + args[2]);
    QImage image((QSizeF(renderer.defaultSize()) * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return image.save(args[1]) ? 0 : fail(QStringLiteral("cannot write ") + args[1]);
}

int drawWords(const QStringList& args)
{
    if (args.size() < 5)
        return fail(QStringLiteral("words needs TEXT WIDTH HEIGHT PIXELS OUT.png [SCALE]"));
    const qreal scale = args.size() > 5 ? args[5].toDouble() : 1.0;
    const QSize size(qRound(args[1].toInt() * scale), qRound(args[2].toInt() * scale));
    const QFont font = wordsFont(args[3].toDouble() * scale);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(WordsRed);
    // Centre the cap height and descent in the strip, so the words sit in the middle of it.
    const QFontMetricsF metrics(font);
    const qreal baseline = (size.height() + metrics.capHeight()) / 2.0;
    painter.drawText(QPointF(WordsMargin * scale, baseline), args[0]);
    painter.end();
    if (metrics.horizontalAdvance(args[0]) + WordsMargin * scale > size.width())
        return fail(
            QStringLiteral("\"%1\" does not fit in %2 pixels").arg(args[0]).arg(size.width()));
    return image.save(args[4]) ? 0 : fail(QStringLiteral("cannot write ") + args[4]);
}

int measure(const QStringList& args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("measure needs PIXELS TEXT..."));
    const QFontMetricsF metrics(wordsFont(args[0].toDouble()));
    QTextStream out(stdout);
    for (const QString& text : args.mid(1))
        out << metrics.horizontalAdvance(text) << '\t' << text << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail(QStringLiteral("usage: picturetool svg|words|measure ..."));
    const QString command = args.takeFirst();
    if (command == QLatin1String("svg"))
        return renderSvg(args);
    if (command == QLatin1String("words"))
        return drawWords(args);
    if (command == QLatin1String("measure"))
        return measure(args);
    return fail(QStringLiteral("unknown command ") + command);
}
