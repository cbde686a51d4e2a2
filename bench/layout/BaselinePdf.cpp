// The yardstick for `kova --export pdf`: a bare Qt program that reads the answers of a plan file
// and lays their text out in Arial 9 pt on plain A4 pages with QTextDocument, written as PDF.
//   baseline_pdf PLAN.kvp OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: baseline_pdf PLAN.kvp OUT.pdf\n");
        return 2;
    }
    QFile plan(QString::fromLocal8Bit(argv[1]));
    if (!plan.open(QIODevice::ReadOnly))
        return 1;
    QStringList answers;
    QXmlStreamReader xml(&plan);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name().startsWith(QLatin1String("Step")))
            answers.append(xml.readElementText());
    }

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    QTextDocument document;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setPlainText(answers.join(QStringLiteral("\n\n")));
    document.print(&writer);
    return 0;
}
