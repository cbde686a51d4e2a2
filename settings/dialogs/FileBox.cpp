/*
 * Keeps a read-only file path and opens the file picker for it. The path is stored without
 * surrounding quotes and shown with native separators. Browsing starts in the current file's
 * folder when that folder exists, then reports the picker's answer through afterDialog without
 * storing it.
 */
#include "settings/dialogs/FileBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

QString StripFileBoxQuotes(const QString& text)
{
    QString result = text;
    if (result.startsWith(u'"'))
        result.remove(0, 1);
    if (result.endsWith(u'"'))
        result.chop(1);
    return result;
}

TFileBox::TFileBox(TDialogs& dialogs, QWidget* parent) : TBrowseBox(dialogs, parent)
{
    edit()->setReadOnly(true);
    m_request.mustExist = true;
}

void TFileBox::setFileName(const QString& fileName)
{
    m_fileName = StripFileBoxQuotes(fileName);
    // In its own letter case: a path in lower case names another file, or none, on this system.
    edit()->setText(QDir::toNativeSeparators(m_fileName));
    edit()->setCursorPosition(0);
}

void TFileBox::browse()
{
    TFileDialogRequest request = m_request;
    const QString ownFolder = QFileInfo(m_fileName).absolutePath();
    // Without the empty check, an empty name would still give a folder to start in; with it, a box
    // with no file keeps the request's own folder.
    if (!m_fileName.isEmpty() && QFileInfo(ownFolder).isDir())
        request.initialFolder = ownFolder;
    const QString chosen = dialogs().openFileName(request);
    Q_EMIT afterDialog(chosen, !chosen.isEmpty());
}
