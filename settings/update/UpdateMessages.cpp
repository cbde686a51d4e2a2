/*
 * Builds the texts the update checker shows. DownloadFailed picks its text from the download
 * result. A failed connection or a failed write gets its own advice. Every other failure gets a
 * sentence from FailureSentence, naming the part and, for a server error, the HTTP status,
 * followed by the shared try-again paragraph.
 */
#include "settings/update/UpdateMessages.h"

#include "common/Folders.h"

#include <QDir>

namespace UpdateMessages {

namespace {

// Appended only to failures that may clear up on their own; the no-connection and not-written
// texts give their own advice instead.
const QString TryAgainLater = QStringLiteral("\n\nPlease try again later.");

QString PartName(TPart part)
{
    // Any part other than UpdateInformation is named as the software update.
    return part == TPart::UpdateInformation ? QStringLiteral("update information")
                                            : QStringLiteral("KOVA software update");
}

// The server's status, or, where its answer was not HTTP and so had none, that.
QString ServerErrorDetail(int httpStatus)
{
    // Status 0 means the answer carried no HTTP status, so no number is shown; 503 gives "error
    // 503".
    if (httpStatus == 0)
        return QStringLiteral("no valid answer");
    return QStringLiteral("error %1").arg(httpStatus);
}

// The first sentence for a failed download of the named part.
QString FailureSentence(TDownloadResult result, const QString& part, int httpStatus)
{
    switch (result) {
    case TDownloadResult::ServerError:
        return QStringLiteral("The Vantrel server could not supply the %1 (%2).")
            .arg(part, ServerErrorDetail(httpStatus));
    case TDownloadResult::RedirectRefused:
        return QStringLiteral("The Vantrel server sent the request for the %1 on to an address "
                              "that is not secure, so it was refused.")
            .arg(part);
    case TDownloadResult::TooManyRedirects:
        return QStringLiteral("The Vantrel server sent the request for the %1 on to other "
                              "addresses too many times, so it was refused.")
            .arg(part);
    case TDownloadResult::TooLarge:
        return QStringLiteral("The %1 from the Vantrel server is larger than allowed, so it was "
                              "refused.")
            .arg(part);
    case TDownloadResult::Stalled:
        return QStringLiteral("The Vantrel server stopped sending the %1, so the download was "
                              "cancelled.")
            .arg(part);
    case TDownloadResult::TimedOut:
        return QStringLiteral("The Vantrel server took too long to send the %1, so the download "
                              "was cancelled.")
            .arg(part);
    // Every result without its own case ends here and is worded as a broken connection.
    default: // Interrupted
        return QStringLiteral("The connection to the Vantrel server broke off while the %1 was "
                              "downloading.")
            .arg(part);
    }
}

} // namespace

QString LatestVersionInstalled()
{
    return QStringLiteral("The latest version of KOVA is currently installed.");
}

QString NewerVersionQuestion()
{
    return QStringLiteral("A newer version of KOVA is available.\n\nWould you like to download "
                          "and install the newer\nversion of the KOVA software?");
}

QString CloseToInstallQuestion()
{
    return QStringLiteral("KOVA must be closed in order to install the latest software update."
                          "\n\nDo you want to close KOVA and install the latest update now?");
}

QString CheckAlreadyRunning()
{
    return QStringLiteral("A check for KOVA software updates is already running.\n\nYou will "
                          "be told its result when it has finished.");
}

QString UnreadableVersionFile()
{
    return QStringLiteral("The update information from the Vantrel server could not be read.") +
           TryAgainLater;
}

QString DownloadFailed(TDownloadResult result, TPart part, int httpStatus)
{
    switch (result) {
    case TDownloadResult::Saved:
        // Saved is not a failure, so the text is empty.
        return {};
    case TDownloadResult::NoConnection:
        return QStringLiteral("A connection could not be established with the Vantrel server."
                              "\n\nPlease check your Internet connection before attempting to "
                              "check\nfor available KOVA updates again.");
    case TDownloadResult::NotWritten:
        return QStringLiteral("The %1 could not be saved in the folder\n%2\n\nPlease check that "
                              "the folder can be written to and that the disk is not full.")
            .arg(PartName(part), QDir::toNativeSeparators(DownloadFolder()));
    default:
        // ServerError for the update information with status 404, for example, yields a sentence
        // ending "(error 404)." followed by the try-again paragraph.
        return FailureSentence(result, PartName(part), httpStatus) + TryAgainLater;
    }
}

} // namespace UpdateMessages
