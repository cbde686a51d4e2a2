/*
 * A folder box whose text lives only in its line edit; browsing opens the folder picker at that
 * text.
 */
#include "settings/dialogs/FolderBox.h"

#include "common/Dialogs.h"

#include <QDir>
#include <QLineEdit>

TFolderBox::TFolderBox(TDialogs& dialogs, QWidget* parent) : TBrowseBox(dialogs, parent)
{
    setButtonHint(QStringLiteral("Browse for a folder"));
}

QString TFolderBox::text() const
{
    return edit()->text();
}

void TFolderBox::setText(const QString& folder)
{
    edit()->setText(folder);
}

void TFolderBox::browse()
{
    const QString folder = dialogs().folderName(QStringLiteral("Select Directory"), text());
    // An empty answer, as from a cancelled picker, keeps the text already there.
    if (!folder.isEmpty())
        setText(QDir::toNativeSeparators(folder));
}
