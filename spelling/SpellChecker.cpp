#include "spelling/SpellChecker.h"

#include <enchant.h>

namespace {

void CollectLanguage(const char* tag, const char*, const char*, const char*, void* languages)
{
    static_cast<QStringList*>(languages)->append(QString::fromUtf8(tag));
}

} // namespace

TSpellChecker::TSpellChecker(QObject* parent) : QObject(parent)
{}

TSpellChecker::~TSpellChecker()
{
    releaseDictionary();
    if (m_broker)
        enchant_broker_free(m_broker);
}

str_enchant_broker* TSpellChecker::broker() const
{
    if (!m_broker)
        m_broker = enchant_broker_init();
    return m_broker;
}

QStringList TSpellChecker::installedLanguages() const
{
    QStringList languages;
    if (broker())
        enchant_broker_list_dicts(m_broker, CollectLanguage, &languages);
    languages.sort();
    languages.removeDuplicates();
    return languages;
}

bool TSpellChecker::setLanguage(const QString& tag)
{
    if (tag == m_language && (isActive() || tag.isEmpty()))
        return isActive();
    releaseDictionary();
    if (!tag.isEmpty() && installedLanguages().contains(tag))
        m_dict = enchant_broker_request_dict(m_broker, tag.toUtf8().constData());
    m_language = m_dict ? tag : QString();
    Q_EMIT changed();
    return isActive();
}

void TSpellChecker::releaseDictionary()
{
    if (m_dict)
        enchant_broker_free_dict(m_broker, m_dict);
    m_dict = nullptr;
    m_verdicts.clear();
}

bool TSpellChecker::isCorrect(const QString& word)
{
    if (!m_dict)
        return true;
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.constEnd())
        return *known;
    const QByteArray utf8 = word.toUtf8();
    // Enchant answers 0 for a correct word, more for a misspelt one, less for an error; an
    // error is no reason to mark the user's word.
    const bool correct = enchant_dict_check(m_dict, utf8.constData(), utf8.size()) <= 0;
    m_verdicts.insert(word, correct);
    return correct;
}

QStringList TSpellChecker::suggestions(const QString& word) const
{
    if (!m_dict)
        return {};
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char** found = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &count);
    QStringList suggestions;
    for (size_t i = 0; i < count && suggestions.size() < MaxSuggestions; ++i)
        suggestions.append(QString::fromUtf8(found[i]));
    if (found)
        enchant_dict_free_string_list(m_dict, found);
    return suggestions;
}

void TSpellChecker::ignoreAll(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add_to_session(m_dict, utf8.constData(), utf8.size());
    accepted();
}

void TSpellChecker::addToDictionary(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(m_dict, utf8.constData(), utf8.size());
    accepted();
}

// Enchant accepts the word's other forms with it ("Tarvenor" also as "TARVENOR"), so no verdict
// given before can be trusted.
void TSpellChecker::accepted()
{
    m_verdicts.clear();
    Q_EMIT changed();
}
