#pragma once

#include <QByteArray>

// Plan files built to make a reader slow: thousands of attributes, comments, processing
// instructions, white space or nesting around a plan whose name is "N" and whose answer 7 is
// "seven". Shared by the plan file's tests and its benchmark.
namespace HostilePlans {

// A plan with extra markup: around sits between the fields, step7Tag inside the opening tag of
// Step7, prolog before the root.
inline QByteArray Plan(const QByteArray& around, const QByteArray& step7Tag = {},
                       const QByteArray& prolog = {})
{
    return "<?xml version=\"1.0\"?>" + prolog + "<Kova><Plan><KovaName>N</KovaName>" + around +
           "<Step7" + step7Tag + ">seven</Step7></Plan></Kova>";
}

// count attributes named a0, a1, ... with the value v, each after a space.
inline QByteArray Attributes(int count, const QByteArray& prefix = "a")
{
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += ' ' + prefix + QByteArray::number(i) + "=\"v\"";
    return attributes;
}

inline QByteArray AttributesOnOneElement(int count)
{
    return Plan({}, Attributes(count));
}

// The same number of attributes, perElement to an element.
inline QByteArray AttributesSpread(int count, int perElement = 10)
{
    const QByteArray element = "<Extra" + Attributes(perElement) + "/>";
    return Plan(element.repeated(count / perElement));
}

// count elements named with the prefix declared first of namespaces declarations in scope.
inline QByteArray PrefixedElements(int count, int namespaces)
{
    return Plan("<a" + Attributes(namespaces, "xmlns:p") + ">" +
                QByteArray("<p0:e/>").repeated(count) + "</a>");
}

// Elements nested depth deep beside the fields, each declaring a namespace when namespaces.
inline QByteArray Nested(int depth, bool namespaces = false)
{
    const QByteArray open = namespaces ? "<a xmlns:p=\"urn:p\">" : "<a>";
    return Plan(open.repeated(depth) + QByteArray("</a>").repeated(depth));
}

inline QByteArray Comments(int count)
{
    return Plan(QByteArray("<!-- a comment -->").repeated(count));
}

inline QByteArray Instructions(int count)
{
    return Plan(QByteArray("<?kova note?>").repeated(count));
}

// bytes of white space between the elements and as much inside a tag.
inline QByteArray WhiteSpace(int bytes)
{
    return Plan(QByteArray(bytes / 2, ' ') + QByteArray(bytes / 2, '\n'), QByteArray(bytes, '\t'));
}

// A document type that declares default attributes, count of them, which the reader would add
// to each of count elements.
inline QByteArray DefaultAttributes(int count)
{
    QByteArray declarations;
    for (int i = 0; i < count; ++i)
        declarations += "<!ATTLIST Extra d" + QByteArray::number(i) + " CDATA \"v\">";
    return Plan(QByteArray("<Extra/>").repeated(count), {},
                "<!DOCTYPE Kova [" + declarations + "]>");
}

} // namespace HostilePlans
