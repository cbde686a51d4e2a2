#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TDialogs;

class TStepAnswers
{
public:
    QString& operator[](int step) { return m_answers.at(static_cast<size_t>(step - 1)); }
    const QString& operator[](int step) const
    {
        return m_answers.at(static_cast<size_t>(step - 1));
    }

private:
    std::array<QString, 15> m_answers;
};

class TKova
{
public:
    static constexpr int StepCount = 15;
    QString KovaName;
    QString Author;
    double DateCreated = 0;
    TStepAnswers Steps;
    bool Modified = false;

    bool SaveToFile(const QString& fileName) const;
    bool LoadFromFile(const QString& fileName, TDialogs& dialogs);
};

extern QStringList StepTitles;
extern QStringList StepGuidance;
void BuildStepCatalogue();
int StepGroup(int step);
