/*
 * Builds a pale bar that starts hidden, holding an icon, a selectable wrapped text and a close
 * button. showNotWritten and showWrittenAgain both go through showNews, which replaces the icon
 * and text and shows the bar; the close button only hides it, so the next news shows it again.
 */
#include "app/window/RecoveryNotice.h"

#include "common/Dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TRecoveryNotice::TRecoveryNotice(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlRecoveryNotice"));
    setFrameShape(QFrame::StyledPanel);
    // The pale yellow of a note on the desk: seen, but not an alarm.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf6, 0xcc));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // Without this the frame does not paint its background, and the yellow Window colour set above
    // would not appear.
    setAutoFillBackground(true);

    m_icon = new QLabel;
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("lblRecoveryNotice"));
    // Plain text, so a folder name or reason containing "<" or "&" is shown as written rather than
    // read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // So that the folder's name can be copied into a file manager.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("btnRecoveryNoticeClose"));
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
    hide();
}

void TRecoveryNotice::showNotWritten(const QString& folder, const QString& reason)
{
    showNews(QStyle::SP_MessageBoxWarning,
             QStringLiteral("KOVA cannot keep a recovery copy of your unsaved changes in \"%1\": "
                            "%2 Your plan is safe once you save it.")
                 .arg(QDir::toNativeSeparators(folder), StandardErrorText(reason)));
}

void TRecoveryNotice::showWrittenAgain()
{
    showNews(QStyle::SP_MessageBoxInformation,
             QStringLiteral("KOVA is keeping a recovery copy of your unsaved changes again."));
}

QString TRecoveryNotice::text() const
{
    return m_text->text();
}

// Shown without taking the focus, so that the user's typing goes on where it was.
void TRecoveryNotice::showNews(QStyle::StandardPixmap icon, const QString& text)
{
    // Sizes the icon by this widget's style metric for small icons, so it matches the text line
    // rather than a dialog's large icon.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
    m_text->setText(text);
    // Gives assistive tools the same news that the label shows.
    setAccessibleDescription(text);
    show();
}
