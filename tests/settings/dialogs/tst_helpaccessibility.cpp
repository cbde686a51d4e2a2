/*
 * Checks what the help window's browser offers to assistive technology through QAccessible: its
 * text, its links as child objects, and pressing those links. The page interface is queried from
 * the browser. ReadableText reads all of its text interface, and Links takes children from the
 * front for as long as their role is Link, since the browser's own parts come after them. Each
 * test builds a THelpWindow on the installed help folder and loads a page or an HTML fragment. It
 * then compares what the interface reports with the rendered text or with a count of links in the
 * page's source file.
 */
#include "settings/dialogs/HelpWindow.h"
#include "tests/support/TestHome.h"

#include <QAccessible>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString HelpPages = QStringLiteral(KOVA_BIN_DIR "/help/");

// What QTextDocument puts in its text for frames (tables and their cells), pictures and breaks.
const QString Markers = QStringLiteral("\uFDD0\uFDD1\uFFFC\u2028\u2029");

bool HasMarker(const QString& text)
{
    // True when the text holds any one of the markers. It is used to show both that the raw
    // document has them and that the readable text has none.
    return std::any_of(Markers.cbegin(), Markers.cend(),
                       [&text](QChar marker) { return text.contains(marker); });
}

QAccessibleInterface& PageOf(THelpWindow& window)
{
    // Qt caches one interface per object, so repeated calls for the same browser give the same
    // interface; linksAreChildren relies on this when it compares each link's parent.
    return *QAccessible::queryAccessibleInterface(window.browser());
}

QString ReadableText(QAccessibleInterface& page)
{
    QAccessibleTextInterface* text = page.textInterface();
    // A page without a text interface reads as "<no text>", so later comparisons fail while
    // showing that value.
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

// The page's links, which come before the browser's own parts (its scroll bars).
QList<QAccessibleInterface*> Links(QAccessibleInterface& page)
{
    QList<QAccessibleInterface*> links;
    // Stops at the first child that is not a link, so only links that come before the scroll bars
    // are counted.
    for (int i = 0; i < page.childCount() && page.child(i)->role() == QAccessible::Link; ++i)
        links << page.child(i);
    return links;
}

QStringList LinkNames(QAccessibleInterface& page)
{
    QStringList names;
    for (QAccessibleInterface* link : Links(page))
        names << link->text(QAccessible::Name);
    return names;
}

// Returns the first link whose accessible name equals the given name, or nullptr when none does.
QAccessibleInterface* LinkNamed(QAccessibleInterface& page, const QString& name)
{
    const auto links = Links(page);
    const auto named = std::find_if(links.cbegin(), links.cend(), [&name](auto* link) {
        return link->text(QAccessible::Name) == name;
    });
    return named == links.cend() ? nullptr : *named;
}

// How many links a page's file writes.
int LinksInFile(const QString& page)
{
    QFile file(HelpPages + page);
    // Returns -1 for an unreadable file, which never equals a list size, so any comparison with it
    // fails.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Counts the literal "<a href=" in the source. An anchor with other spacing, or with an
    // attribute before href, is not counted.
    return int(
        QString::fromUtf8(file.readAll()).count(QRegularExpression(QStringLiteral("<a href="))));
}

} // namespace

class TestHelpAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void fragmentReadsAsText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // No such image file exists, so only the alt text, or nothing, stands where the picture
        // was.
        QTest::newRow("a picture reads as its alternative text")
            << R"(<p>Ride <img src="none.png" alt="a bicycle"> today</p>)"
            << "Ride a bicycle today";
        // Nothing replaces the picture, which leaves both spaces around it, hence the double
        // space.
        QTest::newRow("a picture without one reads as nothing")
            << R"(<p>Ride <img src="none.png"> today</p>)"
            << "Ride  today";
        QTest::newRow("table cells read as lines")
            << "<table><tr><td>One</td><td>Two</td></tr></table><p>After</p>"
            << "One\nTwo\nAfter";
        // The empty paragraph adds no blank line, so First, line and Second end up on three lines.
        QTest::newRow("a line break and paragraphs read as line breaks")
            << "<p>First<br>line</p><p></p><p>Second</p>"
            << "First\nline\nSecond";
        QTest::newRow("a no-break space reads as a space") << "<p>15&nbsp;steps</p>"
                                                           << "15 steps";
    }

    void fragmentReadsAsText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        THelpWindow window(HelpPages);
        // setHtml bypasses the help folder, so each row reads only its own fragment.
        window.browser()->setHtml(html);
        QCOMPARE(ReadableText(PageOf(window)), text);
    }

    void helpPageReadsAsText_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("contents: tables and pictures")
            << "index.html"
            << QStringList{"Writing your marketing plan", "KOVA walks you through",
                           "1. Desired Result", "Purpose"};
        QTest::newRow("a step: tables, a picture, a tip")
            << "topic-1007.html"
            << QStringList{"7. Personality", "Tip: Ask two or three customers"};
    }

    void helpPageReadsAsText()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, words);
        THelpWindow window(HelpPages);
        window.browser()->setSource(QUrl::fromLocalFile(HelpPages + page));
        // The raw document must contain markers, so the later check that the readable text has
        // none tests a real conversion.
        QVERIFY(HasMarker(window.browser()->document()->toRawText()));

        QAccessibleInterface& face = PageOf(window);
        QCOMPARE(face.role(), QAccessible::Document);
        // The document's accessible name must equal the window title.
        QCOMPARE(face.text(QAccessible::Name), window.windowTitle());
        QVERIFY(face.state().readOnly);
        const QString text = ReadableText(face);
        QVERIFY2(!HasMarker(text), qPrintable(text));
        for (const QString& word : std::as_const(words))
            QVERIFY2(text.contains(word), qPrintable(word));
        int start = 0;
        int end = 0;
        // The line reported at the first expected word's offset, once trimmed, must equal the
        // readable text from that word up to the next newline.
        const int at = int(text.indexOf(words.first()));
        QCOMPARE(face.textInterface()
                     ->textAtOffset(at, QAccessible::LineBoundary, &start, &end)
                     .trimmed(),
                 text.mid(at).section(u'\n', 0, 0));
    }

    void linksAreChildren_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("firstTarget");
        QTest::newRow("contents") << "index.html"
                                  << "Meet Fenwick Cycles >"
                                  << "example.html";
        QTest::newRow("a step") << "topic-1007.html"
                                << "< Step 6"
                                << "topic-1006.html";
    }

    void linksAreChildren()
    {
        QFETCH(QString, page);
        QFETCH(QString, firstName);
        QFETCH(QString, firstTarget);
        THelpWindow window(HelpPages);
        window.browser()->setSource(QUrl::fromLocalFile(HelpPages + page));
        QAccessibleInterface& face = PageOf(window);

        const auto links = Links(face);
        // One child per "<a href=" in the file, in order. Each must have a name, a description and
        // the press action as its only action.
        QCOMPARE(links.size(), LinksInFile(page));
        for (int i = 0; i < links.size(); ++i) {
            QAccessibleInterface* link = links.at(i);
            QVERIFY(!link->text(QAccessible::Name).trimmed().isEmpty());
            QVERIFY(!link->text(QAccessible::Description).isEmpty());
            QCOMPARE(face.indexOfChild(link), i);
            QCOMPARE(link->parent(), &face);
            QCOMPARE(link->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
        }
        QCOMPARE(links.first()->text(QAccessible::Name), firstName);
        // The description carries the link's target as the page writes it.
        QCOMPARE(links.first()->text(QAccessible::Description), firstTarget);
        // The scroll bars are still there after the links.
        QVERIFY(face.childCount() > links.size());
        // The child after the last link must still answer to its own index, so the browser's own
        // parts remain after the links.
        QCOMPARE(face.indexOfChild(face.child(links.size())), links.size());
    }

    void pressingALinkShowsItsPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("contents to a step") << "index.html"
                                            << "7. Personality"
                                            << "topic-1007.html";
        QTest::newRow("a step to the next") << "topic-1007.html"
                                            << "Step 8 >"
                                            << "topic-1008.html";
        QTest::newRow("a step to the contents") << "topic-1007.html"
                                                << "Contents"
                                                << "index.html";
    }

    void pressingALinkShowsItsPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, link);
        QFETCH(QString, target);
        THelpWindow window(HelpPages);
        window.browser()->setSource(QUrl::fromLocalFile(HelpPages + page));
        QAccessibleInterface& face = PageOf(window);
        QAccessibleInterface* pressed = LinkNamed(face, link);
        QVERIFY2(pressed, qPrintable(LinkNames(face).join(u'|')));

        // Pressing through the action interface must navigate just as a mouse click does.
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.currentPage().fileName(), target);
        // The links follow the page now shown.
        QCOMPARE(Links(face).size(), LinksInFile(target));
        // The pressed link's name must be gone from the new page, unless the target is index.html.
        QVERIFY(!LinkNames(face).contains(link) || target == QLatin1String("index.html"));
        QVERIFY(!HasMarker(ReadableText(face)));
        // Going back must rebuild the link list for the first page.
        window.browser()->backward();
        QCOMPARE(Links(face).size(), LinksInFile(page));
    }

    void linkIsWhereItShows()
    {
        THelpWindow window(HelpPages);
        // Shown and exposed so that the links have screen geometry.
        window.showContents();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface& face = PageOf(window);
        QAccessibleInterface* link = LinkNamed(face, QStringLiteral("Meet Fenwick Cycles >"));
        QVERIFY(link);
        const QRect rect = link->rect();
        QVERIFY(!rect.isEmpty());
        QVERIFY(face.rect().contains(rect));
        // Hit testing at the link's centre must find the link itself, so its rectangle matches
        // where it is drawn.
        QCOMPARE(face.childAt(rect.center().x(), rect.center().y()), link);
        QVERIFY(!link->state().offscreen);
    }
};

KOVA_TEST_MAIN(TestHelpAccessibility)
#include "tst_helpaccessibility.moc"
