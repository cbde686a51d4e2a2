#pragma once

#include "plan/StepCatalogue.h"

#include <QString>
#include <array>

class TDialogs;

// The answers to the fifteen steps, addressed by step number 1 to 15 (there is no step 0).
class TStepAnswers
{
public:
    static constexpr int Count = 15;

    // Throws std::out_of_range for a step outside 1..15.
    QString& operator[](int step) { return m_answers.at(std::size_t(step - 1)); }
    const QString& operator[](int step) const { return m_answers.at(std::size_t(step - 1)); }

private:
    std::array<QString, Count> m_answers;
};

// One marketing plan in memory. A plan is made empty: no name, author or answers, dated 0, not
// modified. The fields are plain data, read and written directly by their users.
class TKova
{
public:
    static constexpr int StepCount = TStepAnswers::Count;

    QString KovaName;
    QString Author;
    double DateCreated = 0; // day serial, see plan/DateSerial.h
    TStepAnswers Steps;
    bool Modified = false; // unsaved changes; never stored in the file

    // Writes the plan file, replacing an existing file in one step. Returns true; every failure is
    // thrown as EKovaError "Cannot Save File: " with the system's reason, and any existing file
    // is then left as it was.
    // Modified is neither read nor changed.
    bool SaveToFile(const QString& fileName) const;

    // Fills this plan from a plan file. On a missing or unreadable file it shows its own message
    // through dialogs, leaves the plan unchanged and returns false. A date that is not a number is
    // thrown as EKovaError "'<text>' is not a valid floating point value".
    bool LoadFromFile(const QString& fileName, TDialogs& dialogs);

    // The plan's name as the file name that Save and Export propose: a name may hold characters
    // that a file name cannot ("/" becomes "-", a NUL a space); a name of dots alone proposes
    // nothing, like an empty name; and a long name is cut, between whole characters, so that
    // with the extension the dialog adds it fits the file system's limit in bytes, with room
    // left for the temporary file through which a later save replaces it (AtomicFile.h).
    QString ProposedFileName() const;
    // The room ProposedFileName leaves for an extension: ".kvp", ".rtf" and ".pdf".
    static constexpr int LongestAddedExtension = 4;
};
