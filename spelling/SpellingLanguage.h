#pragma once

#include <QLocale>
#include <QStringList>

// The dictionary for a user who has not chosen one: the locale's own ("en_GB" for a British
// locale), else American English, else none (empty).
QString DefaultSpellingLanguage(const QStringList& installed, const QLocale& locale = QLocale());

// The language to check with for a stored choice: the chosen dictionary when installed, nothing
// for SettingsKeys::NoSpelling, otherwise the default.
QString SpellingLanguageFor(const QString& choice, const QStringList& installed,
                            const QLocale& locale = QLocale());

// How a language is shown to the user: "English (United Kingdom)".
QString SpellingLanguageName(const QString& tag);
