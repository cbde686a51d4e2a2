/*
 * A combo box of installed spelling languages plus a no-spelling item, filled with the stored
 * choice preselected; choice returns an empty string while the user leaves that preselection as it
 * was.
 */
#include "settings/dialogs/SpellingChoice.h"

#include "settings/SettingsKeys.h"
#include "spelling/SpellingLanguage.h"

namespace {

const QString NoSpelling = QLatin1String(SettingsKeys::NoSpelling);

} // namespace

TSpellingChoice::TSpellingChoice(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void TSpellingChoice::fill(const QStringList& installed, const QString& storedChoice)
{
    clear();
    m_filledIndex = -1;
    setEnabled(!installed.isEmpty());
    if (installed.isEmpty()) {
        addItem(QStringLiteral("No spelling dictionary is installed"));
        return;
    }
    for (const QString& tag : installed)
        addItem(SpellingLanguageName(tag), tag);
    addItem(QStringLiteral("Do not check spelling"), NoSpelling);
    const QString inUse = SpellingLanguageFor(storedChoice, installed);
    // A tag with no item gives -1 from findData, leaving no item current.
    m_filledIndex = findData(inUse.isEmpty() ? NoSpelling : inUse);
    setCurrentIndex(m_filledIndex);
}

QString TSpellingChoice::choice() const
{
    return currentIndex() == m_filledIndex ? QString() : currentData().toString();
}
