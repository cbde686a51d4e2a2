#pragma once

#include "settings/dialogs/BrowseBox.h"

// A folder path that can be typed or picked with the system's folder picker.
class TFolderBox : public TBrowseBox
{
    Q_OBJECT

public:
    TFolderBox(TDialogs& dialogs, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& folder);

protected:
    void browse() override;
};
