// Writes the help pages "examples-1001.html" .. "examples-1015.html": for each step, the answer of
// every example plan built into the program, so that a user can compare several finished answers
// with their own. Run at build time; the pages sit beside the hand-written help pages.
//
//   kova_makeexamples OUTPUT_FOLDER

#include "plan/ExamplePlans.h"
#include "plan/StepCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// The page number is the step plus 1000, so step 3 gives "examples-1003.html", the same number
// TopicName gives that step.
QString PageName(int step)
{
    return QStringLiteral("examples-%1.html").arg(1000 + step);
}

// The target of the back link in NavigationBar: the hand-written topic page of the same step, so
// step 3 links to "topic-1003.html".
QString TopicName(int step)
{
    return QStringLiteral("topic-%1.html").arg(1000 + step);
}

// An answer as the plan document shows it: a paragraph for each run of lines, and lines starting
// with "- " as a bulleted list.
QString AnswerHtml(const QString& answer)
{
    QString html;
    bool inList = false;
    const auto closeList = [&] {
        if (inList)
            html += QStringLiteral("</ul>\n");
        inList = false;
    };
    // Each line is trimmed first, so an indented "- " item still becomes a list item. For "Aim\n-
    // a\n- b\n\nNote" the output is <p>Aim</p>, a <ul> holding a and b, then <p>Note</p>; each
    // non-bullet line gets its own <p>.
    for (const QString& rawLine : answer.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            closeList();
            continue;
        }
        if (line.startsWith(QLatin1String("- "))) {
            if (!inList)
                html += QStringLiteral("<ul>\n");
            inList = true;
            // mid(2) drops the "- " marker, and the escaping keeps a "<" or "&" in an answer from
            // being read as markup.
            html += QStringLiteral("<li>%1</li>\n").arg(line.mid(2).toHtmlEscaped());
        } else {
            closeList();
            html += QStringLiteral("<p>%1</p>\n").arg(line.toHtmlEscaped());
        }
    }
    // Closes a list still open when the answer ends on a bullet, so every <ul> gets its </ul>.
    closeList();
    return html;
}

QString NavigationBar(int step, const char* styleClass)
{
    // The last step, 15, has no later page, so its right-hand cell holds a non-breaking space
    // instead of a link; step 4 links to "examples-1005.html" as "Step 5 >".
    const QString next = step < TKova::StepCount ? QStringLiteral("<a href=\"%1\">Step %2 &gt;</a>")
                                                       .arg(PageName(step + 1))
                                                       .arg(step + 1)
                                                 : QStringLiteral("&nbsp;");
    // The bars at the top and foot of a page differ only in styleClass ("nav" or "navbottom").
    return QStringLiteral("<table class=\"%1\" width=\"100%\" cellspacing=\"0\"><tr>\n"
                          "<td width=\"35%\"><a href=\"%2\">&lt; Back to step %3</a></td>\n"
                          "<td width=\"30%\" align=\"center\"><a href=\"index.html\">Contents</a>"
                          "</td>\n<td width=\"35%\" align=\"right\">%4</td>\n</tr></table>\n")
        .arg(QLatin1String(styleClass), TopicName(step))
        .arg(step)
        .arg(next);
}

QString ExampleHtml(const TExamplePlan& example, int step)
{
    // LoadExamplePlan throws EKovaError when a built-in plan cannot be read; nothing in this tool
    // catches it, so the exception ends the run.
    const TKova plan = LoadExamplePlan(example);
    return QStringLiteral("<h2>%1</h2>\n<p class=\"group\">From &ldquo;%2&rdquo;, by %3</p>\n"
                          "<table class=\"example\" width=\"100%\" cellspacing=\"0\"><tr><td>\n"
                          "%4</td></tr></table>\n")
        .arg(example.business.toHtmlEscaped(), plan.KovaName.toHtmlEscaped(),
             plan.Author.toHtmlEscaped(), AnswerHtml(plan.Steps[step]));
}

QString PageHtml(int step)
{
    const TStepGroup& group = groupOfStep(step);
    // StepTitles is indexed from 0 while steps run from 1, so step 1 reads StepTitles[0].
    const QString title = StepTitles[step - 1].toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en-GB\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1: how the examples answered</title>\n"
                       "<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">\n"
                       "</head>\n<body>\n")
            .arg(title);
    html += NavigationBar(step, "nav");
    html +=
        QStringLiteral("\n<table class=\"title\" cellspacing=\"0\"><tr>\n"
                       "<td><img src=\"images/%1.svg\" width=\"48\" height=\"48\" alt=\"\"></td>\n"
                       "<td><p class=\"group\">Step %2 of 15 &middot; %3</p>\n"
                       "<h1>%4</h1></td>\n</tr></table>\n")
            .arg(QLatin1String(group.glyph))
            .arg(step)
            .arg(QLatin1String(group.question), title);
    html += QStringLiteral(
        "<p>How the example plans of File &gt; New from Example answered this step. Each "
        "business is different, but look at what the answers share: they are specific, they "
        "use real numbers and names, and they build on the steps before them.</p>\n");
    // One section per example, in the order ExamplePlans lists them.
    for (const TExamplePlan& example : ExamplePlans())
        html += ExampleHtml(example, step);
    html += QStringLiteral("\n") + NavigationBar(step, "navbottom");
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

bool WritePage(const QString& fileName, const QString& html)
{
    QFile file(fileName);
    // A short write counts as failure: every byte of the UTF-8 text must be reported written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(html.toUtf8()) == html.toUtf8().size();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Exit status 2 means wrong usage and 1 means the folder or a page could not be written.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Usage: kova_makeexamples OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    // mkpath(".") creates the output folder with any missing parents, and succeeds if the folder
    // is already there.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // Called once, before the loop, so it runs ahead of every PageHtml call and the groupOfStep
    // and StepTitles lookups those calls make.
    BuildStepCatalogue();
    for (int step = 1; step <= TKova::StepCount; ++step) {
        // The first page that cannot be written stops the run; pages already written are left in
        // place.
        if (!WritePage(folder.filePath(PageName(step)), PageHtml(step))) {
            std::fprintf(stderr, "kova_makeexamples: cannot write %s\n",
                         qPrintable(PageName(step)));
            return 1;
        }
    }
    return 0;
}
