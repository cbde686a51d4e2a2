#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

class TLastSteps;

// A plan of the recent list as the home page offers it: what it is called, how far it is and when
// it was last saved, read from its file.
struct TRecentPlan
{
    QString path;
    QString name;     // the plan's name on one line, else the file's name without its extension
    int answered = 0; // steps with an answer
    int step = 1;     // the step in view when the plan was last saved or closed
    QDateTime saved;  // the file's last change

    bool operator==(const TRecentPlan&) const = default;
};

// The plans of a recent list (oldest first, as TRecent keeps it), newest first and at most count
// of them. Each file is read whole through the plan reader, so this belongs off the window's
// thread; a file that is missing, cannot be read or is refused by the reader (not a regular file,
// too large, not a plan) is left out without a word, and so is a second entry for one path.
QList<TRecentPlan> ReadRecentPlans(const QStringList& recentItems, const TLastSteps& lastSteps,
                                   int count);

// "step 10 of 15 · 11 of 15 steps answered".
QString ProgressText(const TRecentPlan& plan);
// When the plan was saved, as near as the user needs it: "saved today at 21:40", "saved
// yesterday at 18:02", else "saved 12 Dec 2026" in the program's short date format.
QString SavedText(const QDateTime& saved, const QDateTime& now);
// The day alone, for where room is short: "today", "yesterday", "12 Dec" in the current year,
// else "12 Dec 2025".
QString SavedDay(const QDateTime& saved, const QDateTime& now);

// Reads the recent plans on a thread of its own, so that a large or slow file never holds the
// window. When reads overlap, only the answer to the newest is delivered.
class TRecentPlansReader : public QObject
{
    Q_OBJECT

public:
    explicit TRecentPlansReader(const QString& lastStepsFile, QObject* parent = nullptr);
    // Waits for a read that is running; one that has not started is dropped.
    ~TRecentPlansReader() override;

    void read(const QStringList& recentItems, int count);

Q_SIGNALS:
    // On the reader's own thread (the one that made it), after read.
    void plansRead(const QList<TRecentPlan>& plans);

private:
    QString m_lastStepsFile;
    int m_newestRead = 0;
    QThreadPool m_thread;
};
