// Saves pictures of the preference pages and the about box as the screen shows them, so that
// their layout can be looked at: shoot_settings <folder>. Run it on a real or virtual display.
#include "common/Folders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/dialogs/AboutBox.h"
#include "settings/dialogs/Preferences.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QScreen>

namespace {

void Shoot(QWidget& window, const QString& fileName)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("%s was not shown", qPrintable(fileName));
    QTest::qWait(200); // let the window system draw the frame fully
    const QRect area = window.frameGeometry();
    QScreen* screen = window.screen();
    if (!screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(fileName))
        qWarning("cannot write %s", qPrintable(fileName));
}

// "-200-percent" on a screen of twice the pixels, nothing at 100 %.
QString RatioSuffix(const QWidget& window)
{
    const int percent = qRound(window.devicePixelRatioF() * 100);
    return percent == 100 ? QString() : QStringLiteral("-%1-percent").arg(percent);
}

void FillSettings()
{
    CreateWorkingFolders();
    CreateDefaultSettings();
    TSettingsFile file;
    file.writeString(QStringLiteral("Document"), QStringLiteral("header"),
                     QStringLiteral("Harbour Lane Bakery - Marketing Plan"));
    file.writeString(QStringLiteral("Logo"), QStringLiteral("logoPathName"),
                     QStringLiteral("sample"));
    file.writeString(QLatin1String(SettingsKeys::Spelling),
                     QLatin1String(SettingsKeys::SpellingLanguage), QStringLiteral("en_GB"));
    MyPlansFolder = QStringLiteral("/home/ann/Documents/My Marketing Plans");
}

} // namespace

int main(int argc, char* argv[])
{
    TTestHome home;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    FillSettings();

    TScriptedDialogs dialogs;
    TfrmPreferences preferences(dialogs);
    for (const char* page : {"File Locations", "Document Options", "Update Checker"}) {
        preferences.selectPage(QString::fromLatin1(page));
        const QString name = QString::fromLatin1(page).toLower().replace(u' ', u'-');
        Shoot(preferences,
              folder + QStringLiteral("/preferences-%1%2.png").arg(name, RatioSuffix(preferences)));
    }
    preferences.hide();
    TfrmAboutBox about;
    Shoot(about, folder + QStringLiteral("/about%1.png").arg(RatioSuffix(about)));
    return 0;
}
