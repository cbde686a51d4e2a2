// Times the plan document from plan to file as the program makes it: the composer merges the plan
// into the Normal template with the sample logo, the page layout sets it on pages and the PDF
// writer writes it, or the RTF, Word or OpenDocument writer. Reports the time of each stage, pages
// per second and the process's peak memory. One case per run, so that the peak belongs to that
// case:
//   bench_document typical pdf|rtf|docx|odt   15 answers of about 300 words
//   bench_document long pdf|rtf|docx|odt      15 answers of about 20,000 words
//   bench_document scaling           the PDF's time per page from a few pages to about 300
//   bench_document plan OUT.kvp WORDS [STEP4WORDS]   writes a plan file of that shape, for
//                           timing `kova --export pdf` against baseline_pdf and for page images
// The settings live in a temporary home, so the user's own are never touched.
#include "common/ConsoleDialogs.h"
#include "common/KovaError.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/layout/DocumentRenderer.h"
#include "document/pdf/PdfWriter.h"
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
    double totalMs = 0;   // WritePlanDocument: everything from plan to file
    double composeMs = 0; // settings, logo, template, merge
    double layoutMs = 0;  // pages, for PDF
    double writeMs = 0;   // painting, qpdf and writing; or the RTF, Word or OpenDocument writer
    int pages = 0;
    qint64 bytes = 0;
    long peakMegabytes = 0;
};

double Milliseconds(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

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

TTiming TimeOnce(const TKova& plan, TOutputKind kind, const QString& file)
{
    TConsoleDialogs dialogs;
    TTiming timing;
    QElapsedTimer clock;
    clock.start();
    if (!WritePlanDocument(plan, kind, file, dialogs))
        throw EKovaError(QStringLiteral("The document was not written"));
    timing.totalMs = Milliseconds(clock);
    timing.bytes = QFileInfo(file).size();

    // The same again, stage by stage.
    clock.restart();
    const TDocument document = TfrmDocument(plan).BuildDocument();
    timing.composeMs = Milliseconds(clock);
    if (kind != TOutputKind::Pdf) {
        clock.restart();
        WriteDocumentFile(document, {plan.KovaName, plan.Author}, kind, file, dialogs);
        timing.writeMs = Milliseconds(clock);
        return timing;
    }
    clock.restart();
    const TDocumentRenderer renderer(document);
    timing.layoutMs = Milliseconds(clock);
    timing.pages = renderer.pageCount();
    clock.restart();
    WritePdfFile(renderer, file, {plan.KovaName, plan.Author});
    timing.writeMs = Milliseconds(clock);
    return timing;
}

// The median of several runs, after one warm-up run that loads the fonts.
TTiming TimeMedian(const TKova& plan, TOutputKind kind, const QString& file, int runs)
{
    TimeOnce(plan, kind, file);
    std::vector<TTiming> timings;
    for (int i = 0; i < runs; ++i)
        timings.push_back(TimeOnce(plan, kind, file));
    const auto median = [&](double TTiming::*field) {
        std::vector<double> values;
        for (const TTiming& timing : timings)
            values.push_back(timing.*field);
        return Median(values);
    };
    TTiming result = timings.back();
    result.totalMs = median(&TTiming::totalMs);
    result.composeMs = median(&TTiming::composeMs);
    result.layoutMs = median(&TTiming::layoutMs);
    result.writeMs = median(&TTiming::writeMs);
    result.peakMegabytes = PeakMegabytes();
    if (kind != TOutputKind::Pdf) // the pages the file holds, counted after the peak
        result.pages = TDocumentRenderer(TfrmDocument(plan).BuildDocument()).pageCount();
    return result;
}

void Report(const char* name, const QString& kind, int words, const TTiming& timing)
{
    std::printf("%-8s %s %6d words/answer %4d pages  total %8.1f ms (compose %7.1f, layout %7.1f,"
                " write %7.1f)  %6.1f pages/s  %6.2f ms/page  %7lld KB  peak %ld MB\n",
                name, qPrintable(kind), words, timing.pages, timing.totalMs, timing.composeMs,
                timing.layoutMs, timing.writeMs, timing.pages / (timing.totalMs / 1000),
                timing.totalMs / timing.pages, timing.bytes / 1024, timing.peakMegabytes);
    std::fflush(stdout);
}

// Times the case that which names, writing the kind of file that format names.
int RunCase(const QString& which, TOutputKind kind, const QString& format, const QString& file)
{
    const QString label = format.toUpper();
    if (which == QStringLiteral("typical")) {
        Report("typical", label, 300, TimeMedian(SamplePlanOfWords(300), kind, file, 21));
    } else if (which == QStringLiteral("long")) {
        Report("long", label, 20000, TimeMedian(SamplePlanOfWords(20000), kind, file, 3));
    } else if (which == QStringLiteral("scaling")) {
        for (const int words : {300, 1000, 2500, 5000, 10000, 20000, 28000})
            Report("scaling", label, words, TimeMedian(SamplePlanOfWords(words), kind, file, 3));
    } else {
        std::fprintf(stderr, "usage: bench_document typical|long|scaling [pdf|rtf|docx|odt]\n"
                             "       bench_document plan OUT.kvp WORDS [STEP4WORDS]\n");
        return 2;
    }
    return 0;
}

int Run(const QStringList& arguments, const QString& folder)
{
    const QString which = arguments.value(1);
    const QString format = arguments.value(2, QStringLiteral("pdf"));
    if (which == QStringLiteral("plan") && (arguments.size() == 4 || arguments.size() == 5)) {
        TKova plan = SamplePlanOfWords(arguments[3].toInt());
        if (arguments.size() == 5)
            plan.Steps[4] = SampleWords(arguments[4].toInt(), 4);
        plan.SaveToFile(arguments[2]);
        return 0;
    }
    const std::optional<TOutputKind> kind = OutputKindOfFormat(format);
    if (!kind) {
        std::fprintf(stderr, "unknown format %s\n", qPrintable(format.toUpper()));
        return 2;
    }
    return RunCase(which, *kind, format, folder + QStringLiteral("/bench.") + format.toLower());
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    QGuiApplication application(argc, argv);
    try {
        WriteSampleSettings(TSamplePlan()); // the Normal template and the sample logo
        return Run(QCoreApplication::arguments(), home.path());
    } catch (const EKovaError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
