// Times the page layout and the PDF writer on plan documents in the templates' shape, and
// reports pages per second and the process's peak memory. One case per run, so that the peak
// belongs to that case:
//   bench_document typical   15 answers of about 300 words, with the logo
//   bench_document long      15 answers of about 20,000 words
//   bench_document scaling   the time per page from a few pages to about 300
//   bench_document plan OUT.kvp WORDS   writes a plan file of that shape, for timing
//                                       `kova --export pdf` against baseline_pdf
#include "app/KovaError.h"
#include "document/DocumentRenderer.h"
#include "document/PdfWriter.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "tests/document/SampleDocument.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TTiming
{
    double layoutMs = 0;
    double pdfMs = 0; // painting, qpdf and writing, after the layout
    int pages = 0;
    qint64 bytes = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TTiming TimeOnce(const TDocument& document, const QString& file)
{
    TTiming timing;
    QElapsedTimer clock;
    clock.start();
    const TDocumentRenderer renderer(document);
    timing.layoutMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    WritePdf(renderer, file, QStringLiteral("Benchmark plan"), QStringLiteral("Bench Mark"));
    timing.pdfMs = clock.nsecsElapsed() / 1e6;
    timing.pages = renderer.pageCount();
    timing.bytes = QFileInfo(file).size();
    return timing;
}

// The median of several runs, after one warm-up run that loads the fonts.
TTiming TimeMedian(const TDocument& document, const QString& file, int runs)
{
    TimeOnce(document, file);
    std::vector<double> layout, pdf;
    TTiming last;
    for (int i = 0; i < runs; ++i) {
        last = TimeOnce(document, file);
        layout.push_back(last.layoutMs);
        pdf.push_back(last.pdfMs);
    }
    last.layoutMs = Median(layout);
    last.pdfMs = Median(pdf);
    return last;
}

void Report(const char* name, int words, const TTiming& timing)
{
    const double total = timing.layoutMs + timing.pdfMs;
    std::printf("%-8s %6d words/answer %4d pages  layout %8.1f ms  pdf %8.1f ms  total %8.1f ms"
                "  %6.1f pages/s  %6.2f ms/page  %7lld KB  peak %ld MB\n",
                name, words, timing.pages, timing.layoutMs, timing.pdfMs, total,
                timing.pages / (total / 1000), total / timing.pages, timing.bytes / 1024,
                PeakMegabytes());
    std::fflush(stdout);
}

void WritePlan(const QString& file, int words)
{
    const TSamplePlan sample = SamplePlan(words);
    TKova plan;
    plan.KovaName = sample.name;
    plan.Author = sample.author;
    plan.DateCreated = DateToSerial(QDate(2005, 11, 28));
    for (int step = 1; step <= TKova::StepCount; ++step)
        plan.Steps[step] = sample.answers[step - 1];
    plan.SaveToFile(file);
}

int Run(const QStringList& arguments, const QString& folder)
{
    const QString which = arguments.value(1);
    const QString file = folder + QStringLiteral("/bench.pdf");
    if (which == QStringLiteral("typical")) {
        Report("typical", 300, TimeMedian(SampleDocument(SamplePlan(300)), file, 21));
    } else if (which == QStringLiteral("long")) {
        Report("long", 20000, TimeMedian(SampleDocument(SamplePlan(20000)), file, 3));
    } else if (which == QStringLiteral("scaling")) {
        for (const int words : {300, 1000, 2500, 5000, 10000, 20000, 28000})
            Report("scaling", words, TimeMedian(SampleDocument(SamplePlan(words)), file, 3));
    } else if (which == QStringLiteral("plan") && arguments.size() == 4) {
        WritePlan(arguments[2], arguments[3].toInt());
    } else {
        std::fprintf(stderr, "usage: bench_document typical|long|scaling|plan OUT.kvp WORDS\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    try {
        return Run(QCoreApplication::arguments(), folder.path());
    } catch (const EKovaError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
