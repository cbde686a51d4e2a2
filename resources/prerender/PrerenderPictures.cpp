// Draws SVG pictures at build time, exactly as the program would draw them at run time, so that
// the pictures of the first window need no drawing at start-up.
//   prerender_pictures OUTPUT_FOLDER PICTURE.svg:WIDTHxHEIGHT ...
// writes the pixels of each (the size in pixels) to OUTPUT_FOLDER/PICTURE-WIDTHxHEIGHT.argb32.
#include "app/window/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

namespace {

bool WritePixels(const QImage& image, const QString& target)
{
    QFile file(target);
    return !image.isNull() && file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
               image.sizeInBytes();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: prerender_pictures OUTPUT_FOLDER PICTURE.svg:WxH ...\n");
        return 2;
    }
    const QDir output(arguments[0]);
    static const QRegularExpression request(QStringLiteral("^(.+\\.svg):(\\d+)x(\\d+)$"));
    for (const QString& argument : arguments.mid(1)) {
        const QRegularExpressionMatch match = request.match(argument);
        const QString source = match.captured(1);
        const QSize pixels(match.captured(2).toInt(), match.captured(3).toInt());
        const QString target =
            output.filePath(PrerenderedName(QFileInfo(source).fileName(), pixels));
        if (!match.hasMatch() || !WritePixels(DrawSvg(source, pixels), target)) {
            std::fprintf(stderr, "prerender_pictures: cannot draw %s\n", qPrintable(argument));
            return 1;
        }
    }
    return 0;
}
