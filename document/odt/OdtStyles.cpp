/*
 * Gives each distinct automatic style one name, found by comparing whole styles, and writes the
 * styles in the order they were first named. m_styles and m_names grow together, so a style's
 * index in one is its name's index in the other.
 */
#include "document/odt/OdtStyles.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace {

QString FamilyWord(const QString& family)
{
    static const std::pair<QString, QString> words[] = {
        {QStringLiteral("paragraph"), QStringLiteral("P")},
        {QStringLiteral("text"), QStringLiteral("T")},
        {QStringLiteral("table"), QStringLiteral("Table")},
        {QStringLiteral("table-column"), QStringLiteral("Column")},
        {QStringLiteral("table-row"), QStringLiteral("Row")},
        {QStringLiteral("table-cell"), QStringLiteral("Cell")},
    };
    for (const auto& [name, word] : words) {
        if (name == family)
            return word;
    }
    // Any family not listed is named with S.
    return QStringLiteral("S");
}

} // namespace

QString TOdtStyles::name(const TOdtStyle& style)
{
    const qsizetype index = m_styles.indexOf(style);
    if (index >= 0)
        return m_names[index];
    // The number counts the styles of that family already kept, so with prefix M and two
    // table-cell styles known, a third becomes MCell3.
    const auto sameFamily =
        std::count_if(m_styles.begin(), m_styles.end(),
                      [&](const TOdtStyle& s) { return s.family == style.family; });
    m_styles.append(style);
    m_names.append(m_prefix + FamilyWord(style.family) + QString::number(sameFamily + 1));
    return m_names.last();
}

void TOdtStyles::write(QXmlStreamWriter& xml) const
{
    for (qsizetype i = 0; i < m_styles.size(); ++i) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), m_names[i]);
        xml.writeAttribute(QStringLiteral("style:family"), m_styles[i].family);
        // Each property group becomes an empty element whose attributes keep their listed order.
        for (const TOdtStyle::TProperties& properties : m_styles[i].properties) {
            xml.writeEmptyElement(properties.element);
            for (const auto& [name, value] : properties.attributes)
                xml.writeAttribute(name, value);
        }
        xml.writeEndElement();
    }
}
