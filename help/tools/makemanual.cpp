// Builds the user manual, KOVA.pdf, from its HTML source while KOVA is built.
//
//     kova_makemanual <manual.html> <KOVA.pdf> <version>
//
// "@VERSION@" in the source becomes the version. Pictures and the style sheet are found next to
// the source. A picture or style sheet that cannot be loaded fails the build, so the manual never
// ships with a hole in it.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

// Pictures are drawn at their size in the HTML; rendering them this many times larger keeps
// drawings sharp on paper.
constexpr int PictureScale = 4;

class TManualDocument : public QTextDocument
{
public:
    QStringList missing; // pictures and style sheets that could not be loaded

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource) {
            const QVariant resource = QTextDocument::loadResource(type, name);
            if (resource.toByteArray().isEmpty())
                missing << name.toString();
            return resource;
        }
        QImageReader reader(baseUrl().resolved(name).toLocalFile());
        if (reader.size().isValid())
            reader.setScaledSize(reader.size() * PictureScale);
        const QImage picture = reader.read();
        if (picture.isNull())
            missing << name.toString();
        return picture;
    }
};

QString ReadSource(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "kova_makemanual: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return Fail(QStringLiteral("usage: kova_makemanual <manual.html> <output.pdf> <version>"));
    const QString& sourceName = arguments.at(1);
    const QString& pdfName = arguments.at(2);

    QString html = ReadSource(sourceName);
    if (html.isEmpty())
        return Fail(QStringLiteral("cannot read %1").arg(sourceName));
    html.replace(QLatin1String("@VERSION@"), arguments.at(3));

    TManualDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(sourceName));
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 9)); // also the page numbers
    document.setHtml(html);

    QPdfWriter writer(pdfName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("KOVA"));
    // Lays the pages out with 2 cm margins and numbers them at the foot.
    document.print(&writer);

    if (!document.missing.isEmpty()) {
        QFile::remove(pdfName);
        return Fail(QStringLiteral("cannot load %1").arg(document.missing.join(", ")));
    }
    if (QFile(pdfName).size() == 0)
        return Fail(QStringLiteral("cannot write %1").arg(pdfName));
    return 0;
}
