/*
 * Builds the finish bar: a headline and a detail line beside Print, Save as PDF and Export
 * buttons, whose clicks are passed on as the bar's own signals. Both texts are rewritten from the
 * progress model whenever a step or the whole plan changes. The detail label is filled in both
 * forms but shown only in the NamesEmptySteps form.
 */
#include "app/window/FinishBar.h"

#include "app/window/Fonts.h"
#include "document/DocumentCheck.h"
#include "plan/PlanProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor HeadlineColour(0, 98, 159);

// The description serves as both tooltip and accessible description, so a screen reader hears what
// the tooltip shows.
QPushButton* CommandButton(const QString& text, const char* name, const QString& description)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleDescription(description);
    button->setToolTip(description);
    return button;
}

} // namespace

TFinishBar::TFinishBar(const TPlanProgress& progress, TDetail detail, QWidget* parent)
    : TGradientPanel(parent), m_progress(progress)
{
    setObjectName(QStringLiteral("pnlFinish"));
    setAccessibleName(QStringLiteral("Finish your plan"));

    m_headline = new QLabel;
    m_headline->setObjectName(QStringLiteral("lblFinishHeadline"));
    m_headline->setFont(PixelFont(14, true));
    QPalette palette = m_headline->palette();
    palette.setColor(QPalette::WindowText, HeadlineColour);
    m_headline->setPalette(palette);
    m_detail = new QLabel;
    m_detail->setObjectName(QStringLiteral("lblFinishDetail"));
    m_detail->setFont(PixelFont(12));

    auto* print = CommandButton(QStringLiteral("Print..."), "btnFinishPrint",
                                QStringLiteral("Prints the plan (Ctrl+P)"));
    auto* pdf = CommandButton(QStringLiteral("Save as PDF..."), "btnFinishSaveAsPdf",
                              QStringLiteral("Saves the plan as a PDF document to send or keep"));
    auto* exportButton =
        CommandButton(QStringLiteral("Export..."), "btnFinishExport",
                      QStringLiteral("Saves the plan as a document for a word processor"));
    connect(print, &QPushButton::clicked, this, &TFinishBar::printClicked);
    connect(pdf, &QPushButton::clicked, this, &TFinishBar::saveAsPdfClicked);
    connect(exportButton, &QPushButton::clicked, this, &TFinishBar::exportClicked);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_headline);
    texts->addWidget(m_detail);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 7);
    layout->setSpacing(6);
    layout->addLayout(texts, 1);
    // Buttons get no stretch and sit centred vertically; the text column, with stretch 1, takes
    // the remaining width.
    for (QPushButton* button : {print, pdf, exportButton})
        layout->addWidget(button, 0, Qt::AlignVCenter);
    // In the Headline form the detail is still set by showProgress but hidden, so detail() still
    // reports the empty-step warning.
    m_detail->setVisible(detail == TDetail::NamesEmptySteps);

    connect(&m_progress, &TPlanProgress::stepChanged, this, &TFinishBar::showProgress);
    connect(&m_progress, &TPlanProgress::planChanged, this, &TFinishBar::showProgress);
    // Run once here so that both texts are right before the first change arrives.
    showProgress();
}

QString TFinishBar::headline() const
{
    return m_headline->text();
}

QString TFinishBar::detail() const
{
    return m_detail->text();
}

void TFinishBar::showProgress()
{
    // An empty list means every step has its answer and gives the ready headline; any empty step
    // gives "Finish your plan" and a warning built from the list.
    const QList<int> empty = m_progress.emptySteps();
    m_headline->setText(empty.isEmpty() ? QStringLiteral("Your plan is ready")
                                        : QStringLiteral("Finish your plan"));
    m_detail->setText(empty.isEmpty() ? QStringLiteral("Print it, or save it to send or keep.")
                                      : EmptyStepsWarning(empty));
}
