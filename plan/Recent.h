#pragma once

#include <QObject>
#include <QStringList>

class TRecent : public QObject
{
    Q_OBJECT

public:
    explicit TRecent(const QString& fileName, QObject* parent = nullptr);

    QStringList Items;
    QString FileName;

    void Load();
    void Save() const;
    void Add(const QString& path);
    void PruneMissing();
    void Reset();
    void Remove(const QString& path);

Q_SIGNALS:
    void changed();
};
