#include "spelling/SpellChecker.h"

#include "common/Folders.h"
#include "common/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <enchant.h>

namespace {

constexpr char EnchantFolderVariable[] = "ENCHANT_CONFIG_DIR";
// A personal word list of a hundred thousand words takes about a megabyte.
constexpr qint64 MaxPersonalListBytes = 16 * 1024 * 1024;
// An ordering file names a few providers for a few languages.
constexpr qint64 MaxOrderingFileBytes = 64 * 1024;

// Where Enchant keeps the user's spelling files: the personal word lists and the ordering file.
QString EnchantUserFolder()
{
    if (qEnvironmentVariableIsSet(EnchantFolderVariable))
        return qEnvironmentVariable(EnchantFolderVariable);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/enchant");
}

// Enchant opens the language's personal word list and exclusion list with a blocking open() and
// reads them to the end: a FIFO or a device there would hold the program for ever, and a huge
// file for minutes.
bool PersonalListsAreUsable(const QString& folder, const QString& tag)
{
    for (const char* suffix : {".dic", ".exc"}) {
        const QFileInfo list(folder + u'/' + tag + QLatin1String(suffix));
        if (list.exists() && (!list.isFile() || list.size() > MaxPersonalListBytes))
            return false;
    }
    return true;
}

// Whether the user's ordering file chooses the providers for this language, by its tag, by its
// language alone or for every language.
bool UserOrdersProviders(const QString& folder, const QString& tag)
{
    QByteArray data;
    if (!ReadRegularFile(folder + QStringLiteral("/enchant.ordering"), MaxOrderingFileBytes, data))
        return false;
    const QString language = tag.section(u'_', 0, 0);
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    for (const QString& line : lines) {
        const QString named = line.section(u':', 0, 0).trimmed().replace(u'-', u'_');
        if (line.contains(u':') &&
            (named.compare(tag, Qt::CaseInsensitive) == 0 ||
             named.compare(language, Qt::CaseInsensitive) == 0 || named == u'*'))
            return true;
    }
    return false;
}

// Points Enchant at another folder of the user's spelling files while it lives.
class TEnchantFolderOverride
{
public:
    explicit TEnchantFolderOverride(const QString& folder)
        : m_wasSet(qEnvironmentVariableIsSet(EnchantFolderVariable)),
          m_previous(qgetenv(EnchantFolderVariable))
    {
        qputenv(EnchantFolderVariable, QFile::encodeName(folder));
    }
    ~TEnchantFolderOverride()
    {
        if (m_wasSet)
            qputenv(EnchantFolderVariable, m_previous);
        else
            qunsetenv(EnchantFolderVariable);
    }
    TEnchantFolderOverride(const TEnchantFolderOverride&) = delete;
    TEnchantFolderOverride& operator=(const TEnchantFolderOverride&) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
};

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
        m_dict = requestDictionary(tag);
    m_language = m_dict ? tag : QString();
    Q_EMIT changed();
    return isActive();
}

// Debian's Enchant prefers aspell for English, whose lists lack words such as "café" and
// "naïve"; Hunspell comes first here, unless the user's own ordering file (the desktop's
// setting) says otherwise. A personal word list that is not a regular file of a likely size is
// left out: the words added in this run are then kept in KOVA's temp folder.
str_enchant_dict* TSpellChecker::requestDictionary(const QString& tag)
{
    const QByteArray utf8Tag = tag.toUtf8();
    const QString userFolder = EnchantUserFolder();
    if (!UserOrdersProviders(userFolder, tag))
        enchant_broker_set_ordering(m_broker, utf8Tag.constData(), "hunspell,nuspell,aspell");
    if (PersonalListsAreUsable(userFolder, tag))
        return enchant_broker_request_dict(m_broker, utf8Tag.constData());
    const QString standIn = TempFolder() + QStringLiteral("/Spelling");
    CreateFolderPath(standIn);
    const TEnchantFolderOverride override(standIn);
    return enchant_broker_request_dict(m_broker, utf8Tag.constData());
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
