#include "app/window/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace {

// Where the first free character of the caption is, or -1. Marked ampersands ("&&") are skipped
// whole, so that the "&" inserted before the character is never read as part of one.
qsizetype FirstFreeCharacter(const QString& caption, const QSet<QChar>& used)
{
    for (qsizetype index = 0; index < caption.size(); ++index) {
        const QChar character = caption.at(index);
        if (character == u'&') {
            ++index;
            continue;
        }
        if (character.isLetterOrNumber() && !used.contains(character.toUpper()))
            return index;
    }
    return -1;
}

// The caption without the mark of its access key.
QString WithoutMark(const QString& caption)
{
    for (qsizetype index = 0; index + 1 < caption.size(); ++index) {
        if (caption.at(index) != u'&')
            continue;
        if (caption.at(index + 1) != u'&')
            return QString(caption).remove(index, 1);
        ++index;
    }
    return caption;
}

} // namespace

QChar AccessKey(const QString& caption)
{
    for (qsizetype index = 0; index + 1 < caption.size(); ++index) {
        if (caption.at(index) != u'&')
            continue;
        if (caption.at(index + 1) != u'&')
            return caption.at(index + 1).toUpper();
        ++index;
    }
    return {};
}

void AssignAccessKeys(QWidget& menu)
{
    // The first item that marks a key keeps it; the others are given one like unmarked items.
    QSet<QChar> used;
    QList<QAction*> unmarked;
    for (QAction* item : menu.actions()) {
        if (item->menu())
            AssignAccessKeys(*item->menu());
        if (item->isSeparator())
            continue;
        const QChar key = AccessKey(item->text());
        if (!key.isNull() && !used.contains(key))
            used.insert(key);
        else
            unmarked << item;
    }
    for (QAction* item : unmarked) {
        const QString caption = WithoutMark(item->text());
        const qsizetype index = FirstFreeCharacter(caption, used);
        if (index >= 0)
            used.insert(caption.at(index).toUpper());
        item->setText(index >= 0 ? QString(caption).insert(index, u'&') : caption);
    }
}
