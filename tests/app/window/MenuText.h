#pragma once

#include <QAction>
#include <QString>

// An item's caption as the user reads it: without the mark of its access key, and with a
// doubled ampersand shown once.
inline QString ShownText(const QAction* action)
{
    const QString text = action->text();
    QString shown;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == u'&' && index + 1 < text.size())
            ++index;
        shown += text.at(index);
    }
    return shown;
}
