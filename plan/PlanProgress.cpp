/*
 * Measures answers by their word count and their first line that is not blank. The free functions
 * measure a single text. TPlanProgress keeps one measurement per step in a fixed array, where step
 * N sits at index N - 1. showPlan measures every step again and signals once. showAnswer measures
 * one step and signals only when the result differs. Status, shortness, the answered count and the
 * empty steps all come from the stored word counts, so they agree with AnswerStatus and
 * IsShortAnswer for the same text.
 */
#include "plan/PlanProgress.h"

#include "plan/KovaClass.h"

namespace {

TStepStatus StatusOfWordCount(int words)
{
    return words == 0 ? TStepStatus::Empty : TStepStatus::Answered;
}

bool IsShortWordCount(int words)
{
    return words > 0 && words < ShortAnswerWords;
}

} // namespace

// Counted at every key in answers of a megabyte: without a branch on where words start and end,
// which no processor can foresee, the count takes half the time.
int WordCount(const QString& text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The unsigned subtraction makes one comparison cover code points 9 to 13 (tab to carriage
        // return), because values below 9 wrap round to large numbers. Outside ASCII,
        // QChar::isSpace decides.
        const bool space = u < 0x80 ? (u == u' ') | (u - 9u <= 4u) : c.isSpace();
        // A word is counted where a non-space follows a space or the start. For "a  b", 'a' adds
        // 1, the two spaces add nothing and 'b' adds 1, giving 2.
        words += int(!space & !inWord);
        inWord = !space;
    }
    return words;
}

TStepStatus AnswerStatus(const QString& answer)
{
    return StatusOfWordCount(WordCount(answer));
}

bool IsShortAnswer(const QString& answer)
{
    return IsShortWordCount(WordCount(answer));
}

QString AnsweredStepsText(int answeredSteps)
{
    return QStringLiteral("%1 of %2 steps answered").arg(answeredSteps).arg(TKova::StepCount);
}

QString FirstLine(const QString& answer)
{
    // Answers typed in the window break lines with LF, answers from older files with CR LF.
    qsizetype start = 0;
    while (start < answer.size()) {
        qsizetype end = answer.indexOf(u'\n', start);
        if (end < 0)
            end = answer.size();
        // trimmed also drops the CR that a CR LF break leaves at the end of a line. So "\r\n
        // Plan\r\n" skips the blank first line and returns "Plan".
        const QString line = answer.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return line.left(FirstLineLength);
        // Past the last LF, start goes beyond the size and the loop ends with an empty result.
        start = end + 1;
    }
    return {};
}

QList<int> EmptySteps(const TKova& plan)
{
    QList<int> empty;
    for (int step = 1; step <= TKova::StepCount; ++step) {
        if (AnswerStatus(plan.Steps[step]) == TStepStatus::Empty)
            empty << step;
    }
    return empty;
}

TPlanProgress::TPlanProgress(QObject* parent) : QObject(parent)
{}

void TPlanProgress::showPlan(const TKova& plan)
{
    for (int step = 1; step <= StepCount; ++step)
        at(step) = measure(plan.Steps[step]);
    Q_EMIT planChanged();
}

void TPlanProgress::showAnswer(int step, const QString& answer)
{
    TStepProgress measured = measure(answer);
    // This compares both the word count and the first line. An edit that changes neither, such as
    // a space added to a later line, sends no signal.
    if (measured == at(step))
        return;
    at(step) = std::move(measured);
    Q_EMIT stepChanged(step);
}

TStepStatus TPlanProgress::status(int step) const
{
    return StatusOfWordCount(at(step).words);
}

bool TPlanProgress::isShort(int step) const
{
    return IsShortWordCount(at(step).words);
}

int TPlanProgress::wordCount(int step) const
{
    return at(step).words;
}

QString TPlanProgress::firstLine(int step) const
{
    return at(step).firstLine;
}

int TPlanProgress::answeredCount() const
{
    // This is 15 minus the empty steps, so a whitespace-only answer counts as unanswered.
    return StepCount - int(emptySteps().size());
}

QList<int> TPlanProgress::emptySteps() const
{
    QList<int> empty;
    for (int step = 1; step <= StepCount; ++step) {
        if (status(step) == TStepStatus::Empty)
            empty << step;
    }
    return empty;
}

QString TPlanProgress::answeredSummary() const
{
    return AnsweredStepsText(answeredCount());
}

TPlanProgress::TStepProgress TPlanProgress::measure(const QString& answer)
{
    return {WordCount(answer), FirstLine(answer)};
}

// Steps outside 1..15 throw std::out_of_range, as the plan's own answers do.
TPlanProgress::TStepProgress& TPlanProgress::at(int step)
{
    // Step 0 becomes a huge size_t index, so it throws just as 16 does.
    return m_steps.at(std::size_t(step - 1));
}

const TPlanProgress::TStepProgress& TPlanProgress::at(int step) const
{
    return m_steps.at(std::size_t(step - 1));
}
