#pragma once

#include <QComboBox>

// The choice of the dictionary that checks answers: the installed ones by name, then "Do not check
// spelling". With no dictionary installed it says so and cannot be changed.
class TSpellingChoice : public QComboBox
{
    Q_OBJECT

public:
    explicit TSpellingChoice(QWidget* parent = nullptr);

    // Lists the installed languages and selects the one in use for the stored choice.
    void fill(const QStringList& installed, const QString& storedChoice);
    // The language tag or SettingsKeys::NoSpelling the user picked; empty when the selection is
    // still the one filled in, so that a user who never chooses keeps following the locale.
    QString choice() const;

private:
    int m_filledIndex = -1;
};
