/*
 * Builds the same sample text and plans at every run. SampleWords draws words from a fixed
 * vocabulary with a small seeded generator, and SampleAnswers gives each step its own seed.
 * SamplePlanOf fills a plan with the fixed name, author and creation date plus those answers.
 * SampleText repeats one line of awkward characters to an exact length, and NamedPlan sets only a
 * name and step one.
 */
#include "tests/support/SamplePlans.h"

#include "plan/DateSerial.h"

#include <QDate>

QString SampleWords(int words, int seed)
{
    static const QStringList vocabulary =
        QStringLiteral(
            "our bakery will grow its weekday trade by offering fresh bread to offices near the "
            "river customers value quality and speed we measure orders every week and adjust the "
            "menu so that regular buyers return the team bakes early delivers by bicycle and keeps "
            "prices fair while the brand stays warm friendly local and honest")
            .split(u' ');
    QString text;
    text.reserve(words * 7);
    // The seed moves the starting state, so each seed gives its own fixed word sequence; the three
    // shift-and-xor steps then advance the state once per word.
    quint32 state = 2463534242u + quint32(seed) * 7919u;
    for (int i = 0; i < words; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Each word after the first is preceded by a space, or by a full stop and line break when
        // its index is a multiple of 97, so 98 words give exactly one break.
        if (i > 0)
            text += (i % 97 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
        text += vocabulary[int(state % quint32(vocabulary.size()))];
    }
    return text + u'.';
}

QStringList SampleAnswers(int wordsPerAnswer)
{
    QStringList answers;
    for (int step = 1; step <= TKova::StepCount; ++step)
        answers.append(SampleWords(wordsPerAnswer, step));
    return answers;
}

QString SampleText(qsizetype characters, const QString& lineBreak)
{
    const QString line =
        QStringLiteral("Grow sales by 10% in the North & South <before> the \"spring\" launch;\t"
                       "café Ωμέγα.") +
        lineBreak;
    QString text;
    text.reserve(characters + line.size());
    // The loop overshoots by less than one line, which the reserve covers; truncate may then cut a
    // line anywhere, even between a \r and its \n.
    while (text.size() < characters)
        text += line;
    text.truncate(characters);
    return text;
}

TKova SamplePlanOf(const QStringList& answers)
{
    TKova plan;
    plan.KovaName = SamplePlanName;
    plan.Author = SamplePlanAuthor;
    plan.DateCreated = DateToSerial(QDate(2005, 11, 28));
    for (int step = 1; step <= TKova::StepCount; ++step)
        plan.Steps[step] = answers.value(step - 1);
    return plan;
}

TKova SamplePlanOfWords(int wordsPerAnswer)
{
    return SamplePlanOf(SampleAnswers(wordsPerAnswer));
}

TKova NamedPlan(const QString& name)
{
    TKova plan;
    plan.KovaName = name;
    plan.Steps[1] = name + QStringLiteral(" step one");
    return plan;
}
