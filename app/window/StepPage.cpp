/*
 * Builds the page for one step of the plan and offers setters that fill it for each step shown.
 * The constructor stacks a heading (question picture over title) above a splitter. The splitter's
 * left column holds read-only guidance and the More Help button; its right column holds the answer
 * editor, the finish bar and the navigation buttons. The answer editor gets a spell checker, a
 * highlighter and a spelling context menu, and its text changes become answerEdited except while
 * fillAnswer loads text. Button clicks are passed on as signals for the owner to act on.
 */
#include "app/window/StepPage.h"

#include "app/window/FinishBar.h"
#include "app/window/Fonts.h"
#include "app/window/PictureBox.h"
#include "app/window/PictureButton.h"
#include "app/window/SpellingHighlighter.h"
#include "app/window/SpellingMenu.h"
#include "app/window/WindowKeys.h"
#include "spelling/SpellChecker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The margin around each splitter column; the answer column uses it on every side but the bottom.
constexpr int ColumnMargin = 5;
constexpr int GuidanceWidth = 297;
const QColor TitleColour(0, 98, 159);

// The splitter's handle is white with a thin grey line down its middle.
const char SplitterStyle[] =
    "QSplitter::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
    " stop:0 white, stop:0.39 white, stop:0.4 #cbc7b8, stop:0.6 #cbc7b8,"
    " stop:0.61 white, stop:1 white); }";

QPushButton* NavigationButton(const char* text, const char* name, const QString& toolTip)
{
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    // Both navigation buttons share one fixed size, so the Previous and Next pair stays the same
    // width.
    button->setFixedSize(115, 25);
    return button;
}

QFrame* Line(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void MakeWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    widget->setPalette(palette);
    // A palette's Window colour is painted only when auto-fill is on; Base is the colour behind
    // the text in editors.
    widget->setAutoFillBackground(true);
}

// A catalogue title without the number it starts with ("1. Desired Result": "Desired Result").
QString TitleWithoutNumber(int step, const QString& title)
{
    const QString number = QStringLiteral("%1. ").arg(step);
    return title.startsWith(number) ? title.mid(number.size()) : title;
}

// Line breaks as the editors keep them: line feeds.
QString WithLineFeeds(QString text)
{
    // The pairs go first: replacing lone carriage returns first would turn "a\r\nb" into "a\n\nb"
    // instead of "a\nb".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

QString UpperCaseAscii(const QString& text)
{
    QString upper = text;
    // Changes only a to z by code arithmetic, e.g. 'c' (99) - 'a' (97) + 'A' (65) gives 67, 'C';
    // letters such as é stay as they are, unlike with toUpper.
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

// The finish bar is made here, before the layout, and buildAnswerColumn places it in the answer
// column.
TStepPage::TStepPage(const TPlanProgress& progress, QWidget* parent)
    : QWidget(parent), m_finish(new TFinishBar(progress, TFinishBar::TDetail::Headline))
{
    MakeWhite(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addSpacing(6);
    page->addLayout(buildHeading());
    page->addSpacing(4);
    page->addWidget(Line(QFrame::HLine));
    // Stretch 1 gives the work area all the height that the heading and the line leave.
    page->addWidget(buildWorkArea(), 1);
}

QLayout* TStepPage::buildHeading()
{
    m_question = new TPictureBox;
    m_question->setObjectName(QStringLiteral("ImageSection"));
    auto* questionStrip = new QHBoxLayout;
    questionStrip->setContentsMargins(0, 0, 0, 0);
    questionStrip->addWidget(m_question, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* questionHolder = new QWidget;
    // The fixed height keeps the title row in place whatever picture is set.
    questionHolder->setFixedHeight(25);
    questionHolder->setLayout(questionStrip);

    auto* thisStep = new TPictureBox(QStringLiteral(":/pictures/this-step.svg"), {112, 30});
    thisStep->setObjectName(QStringLiteral("Image6"));
    thisStep->setAccessibleName(QStringLiteral("This Step"));
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("lbSection"));
    m_title->setFont(PixelFont(19, true));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, TitleColour);
    m_title->setPalette(palette);
    m_title->setFixedHeight(30);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* titleStrip = new QHBoxLayout;
    titleStrip->setSpacing(8);
    titleStrip->addWidget(thisStep);
    titleStrip->addWidget(m_title, 1);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(questionHolder);
    heading->addLayout(titleStrip);
    return heading;
}

QSplitter* TStepPage::buildWorkArea()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setStyleSheet(QLatin1String(SplitterStyle));
    splitter->setHandleWidth(5);
    // Neither column can be dragged down to nothing; each stops at its minimum width (120 for
    // guidance, 260 for the answer).
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildGuidanceColumn());
    splitter->addWidget(buildAnswerColumn());
    // On resize, the guidance keeps its width and the answer column takes the change.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The initial widths are in a 1:10 ratio; QSplitter shares any extra or missing width by this
    // weight, so the guidance starts at 297 pixels only when the splitter is about 3267 wide.
    splitter->setSizes({GuidanceWidth, 10 * GuidanceWidth});
    return splitter;
}

