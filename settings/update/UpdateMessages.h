#pragma once

#include "settings/update/Downloader.h"

#include <QString>

// What the user is told when a check or an update download ends without an update to offer.
namespace UpdateMessages {

// The two parts of an update that a download can fetch.
enum class TPart
{
    UpdateInformation,
    SoftwareUpdate
};

QString LatestVersionInstalled();
QString NewerVersionQuestion();
QString CloseToInstallQuestion();
QString CheckAlreadyRunning();
QString UnreadableVersionFile();
// The ending of a download that did not save its file: no connection, a server error, a refused
// redirect, too many redirects, a refused size, a stall, a timeout, a broken connection or a file
// that could not be written. httpStatus is the server's last status, shown with a server error
// (0: its answer was not HTTP).
QString DownloadFailed(TDownloadResult result, TPart part, int httpStatus);

} // namespace UpdateMessages
