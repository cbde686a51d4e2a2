#pragma once

#include "settings/SettingsKeys.h"

#include <QString>

// What the plan document takes from the settings file: the template's font size, the header and
// footer lines, and the logo. Read once per document (LoadDocumentSettings), so that one document
// sees one consistent set even if the preferences change while it is built.
struct TDocumentSettings
{
    int fontSize = SettingsKeys::DefaultFontSize; // 0 Small, 1 Normal, 2 Large
    QString header;
    QString footer1;
    QString footer2;
    QString logoPathName; // "sample", empty for no logo, or a picture's full path

    friend bool operator==(const TDocumentSettings&, const TDocumentSettings&) = default;
};
