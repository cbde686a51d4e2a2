// Writes the sample plan documents as PDF files, for looking at their pages:
//   sample_pdf OUT_FOLDER   then   pdftoppm -png -r 60 OUT_FOLDER/normal.pdf OUT_FOLDER/normal
#include "app/KovaError.h"
#include "document/PdfWriter.h"
#include "tests/document/SampleDocument.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    // Exactly one argument, the output folder, is accepted; a wrong count exits with 2, apart from
    // the 1 used for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_pdf OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QStringList names{QStringLiteral("small"), QStringLiteral("normal"),
                            QStringLiteral("large")};
    try {
        // Sizes 0, 1 and 2 index names, giving small.pdf, normal.pdf and large.pdf; each starts
        // from a fresh SamplePlan(300).
        for (int size = 0; size < 3; ++size) {
            TSamplePlan plan = SamplePlan(300);
            plan.fontSize = size;
            WritePdf(SampleDocument(plan), folder + u'/' + names[size] + QStringLiteral(".pdf"),
                     plan.name, plan.author);
        }
        // In this extra document the answer at index 3 is replaced by SampleWords(2500, 4), and
        // the plan's own font size is kept.
        TSamplePlan plan = SamplePlan(300);
        plan.answers[3] = SampleWords(2500, 4);
        WritePdf(SampleDocument(plan), folder + QStringLiteral("/flowing.pdf"), plan.name,
                 plan.author);
    } catch (const EKovaError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
