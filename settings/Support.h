#pragma once

#include <QString>

// The help and support commands that hand a file, a web address or a mail link to the desktop.
// Each returns at once and reports nothing: a missing manual, mail program or browser leaves the
// program as it was, with whatever message the desktop shows itself.

// "mailto:" + address + "?subject=" + subject + "&body=" + body, joined as they are. Nothing is
// percent-encoded here: the caller writes the line breaks of the body as "%0A%0D" pairs.
QString MailToLink(const QString& address, const QString& subject, const QString& body);

// The support mail link quoting the installed version, exactly as Technical Support sends it.
QString SupportMailLink(const QString& installedVersion);

// The user manual, KOVA.pdf in the program's data folder.
void OpenUserManual();
// A support mail to the maker in the desktop's mail program, quoting the program's FileVersion.
void OpenTechnicalSupport();
// The PDF reader's download page, in the browser.
void OpenPdfReaderDownloadPage();
// The maker's web site, in the browser.
void OpenMakerWebSite();
