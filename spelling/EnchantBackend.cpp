// The spelling module: Enchant behind the spell checker. It is loaded on first use
// (common/Module.h) and uses nothing of the program but the shared declarations.
#include "spelling/SpellingBackend.h"

#include <enchant.h>

#include <new>

namespace {

// Nothing is thrown out of the module, nor through Enchant's C: a question that fails (memory ran
// out) has the answer that leaves the user's text alone.
template <typename TAnswer, typename TQuestion>
TAnswer Answer(TAnswer otherwise, TQuestion question)
{
    try {
        return question();
    } catch (...) {
        return otherwise;
    }
}

template <typename TAction> void Safely(TAction action)
{
    try {
        action();
    } catch (...) {
    }
}

void CollectLanguage(const char* tag, const char*, const char*, const char*, void* languages)
{
    Safely([&] { static_cast<QStringList*>(languages)->append(QString::fromUtf8(tag)); });
}

class TEnchantBackend final : public TSpellingBackend
{
public:
    explicit TEnchantBackend(EnchantBroker* broker) : m_broker(broker) {}
    ~TEnchantBackend() override
    {
        releaseDictionary();
        enchant_broker_free(m_broker);
    }

    QStringList dictionaries() noexcept override
    {
        QStringList languages;
        enchant_broker_list_dicts(m_broker, CollectLanguage, &languages);
        return languages;
    }

    void orderProviders(const QString& tag, const char* providers) noexcept override
    {
        Safely([&] { enchant_broker_set_ordering(m_broker, tag.toUtf8().constData(), providers); });
    }

    bool useDictionary(const QString& tag) noexcept override
    {
        releaseDictionary();
        m_dict = Answer<EnchantDict*>(nullptr, [&] {
            return enchant_broker_request_dict(m_broker, tag.toUtf8().constData());
        });
        return m_dict != nullptr;
    }

    void releaseDictionary() noexcept override
    {
        if (m_dict)
            enchant_broker_free_dict(m_broker, m_dict);
        m_dict = nullptr;
    }

    bool isCorrect(const QString& word) noexcept override
    {
        if (!m_dict)
            return true;
        // Enchant answers 0 for a correct word, more for a misspelt one, less for an error; an
        // error is no reason to mark the user's word.
        return Answer(true, [&] {
            const QByteArray utf8 = word.toUtf8();
            return enchant_dict_check(m_dict, utf8.constData(), utf8.size()) <= 0;
        });
    }

    QStringList suggestions(const QString& word, int count) noexcept override
    {
        if (!m_dict)
            return {};
        const QByteArray utf8 = Answer(QByteArray(), [&] { return word.toUtf8(); });
        size_t found = 0;
        char** words = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &found);
        QStringList suggestions;
        Safely([&] {
            for (size_t i = 0; i < found && suggestions.size() < count; ++i)
                suggestions.append(QString::fromUtf8(words[i]));
        });
        if (words)
            enchant_dict_free_string_list(m_dict, words);
        return suggestions;
    }

    void addToSession(const QString& word) noexcept override
    {
        addWord(word, &enchant_dict_add_to_session);
    }

    void addToPersonalList(const QString& word) noexcept override
    {
        addWord(word, &enchant_dict_add);
    }

private:
    // Gives the word to the dictionary in use through one of Enchant's ways to accept a word.
    void addWord(const QString& word, decltype(&enchant_dict_add) add) noexcept
    {
        if (!m_dict)
            return;
        Safely([&] {
            const QByteArray utf8 = word.toUtf8();
            add(m_dict, utf8.constData(), utf8.size());
        });
    }

    EnchantBroker* m_broker;
    EnchantDict* m_dict = nullptr;
};

} // namespace

TSpellingBackend* KovaCreateSpellingBackend() noexcept
{
    EnchantBroker* broker = enchant_broker_init();
    if (!broker)
        return nullptr;
    TSpellingBackend* backend = new (std::nothrow) TEnchantBackend(broker);
    if (!backend)
        enchant_broker_free(broker);
    return backend;
}
