/*
 * Starts a downloaded setup program only when VerifySetupProgram accepts its detached signature.
 * Otherwise RejectSetupProgram deletes the program and its signature file and warns the user.
 */
#include "settings/SetupProgram.h"

#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/MakerInfo.h"
#include "settings/SetupVerification.h"
#include "settings/UpdateFiles.h"

#include <QFile>
#include <QProcess>

void RejectSetupProgram(const QString& setupPath, TDialogs& dialogs)
{
    // Both files go, so a later run finds no unverified program to start; results of remove are
    // not checked.
    QFile::remove(setupPath);
    QFile::remove(SetupSignaturePath(setupPath));
    dialogs.tell(
        QString::fromUtf8(MakerInfo::MessageCaption),
        QStringLiteral("The downloaded update could not be verified and will not be installed."),
        TDialogs::Icon::Warning);
}

bool StartVerifiedSetupProgram(TDialogs& dialogs)
{
    const QString setup = SetupProgramPath();
    if (!VerifySetupProgram(setup)) {
        RejectSetupProgram(setup, dialogs);
        return false;
    }
    // A downloaded file is not executable until it is made so.
    QFile::setPermissions(setup,
                          QFile::permissions(setup) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Runs in the download folder without waiting; false when the process could not be started.
    return QProcess::startDetached(setup, {}, DownloadFolder());
}