QWidget* TStepPage::buildGuidanceColumn()
{
    m_guidance = new QPlainTextEdit;
    m_guidance->setObjectName(QStringLiteral("RichEdit2"));
    m_guidance->setFont(PixelFont(12));
    m_guidance->setFrameShape(QFrame::NoFrame);
    // Display only: with no focus, no selection and no context menu, Tab passes it by and the user
    // cannot copy from it or alter it.
    m_guidance->setReadOnly(true);
    m_guidance->setFocusPolicy(Qt::NoFocus);
    m_guidance->setTextInteractionFlags(Qt::NoTextInteraction);
    m_guidance->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_guidance->setContextMenuPolicy(Qt::NoContextMenu);
    MakeWhite(m_guidance);

    auto* moreHelp = new TPictureButton(
        QStringLiteral(":/pictures/more-help.svg"), {197, 85}, QStringLiteral("More Help"),
        WithKeys(QStringLiteral("Opens the help page of the step in view"), HelpKeys));
    moreHelp->setObjectName(QStringLiteral("jvBitmapButton2"));
    // The page only forwards the click; showing help is left to whatever connects to helpClicked.
    connect(moreHelp, &QAbstractButton::clicked, this, &TStepPage::helpClicked);

    auto* column = new QWidget;
    column->setMinimumWidth(120);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(ColumnMargin, ColumnMargin, ColumnMargin, ColumnMargin);
    layout->setSpacing(0);
    layout->addWidget(m_guidance, 1);
    auto* helpStrip = new QWidget;
    helpStrip->setFixedHeight(85);
    auto* helpLayout = new QHBoxLayout(helpStrip);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(moreHelp, 0, Qt::AlignLeft);
    layout->addWidget(helpStrip);
    return column;
}

QWidget* TStepPage::buildAnswerColumn()
{
    auto* caption = new QLabel(QStringLiteral("Your plan..."));
    caption->setObjectName(QStringLiteral("Label4"));
    caption->setFont(PixelFont(13));

    m_answer = new TAnswerEditor;
    m_answer->setObjectName(QStringLiteral("RichEdit1"));
    m_answer->setFont(PixelFont(13));
    m_answer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character in the answer instead of moving focus.
    m_answer->setTabChangesFocus(false);
    m_spelling = new TSpellChecker(this);
    m_spellingHighlighter = new TSpellingHighlighter(*m_spelling, *m_answer);
    // The pointer is not kept: the menu object is the editor's child and is deleted with it.
    new TSpellingMenu(*m_answer, *m_spelling);
    connect(m_answer, &QPlainTextEdit::textChanged, this, [this] {
        // Text set by fillAnswer also fires textChanged; the flag keeps it from counting as an
        // edit.
        if (!m_filling)
            Q_EMIT answerEdited();
    });

    m_previous =
        NavigationButton("<< Previous Step", "btnPrevious",
                         WithKeys(QStringLiteral("Shows the step before"), PreviousStepKeys));
    m_next = NavigationButton("Next Step >>", "btnNext",
                              WithKeys(QStringLiteral("Shows the next step"), NextStepKeys));
    connect(m_previous, &QPushButton::clicked, this, &TStepPage::previousClicked);
    connect(m_next, &QPushButton::clicked, this, &TStepPage::nextClicked);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->setSpacing(5);
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);

    auto* column = new QWidget;
    column->setMinimumWidth(260);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(ColumnMargin, ColumnMargin, ColumnMargin, 0);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(m_answer, 1);
    layout->addSpacing(6);
    layout->addWidget(m_finish);
    layout->addLayout(buttons);
    // Hidden until showFinishBar asks for it.
    m_finish->hide();
    return column;
}

void TStepPage::showQuestionPicture(const QString& resource, const QString& question)
{
    m_question->setPicture(resource);
    m_question->setAccessibleName(question);
}

void TStepPage::showTitle(int step, const QString& title)
{
    m_title->setText(UpperCaseAscii(title));
    // For step 1 and "1. Desired Result", the label shows "1. DESIRED RESULT" and the editor is
    // named "Answer to step 1: Desired Result".
    m_answer->setAccessibleName(QStringLiteral("Answer to step %1: %2")
                                    .arg(QString::number(step), TitleWithoutNumber(step, title)));
}

void TStepPage::showGuidance(const QString& guidance)
{
    const QString text = WithLineFeeds(guidance);
    // The same normalised text is both the guidance shown and the editor's accessible description.
    m_guidance->setPlainText(text);
    m_answer->setAccessibleDescription(text);
}

void TStepPage::fillAnswer(const QString& answer)
{
    // m_filling brackets setAnswer, so any textChanged sent during it is ignored by the handler in
    // buildAnswerColumn.
    m_filling = true;
    m_answer->setAnswer(answer);
    m_filling = false;
}

QString TStepPage::answerText() const
{
    return m_answer->answer();
}

void TStepPage::enableNavigation(bool previous, bool next)
{
    m_previous->setEnabled(previous);
    m_next->setEnabled(next);
}

void TStepPage::showFinishBar(bool shown)
{
    m_finish->setVisible(shown);
}
