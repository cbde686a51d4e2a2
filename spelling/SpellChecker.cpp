#include "spelling/SpellChecker.h"

#include "common/Folders.h"
#include "common/KovaError.h"
#include "common/Module.h"
#include "common/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

TSpellChecker::TSpellChecker(QObject* parent, const char* module)
    : QObject(parent), m_module(module)
{}

TSpellingBackend* TSpellChecker::backend() const
{
    if (m_backendMade)
        return m_backend.get();
    m_backendMade = true;
    try {
        m_backend.reset(KOVA_MODULE_FUNCTION(m_module, KovaCreateSpellingBackend)());
    } catch (const EKovaError& error) {
        // A damaged installation still runs, with spelling off.
        qWarning("%s", qPrintable(error.message()));
    }
    return m_backend.get();
}

QStringList TSpellChecker::installedLanguages() const
{
    QStringList languages = backend() ? m_backend->dictionaries() : QStringList();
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
        m_active = requestDictionary(tag);
    m_language = m_active ? tag : QString();
    Q_EMIT changed();
    return isActive();
}

// Debian's Enchant prefers aspell for English, whose lists lack words such as "café" and
// "naïve"; Hunspell comes first here, unless the user's own ordering file (the desktop's
// setting) says otherwise. A personal word list that is not a regular file of a likely size is
// left out: the words added in this run are then kept in KOVA's temp folder.
bool TSpellChecker::requestDictionary(const QString& tag)
{
    const QString userFolder = EnchantUserFolder();
    if (!UserOrdersProviders(userFolder, tag))
        m_backend->orderProviders(tag, "hunspell,nuspell,aspell");
    if (PersonalListsAreUsable(userFolder, tag))
        return m_backend->useDictionary(tag);
    const QString standIn = TempFolder() + QStringLiteral("/Spelling");
    CreateFolderPath(standIn);
    const TEnchantFolderOverride override(standIn);
    return m_backend->useDictionary(tag);
}

void TSpellChecker::releaseDictionary()
{
    if (m_active)
        m_backend->releaseDictionary();
    m_active = false;
    m_verdicts.clear();
}

bool TSpellChecker::isCorrect(const QString& word)
{
    if (!m_active)
        return true;
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.constEnd())
        return *known;
    const bool correct = m_backend->isCorrect(word);
    m_verdicts.insert(word, correct);
    return correct;
}

QStringList TSpellChecker::suggestions(const QString& word) const
{
    if (!m_active)
        return {};
    return m_backend->suggestions(word, MaxSuggestions);
}

void TSpellChecker::ignoreAll(const QString& word)
{
    if (!m_active)
        return;
    m_backend->addToSession(word);
    accepted();
}

void TSpellChecker::addToDictionary(const QString& word)
{
    if (!m_active)
        return;
    m_backend->addToPersonalList(word);
    accepted();
}

// Enchant accepts the word's other forms with it ("Tarvenor" also as "TARVENOR"), so no verdict
// given before can be trusted.
void TSpellChecker::accepted()
{
    m_verdicts.clear();
    Q_EMIT changed();
}
