/*
 * Builds the about box by hand at fixed pixel positions: a side picture, a one-pixel vertical
 * rule, and a white panel with a button band at its foot. The panel's labels read the version
 * record and the build time. The web-site label acts as a link through an event filter on the
 * dialog, which hands the label's text to the opener given at construction. The fixed sizes rely
 * on DialogLook's font of known widths.
 */
#include "settings/dialogs/AboutBox.h"

#include "common/Folders.h"
#include "common/MakerInfo.h"
#include "settings/BuildTime.h"
#include "settings/VersionInfo.h"
#include "settings/dialogs/DialogLook.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace DialogLook;

namespace {

const QString SidePicture = QStringLiteral(":/pictures/about.jpg");
constexpr int ClientWidth = 442;
constexpr int ClientHeight = 312;
constexpr int PictureWidth = 164;
constexpr int PictureHeight = 314;
// With a 164-pixel picture, the panel starts at x 165 and is 442 - 165 = 277 pixels wide.
constexpr int PanelLeft = PictureWidth + 1; // right of the vertical line
constexpr int PanelWidth = ClientWidth - PanelLeft;
constexpr int BandHeight = 40;
constexpr int TextLeft = 8;
// The text starts near the top of the panel: the side picture already carries the product's mark,
// so nothing stands above the product name.
constexpr int TextTop = 16;
const QColor Grey(128, 128, 128);
const QColor Navy(0, 0, 128);

// Tahoma where it is installed, else the dialog font's family rather than the desktop's choice.
QFont Tahoma(int pixels, bool bold = false)
{
    QFont font = DialogFont();
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontInfo(QFont(tahoma)).family().compare(tahoma, Qt::CaseInsensitive) == 0)
        font.setFamily(tahoma);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Colour(QLabel* label, const QColor& colour)
{
    // WindowText is the role a QLabel draws its text in.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

} // namespace

TfrmAboutBox::TfrmAboutBox(QWidget* parent, TOpener opener)
    : QDialog(parent), m_opener(opener ? std::move(opener) : TOpener(OpenWithShell))
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral(" About KOVA (Tarvenor)"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DialogFont());
    Filled(this, Qt::white);

    auto* imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setGeometry(0, 0, PictureWidth, PictureHeight);
    // Through QIcon, which takes the @2x picture on a high-density screen.
    imgAbout->setPixmap(
        QIcon(SidePicture).pixmap(QSize(PictureWidth, PictureHeight), devicePixelRatioF()));
    // The rule fills x 164, between the picture and the panel.
    Rule(Qt::Vertical, this)->setGeometry(PictureWidth, 0, 1, ClientHeight);
    buildPanel()->setGeometry(PanelLeft, 0, PanelWidth, ClientHeight);
}

QLabel* TfrmAboutBox::addLabel(QWidget* panel, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so characters in the version strings are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(TextLeft, top);
    Colour(label, Grey);
    return label;
}

QWidget* TfrmAboutBox::buildPanel()
{
    auto* pnlAbout = Filled(new QWidget(this), Qt::white);
    pnlAbout->setObjectName(QStringLiteral("pnlAbout"));
    // Example: 277 - 2 * 8 = 261 pixels for each label and for the horizontal rule.
    const int textWidth = PanelWidth - 2 * TextLeft;

    // The three rows stand at y 16, 36 and 56, the rule at 80, and the two web-site lines at 93
    // and 109.
    addLabel(pnlAbout, "appName", ReadVersionInfo(TVersionType::vtFileDescription), TextTop)
        ->setFont(Tahoma(13, true));
    addLabel(pnlAbout, "version",
             QStringLiteral("Version ") + ReadVersionInfo(TVersionType::vtFileVersion),
             TextTop + 20)
        ->setFont(Tahoma(13));
    addLabel(pnlAbout, "Build", QStringLiteral("Build: ") + FormatBuildTime(ProgramBuildTime()),
             TextTop + 40)
        ->setFont(Tahoma(11));
    Rule(Qt::Horizontal, pnlAbout)->setGeometry(TextLeft, TextTop + 64, textWidth, 1);
    addLabel(pnlAbout, "lblAboutBoxVisit1", QStringLiteral("Visit the Vantrel web site at:"),
             TextTop + 77);
    lblAboutBoxVisit2 = addLabel(pnlAbout, "lblAboutBoxVisit2",
                                 QString::fromUtf8(MakerInfo::WebSite), TextTop + 93);
    Colour(lblAboutBoxVisit2, Navy);
    lblAboutBoxVisit2->setCursor(Qt::PointingHandCursor);
    lblAboutBoxVisit2->installEventFilter(this);
    // Every label takes the full text width. This runs before the button band exists and before
    // the link label is shrunk back to its text.
    for (QLabel* label : pnlAbout->findChildren<QLabel*>())
        label->resize(textWidth, label->sizeHint().height());
    lblAboutBoxVisit2->adjustSize(); // the link reacts over its text only

    auto* band = Filled(new QWidget(pnlAbout), BandColour);
    band->setObjectName(QStringLiteral("pnlButtons"));
    // The band covers the bottom 40 pixels of the panel, from y 272. The OK button sits 10 pixels
    // from the band's right edge, at x 174, and is centred vertically at y 7.
    band->setGeometry(0, ClientHeight - BandHeight, PanelWidth, BandHeight);
    auto* btnOK = new QPushButton(QStringLiteral("OK"), band);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(PanelWidth - 93 - 10, (BandHeight - 25) / 2, 93, 25);
    // Default, so Enter closes the box.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    return pnlAbout;
}

bool TfrmAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release over the link opens it, and that event is consumed; every other
    // event goes on to QDialog.
    if (watched == lblAboutBoxVisit2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblAboutBoxVisit2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAboutBox::lblAboutBoxVisit2Click()
{
    m_opener(lblAboutBoxVisit2->text());
}

void ShowAboutBox(QWidget* parent)
{
    // A local object, so the box is destroyed when exec returns.
    TfrmAboutBox box(parent);
    box.exec();
}
