/*
 * Tests the preferences dialog by working its named child controls as a user would. A
 * TScriptedDialogs object supplies queued answers and chosen files, and records each message box
 * and chooser request. Before each test, init removes the settings file and resets the
 * plans-folder and logo globals. A test then writes the settings file, opens the dialog on a page,
 * clicks or types, and checks the controls, the recorded prompts, the file's entries and the
 * globals. Some tests run the dialog modally through ShowPreferences, with a zero-delay timer that
 * acts once the modal loop is running.
 */
#include "app/window/QtDialogs.h"
#include "common/Folders.h"
#include "settings/PreferenceValues.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/FileBox.h"
#include "settings/dialogs/FolderBox.h"
#include "settings/dialogs/Preferences.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Compared word for word with the warning recorded when a stored logo cannot be loaded, so any
// change to the dialog's wording must be made here too.
const QString LogoProblem =
    QStringLiteral("There was a problem accessing your logo.\n\n"
                   "Please ensure that the logo image file has not been deleted or moved.");
// Each page name is both the caption shown in the section list and the object name of that page's
// widget, which sectionListShowsItsPages and the recovery-copy test look up.
const QString FileLocations = QStringLiteral("File Locations");
const QString DocumentOptions = QStringLiteral("Document Options");
const QString UpdateChecker = QStringLiteral("Update Checker");
// The confirmation text recorded when the remove-logo button is clicked.
const QString RemoveQuestion =
    QStringLiteral("Are you sure you want to remove the currently selected logo?");

// A settings file that names every key the dialog shows, with no logo.
const char FullSettings[] = "[Main]\nMyPlansFolder=/from/the/file\n"
                            "[Document]\nfontsize=2\nheader=Acme Bakery\n"
                            "footer1=First footer\nfooter2=Second footer\n"
                            "[Logo]\nlogoPathName=\n"
                            "[Update]\nUpdateOn=1\nUpdateEvery=1\nUpdateEveryNo=14\n";

} // namespace

