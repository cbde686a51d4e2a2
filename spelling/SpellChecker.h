#pragma once

#include "spelling/SpellingBackend.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

// The program's spelling service over Enchant, the spelling library desktop applications share:
// the installed dictionaries, the one in use, and the user's own words. Enchant keeps the
// personal word list in the user's configuration folder (XDG_CONFIG_HOME/enchant/<language>.dic),
// so words added there last beyond this run and are shared with other programs. Hunspell's
// dictionaries come first, and a personal word list that is not a regular file is left out. Without
// a dictionary in use every word counts as correct. Enchant is in the spelling module, loaded at
// the first question; without that module no dictionary is installed. Lives on the user-interface
// thread.
class TSpellChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSuggestions = 7;

    // The module is the spelling module but where a test names one that is not there.
    explicit TSpellChecker(QObject* parent = nullptr, const char* module = SpellingModule);

    // Language tags such as "en_GB", sorted, each once.
    QStringList installedLanguages() const;

    // Switches to the dictionary of the language; an empty tag, or one that is not installed,
    // turns checking off. False when checking is off afterwards.
    bool setLanguage(const QString& tag);
    QString language() const { return m_language; }
    bool isActive() const { return m_active; }

    bool isCorrect(const QString& word);
    // At most MaxSuggestions replacements, the likeliest first.
    QStringList suggestions(const QString& word) const;
    // The word counts as correct until the program ends.
    void ignoreAll(const QString& word);
    // The word goes into the user's personal word list of this language.
    void addToDictionary(const QString& word);

Q_SIGNALS:
    // The verdict on some words may have changed: another language, or a word accepted.
    void changed();

private:
    // The module and Enchant's broker load their libraries and back ends, so the backend is made
    // at the first question, not with the window that owns this checker. Null without the module.
    TSpellingBackend* backend() const;
    bool requestDictionary(const QString& tag);
    void releaseDictionary();
    void accepted();

    const char* m_module;
    mutable std::unique_ptr<TSpellingBackend> m_backend;
    mutable bool m_backendMade = false;
    bool m_active = false; // a dictionary is in use
    QString m_language;
    // Verdicts already given: the same words come back again and again as a text is checked.
    QHash<QString, bool> m_verdicts;
};
