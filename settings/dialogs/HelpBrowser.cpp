#include "settings/dialogs/HelpBrowser.h"

#include "settings/dialogs/HelpAccessible.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Builds a page's readable text one document character at a time.
class THelpPageReader
{
public:
    THelpPageText read(const QTextDocument& document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                readFragment(it.fragment());
            breakLine(block.position() + block.length() - 1);
        }
        if (m_page.text.endsWith(u'\n')) {
            m_page.text.chop(1);
            m_page.positions.removeLast();
        }
        return std::move(m_page);
    }

private:
    void readFragment(const QTextFragment& fragment)
    {
        const int textStart = m_page.text.size();
        const QTextCharFormat format = fragment.charFormat();
        const QString text = fragment.text();
        for (int i = 0; i < text.size(); ++i)
            readCharacter(text.at(i), fragment.position() + i, format);
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        if (!href.isEmpty())
            addToLink(href, fragment, m_page.text.mid(textStart));
    }

    void readCharacter(QChar character, int position, const QTextCharFormat& format)
    {
        switch (character.unicode()) {
        case QChar::ObjectReplacementCharacter:
            // A picture reads as its alternative text, or not at all.
            append(format.stringProperty(QTextFormat::ImageAltText), position);
            break;
        case 0xFDD0: // the start and the end of a frame (a table, a cell)
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            breakLine(position);
            break;
        case QChar::Nbsp:
            append(QStringLiteral(" "), position);
            break;
        default:
            append(QString(character), position);
        }
    }

    // Empty paragraphs and the cells of a table (some hold only a no-break space) would otherwise
    // read as runs of blank lines.
    void breakLine(int position)
    {
        const qsizetype lineStart = m_page.text.lastIndexOf(u'\n') + 1;
        if (m_page.text.sliced(lineStart).trimmed().isEmpty()) {
            m_page.text.truncate(lineStart);
            m_page.positions.resize(lineStart);
            return;
        }
        append(QStringLiteral("\n"), position);
    }

    void append(const QString& text, int position)
    {
        m_page.text += text;
        m_page.positions.insert(m_page.positions.size(), text.size(), position);
    }

    // A link written with several looks (a bold word in it) comes as several fragments.
    void addToLink(const QString& href, const QTextFragment& fragment, const QString& text)
    {
        QList<THelpLink>& links = m_page.links;
        if (links.isEmpty() || links.last().href != href || links.last().end != fragment.position())
            links.append({QString(), href, fragment.position(), fragment.position()});
        links.last().text = (links.last().text + text).simplified();
        links.last().end = fragment.position() + fragment.length();
    }

    THelpPageText m_page;
};

} // namespace

THelpPageText ReadHelpPage(const QTextDocument& document)
{
    return THelpPageReader().read(document);
}

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    InstallHelpAccessibility();
    connect(this, &QTextEdit::textChanged, this, &THelpBrowser::pageChanged);
}

const THelpPageText& THelpBrowser::pageText() const
{
    if (!m_pageTextRead) {
        m_pageText = ReadHelpPage(*document());
        m_pageTextRead = true;
    }
    return m_pageText;
}

void THelpBrowser::activateLink(const THelpLink& link)
{
    // The browser hands a clicked link to the window as it is written in the page.
    emit anchorClicked(QUrl(link.href));
}

QRect THelpBrowser::screenRect(int from, int to) const
{
    QTextCursor cursor(document());
    QRect rect;
    for (int position = from; position <= to; ++position) {
        cursor.setPosition(position);
        rect |= cursorRect(cursor);
    }
    return {viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

void THelpBrowser::pageChanged()
{
    m_pageTextRead = false;
    ++m_pageNumber;
    // Loading a page changes the document more than once; a screen reader hears of it once,
    // when it is complete.
    if (QAccessible::isActive() && !m_announcing) {
        m_announcing = true;
        QMetaObject::invokeMethod(this, &THelpBrowser::announcePage, Qt::QueuedConnection);
    }
}

void THelpBrowser::announcePage()
{
    m_announcing = false;
    const QString text = pageText().text;
    QAccessibleTextUpdateEvent textEvent(this, 0, m_announcedText, text);
    QAccessible::updateAccessibility(&textEvent);
    m_announcedText = text;
    QAccessibleEvent linksEvent(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&linksEvent);
}
