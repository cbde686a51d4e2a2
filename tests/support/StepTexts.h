#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// An answer of exactly count words, for the status rule's thresholds.
inline QString Words(int count)
{
    return QStringList(count, QStringLiteral("word")).join(u' ');
}

// An icon as drawn at 16 pixels and a pixel ratio of 1, to compare status pictures.
inline QImage Picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16), 1.0).toImage();
}
