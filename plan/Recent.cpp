#include "plan/Recent.h"

#include "app/KovaError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

TRecent::TRecent(const QString& fileName, QObject* parent) : QObject(parent), FileName(fileName)
{}

void TRecent::Load()
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKovaError(QStringLiteral("Cannot read %1").arg(FileName));
    QString text = QString::fromUtf8(file.readAll());
    text = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    Items = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!Items.isEmpty() && Items.constLast().isEmpty())
        Items.removeLast();
}

void TRecent::Save() const
{
    QSaveFile file(FileName);
    QByteArray data;
    for (const QString& item : Items)
        data += item.toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EKovaError(QStringLiteral("Unable to write to %1").arg(FileName));
}

void TRecent::Add(const QString& path)
{
    Items.removeAll(path);
    Items.append(path);
    while (Items.size() > 5)
        Items.removeFirst();
    Save();
    Q_EMIT changed();
}

void TRecent::PruneMissing()
{
    Items.removeIf([](const QString& item) { return !QFile::exists(item); });
}

void TRecent::Reset()
{
    Items.clear();
    Save();
}

void TRecent::Remove(const QString& path)
{
    Items.removeAll(path);
}
