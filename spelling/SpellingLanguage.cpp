/*
 * Picks and names the dictionary language: a stored choice is kept when installed, the NoSpelling
 * key means none, and otherwise the locale's tag, then en_US, is taken when installed.
 */
#include "spelling/SpellingLanguage.h"

#include "settings/SettingsKeys.h"

namespace Keys = SettingsKeys;

QString DefaultSpellingLanguage(const QStringList& installed, const QLocale& locale)
{
    for (const QString& tag : {locale.name(), QStringLiteral("en_US")}) {
        if (installed.contains(tag))
            return tag;
    }
    return {};
}

QString SpellingLanguageFor(const QString& choice, const QStringList& installed,
                            const QLocale& locale)
{
    if (choice == QLatin1String(Keys::NoSpelling))
        return {};
    if (installed.contains(choice))
        return choice;
    return DefaultSpellingLanguage(installed, locale);
}

QString SpellingLanguageName(const QString& tag)
{
    const QLocale locale(tag);
    // An unknown tag gives the C locale, so the raw tag is shown rather than a made-up name.
    if (locale.language() == QLocale::C)
        return tag;
    const QString language = QLocale::languageToString(locale.language());
    if (!tag.contains(u'_'))
        return language;
    return QStringLiteral("%1 (%2)").arg(language, QLocale::territoryToString(locale.territory()));
}
