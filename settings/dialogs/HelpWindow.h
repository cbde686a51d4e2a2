#pragma once

#include "settings/dialogs/HelpBrowser.h"

#include <QMainWindow>
#include <QUrl>

// The application's help window: the help pages (a contents page and one page for each step)
// in a browser with Back, Forward and Contents. It is not modal, so the user can read a step's
// help beside the plan. The program keeps one of them, through ShowHelpContents and ShowHelpTopic.
class THelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // helpFolder holds the pages; with or without a trailing "/".
    explicit THelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    void showContents();
    // 1001 to 1015: the page of step 1 to 15; any other number: the contents page.
    void showTopic(int topic);

    // The page in view (its file URL), also when that file is missing.
    QUrl currentPage() const { return m_page; }
    THelpBrowser* browser() const { return m_browser; }

private:
    void buildToolBar();
    void showPage(const QUrl& page);
    void followLink(const QUrl& link);
    void updateTitle();

    QString m_helpFolder;
    QUrl m_page;
    THelpBrowser* m_browser;
};

// The file name of a help topic's page inside the help folder: "topic-1007.html" for topic 1007,
// "index.html" (the contents page) for a number that belongs to no step.
QString HelpTopicFileName(int topic);
// Where a new help window goes: its preferred size, but no more than 90 % of the screen's
// available area each way, centred over the window it was asked from and wholly on the area.
QRect HelpWindowRect(const QSize& preferred, const QRect& over, const QRect& area);
// Where the help pages are installed: the "help" folder beside the program, with a trailing "/".
QString HelpFolder();

// The commands of the main window: open the help window, or bring it to the front, at the
// contents page or at a topic. There is one help window; it closes with the program.
void ShowHelpContents();
void ShowHelpTopic(int topic);
// The help window while it is open, otherwise nullptr.
THelpWindow* OpenHelpWindow();
