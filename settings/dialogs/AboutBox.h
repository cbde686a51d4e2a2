#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// The about box: side picture, product description, version, build time of the program file
// and a link to the maker's web site.
class TfrmAboutBox : public QDialog
{
    Q_OBJECT

public:
    // How a web address is opened; the shell's opener unless a test puts its own.
    using TOpener = std::function<void(const QString&)>;

    explicit TfrmAboutBox(QWidget* parent = nullptr, TOpener opener = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPanel();
    QLabel* addLabel(QWidget* panel, const char* name, const QString& text, int top);
    void lblAboutBoxVisit2Click();

    TOpener m_opener;
    QLabel* lblAboutBoxVisit2 = nullptr;
};

// The About command: shows the about box modally.
void ShowAboutBox(QWidget* parent);
