/*
 * Shows the setup download in a non-modal tool window driven by the update checker's signals:
 * start resets and shows it, showProgress fills its labels and bar, and finish stops the animation
 * and hides it. The free functions turn byte counts, rates and seconds into the texts shown. While
 * a check runs, cancelling goes through the checker.
 */
#include "settings/dialogs/DownloadProgress.h"

#include "settings/update/UpdateChecker.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bar values are ints, so progress is scaled to 1000 steps: 1.5 GB of 3 GB shows as 500.
constexpr int BarSteps = 1000; // the bar counts in steps, so that files past 2 GB fit

QString TitleFor(const QString& text)
{
    return text + QStringLiteral(" ...");
}

QString SizeText(qint64 bytes)
{
    // Traditional format counts in powers of 1024, here with one decimal.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QString BytesDoneText(qint64 bytesDone, qint64 bytesTotal)
{
    // A negative total means the size is unknown, so only the amount done is shown.
    if (bytesTotal < 0)
        return SizeText(bytesDone);
    return SizeText(bytesDone) + QStringLiteral(" of ") + SizeText(bytesTotal);
}

QString TransferRateText(double bytesPerSecond)
{
    // No rate yet gives empty text rather than a zero rate.
    if (bytesPerSecond <= 0)
        return {};
    return SizeText(qint64(bytesPerSecond)) + QStringLiteral("/s");
}

QString TimeLeftText(qint64 seconds)
{
    if (seconds < 0)
        return {};
    // Examples: 3725 seconds gives 1:02:05 and 125 seconds gives 2:05. The minutes are zero-padded
    // only when hours are shown.
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 % 60;
    const QChar zero(u'0');
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, zero)
            .arg(seconds % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds % 60, 2, 10, zero);
}

QString TransferRateText(const TDownloadProgress& progress)
{
    // A stalled download shows a zero rate and "stalled" in place of the time estimate, whatever
    // its last figures were.
    return progress.stalled ? SizeText(0) + QStringLiteral("/s")
                            : TransferRateText(progress.bytesPerSecond);
}

QString TimeLeftText(const TDownloadProgress& progress)
{
    return progress.stalled ? QStringLiteral("stalled") : TimeLeftText(progress.secondsLeft);
}

TfrmDownloadProgress::TfrmDownloadProgress(TUpdateChecker& checker, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_checker(checker), m_picture(new QLabel(this)),
      m_movie(new QMovie(QStringLiteral(":/pictures/downloading.gif"), QByteArray(), this)),
      m_fileName(new QLabel(this)), m_bytes(new QLabel(this)), m_rate(new QLabel(this)),
      m_timeLeft(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmDownloadProgress"));
    setModal(false);
    // The user goes on working in the main window while the download runs; its keys, Ctrl+Q
    // among them, stay there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_picture->setObjectName(QStringLiteral("imgDownloading"));
    m_picture->setAlignment(Qt::AlignCenter);
    // Without the animation resource the picture is hidden, so it leaves no empty space.
    if (m_movie->isValid())
        m_picture->setMovie(m_movie);
    else
        m_picture->hide();

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("File :"), m_fileName);
    details->addRow(QStringLiteral("Progress :"), m_bytes);
    details->addRow(QStringLiteral("Transfer rate :"), m_rate);
    details->addRow(QStringLiteral("Estimated time left :"), m_timeLeft);
    m_bar->setTextVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // The Cancel button, and the Escape key, reach the overridden reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmDownloadProgress::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addLayout(details);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    connect(&m_checker, &TUpdateChecker::setupDownloadStarted, this, &TfrmDownloadProgress::start);
    connect(&m_checker, &TUpdateChecker::setupDownloadProgress, this,
            &TfrmDownloadProgress::showProgress);
    connect(&m_checker, &TUpdateChecker::setupDownloadEnded, this, &TfrmDownloadProgress::finish);
}

void TfrmDownloadProgress::start(const QString& itemText)
{
    setWindowTitle(TitleFor(itemText));
    // Figures from an earlier download are cleared, and the bar returns to a fixed range in case
    // it was left busy.
    for (QLabel* label : {m_fileName, m_bytes, m_rate, m_timeLeft})
        label->clear();
    m_bar->setRange(0, BarSteps);
    m_bar->setValue(0);
    if (m_movie->isValid())
        m_movie->start();
    show();
}

void TfrmDownloadProgress::finish()
{
    m_movie->stop();
    hide();
}

void TfrmDownloadProgress::reject()
{
    // While a check runs, the window stays up until the cancel takes effect; otherwise it closes
    // like any dialog.
    if (m_checker.isChecking())
        m_checker.cancel(); // its end of the download hides the window
    else
        QDialog::reject();
}

void TfrmDownloadProgress::showProgress(const TDownloadProgress& progress)
{
    m_fileName->setText(progress.fileName);
    m_bytes->setText(BytesDoneText(progress.bytesDone, progress.bytesTotal));
    m_rate->setText(TransferRateText(progress));
    m_timeLeft->setText(TimeLeftText(progress));
    // bytesDone * 1000 stays within 64 bits for any real file size.
    if (progress.bytesTotal > 0) {
        m_bar->setRange(0, BarSteps);
        m_bar->setValue(int(progress.bytesDone * BarSteps / progress.bytesTotal));
    } else {
        m_bar->setRange(0, 0); // a busy bar while the size is unknown
    }
}
