/*
 * Builds each dialog the program shows from a row name in the test data, shows it, waits until it
 * is exposed, and fails with a list of any focusable controls that UnnamedControls reports as
 * unnamed. dialogNamed maps each row's name to a newly built widget. The choices are preferences
 * opened on a named page, the about box, the help window on the help folder, the download progress
 * dialog tied to the shared update checker, or one of two preset message boxes. initTestCase
 * creates the working folders and writes the update setting once, before any dialog is built.
 */
#include "app/window/QtDialogs.h"
#include "common/Folders.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/AboutBox.h"
#include "settings/dialogs/DownloadProgress.h"
#include "settings/dialogs/HelpWindow.h"
#include "settings/dialogs/Preferences.h"
#include "settings/update/UpdateChecker.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnnamedControls.h"

#include <QCheckBox>

#include <memory>

namespace {

// Builds the preferences dialog on the scripted dialogs and turns it to the page named after the
// "Preferences: " prefix, before the caller shows it.
std::unique_ptr<QWidget> PreferencesOn(TDialogs& dialogs, const QString& page)
{
    auto dialog = std::make_unique<TfrmPreferences>(dialogs);
    dialog->selectPage(page);
    return dialog;
}

// Builds a question box with the given buttons. An empty checkBox text leaves the box without a
// check box; any other text adds one carrying that text.
std::unique_ptr<QWidget> MessageBox(TDialogs::TButtons buttons, const QString& checkBox)
{
    auto box = std::make_unique<TMessageBox>();
    box->setWindowTitle(QStringLiteral("KOVA (Tarvenor)"));
    box->setText(QStringLiteral("Do you want to save the changes to Harbour Lane Bakery?"));
    PresetMessageBox(*box, TDialogs::TIcon::Question, buttons);
    if (!checkBox.isEmpty())
        box->setCheckBox(new QCheckBox(checkBox));
    return box;
}

} // namespace

// Every focusable control of every dialog has a name a screen reader can announce.
class TestDialogNames : public QObject
{
    Q_OBJECT

private:
    TScriptedDialogs m_dialogs;
    // Declared after m_dialogs, and members initialize in declaration order, so the checker is
    // handed scripted dialogs that already exist.
    TUpdateChecker m_checker{m_dialogs};

    // A name matching none of the tests below falls through to the Yes/No box with a check box, so
    // a misspelt row still builds that box rather than failing.
    std::unique_ptr<QWidget> dialogNamed(const QString& name)
    {
        if (name.startsWith(QLatin1String("Preferences: ")))
            return PreferencesOn(m_dialogs, name.section(QStringLiteral(": "), 1));
        if (name == QLatin1String("About"))
            return std::make_unique<TfrmAboutBox>();
        if (name == QLatin1String("Help"))
            return std::make_unique<THelpWindow>(HelpFolder());
        if (name == QLatin1String("Download progress"))
            return std::make_unique<TfrmDownloadProgress>(m_checker, nullptr);
        if (name == QLatin1String("Message box with Yes, No and Cancel"))
            return MessageBox(TDialogs::TButtons::YesNoCancel, QString());
        return MessageBox(TDialogs::TButtons::YesNo, QStringLiteral("Do not ask again"));
    }

private slots:
    void initTestCase()
    {
        CreateWorkingFolders();
        // The update page with its choices showing, every one of them walked.
        TSettingsFile().writeString(QStringLiteral("Update"), QStringLiteral("UpdateOn"),
                                    QStringLiteral("1"));
    }

    void everyFocusableControlHasAName_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char* name :
             {"Preferences: File Locations", "Preferences: Document Options",
              "Preferences: Update Checker", "About", "Help", "Download progress",
              "Message box with Yes, No and Cancel", "Message box with a check box"})
            QTest::newRow(name) << name;
    }

    void everyFocusableControlHasAName()
    {
        QFETCH(QString, dialog);
        // Each row gets its own dialog, destroyed when the unique_ptr leaves scope at the end of
        // the row.
        const std::unique_ptr<QWidget> window = dialogNamed(dialog);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Controls are checked only once the window is exposed. A failure lists the unnamed ones,
        // separated by commas.
        const QStringList unnamed = UnnamedControls(*window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }
};

KOVA_TEST_MAIN(TestDialogNames)
#include "tst_dialognames.moc"
