#pragma once

#include <QFrame>
#include <QStyle>

class QLabel;

// A bar across the top of the window that tells the user, without stopping their typing, that
// recovery copies cannot be written (where, and why), and later that they are written again.
// It stays until the user closes it or its news changes.
class TRecoveryNotice : public QFrame
{
    Q_OBJECT

public:
    explicit TRecoveryNotice(QWidget* parent = nullptr);

    void showNotWritten(const QString& folder, const QString& reason);
    void showWrittenAgain();

    QString text() const;

private:
    void showNews(QStyle::StandardPixmap icon, const QString& text);

    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};