// The preferences dialog, driven as a user would, with scripted answers.
class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so pictures and plan folders made by different tests share
    // one tree; each test uses its own file names so they do not collide.
    QTemporaryDir m_files;

    // Writes the bytes exactly as given, with no encoding, so tests can supply CRLF endings, NUL
    // bytes or single-byte code-page text.
    static void writeSettings(const QByteArray& text)
    {
        // The folder must be created because a failing test, or a test that turns the path into a
        // folder, may leave it missing.
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        QFile file(SettingsFilePath());
        // Truncate ensures that none of an earlier, longer file survives after the new text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The file's entries as "Section/key=value", in file order.
    static QStringList entries()
    {
        // Built from the raw bytes rather than through TSettingsFile, so the check sees order,
        // duplicates and empty values exactly as written.
        QStringList result;
        QString section;
        // A missing file yields no lines and so an empty list; splitting on '\n' and then trimming
        // also drops the '\r' of CRLF files.
        for (const QByteArray& raw : ReadAllOrEmpty(SettingsFilePath()).split('\n')) {
            // Trimming works on the whole line, so spaces after '=' stay: "header=  Mine" keeps
            // its two leading spaces in the value.
            const QString line = QString::fromUtf8(raw).trimmed();
            // The section name is the text between the first and last characters, so "[Update]"
            // sets "Update" and "[Update]\nUpdateOn=1" yields "Update/UpdateOn=1"; lines without
            // '=' such as comments and blanks are skipped.
            if (line.startsWith(u'['))
                section = line.mid(1, line.size() - 2);
            else if (line.contains(u'='))
                result << section + u'/' + line;
        }
        return result;
    }

    // Keeps the entries whose key matches, ignoring case, so a "Header" key written by another
    // writer counts as "header".
    static QStringList entriesNamed(const QString& key)
    {
        QStringList result;
        for (const QString& entry : entries()) {
            // The text after the first '/' and before the first '=' is the key:
            // "Document/header=Acme" gives "header=Acme" and then "header".
            if (entry.section(u'/', 1).section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                result << entry;
        }
        return result;
    }

    static QString storedLogo()
    {
        // The "<missing>" default tells a missing key apart from a key that is stored with an
        // empty value.
        return TSettingsFile().readString(QStringLiteral("Logo"), QStringLiteral("logoPathName"),
                                          QStringLiteral("<missing>"));
    }

    template <class T> static T* control(const QWidget& dialog, const char* name)
    {
        // findChild searches all descendants, so controls inside page widgets are found by object
        // name alone.
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // qFatal stops the whole run, so a renamed control fails loudly instead of causing a null
        // dereference later.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // The dialog as the user sees it, on the given page.
    static std::unique_ptr<TfrmPreferences> open(TDialogs& dialogs,
                                                 const QString& page = DocumentOptions)
    {
        // Shown without exec, so the test can click buttons directly; clicking OK or Cancel then
        // sets result(). The unique_ptr destroys the dialog at the end of the test or when it is
        // reassigned.
        auto dialog = std::make_unique<TfrmPreferences>(dialogs);
        // The page is selected before show so the dialog first appears on it.
        dialog->selectPage(page);
        dialog->show();
        return dialog;
    }

    // Writes a 300 by 100 solid picture under m_files and returns its path; subfolders such as
    // "Brand Kit" are created first.
    QString pictureFile(const QString& name, const char* format = "BMP")
    {
        const QString path = m_files.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The format is passed explicitly, so extensions such as ".BMP" or ".jpeg" do not decide
        // how the picture is encoded.
        if (!picture.save(path, format))
            qFatal("cannot write the test picture");
        return path;
    }

    // Runs the Preferences command with the user changing the plans folder and the header, then
    // pressing OK.
    static TPlansMoveResult runPreferences(TDialogs& dialogs, const QString& newFolder,
                                           const QString& header)
    {
        // ShowPreferences blocks in its modal loop, so the user's actions must be queued first; a
        // zero-delay timer fires once that loop is running. The lambda captures by value because
        // the function is static.
        QTimer::singleShot(0, [newFolder, header] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Stops the run if some other window is modal, since typing into it would test
            // nothing.
            if (!qobject_cast<TfrmPreferences*>(dialog))
                qFatal("the preferences dialog is not the modal window");
            control<TFolderBox>(*dialog, "dirMyMarketingPlans")->setText(newFolder);
            control<QLineEdit>(*dialog, "edHeader")->setText(header);
            control<QPushButton>(*dialog, "btnOK")->click();
        });
        // Returns what the command reports about moving plans, which tests compare with the files
        // on disk.
        return ShowPreferences(nullptr, dialogs);
    }

    // Two plans folders under the test's files, the old one holding a plan.
    std::pair<QString, QString> plansFolders(const QString& name)
    {
        // The name passed in is each data row's tag, so every row gets its own pair of folders.
        const QString oldFolder = m_files.filePath(QStringLiteral("Plans ") + name);
        const QString newFolder = m_files.filePath(QStringLiteral("Shared ") + name);
        QDir().mkpath(oldFolder);
        QDir().mkpath(newFolder);
        // The old folder holds one plan file containing "plan", so a move or a failed move can be
        // seen on disk.
        if (!WriteAll(oldFolder + QStringLiteral("/shop.kvp"), "plan"))
            qFatal("cannot write the test plan");
        return {oldFolder, newFolder};
    }

    static bool logoShown(const QWidget& dialog)
    {
        const auto* preview = control<QLabel>(dialog, "Image1");
        // Both conditions are required: a hidden label that still holds a pixmap, or a visible
        // empty one, counts as no logo.
        return preview->isVisible() && !preview->pixmap().isNull();
    }

private slots:
    // Runs once, before any test, so the application's folders exist before anything reads or
    // writes settings.
    void initTestCase() { CreateWorkingFolders(); }

    void init()
    {
        // A test that writes no settings therefore sees a missing file and the dialog's defaults.
        QFile::remove(SettingsFilePath());
        // The globals are reset because the dialog and ShowPreferences change them, and without
        // this one test would affect the next.
        MyPlansFolder = QStringLiteral("/home/ann/My Marketing Plans");
        LogoPathName.clear();
    }

    // The plans folder comes from the global in use, not the file's "/from/the/file"; fontsize=2
    // shows as "Large", and UpdateEvery=1 selects the every-time button while the day count still
    // shows 14.
    void fillsFromTheSettingsFileAndThePlansFolderInUse()
    {
        writeSettings(FullSettings);
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);

        QCOMPARE(control<TFolderBox>(*dialog, "dirMyMarketingPlans")->text(), MyPlansFolder);
        QCOMPARE(control<QComboBox>(*dialog, "cmbFontSize")->currentText(),
                 QStringLiteral("Large"));
        QCOMPARE(control<QLineEdit>(*dialog, "edHeader")->text(), QStringLiteral("Acme Bakery"));
        QCOMPARE(control<QLineEdit>(*dialog, "edFooter1")->text(), QStringLiteral("First footer"));
        QCOMPARE(control<QLineEdit>(*dialog, "edFooter2")->text(), QStringLiteral("Second footer"));
        QVERIFY(control<QCheckBox>(*dialog, "chkUpdateChecker")->isChecked());
        QVERIFY(control<QRadioButton>(*dialog, "radEveryTime")->isChecked());
        QVERIFY(!control<QRadioButton>(*dialog, "radEveryNoDays")->isChecked());
        QCOMPARE(control<QSpinBox>(*dialog, "rxeNoDays")->value(), 14);
        // A well-formed file raises no prompt while the dialog opens.
        QVERIFY(dialogs.asked.isEmpty());
    }

    // With no file, the expected defaults are "Normal" font size, empty texts, the checker on
    // every 7 days, and no logo, so the remove button is disabled.
    void fillsDefaultsFromAMissingFile()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);

        QCOMPARE(control<QComboBox>(*dialog, "cmbFontSize")->currentText(),
                 QStringLiteral("Normal"));
        QVERIFY(control<QLineEdit>(*dialog, "edHeader")->text().isEmpty());
        QVERIFY(control<QLineEdit>(*dialog, "edFooter1")->text().isEmpty());
        QVERIFY(control<QLineEdit>(*dialog, "edFooter2")->text().isEmpty());
        QVERIFY(control<QCheckBox>(*dialog, "chkUpdateChecker")->isChecked());
        QVERIFY(control<QRadioButton>(*dialog, "radEveryNoDays")->isChecked());
        QCOMPARE(control<QSpinBox>(*dialog, "rxeNoDays")->value(), 7);
        QVERIFY(control<TFileBox>(*dialog, "fneLogo")->fileName().isEmpty());
        QVERIFY(!logoShown(*dialog));
        QVERIFY(!control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
        QVERIFY(dialogs.asked.isEmpty());
    }

    // The box sits on the File Locations page and starts checked. Unchecking it and pressing OK
    // writes KeepCopy=0, which ReadKeepRecoveryCopy then reads back. Checking it again writes 1,
    // and the key appears only once.
    void recoveryCopyIsOnByDefaultAndStoredOnlyWhenChanged()
    {
        TScriptedDialogs dialogs;
        auto dialog = open(dialogs, FileLocations);
        auto* keepCopy = control<QCheckBox>(*dialog, "chkRecoveryCopy");
        QCOMPARE(keepCopy->text(), QStringLiteral("Keep a recovery copy of unsaved changes"));
        QVERIFY(keepCopy->isChecked());
        QCOMPARE(keepCopy->parentWidget()->objectName(), FileLocations);
        keepCopy->click();
        control<QPushButton>(*dialog, "btnOK")->click();
        QCOMPARE(entriesNamed(QStringLiteral("KeepCopy")), QStringList({"Recovery/KeepCopy=0"}));
        QVERIFY(!ReadKeepRecoveryCopy());

        // Reassigning the pointer destroys the first dialog, so the second one loads from the file
        // that was just written.
        dialog = open(dialogs);
        keepCopy = control<QCheckBox>(*dialog, "chkRecoveryCopy");
        QVERIFY(!keepCopy->isChecked());
        keepCopy->click();
        control<QPushButton>(*dialog, "btnOK")->click();
        QCOMPARE(entriesNamed(QStringLiteral("KeepCopy")), QStringList({"Recovery/KeepCopy=1"}));
        QVERIFY(dialogs.asked.isEmpty());
    }

    // Index 1 is "Normal", as fillsDefaultsFromAMissingFile shows, so an out-of-range fontsize of
    // 7 falls back to the default.
    void unknownFontSizeShowsNormal()
    {
        writeSettings("[Document]\nfontsize=7\n");
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        QCOMPARE(control<QComboBox>(*dialog, "cmbFontSize")->currentIndex(), 1);
    }

    // Pins the exact entries and their order after OK. Font index 0 is stored as "0", and
    // UpdateEvery=0 follows from the default every-few-days button.
    void okWritesItsKeysInOrder()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        control<TFolderBox>(*dialog, "dirMyMarketingPlans")->setText(QStringLiteral("/srv/plans"));
        control<QComboBox>(*dialog, "cmbFontSize")->setCurrentIndex(0);
        control<QLineEdit>(*dialog, "edHeader")->setText(QStringLiteral("Acme Bakery"));
        control<QLineEdit>(*dialog, "edFooter1")->setText(QStringLiteral("Fresh every day"));
        control<QLineEdit>(*dialog, "edFooter2")->setText(QStringLiteral("Call 0123 456"));
        control<QSpinBox>(*dialog, "rxeNoDays")->setValue(30);

        control<QPushButton>(*dialog, "btnOK")->click();

        // OK closes the dialog as accepted and updates the plans-folder global right away.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(MyPlansFolder, QStringLiteral("/srv/plans"));
        // The empty logo entry was stored when the dialog found no logo.
        QCOMPARE(entries(), QStringList({"Logo/logoPathName=", "Main/MyPlansFolder=/srv/plans",
                                         "Document/fontsize=0", "Document/header=Acme Bakery",
                                         "Document/footer1=Fresh every day",
                                         "Document/footer2=Call 0123 456", "Update/UpdateOn=1",
                                         "Update/UpdateEvery=0", "Update/UpdateEveryNo=30"}));
        QVERIFY(dialogs.asked.isEmpty());
    }

    void okOnADefaultFileKeepsOneEntryPerFooterAndHeader()
    {
        // CreateDefaultSettings writes a file whose logo is "sample", as the last check in this
        // test shows.
        CreateDefaultSettings();
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        control<QLineEdit>(*dialog, "edHeader")->setText(QStringLiteral("New header"));
        control<QLineEdit>(*dialog, "edFooter1")->setText(QStringLiteral("New footer 1"));
        control<QLineEdit>(*dialog, "edFooter2")->setText(QStringLiteral("New footer 2"));

        control<QPushButton>(*dialog, "btnOK")->click();

        // A key must be replaced in place, not added a second time, even after the file was
        // written by CreateDefaultSettings.
        QCOMPARE(entriesNamed(QStringLiteral("header")).size(), 1);
        QCOMPARE(entriesNamed(QStringLiteral("footer1")).size(), 1);
        QCOMPARE(entriesNamed(QStringLiteral("footer2")).size(), 1);
        QVERIFY(entriesNamed(QStringLiteral("header")).constFirst().endsWith("=New header"));
        QVERIFY(entriesNamed(QStringLiteral("footer1")).constFirst().endsWith("=New footer 1"));
        QVERIFY(entriesNamed(QStringLiteral("footer2")).constFirst().endsWith("=New footer 2"));
        QCOMPARE(entries().size(), 9); // the five first entries, fontsize and three update keys
        QCOMPARE(storedLogo(), QStringLiteral("sample"));
    }

    // Cancel discards the folder and header edits. The logo removal, confirmed with Yes, is
    // already written, so the file differs from its earlier bytes only in the logo entry.
    void cancelWritesNothingButARemovedLogoStaysRemoved()
    {
        CreateDefaultSettings();
        const QByteArray before = ReadAllOrEmpty(SettingsFilePath());
        const QString folder = MyPlansFolder;
        TScriptedDialogs dialogs;
        // One answer is queued for the one expected question.
        dialogs.answers << TDialogs::TAnswer::Yes;
        const auto dialog = open(dialogs);
        QVERIFY(logoShown(*dialog));
        QVERIFY(control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());

        control<QToolButton>(*dialog, "btnClearLogo")->click();
        control<TFolderBox>(*dialog, "dirMyMarketingPlans")->setText(QStringLiteral("/elsewhere"));
        control<QLineEdit>(*dialog, "edHeader")->setText(QStringLiteral("Not kept"));
        control<QPushButton>(*dialog, "btnCancel")->click();

        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, RemoveQuestion);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Question);
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::YesNoDefaultNo); // Enter keeps it
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()),
                 QByteArray(before).replace("logoPathName=sample", "logoPathName="));
        QCOMPARE(MyPlansFolder, folder);
        QVERIFY(!logoShown(*dialog));
        QVERIFY(!control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
    }

    // No and Esc (Cancel) must both keep the logo.
    void answeringNoKeepsTheLogo_data()
    {
        QTest::addColumn<TDialogs::TAnswer>("answer");
        QTest::newRow("No, also Enter") << TDialogs::TAnswer::No;
        QTest::newRow("Esc") << TDialogs::TAnswer::Cancel;
    }

    void answeringNoKeepsTheLogo()
    {
        QFETCH(TDialogs::TAnswer, answer);
        CreateDefaultSettings();
        const QByteArray before = ReadAllOrEmpty(SettingsFilePath());
        TScriptedDialogs dialogs;
        dialogs.answers << answer;
        const auto dialog = open(dialogs);
        control<QToolButton>(*dialog, "btnClearLogo")->click();
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::YesNoDefaultNo);
        QCOMPARE(storedLogo(), QStringLiteral("sample"));
        // Declining writes nothing at all, so the file stays byte for byte the same.
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), before);
        QVERIFY(logoShown(*dialog));
        QVERIFY(control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
    }

    // Showing follows UpdateOn and enabling the day count follows UpdateEvery, independently. So
    // with the checker off and every few days chosen, the count is enabled but hidden. Values that
    // are not numbers act like the defaults: on, every few days.
    void updateControlsFollowTheStoredChoice_data()
    {
        QTest::addColumn<QByteArray>("update");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("daysEnabled");
        QTest::newRow("nominal: every 7 days")
            << QByteArray("UpdateOn=1\nUpdateEvery=0\n") << true << true;
        QTest::newRow("nominal: every start")
            << QByteArray("UpdateOn=1\nUpdateEvery=1\n") << true << false;
        QTest::newRow("off, every start")
            << QByteArray("UpdateOn=0\nUpdateEvery=1\n") << false << false;
        QTest::newRow("off, every few days")
            << QByteArray("UpdateOn=0\nUpdateEvery=0\n") << false << true;
        QTest::newRow("robustness: not numbers")
            << QByteArray("UpdateOn=yes\nUpdateEvery=no\n") << true << true;
    }

    void updateControlsFollowTheStoredChoice()
    {
        QFETCH(QByteArray, update);
        QFETCH(bool, shown);
        QFETCH(bool, daysEnabled);
        writeSettings("[Update]\n" + update);
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs, UpdateChecker);
        // The two buttons, the day count and its label all show or hide together; the check box
        // itself always stays visible.
        for (const char* name : {"radEveryTime", "radEveryNoDays", "rxeNoDays", "lblEveryNoDays"})
            QCOMPARE(control<QWidget>(*dialog, name)->isVisible(), shown);
        QVERIFY(control<QCheckBox>(*dialog, "chkUpdateChecker")->isVisible());
        QCOMPARE(control<QSpinBox>(*dialog, "rxeNoDays")->isEnabled(), daysEnabled);
    }

    // Every-time disables the day count, and every-few-days enables it. Unchecking hides the count
    // and its label, and checking shows them again, still enabled.
    void clicksApplyTheRules()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs, UpdateChecker);
        auto* check = control<QCheckBox>(*dialog, "chkUpdateChecker");
        auto* days = control<QSpinBox>(*dialog, "rxeNoDays");

        control<QRadioButton>(*dialog, "radEveryTime")->click();
        QVERIFY(!days->isEnabled());
        control<QRadioButton>(*dialog, "radEveryNoDays")->click();
        QVERIFY(days->isEnabled());
        check->click();
        QVERIFY(!days->isVisible());
        QVERIFY(!control<QLabel>(*dialog, "lblEveryNoDays")->isVisible());
        check->click();
        QVERIFY(days->isVisible());
        QVERIFY(days->isEnabled());
    }

    // Turning the checker off stores UpdateOn=0 but still writes the chosen every-few-days button
    // and the count of 12, so they return when the checker is turned back on.
    void everyWithTheCheckOffStillStoresTheChoiceAndDays()
    {
        writeSettings("[Update]\nUpdateOn=1\nUpdateEvery=1\nUpdateEveryNo=7\n");
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        control<QRadioButton>(*dialog, "radEveryNoDays")->click();
        control<QSpinBox>(*dialog, "rxeNoDays")->setValue(12);
        control<QCheckBox>(*dialog, "chkUpdateChecker")->click();

        control<QPushButton>(*dialog, "btnOK")->click();

        const TSettingsFile file;
        QCOMPARE(file.readString("Update", "UpdateOn", "?"), QStringLiteral("0"));
        QCOMPARE(file.readString("Update", "UpdateEvery", "?"), QStringLiteral("0"));
        QCOMPARE(file.readString("Update", "UpdateEveryNo", "?"), QStringLiteral("12"));
    }

    // The stored count is limited to 1 to 99: 500 becomes 99 and -1 becomes 1. "0x10" is read as
    // hexadecimal 16, and text that is not a number gives the default of 7.
    void daysStayWithinOneToNinetyNine_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("nominal: 30") << QByteArray("30") << 30;
        QTest::newRow("lowest: 1") << QByteArray("1") << 1;
        QTest::newRow("highest: 99") << QByteArray("99") << 99;
        QTest::newRow("robustness: 500") << QByteArray("500") << 99;
        QTest::newRow("robustness: -1 of a first start") << QByteArray("-1") << 1;
        QTest::newRow("robustness: hexadecimal") << QByteArray("0x10") << 16;
        QTest::newRow("robustness: not a number") << QByteArray("weekly") << 7;
    }

    void daysStayWithinOneToNinetyNine()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        writeSettings("[Update]\nUpdateEveryNo=" + stored + '\n');
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        QCOMPARE(control<QSpinBox>(*dialog, "rxeNoDays")->value(), shown);
        control<QPushButton>(*dialog, "btnOK")->click();
        // OK writes back the value shown, so an out-of-range entry is corrected in the file.
        QCOMPARE(TSettingsFile().readInteger("Update", "UpdateEveryNo", 0), shown);
    }

    // With no Dictionary entry the box names the language of the default locale; "none" shows the
    // turn-off entry.
    void spellingShowsTheLanguageInUse_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no choice: the locale's") << QByteArray() << "English (United Kingdom)";
        QTest::newRow("chosen") << QByteArray("[Spelling]\nDictionary=en_US\n")
                                << "English (United States)";
        QTest::newRow("turned off")
            << QByteArray("[Spelling]\nDictionary=none\n") << "Do not check spelling";
    }

    void spellingShowsTheLanguageInUse()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, shown);
        // Fixes the default locale so that the no-choice row gives the same name on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        writeSettings(settings);
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        QCOMPARE(control<QComboBox>(*dialog, "cmbSpelling")->currentText(), shown);
    }

    // Pressing OK without touching the box writes no Dictionary key, so the locale keeps deciding.
    // Picking "Do not check spelling" stores "none".
    void spellingIsStoredOnlyWhenChosen()
    {
        TScriptedDialogs dialogs;
        auto dialog = open(dialogs);
        control<QPushButton>(*dialog, "btnOK")->click();
        QVERIFY(entriesNamed(QStringLiteral("Dictionary")).isEmpty());

        dialog = open(dialogs);
        auto* spelling = control<QComboBox>(*dialog, "cmbSpelling");
        spelling->setCurrentIndex(spelling->findText(QStringLiteral("Do not check spelling")));
        control<QPushButton>(*dialog, "btnOK")->click();
        QCOMPARE(entriesNamed(QStringLiteral("Dictionary")),
                 QStringList({"Spelling/Dictionary=none"}));
    }

    // "sample" shows a picture and enables removal, but the file box stays empty because there is
    // no path to show.
    void sampleLogoShowsWithRemoveEnabled()
    {
        writeSettings("[Logo]\nlogoPathName=sample\n");
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        QVERIFY(logoShown(*dialog));
        QVERIFY(control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
        QVERIFY(control<TFileBox>(*dialog, "fneLogo")->fileName().isEmpty());
        QVERIFY(dialogs.asked.isEmpty());
    }

    void logoFileShowsAsStored()
    {
        // Spaces in the path and an upper-case extension check that the name is kept exactly as
        // stored.
        const QString logo = pictureFile(QStringLiteral("Brand Kit/Acme Logo.BMP"));
        writeSettings("[Logo]\nlogoPathName=" + logo.toUtf8() + '\n');
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        auto* box = control<TFileBox>(*dialog, "fneLogo");
        QCOMPARE(box->fileName(), logo);
        // In its own case: the lower-case path names no file on a case-sensitive file system.
        QCOMPARE(box->edit()->text(), QDir::toNativeSeparators(logo));
        QVERIFY(QFileInfo::exists(box->edit()->text()));
        // The name can only be changed through the picker, not by typing.
        QVERIFY(box->edit()->isReadOnly());
        QVERIFY(logoShown(*dialog));
        // The picture is 300 pixels wide, so the preview must scale it down to fit.
        QVERIFY(control<QLabel>(*dialog, "Image1")->pixmap().width() <= 238);
        QVERIFY(control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
        QVERIFY(dialogs.asked.isEmpty());
    }

    // Three ways a stored path can fail to load: the file is gone, it is not a picture, or it
    // names a folder.
    void unreadableLogoIsReportedAndCleared_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file deleted") << "deleted";
        QTest::newRow("not a picture") << "text";
        QTest::newRow("a folder") << "folder";
    }

    void unreadableLogoIsReportedAndCleared()
    {
        QFETCH(QString, kind);
        // Only the "text" row writes this file; the other rows replace the path below.
        QString logo = m_files.filePath(QStringLiteral("logo.bmp"));
        if (kind == QLatin1String("deleted")) {
            logo = pictureFile(QStringLiteral("gone.bmp"));
            QFile::remove(logo);
        } else if (kind == QLatin1String("text")) {
            QFile file(logo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        } else {
            // The temporary folder itself is stored as the logo path.
            logo = m_files.path();
        }
        writeSettings("[Logo]\nlogoPathName=" + logo.toUtf8() + '\n');
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);

        // Opening gives exactly one warning with only an OK button, and clears both the stored
        // entry and the global, so the warning does not come back on the next opening.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, LogoProblem);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Warning);
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::Ok);
        QCOMPARE(storedLogo(), QString());
        QCOMPARE(LogoPathName, QString());
        QVERIFY(control<TFileBox>(*dialog, "fneLogo")->fileName().isEmpty());
        QVERIFY(!logoShown(*dialog));
        QVERIFY(!control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());
        // Removes the text file so a later row starts without it.
        QFile::remove(m_files.filePath(QStringLiteral("logo.bmp")));
    }

    // A picked logo is written to the file as soon as it is chosen, before OK, and Cancel does not
    // undo it.
    void pickedLogoIsStoredAtOnce()
    {
        const QString logo = pictureFile(QStringLiteral("Pictures/Shop Sign.JPG"), "JPG");
        TScriptedDialogs dialogs;
        dialogs.files << logo;
        const auto dialog = open(dialogs);
        auto* box = control<TFileBox>(*dialog, "fneLogo");

        box->button()->click();

        QCOMPARE(dialogs.choosers.size(), 1);
        const TFileDialogRequest& request = dialogs.choosers[0].request;
        QCOMPARE(dialogs.choosers[0].kind, TScriptedDialogs::TChooserKind::Open);
        // The filter is written as a description, a '|' and the ';'-separated patterns.
        QCOMPARE(request.filter,
                 QStringLiteral("Logo Files (*.jpg,*.jpeg,*.png,*.bmp)|*.jpg;*.jpeg;*.png;*.bmp"));
        // The open dialog accepts only existing files.
        QVERIFY(request.mustExist);
        QCOMPARE(storedLogo(), logo); // before OK, in the picker's letter case
        QCOMPARE(LogoPathName, logo);
        QCOMPARE(box->fileName(), logo);
        QVERIFY(logoShown(*dialog));
        QVERIFY(control<QToolButton>(*dialog, "btnClearLogo")->isEnabled());

        control<QPushButton>(*dialog, "btnCancel")->click();
        QCOMPARE(storedLogo(), logo);
        // The scripted dialogs must have received no request that the test did not set up.
        QCOMPARE(dialogs.unexpected, 0);
    }

    // Each file type the filter lists must be offered and also load. A ".jpeg" name checks the
    // long JPEG extension as well.
    void pickerListsEveryLogoPictureType_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("nominal: PNG") << "Logos/shop.png" << QByteArray("PNG");
        QTest::newRow("JPEG, short extension") << "Logos/shop.jpg" << QByteArray("JPG");
        QTest::newRow("JPEG, long extension") << "Logos/shop.jpeg" << QByteArray("JPG");
        QTest::newRow("bitmap") << "Logos/shop.bmp" << QByteArray("BMP");
    }

    void pickerListsEveryLogoPictureType()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        const QString logo = pictureFile(fileName, format.constData());
        TScriptedDialogs dialogs;
        dialogs.files << logo;
        const auto dialog = open(dialogs);
        control<TFileBox>(*dialog, "fneLogo")->button()->click();

        QCOMPARE(dialogs.choosers.size(), 1);
        // QtFileFilter turns the stored filter into the form the chooser shows.
        const QString shown = QtFileFilter(dialogs.choosers[0].request.filter);
        const QString extension = QStringLiteral("*.") + QFileInfo(logo).suffix();
        // Splitting on spaces and parentheses isolates each "*.ext" pattern; the failure message
        // prints the whole filter.
        QVERIFY2(shown.split(QRegularExpression(QStringLiteral("[ ()]"))).contains(extension),
                 qPrintable(shown));
        QCOMPARE(storedLogo(), logo);
        QVERIFY(logoShown(*dialog));
    }

    // The folder the chooser starts in is tried in order: the current logo's folder, the pictures
    // folder named in user-dirs.dirs, "Pictures" under the home, and then the home itself. A
    // "sample" logo or a vanished logo folder skips the first choice.
    void pickerOpensWhereTheLogoIs_data()
    {
        QTest::addColumn<QString>("logo");        // stored: a path under the test's files
        QTest::addColumn<bool>("logoFolderGone"); // the logo's folder removed after storing
        QTest::addColumn<QString>("xdgPictures"); // named in user-dirs.dirs; empty: no file
        QTest::addColumn<QString>("madeFolder");  // made under the home
        QTest::addColumn<QString>("opensIn");     // under the home, or "logo" for the logo's
        QTest::newRow("nominal: the folder of the current logo")
            << "Brand Kit/logo.bmp" << false << ""
            << "Pictures"
            << "logo";
        QTest::newRow("no logo: the pictures folder the desktop names")
            << "" << false << "$HOME/Bilder"
            << "Bilder"
            << "Bilder";
        QTest::newRow("no logo, no desktop setting: Pictures") << "" << false << ""
                                                               << "Pictures"
                                                               << "Pictures";
        QTest::newRow("no logo and no pictures folder: the home") << "" << false << ""
                                                                  << ""
                                                                  << "";
        QTest::newRow("sample logo: Pictures") << "sample" << false << ""
                                               << "Pictures"
                                               << "Pictures";
        QTest::newRow("logo whose folder is gone: Pictures") << "Old Kit/logo.bmp" << true << ""
                                                             << "Pictures"
                                                             << "Pictures";
    }

    void pickerOpensWhereTheLogoIs()
    {
        QFETCH(QString, logo);
        QFETCH(bool, logoFolderGone);
        QFETCH(QString, xdgPictures);
        QFETCH(QString, madeFolder);
        QFETCH(QString, opensIn);
        const QString home = QDir::homePath();
        // The desktop file is read from under XDG_CONFIG_HOME, so the test writes its own copy
        // there.
        const QString desktopDirs =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs");
        // The guard runs on every exit, including an early return from a failed check, so no made
        // folder or desktop file is left for later tests.
        const auto tidy = qScopeGuard([&] {
            QFile::remove(desktopDirs);
            for (const QString& folder : {QStringLiteral("Pictures"), QStringLiteral("Bilder")})
                QDir(home + u'/' + folder).removeRecursively();
        });
        if (!xdgPictures.isEmpty())
            QVERIFY(WriteAll(desktopDirs, "XDG_PICTURES_DIR=\"" + xdgPictures.toUtf8() + "\"\n"));
        if (!madeFolder.isEmpty())
            QVERIFY(QDir().mkpath(home + u'/' + madeFolder));
        QString stored = logo;
        // Only values that contain a path separator become real pictures; "" and "sample" are
        // stored as they are.
        if (logo.contains(u'/'))
            stored = pictureFile(logo);
        writeSettings("[Logo]\nlogoPathName=" + stored.toUtf8() + '\n');
        TScriptedDialogs dialogs;
        // An empty answer cancels the chooser, since only its request is checked.
        dialogs.files << QString();
        const auto dialog = open(dialogs);
        // The folder is removed after opening, so the logo loaded normally but its folder is gone
        // when the picker opens.
        if (logoFolderGone)
            QVERIFY(QDir(QFileInfo(stored).absolutePath()).removeRecursively());

        control<TFileBox>(*dialog, "fneLogo")->button()->click();

        QCOMPARE(dialogs.choosers.size(), 1);
        const QString expected = opensIn == QLatin1String("logo")
                                     ? QFileInfo(stored).absolutePath()
                                     : QDir::cleanPath(home + u'/' + opensIn);
        // cleanPath on both sides removes differences such as trailing or doubled separators.
        QCOMPARE(QDir::cleanPath(dialogs.choosers[0].request.initialFolder), expected);
    }

    // Cancelling the chooser leaves the stored "sample" logo and its preview, and raises no
    // prompt.
    void cancelledPickerChangesNothing()
    {
        writeSettings("[Logo]\nlogoPathName=sample\n");
        TScriptedDialogs dialogs;
        dialogs.files << QString();
        const auto dialog = open(dialogs);
        control<TFileBox>(*dialog, "fneLogo")->button()->click();
        QCOMPARE(storedLogo(), QStringLiteral("sample"));
        QVERIFY(logoShown(*dialog));
        QVERIFY(dialogs.asked.isEmpty());
    }

    // A chosen file that is not a picture gives an error, and the earlier logo stays stored, named
    // and shown.
    void unreadablePickedFileKeepsTheLogo()
    {
        const QString logo = pictureFile(QStringLiteral("good.bmp"));
        const QString broken = m_files.filePath(QStringLiteral("broken.jpg"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no picture here");
        }
        writeSettings("[Logo]\nlogoPathName=" + logo.toUtf8() + '\n');
        TScriptedDialogs dialogs;
        dialogs.files << broken;
        const auto dialog = open(dialogs);

        control<TFileBox>(*dialog, "fneLogo")->button()->click();

        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
        QVERIFY(dialogs.asked[0].text.startsWith(QStringLiteral("Cannot load the picture ")));
        QCOMPARE(storedLogo(), logo);
        QCOMPARE(control<TFileBox>(*dialog, "fneLogo")->fileName(), logo);
        QVERIFY(logoShown(*dialog));
    }

    // At most one leading and one trailing quote are removed, quotes inside the name stay, and a
    // lone quote leaves an empty name.
    void fileBoxQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nominal: quoted name with spaces") << "\"/home/ann/My Logo.bmp\""
                                                          << "/home/ann/My Logo.bmp";
        QTest::newRow("bare name") << "/home/ann/logo.bmp"
                                   << "/home/ann/logo.bmp";
        QTest::newRow("leading quote only") << "\"/a b.bmp"
                                            << "/a b.bmp";
        QTest::newRow("trailing quote only") << "/a b.bmp\""
                                             << "/a b.bmp";
        QTest::newRow("robustness: one quote") << "\""
                                               << "";
        QTest::newRow("robustness: empty") << ""
                                           << "";
        QTest::newRow("robustness: inner quotes stay") << "/a\"b\".bmp"
                                                       << "/a\"b\".bmp";
    }

    void fileBoxQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(StripFileBoxQuotes(text), shown);
    }

    // Each tooltip must hold the full text. The 300-character prefix is longer than the box can
    // show, and the control's name is added so each text differs.
    void textBoxTooltipsShowTheWholeText()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        const QString longText(300, u'w');
        for (const char* name : {"edHeader", "edFooter1", "edFooter2"}) {
            auto* edit = control<QLineEdit>(*dialog, name);
            edit->setText(longText + QLatin1String(name));
            QCOMPARE(edit->toolTip(), longText + QLatin1String(name));
        }
    }

    // The folder picker opens in the plans folder in use and puts the chosen path into the box.
    void folderBoxBrowsesForAFolder()
    {
        TScriptedDialogs dialogs;
        dialogs.files << QStringLiteral("/srv/shared/plans");
        const auto dialog = open(dialogs);
        auto* box = control<TFolderBox>(*dialog, "dirMyMarketingPlans");
        box->button()->click();
        QCOMPARE(box->text(), QStringLiteral("/srv/shared/plans"));
        QCOMPARE(dialogs.choosers[0].kind, TScriptedDialogs::TChooserKind::Folder);
        QCOMPARE(dialogs.choosers[0].request.title, QStringLiteral("Select Directory"));
        QCOMPARE(dialogs.choosers[0].request.initialFolder, MyPlansFolder);
    }

    // Index 0 is the "Settings" section row and its pages follow it. The name lookup is
    // case-sensitive, so the lower-case name gives -1. Each page widget is found by its caption
    // and holds a bold title label with the same text.
    void sectionListShowsItsPages()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("KOVA (Tarvenor): Preferences"));
        QCOMPARE(dialog->size(), QSize(574, 414));
        QVERIFY(!control<QLabel>(*dialog, "imgHeader")->pixmap().isNull());
        QCOMPARE(dialog->IndexOfPreferencesItem(QStringLiteral("Settings")), 0);
        QCOMPARE(dialog->IndexOfPreferencesItem(QStringLiteral("File Locations")), 1);
        QCOMPARE(dialog->IndexOfPreferencesItem(QStringLiteral("Update Checker")), 3);
        QCOMPARE(dialog->IndexOfPreferencesItem(QStringLiteral("update checker")), -1);
        for (const QString page : {"Document Options", "Update Checker", "File Locations"}) {
            dialog->selectPage(page);
            QCOMPARE(dialog->activePage(), page);
            auto* shown = dialog->findChild<QWidget*>(page);
            QVERIFY(shown && shown->isVisible());
            const auto* title = shown->findChild<QLabel*>();
            QCOMPARE(title->text(), page);
            QVERIFY(title->font().bold());
        }
    }

    // The "Settings" section row is not a page: clicking it, or pressing Up from the first page,
    // leaves File Locations active. Down then moves to Document Options.
    void sectionRowIsPassedBy()
    {
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs, QStringLiteral("File Locations"));
        auto* list = control<QTreeWidget>(*dialog, "lstPreferences");
        const QRect sectionRow = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, sectionRow.center());
        QCOMPARE(dialog->activePage(), QStringLiteral("File Locations"));
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("File Locations"));

        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(dialog->activePage(), QStringLiteral("File Locations"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(dialog->activePage(), QStringLiteral("Document Options"));
        // The pages are children of the section row, so child 2 is the last one, Update Checker.
        const QRect lastRow = list->visualItemRect(list->topLevelItem(0)->child(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lastRow.center());
        QCOMPARE(dialog->activePage(), QStringLiteral("Update Checker"));
    }

    // A folder at the file's path makes writing fail. OK still closes as accepted and applies the
    // new plans folder, and the last prompt is the error.
    void failedWriteStillClosesWithOk()
    {
        QDir().mkpath(SettingsFilePath()); // a folder where the file should be
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        control<TFolderBox>(*dialog, "dirMyMarketingPlans")->setText(QStringLiteral("/srv/plans"));
        control<QPushButton>(*dialog, "btnOK")->click();
        // The folder is removed before the checks, because a failed check returns early and would
        // leave the folder for later tests.
        QDir(SettingsFilePath()).removeRecursively();

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(MyPlansFolder, QStringLiteral("/srv/plans"));
        QVERIFY(!dialogs.asked.isEmpty());
        QCOMPARE(dialogs.asked.constLast().icon, TDialogs::TIcon::Error);
        QCOMPARE(dialogs.asked.constLast().text,
                 QStringLiteral("Unable to write to %1.").arg(SettingsFilePath()));
    }

    // Every way the settings file cannot be written: OK says so, what the user chose stays in
    // effect for the run, and the plans stay where the stored folder says they are.
    void okThatCannotWriteSaysSoAndMovesNothing_data()
    {
        // Five ways that writing can fail; each row builds its fault before the run and undoes it
        // afterwards.
        QTest::addColumn<QString>("fault");
        QTest::newRow("file that is not text") << "not text";
        QTest::newRow("file name taken by a folder") << "folder";
        QTest::newRow("full disk") << "full";
        QTest::newRow("read-only file") << "read-only file";
        QTest::newRow("read-only file in a read-only folder") << "read-only folder";
    }

    void okThatCannotWriteSaysSoAndMovesNothing()
    {
        QFETCH(QString, fault);
        // Permissions do not stop the root user, so these rows could not fail for root.
        if (fault.startsWith(QLatin1String("read-only")) && geteuid() == 0)
            QSKIP("root writes into read-only files and folders");
        // The "not text" file holds a NUL byte; the other file uses CRLF endings and a byte
        // outside ASCII. Either way it is kept to show that a failed write left the file
        // untouched.
        const QByteArray before = fault == u"not text"
                                      ? QByteArray("[Document]\r\nheader=Caf\xE9") + '\0' + "\r\n"
                                      : QByteArray("[Document]\r\nheader=Caf\xE9\r\n"
                                                   "[Logo]\r\nlogoPathName=sample\r\n");
        if (fault == u"folder")
            QVERIFY(QDir().mkpath(SettingsFilePath()));
        else
            writeSettings(before);
        const auto [oldFolder, newFolder] = plansFolders(fault);
        MyPlansFolder = oldFolder;
        const QString settingsFolder = QFileInfo(SettingsFilePath()).absolutePath();
        // A writable file in a read-only folder is written in place, so both are read-only here.
        if (fault.startsWith(QLatin1String("read-only")))
            QVERIFY(QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner));
        if (fault == u"read-only folder")
            QVERIFY(QFile::setPermissions(settingsFolder,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        std::optional<TFileSizeLimit> fullDisk;
        // The limit is the file's size plus 8 bytes, and it is reset right after the run so it
        // only affects that run.
        if (fault == u"full")
            fullDisk.emplace(before.size() + 8);
        TScriptedDialogs dialogs;

        // The leading spaces in the header check that the value held in memory is not trimmed.
        const TPlansMoveResult moved = runPreferences(dialogs, newFolder, QStringLiteral("  Mine"));

        fullDisk.reset();
        // The folder is made writable again in every row, even where it was never changed, so the
        // tidy-up below and later tests can write.
        QFile::setPermissions(settingsFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        if (fault == u"folder")
            QVERIFY(QDir(SettingsFilePath()).removeRecursively());
        else
            QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), before);
        // Removed so the second run below starts from a missing, writable file.
        QFile::remove(SettingsFilePath());
        const QString unable = QStringLiteral("Unable to write to %1.")
                                   .arg(QDir::toNativeSeparators(SettingsFilePath()));
        // A file that reads as empty has no logo, and the dialog's opening stores that, too.
        const bool readsAsEmpty = fault == u"not text" || fault == u"folder";
        // Files that read as empty have no logo, so opening tries to store the empty logo and
        // fails first, making two errors instead of one.
        QCOMPARE(dialogs.asked.size(), readsAsEmpty ? 2 : 1);
        for (const TScriptedDialogs::Asked& box : std::as_const(dialogs.asked)) {
            QCOMPARE(box.text, unable);
            QCOMPARE(box.icon, TDialogs::TIcon::Error);
        }
        // The plans are not moved and the stored folder is not marked as stored, yet the new
        // folder and header stay in effect for the run.
        QVERIFY(moved.moved.isEmpty());
        QCOMPARE(ReadAllOrEmpty(oldFolder + QStringLiteral("/shop.kvp")), QByteArray("plan"));
        QVERIFY(!QFile::exists(newFolder + QStringLiteral("/shop.kvp")));
        QVERIFY(!PlansFolderStored());
        QCOMPARE(MyPlansFolder, newFolder);
        QCOMPARE(LoadDocumentSettings().header, QStringLiteral("  Mine"));

        // With the file writable again, the next OK stores what was held.
        const TPlansMoveResult later = runPreferences(dialogs, newFolder, QStringLiteral("  Mine"));
        // Now the folder is stored, but nothing moves because the folder in use already equals the
        // new one.
        QVERIFY(PlansFolderStored());
        QVERIFY(later.moved.isEmpty()); // the folder in use did not change
        QVERIFY(entries().contains(QStringLiteral("Main/MyPlansFolder=") + newFolder));
        QVERIFY(entries().contains(QStringLiteral("Document/header=  Mine")));
    }

    // The file as Windows wrote it: OK changes the one line the user changed, in its code page.
    void okOnAWindowsFileChangesOnlyWhatChanged()
    {
        // The global matches the file's folder, so OK does not treat the folder as changed and
        // leaves that line as it is.
        MyPlansFolder = QStringLiteral("/home/zo\u00EB/Plans");
        // Written in a single-byte Windows code page, with CRLF endings, a comment line, blank
        // lines and capitalised keys, all of which must survive OK.
        const QByteArray before = "; R\xE9glages de Zo\xEB\r\n"
                                  "[Main]\r\nMyPlansFolder=/home/zo\xEB/Plans\r\n\r\n"
                                  "[Document]\r\nHeader=   Caf\xE9 \x93"
                                  "Chez Zo\xEB\x94\r\n"
                                  "Footer1=Produced by KOVA\r\nFooter2=Copyright \xA9 2005\r\n"
                                  "fontsize=1\r\n\r\n[Logo]\r\nlogoPathName=sample\r\n\r\n"
                                  "[Update]\r\nUpdateOn=1\r\nUpdateEvery=0\r\nUpdateEveryNo=7\r\n";
        writeSettings(before);
        TScriptedDialogs dialogs;
        const auto dialog = open(dialogs);
        // The header must be read in that code page and keep its three leading spaces.
        QCOMPARE(control<QLineEdit>(*dialog, "edHeader")->text(),
                 QStringLiteral("   Café “Chez Zoë”"));
        QCOMPARE(control<QLineEdit>(*dialog, "edFooter2")->text(),
                 QStringLiteral("Copyright © 2005"));
        // Every character of the new footer exists in the same code page, so it can be written
        // back in it.
        control<QLineEdit>(*dialog, "edFooter1")->setText(QStringLiteral("Fresh — daily, €5"));

        control<QPushButton>(*dialog, "btnOK")->click();

        // Only the Footer1 line may change; the comment, blank lines, key case and every other
        // byte stay the same.
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()),
                 QByteArray(before).replace("Footer1=Produced by KOVA",
                                            "Footer1=Fresh \x97 daily, \x80"
                                            "5"));
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(LoadDocumentSettings().footer1, QStringLiteral("Fresh — daily, €5"));
    }

    void pickedLogoThatCannotBeStoredIsReported()
    {
        const QString logo = pictureFile(QStringLiteral("unstored.bmp"));
        // The length is given because the literal holds a NUL: 7 bytes for "[Logo]\n", 13 for the
        // key and '=', then the NUL and '\n', making 22.
        const QByteArray notText("[Logo]\nlogoPathName=\0\n", 22);
        writeSettings(notText);
        TScriptedDialogs dialogs;
        dialogs.files << logo;
        const auto dialog = open(dialogs);
        const qsizetype atOpening = dialogs.asked.size(); // the empty logo could not be stored

        control<TFileBox>(*dialog, "fneLogo")->button()->click();

        // Choosing a logo adds exactly one error, and the logo is neither stored nor shown; the
        // file keeps its earlier bytes.
        QCOMPARE(dialogs.asked.size(), atOpening + 1);
        QCOMPARE(dialogs.asked.constLast().icon, TDialogs::TIcon::Error);
        QCOMPARE(dialogs.asked.constLast().text,
                 QStringLiteral("Unable to write to %1.").arg(SettingsFilePath()));
        QCOMPARE(LogoPathName, QString());
        QVERIFY(control<TFileBox>(*dialog, "fneLogo")->fileName().isEmpty());
        QCOMPARE(ReadAllOrEmpty(SettingsFilePath()), notText);
    }

    // The removal is confirmed with Yes, but the read-only file cannot be written, so an error
    // follows the question and the stored logo stays "sample".
    void removedLogoThatCannotBeStoredIsReported()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only files");
        writeSettings("[Logo]\nlogoPathName=sample\n");
        QVERIFY(QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner));
        TScriptedDialogs dialogs;
        dialogs.answers << TDialogs::TAnswer::Yes;
        const auto dialog = open(dialogs);

        control<QToolButton>(*dialog, "btnClearLogo")->click();

        // Write permission is restored before the checks, so a failed check does not leave a
        // read-only file behind.
        QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(dialogs.asked.size(), 2);
        QCOMPARE(dialogs.asked[0].text, RemoveQuestion);
        QCOMPARE(dialogs.asked[1].icon, TDialogs::TIcon::Error);
        QCOMPARE(dialogs.asked[1].text,
                 QStringLiteral("Unable to write to %1.").arg(SettingsFilePath()));
        QCOMPARE(storedLogo(), QStringLiteral("sample"));
    }

    // The command moves plans only when the dialog closes with OK.
    void commandMovesThePlansOnlyAfterOk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ok");
        QTest::newRow("nominal: OK moves the plans") << "btnOK" << true;
        QTest::newRow("Cancel moves nothing") << "btnCancel" << false;
    }

    void commandMovesThePlansOnlyAfterOk()
    {
        QFETCH(QString, button);
        QFETCH(bool, ok);
        // The folders are named after the button, so each row has its own pair.
        const QString oldFolder = m_files.filePath(QStringLiteral("Plans ") + button);
        const QString newFolder = m_files.filePath(QStringLiteral("Shared ") + button);
        QDir().mkpath(oldFolder);
        QDir().mkpath(newFolder);
        // An empty plan file is enough, because only its location is checked.
        QFile plan(oldFolder + QStringLiteral("/shop.kvp"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.close();
        MyPlansFolder = oldFolder;
        TScriptedDialogs dialogs;
        QString firstPage;
        // The lambda captures by reference because ShowPreferences blocks until it has run, so the
        // locals it uses are still alive.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TfrmPreferences*>(QApplication::activeModalWidget());
            if (!dialog) {
                // Closing another modal window lets ShowPreferences return instead of waiting
                // forever.
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                QFAIL("the preferences dialog is not the modal window");
            }
            // Records the page the command opens on, which differs from the default page that
            // open() selects.
            firstPage = dialog->activePage();
            control<TFolderBox>(*dialog, "dirMyMarketingPlans")->setText(newFolder);
            dialog->findChild<QPushButton*>(button)->click();
        });

        const TPlansMoveResult moved = ShowPreferences(nullptr, dialogs);

        // The move list names each plan moved, and newPath maps an old plan path to where it now
        // is, or back to itself when nothing moved.
        QCOMPARE(moved.moved, ok ? QStringList({QStringLiteral("shop.kvp")}) : QStringList());
        QCOMPARE(moved.newPath(oldFolder + QStringLiteral("/shop.kvp")),
                 (ok ? newFolder : oldFolder) + QStringLiteral("/shop.kvp"));

        QCOMPARE(firstPage, QStringLiteral("File Locations"));
        QCOMPARE(MyPlansFolder, ok ? newFolder : oldFolder);
        QCOMPARE(QFile::exists(newFolder + QStringLiteral("/shop.kvp")), ok);
        QCOMPARE(QFile::exists(oldFolder + QStringLiteral("/shop.kvp")), !ok);
    }
};

// The class is declared in this source file, so the moc include that follows must come after it.
KOVA_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
