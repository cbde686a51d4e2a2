#pragma once

#include <QString>
#include <QStringList>

// The spelling library behind the spell checker: Enchant, in the spelling module, which alone
// links it. Shared by the module and the spell checker. The class is all declarations, so the
// module needs nothing of the program; nothing it does throws.

// The module's file, found through the program's run path (common/Module.h).
inline constexpr char SpellingModule[] = "libkovaenchant.so";

// One dictionary in use at a time, none at first.
class TSpellingBackend
{
public:
    virtual ~TSpellingBackend() = default;

    // The language tags of the installed dictionaries, as the providers list them.
    virtual QStringList dictionaries() noexcept = 0;
    // The providers to ask for the language's dictionary, in order ("hunspell,aspell").
    virtual void orderProviders(const QString& tag, const char* providers) noexcept = 0;
    // Puts the language's dictionary in use; false when none is found.
    virtual bool useDictionary(const QString& tag) noexcept = 0;
    virtual void releaseDictionary() noexcept = 0;

    // The dictionary's questions. Without one in use every word is correct and none is
    // suggested.
    virtual bool isCorrect(const QString& word) noexcept = 0;
    // At most count replacements, the likeliest first.
    virtual QStringList suggestions(const QString& word, int count) noexcept = 0;
    // The word counts as correct while the dictionary is in use.
    virtual void addToSession(const QString& word) noexcept = 0;
    // The word goes into the user's personal word list of the dictionary's language.
    virtual void addToPersonalList(const QString& word) noexcept = 0;

protected:
    TSpellingBackend() = default;
    TSpellingBackend(const TSpellingBackend&) = delete;
    TSpellingBackend& operator=(const TSpellingBackend&) = delete;
};

// A new backend, which the caller deletes; null when the library cannot start.
extern "C" TSpellingBackend* KovaCreateSpellingBackend() noexcept;
