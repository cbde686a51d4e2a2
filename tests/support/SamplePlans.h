#pragma once

#include "plan/KovaClass.h"

#include <QString>
#include <QStringList>

// Plans and answers built in code for the tests and the benchmarks. They are the same at every
// run, so that results can be compared and every run of a benchmark does the same work.

// The sample plan's name and author; it was created on 28 November 2005.
inline const QString SamplePlanName = QStringLiteral("Riverside Bakery Growth Plan");
inline const QString SamplePlanAuthor = QStringLiteral("Anna Kowalski");

// Prose of about the given number of words from a small vocabulary, with a line break after every
// 97th word and a full stop at the end. The seed picks the words, so that answers can differ.
QString SampleWords(int words, int seed = 0);

// Fifteen answers of about the given number of words each, step N's drawn with seed N.
QStringList SampleAnswers(int wordsPerAnswer);

// Exactly the given number of characters of prose lines as users type them, with characters that
// markup must escape, a tab and a few non-Latin letters; lineBreak ends each line.
QString SampleText(qsizetype characters, const QString& lineBreak = QStringLiteral("\r\n"));

// The sample plan, with answers[N - 1] as the answer of step N (empty where the list ends).
TKova SamplePlanOf(const QStringList& answers);

// The sample plan with SampleAnswers(wordsPerAnswer).
TKova SamplePlanOfWords(int wordsPerAnswer);

// A plan that tells itself apart by name: step one's answer is the name + " step one".
TKova NamedPlan(const QString& name);
