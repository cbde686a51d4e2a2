#pragma once

#include <QList>
#include <QString>

#include <utility>

class QXmlStreamWriter;

// One automatic style of an OpenDocument file: its family ("paragraph", "text", "table-cell", ...)
// and its properties, element by element.
struct TOdtStyle
{
    struct TProperties
    {
        QString element; // "style:paragraph-properties"
        QList<std::pair<QString, QString>> attributes;

        bool operator==(const TProperties&) const = default;
    };
    QString family;
    QList<TProperties> properties;

    bool operator==(const TOdtStyle&) const = default;
};

// The automatic styles of one part of an OpenDocument file. Each is written once, however often it
// is used, and named by the part's prefix, a word for its family and a number: "P3", "MCell1".
class TOdtStyles
{
public:
    explicit TOdtStyles(const QString& prefix) : m_prefix(prefix) {}

    QString name(const TOdtStyle& style);
    // The styles as the part's office:automatic-styles hold them, one style:style each.
    void write(QXmlStreamWriter& xml) const;

private:
    QString m_prefix;
    QList<TOdtStyle> m_styles;
    QStringList m_names;
};
