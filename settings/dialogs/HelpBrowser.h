#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QTextBrowser>

class QTextDocument;

// A link of a help page as a reader meets it: its words, where it points, and the characters
// of the document it covers (from start up to, not including, end).
struct THelpLink
{
    QString text;
    QString href;
    int start = 0;
    int end = 0;
};

// A help page as words to read: the document's text with its frame, picture and line-break
// markers turned into line breaks or a picture's alternative text, and the page's links. For
// every character of text, positions holds the document position it was read from.
struct THelpPageText
{
    QString text;
    QList<int> positions;
    QList<THelpLink> links;
};

THelpPageText ReadHelpPage(const QTextDocument& document);

// The help window's page browser. It reads its page out as plain words and links for a screen
// reader (see HelpAccessible.h) and keeps that reading up to date as pages change.
class THelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THelpBrowser(QWidget* parent = nullptr);

    const THelpPageText& pageText() const;
    // Counts the pages shown, so that what was read from an earlier page can tell it is stale.
    int pageNumber() const { return m_pageNumber; }
    // Follows a link as a click on it does.
    void activateLink(const THelpLink& link);
    // On the screen: the characters of the document from `from` up to `to`.
    QRect screenRect(int from, int to) const;

private:
    void pageChanged();
    void announcePage();

    mutable THelpPageText m_pageText;
    mutable bool m_pageTextRead = false;
    int m_pageNumber = 0;
    // The page text a screen reader was last told of.
    QString m_announcedText;
    bool m_announcing = false;
};
