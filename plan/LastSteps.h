#pragma once

#include <QList>
#include <QString>
#include <optional>

// Where the user was in each plan: the step in view when a plan file was last saved or closed,
// so that coming back to a plan lands where the work stopped. Kept for the newest MaxPlans plan
// files in one small JSON file of the program's own, beside its settings folder, never in the
// plan file, whose format other programs read:
//   {"plans":[{"file":"/home/ann/Plans/Bakery.kvp","step":10}, ...]}   (oldest first)
// The file is read afresh at each call and written whole in one step. It is a convenience: a
// record that is missing, damaged or cannot be written means step 1, never a message; one that
// is not a regular file of at most MaxFileBytes is left as it is.
class TLastSteps
{
public:
    static constexpr int MaxPlans = 50;
    // Fifty entries take a few kilobytes; a larger file is not one that KOVA wrote.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    explicit TLastSteps(const QString& fileName) : m_fileName(fileName) {}

    // The step (1 to 15) last in view in the plan file at path (an exact, case-sensitive match);
    // 1 when none is known.
    int stepOf(const QString& path) const;
    // Keeps step as the newest entry for path and drops the oldest beyond MaxPlans. A step
    // outside 1 to 15 or an empty path is not kept.
    void remember(const QString& path, int step) const;

private:
    struct TEntry
    {
        QString file;
        int step = 1;
    };

    std::optional<QList<TEntry>> read() const;
    void write(const QList<TEntry>& entries) const;

    QString m_fileName;
};
