#pragma once

#include "common/Dialogs.h"
#include "settings/dialogs/BrowseBox.h"

// The text of a file box without the double quotes that some pickers put around a name holding
// spaces: a leading quote is removed, then a trailing one.
QString StripFileBoxQuotes(const QString& text);

// A file path picked with the system's file picker; it cannot be typed into and shows its path
// as stored. The box reports the picker's answer and leaves it to its owner to set
// the path, so that a file the owner cannot use never shows.
class TFileBox : public TBrowseBox
{
    Q_OBJECT

public:
    TFileBox(TDialogs& dialogs, QWidget* parent = nullptr);

    // The picker's title and filter; it opens in the folder of the current file, or in the
    // request's folder when there is no file or its folder is gone.
    void setRequest(const TFileDialogRequest& request) { m_request = request; }
    TFileDialogRequest request() const { return m_request; }

    // The bare path, in its own letter case.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

Q_SIGNALS:
    // The picker closed: the chosen path, and whether the user confirmed it.
    void afterDialog(const QString& fileName, bool confirmed);

protected:
    void browse() override;

private:
    TFileDialogRequest m_request;
    QString m_fileName;
};
