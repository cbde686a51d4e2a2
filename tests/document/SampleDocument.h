#pragma once

#include "document/DocumentModel.h"
#include "plan/KovaClass.h"
#include "tests/support/SamplePlans.h"

#include <QStringList>

// Plan documents built in code in the shape of the program's templates (title block, fifteen step
// tables, header and footer with page fields), for tests and benchmarks of the layout and the
// PDF writer.
struct TSamplePlan
{
    QString name = SamplePlanName;
    QString author = SamplePlanAuthor;
    QString date = QStringLiteral("28/11/2005");
    QStringList answers; // fifteen answers, '\n' between lines
    QString header = QStringLiteral("Riverside Bakery - Confidential");
    QString footer1 = QStringLiteral("Riverside Bakery Ltd, 12 Mill Lane");
    QString footer2 = QStringLiteral("Prepared with KOVA");
    int fontSize = 1; // 0 Small, 1 Normal, 2 Large
    bool logo = true;
};

// The step headings of the templates.
QStringList SampleStepHeadings();
// A plan whose fifteen answers each hold about the given number of words (SampleAnswers).
TSamplePlan SamplePlan(int wordsPerAnswer);
// The sample logo (250 x 137 pixels), PNG encoded, placed at 3422 x 1875 twips.
TPicture SampleLogo();
TDocument SampleDocument(const TSamplePlan& plan);

// The plan object of a sample plan, as its plan file would give it.
TKova SampleKova(const TSamplePlan& plan);
// Writes the plan's font size, header, footers and logo choice into the user's settings file, as
// the preferences dialog would, creating the working folders and the settings first.
void WriteSampleSettings(const TSamplePlan& plan);
// The plan document as the composer makes it from the program's template, after
// WriteSampleSettings.
TDocument ComposedDocument(const TSamplePlan& plan);

// Building blocks for constructed cases.
TCharFormat SampleFormat(int points, bool bold = false);
TParagraph SampleParagraph(const QString& text, int points, bool bold = false);
