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
    edit()->setText(QDir::toNativeSeparators(m_fileName).toLower());
    edit()->setCursorPosition(0);
}

void TFileBox::browse()
{
    TFileDialogRequest request = m_request;
    if (!m_fileName.isEmpty())
        request.initialFolder = QFileInfo(m_fileName).absolutePath();
    const QString chosen = dialogs().openFileName(request);
    Q_EMIT afterDialog(chosen, !chosen.isEmpty());
}
