/*
 * Gives the test process a home of its own: the constructor points HOME, the XDG folders and
 * TMPDIR into a temporary folder, makes each of them and a Documents folder, and selects the
 * offscreen platform.
 */
#include "tests/support/TestHome.h"

#include <QDir>

TTestHome::TTestHome()
{
    // qFatal ends the process, so no test ever runs against the real home when the temporary
    // folder cannot be made.
    if (!m_dir.isValid())
        qFatal("cannot create a temporary home for the test");
    const QString home = m_dir.path();
    const auto makeAndSet = [&home](const char* variable, const QString& relative) {
        const QString folder = home + u'/' + relative;
        QDir().mkpath(folder);
        // Owner-only access is what the XDG base directory rules demand of XDG_RUNTIME_DIR, and Qt
        // warns about any other mode, so every folder gets the same mode.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    };
    qputenv("HOME", QFile::encodeName(home));
    makeAndSet("XDG_DATA_HOME", ".local/share");
    makeAndSet("XDG_CONFIG_HOME", ".config");
    makeAndSet("XDG_CACHE_HOME", ".cache");
    makeAndSet("XDG_RUNTIME_DIR", "runtime");
    makeAndSet("TMPDIR", "tmp");
    // Enchant's folder of the user's spelling files follows the home, as on a desktop.
    qunsetenv("ENCHANT_CONFIG_DIR");
    QDir().mkpath(home + QStringLiteral("/Documents"));
    // Set in the constructor rather than in the macro, so a caller can still choose another
    // platform before the application is made, as the screenshot tools do with xcb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
