#pragma once

#include "plan/KovaClass.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

// How far the answer to one step has got.
enum class TStepStatus
{
    Empty,   // no answer, or only white space
    Started, // fewer than TPlanProgress::WrittenWords words
    Written
};

// The number of words in a text: runs of characters other than white space.
int WordCount(const QString& text);
// The status of an answer.
TStepStatus AnswerStatus(const QString& answer);
// The first line of an answer that holds more than white space, trimmed and cut to at most
// FirstLineLength characters (a view shows no more); empty for an empty answer.
constexpr int FirstLineLength = 200;
QString FirstLine(const QString& answer);
// The steps of a plan whose answer is empty, in order.
QList<int> EmptySteps(const TKova& plan);

// How much of a plan is written: the status, word count and first line of each step's answer,
// the number of written steps and the steps still without an answer. It holds no widget: the
// window tells it of every change to an answer, and the menus, the status bar and the plan
// overview follow its signals.
class TPlanProgress : public QObject
{
    Q_OBJECT

public:
    static constexpr int StepCount = TKova::StepCount;
    // An answer of this many words counts as written.
    static constexpr int WrittenWords = 25;

    explicit TPlanProgress(QObject* parent = nullptr);

    // Takes every answer of a plan (a plan made, opened or replaced); sends planChanged.
    void showPlan(const TKova& plan);
    // Takes a new answer to one step (1 to 15); sends stepChanged when its word count or first
    // line changed, and nothing otherwise.
    void showAnswer(int step, const QString& answer);

    TStepStatus status(int step) const;
    int wordCount(int step) const;
    QString firstLine(int step) const;

    int writtenCount() const;
    // The steps whose answer is empty, in order.
    QList<int> emptySteps() const;
    // "N of 15 steps written".
    QString writtenSummary() const;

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
