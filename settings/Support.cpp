#include "settings/Support.h"

#include "common/Folders.h"
#include "common/MakerInfo.h"
#include "settings/VersionInfo.h"

namespace {

const char SupportSubject[] = "KOVA: Technical Support Enquiry";
// A line break in the mail body: line feed, then carriage return, both percent-encoded. The
// rest of the link goes out as it is, spaces and colons included.
const char MailLineBreak[] = "%0A%0D";

QString SupportMailBody(const QString& installedVersion)
{
    const QString lineBreak = QLatin1String(MailLineBreak);
    return QLatin1String(SupportSubject) + lineBreak + QStringLiteral("Installed Version: ") +
           installedVersion + lineBreak + lineBreak +
           QStringLiteral("Provide details of your technical support enquiry below: ") + lineBreak +
           lineBreak;
}

} // namespace

QString MailToLink(const QString& address, const QString& subject, const QString& body)
{
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + subject +
           QStringLiteral("&body=") + body;
}

QString SupportMailLink(const QString& installedVersion)
{
    return MailToLink(QLatin1String(MakerInfo::SupportAddress), QLatin1String(SupportSubject),
                      SupportMailBody(installedVersion));
}

void OpenUserManual()
{
    OpenWithShell(ProgramDataFolder() + QStringLiteral("KOVA.pdf"));
}

void OpenTechnicalSupport()
{
    OpenWithShell(SupportMailLink(ReadVersionInfo(TVersionType::vtFileVersion)));
}

void OpenPdfReaderDownloadPage()
{
    OpenWithShell(QLatin1String(MakerInfo::PdfReaderDownloadPage));
}

void OpenMakerWebSite()
{
    OpenWithShell(QLatin1String(MakerInfo::WebSite));
}
