#pragma once

#include "plan/KovaClass.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

// Whether a step has its answer. Any answer counts, however short: a short one is only hinted at
// (see IsShortAnswer), never shown as unfinished.
enum class TStepStatus
{
    Empty, // no answer, or only white space
    Answered
};

// An answer of fewer words than this is short: the plan overview marks it as a hint that the
// step may want more, and still counts the step as answered.
constexpr int ShortAnswerWords = 25;

// The number of words in a text: runs of characters other than white space.
int WordCount(const QString& text);
// The status of an answer.
TStepStatus AnswerStatus(const QString& answer);
// True for an answer of one to ShortAnswerWords - 1 words.
bool IsShortAnswer(const QString& answer);
// "N of 15 steps answered": how far a plan has got, in the words of the status bar and the plan
// overview.
QString AnsweredStepsText(int answeredSteps);
// The first line of an answer that holds more than white space, trimmed and cut to at most
// FirstLineLength characters (a view shows no more); empty for an empty answer.
constexpr int FirstLineLength = 200;
QString FirstLine(const QString& answer);
// The steps of a plan whose answer is empty, in order.
QList<int> EmptySteps(const TKova& plan);

// How far a plan has got: the status, word count and first line of each step's answer, the number
// of answered steps and the steps still without an answer. It holds no widget: the
// window tells it of every change to an answer, and the menus, the status bar and the plan
// overview follow its signals.
class TPlanProgress : public QObject
{
    Q_OBJECT

public:
    static constexpr int StepCount = TKova::StepCount;

    explicit TPlanProgress(QObject* parent = nullptr);

    // Takes every answer of a plan (a plan made, opened or replaced); sends planChanged.
    void showPlan(const TKova& plan);
    // Takes a new answer to one step (1 to 15); sends stepChanged when its word count or first
    // line changed, and nothing otherwise.
    void showAnswer(int step, const QString& answer);

    TStepStatus status(int step) const;
    // True when the step's answer is short (see IsShortAnswer).
    bool isShort(int step) const;
    int wordCount(int step) const;
    QString firstLine(int step) const;

    int answeredCount() const;
    // The steps whose answer is empty, in order.
    QList<int> emptySteps() const;
    // "N of 15 steps answered" (AnsweredStepsText).
    QString answeredSummary() const;

Q_SIGNALS:
    void stepChanged(int step);
    void planChanged();

private:
    struct TStepProgress
    {
        int words = 0;
        QString firstLine;

        bool operator==(const TStepProgress&) const = default;
    };

    static TStepProgress measure(const QString& answer);
    TStepProgress& at(int step);
    const TStepProgress& at(int step) const;

    std::array<TStepProgress, StepCount> m_steps;
};
