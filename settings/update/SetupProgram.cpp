/*
 * Runs the downloaded setup program only after it passes verification against the running
 * program's file version. A failure deletes the downloaded files and warns the user. A pass adds
 * execute permission and starts the program detached.
 */
#include "settings/update/SetupProgram.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/Folders.h"
#include "settings/VersionInfo.h"
#include "settings/update/SetupVerification.h"
#include "settings/update/UpdateFiles.h"

#include <QFile>
#include <QProcess>

void RejectSetupProgram(const TSetupFiles& files, TDialogs& dialogs)
{
    files.remove();
    dialogs.tell(
        MessageCaption(),
        QStringLiteral("The downloaded update could not be verified and will not be installed."),
        TDialogs::TIcon::Warning);
}

bool StartVerifiedSetupProgram(TDialogs& dialogs)
{
    const TSetupFiles files = TSetupFiles::inDownloadFolder();
    if (VerifySetupProgram(files, ReadVersionInfo(TVersionType::vtFileVersion)) !=
        TSetupVerdict::Accepted) {
        RejectSetupProgram(files, dialogs);
        return false;
    }
    // A downloaded file is not executable until it is made so.
    QFile::setPermissions(files.program, QFile::permissions(files.program) | QFileDevice::ExeOwner |
                                             QFileDevice::ExeUser);
    // Detached, so the setup keeps running after this program closes; it runs in the download
    // folder.
    return QProcess::startDetached(files.program, {}, DownloadFolder());
}
