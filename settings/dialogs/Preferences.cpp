/*
 * Builds and runs the preferences dialog. A section list on the left picks one of three pages in a
 * stacked widget, and each page is named after its list entry so that the entry text finds the
 * page. When the dialog is first shown it loads the stored values into the controls and reads the
 * logo. OK copies the controls back into a TPreferenceValues and saves them, while the logo path
 * is saved as soon as it is picked or cleared. An EKovaError raised while filling or saving goes
 * through guarded to the TDialogs error display. ShowPreferences runs the dialog and moves the
 * plans when the folder changed.
 */
#include "settings/dialogs/Preferences.h"

#include "common/Captions.h"
#include "common/KovaError.h"
#include "settings/LogoPicture.h"
#include "settings/PlansFolderMove.h"
#include "settings/PreferenceValues.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"
#include "settings/dialogs/DialogLook.h"
#include "settings/dialogs/FileBox.h"
#include "settings/dialogs/FolderBox.h"
#include "settings/dialogs/SectionList.h"
#include "settings/dialogs/SpellingChoice.h"
#include "spelling/SpellChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace DialogLook;

namespace {

// Each of these is both the text of an entry in the section list and the object name of its page,
// which is how a click on an entry finds the page to show.
const QString FileLocations = QStringLiteral("File Locations");
const QString DocumentOptions = QStringLiteral("Document Options");
const QString UpdateChecker = QStringLiteral("Update Checker");

// Qt resource path of the header artwork; a missing or unreadable file leaves the header label
// without a picture rather than failing.
const QString HeaderPicture = QStringLiteral(":/pictures/preferences-header.svg");
// The dialog's size when its pages fit; it grows where a larger font needs more room.
const QSize ClientSize(574, 414);
// The header picture's size in device-independent pixels; the pixmap itself is rendered at this
// size times the screen's pixel ratio.
const QSize HeaderPictureSize(178, 29);
// The preview frame is 18 pixels wider and taller than the picture area inside it, so the picture
// sits 9 pixels in from each edge: (256 - 238) / 2 = 9 and (125 - 107) / 2 = 9.
const QSize PreviewFrameSize(256, 125);
const QSize PreviewSize(238, 107);

// Shown as a warning when the stored logo cannot be read; the stored logo is then cleared as well.
const QString LogoProblem =
    QStringLiteral("There was a problem accessing your logo.\n\n"
                   "Please ensure that the logo image file has not been deleted or moved.");

// The word "Preferences" drawn for the header band; nothing when the picture is missing.
QLabel* HeaderLabel(qreal pixelRatio)
{
    // The label is made and sized before the picture is tried, so the caller always gets a widget
    // of the header's size to lay out.
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("imgHeader"));
    label->setFixedSize(HeaderPictureSize);
    label->setAccessibleName(QStringLiteral("Preferences"));
    QSvgRenderer renderer(HeaderPicture);
    // An invalid renderer returns the label with no pixmap but still with its fixed size and
    // accessible name.
    if (!renderer.isValid())
        return label;
    // Drawn at the screen's pixel ratio and marked with it, so on a ratio-2 screen a 356 x 58
    // pixmap shows at 178 x 29 and stays sharp.
    QPixmap picture(HeaderPictureSize * pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(pixelRatio);
    label->setPixmap(picture);
    return label;
}

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The label that names the control, for the eye and for the screen reader alike; a browse box is
// announced by its text box.
QLabel* LabelFor(QWidget* control, const QString& text)
{
    auto* label = new QLabel(text);
    // The buddy ties the label to its control, so a shortcut in the label text moves focus there.
    label->setBuddy(control);
    // qobject_cast gives null for any control that is not a browse box, and then the control
    // itself takes the accessible name.
    auto* box = qobject_cast<TBrowseBox*>(control);
    (box ? box->edit() : control)->setAccessibleName(text);
    return label;
}

// Where the logo picker opens when there is no logo yet: the user's pictures, else the home.
QString PicturesFolder()
{
    // writableLocation gives an empty string when no pictures folder can be determined; that is
    // not a directory, so the home folder is used.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// A label with the standard information icon whose tooltip carries the information.
QLabel* InfoIcon(const QStyle* style, const QString& hint)
{
    auto* icon = Named(new QLabel, "imgLogoInfo");
    // Drawn at 16 x 16 from the current style, so it matches the style's own message icons.
    icon->setPixmap(style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    icon->setToolTip(hint);
    return icon;
}

} // namespace

// Pages are built before the outer layout, so fitToContents, called last, measures every control;
// btnOK and btnCancel stay null until buildFooter runs during layout assembly.
TfrmPreferences::TfrmPreferences(TDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), lstPreferences(new TSectionList(this)),
      nbkPreferences(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("KOVA (Tarvenor): Preferences"));
    setFont(DialogFont());
    // The dialog's background is white; the header and footer bands are filled with BandColour
    // over it.
    Filled(this, Qt::white);

    lstPreferences->setObjectName(QStringLiteral("lstPreferences"));
    lstPreferences->setAccessibleName(QStringLiteral("Preferences pages"));
    lstPreferences->setFixedWidth(164);
    // A single section whose entries are the three page names; the section row itself counts as
    // row 0 in IndexOfPreferencesItem, so File Locations is 1.
    lstPreferences->addSection(QStringLiteral("Settings"),
                               {FileLocations, DocumentOptions, UpdateChecker});
    // Only the entry text is used, since it is matched against page object names; the section and
    // entry positions carried by the signal are ignored.
    connect(lstPreferences, &TSectionList::subItemClicked, this,
            [this](int, int, const QString& entry) { lstPreferencesSubItemClick(entry); });
    nbkPreferences->setObjectName(QStringLiteral("nbkPreferences"));
    buildFileLocations();
    buildDocumentOptions();
    buildUpdateChecker();

    // List, vertical rule and stacked pages sit side by side; the stretch of 1 gives the pages all
    // the width the fixed-width list does not take.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(lstPreferences);
    middle->addWidget(Rule(Qt::Vertical));
    middle->addWidget(nbkPreferences, 1);
    auto* root = new QVBoxLayout(this);
    // No margins or spacing, so the bands and rules meet the dialog's edges and each other.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildHeader());
    root->addWidget(Rule(Qt::Horizontal));
    root->addLayout(middle, 1);
    root->addWidget(Rule(Qt::Horizontal));
    root->addWidget(buildFooter());
    fitToContents();
}

void TfrmPreferences::fitToContents()
{
    // Keeps whichever is larger in each direction: if the layout needs 600 x 380, the dialog
    // becomes 600 x 414. A fixed size also stops the user resizing it.
    setFixedSize(ClientSize.expandedTo(layout()->totalMinimumSize()));
}

bool TfrmPreferences::event(QEvent* event)
{
    // The event is passed on first and its result kept, so refitting adds to the normal handling
    // rather than replacing it.
    const bool handled = QDialog::event(event);
    // Asked for whenever a control's size changes, as with a larger font.
    if (event->type() == QEvent::LayoutRequest)
        fitToContents();
    return handled;
}

QWidget* TfrmPreferences::buildHeader()
{
    // A 53-pixel band; the picture sits 12 pixels in from the left, centred vertically, with the
    // stretch after it keeping it at the left.
    auto* band = Named(Filled(new QWidget, BandColour), "pnlHeader");
    band->setFixedHeight(53); // 54 with the line under it
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(HeaderLabel(devicePixelRatioF()), 0, Qt::AlignVCenter);
    row->addStretch();
    return band;
}

QWidget* TfrmPreferences::buildFooter()
{
    auto* band = Named(Filled(new QWidget, BandColour), "pnlButtons");
    band->setFixedHeight(41); // 42 with the line over it
    // Created here, so these two pointers are null until buildFooter has run.
    btnOK = Named(new QPushButton(QStringLiteral("OK"), band), "btnOK");
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), band), "btnCancel");
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(6);
    row->addStretch();
    // Both buttons get the same fixed 93 x 25 size, and the leading stretch pushes them against
    // the right edge, 10 pixels in.
    for (QPushButton* button : {btnOK, btnCancel}) {
        button->setFixedSize(93, 25);
        row->addWidget(button);
    }
    // Default, so Enter triggers btnOKClick; Cancel goes straight to reject and saves nothing.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPreferences::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    return band;
}

QWidget* TfrmPreferences::buildPage(const QString& name)
{
    // The page's object name is its title; lstPreferencesSubItemClick and activePage rely on this
    // to map between list entries and pages.
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(6);
    auto* title = new QLabel(name, page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    // Adding to the stack makes the page its child, which is why the page lookup searches direct
    // children only.
    nbkPreferences->addWidget(page);
    return page;
}

void TfrmPreferences::buildFileLocations()
{
    QWidget* page = buildPage(FileLocations);
    // buildPage gives every page a QVBoxLayout, so this cast holds; the bold title is already its
    // first item.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    dirMyMarketingPlans = Named(new TFolderBox(m_dialogs, page), "dirMyMarketingPlans");
    column->addWidget(LabelFor(dirMyMarketingPlans, QStringLiteral("My Marketing Plans folder")));
    column->addWidget(dirMyMarketingPlans);
    // Beside the folder where plans are saved, since it is about keeping what is not saved yet.
    chkRecoveryCopy =
        Named(new QCheckBox(QStringLiteral("Keep a recovery copy of unsaved changes"), page),
              "chkRecoveryCopy");
    chkRecoveryCopy->setToolTip(
        QStringLiteral("If KOVA or the computer stops unexpectedly, your typing is offered back "
                       "at the next start"));
    // A 12-pixel gap sets the checkbox apart from the folder box above it.
    column->addSpacing(12);
    column->addWidget(chkRecoveryCopy);
    // The closing stretch keeps the controls at the top when the page is taller than they need.
    column->addStretch();
}

void TfrmPreferences::buildDocumentOptions()
{
    QWidget* page = buildPage(DocumentOptions);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    // The item positions are the stored fontSize values: 0 Small, 1 Normal, 2 Large.
    cmbFontSize = Named(new QComboBox(page), "cmbFontSize");
    cmbFontSize->addItems(
        {QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large")});
    cmbFontSize->setFixedWidth(100);
    edHeader = Named(new QLineEdit(page), "edHeader");
    edFooter1 = Named(new QLineEdit(page), "edFooter1");
    edFooter2 = Named(new QLineEdit(page), "edFooter2");
    // The tooltip shows the whole text, even when it is wider than its box.
    for (QLineEdit* edit : {edHeader, edFooter1, edFooter2})
        connect(edit, &QLineEdit::textChanged, edit, &QLineEdit::setToolTip);

    // Built before the logo label because buildLogoRow creates fneLogo, which LabelFor needs as
    // its buddy; in the other order it would get a null control.
    QWidget* logoRow = buildLogoRow();
    auto* logoLabel = new QHBoxLayout;
    logoLabel->setSpacing(4);
    logoLabel->addWidget(LabelFor(fneLogo, QStringLiteral("Logo")));
    logoLabel->addWidget(
        InfoIcon(style(), QStringLiteral("Recommended logo image size: 250 x 125 pixels")));
    logoLabel->addStretch();

    // Two columns: labels in column 0 and controls in column 1, which takes the spare width. The
    // second footer line has no label of its own, so it is given an accessible name directly.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4); // the page fits the dialog's standard size at its own font
    grid->setColumnStretch(1, 1);
    grid->addWidget(LabelFor(cmbFontSize, QStringLiteral("Font Size")), 0, 0);
    grid->addWidget(cmbFontSize, 0, 1, Qt::AlignLeft);
    grid->addWidget(LabelFor(edHeader, QStringLiteral("Header Text")), 1, 0);
    grid->addWidget(edHeader, 1, 1);
    grid->addWidget(LabelFor(edFooter1, QStringLiteral("Footer Text")), 2, 0);
    grid->addWidget(edFooter1, 2, 1);
    edFooter2->setAccessibleName(QStringLiteral("Footer Text, second line"));
    grid->addWidget(edFooter2, 3, 1);
    // The logo's label is a layout holding the text and the info icon, so it goes in with
    // addLayout.
    grid->addLayout(logoLabel, 4, 0);
    grid->addWidget(logoRow, 4, 1);
    // The preview sits under the logo box in the control column, with no label beside it.
    grid->addWidget(buildLogoPreview(), 5, 1, Qt::AlignLeft);
    cmbSpelling = Named(new TSpellingChoice(page), "cmbSpelling");
    grid->addWidget(LabelFor(cmbSpelling, QStringLiteral("Spelling")), 6, 0);
    grid->addWidget(cmbSpelling, 6, 1, Qt::AlignLeft);
    column->addLayout(grid);
    column->addStretch();
}

QWidget* TfrmPreferences::buildLogoRow()
{
    auto* row = new QWidget;
    fneLogo = Named(new TFileBox(m_dialogs, row), "fneLogo");
    fneLogo->setToolTip(QStringLiteral("Browse for a logo file"));
    fneLogo->setButtonHint(QStringLiteral("Browse for a logo file"));
    TFileDialogRequest request;
    request.title = QStringLiteral("Select a Logo");
    // PNG with the others: the logo is read by its content, whatever its name says.
    request.filter =
        QStringLiteral("Logo Files (*.jpg,*.jpeg,*.png,*.bmp)|*.jpg;*.jpeg;*.png;*.bmp");
    // The starting folder is worked out once, when the dialog is built.
    request.initialFolder = PicturesFolder();
    request.mustExist = true;
    fneLogo->setRequest(request);
    // afterDialog reports the chosen name and whether it was confirmed; fneLogoAfterDialog reads,
    // stores and shows it.
    connect(fneLogo, &TFileBox::afterDialog, this, &TfrmPreferences::fneLogoAfterDialog);
    btnClearLogo = Named(new QToolButton(row), "btnClearLogo");
    btnClearLogo->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    btnClearLogo->setToolTip(QStringLiteral("Remove the currently selected logo"));
    btnClearLogo->setAccessibleName(btnClearLogo->toolTip());
    // Sized like the file box's own browse button so the two buttons line up.
    btnClearLogo->setFixedSize(fneLogo->button()->size());
    connect(btnClearLogo, &QToolButton::clicked, this, &TfrmPreferences::btnClearLogoClick);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The file box takes all spare width; the clear button keeps its fixed size, 2 pixels to its
    // right.
    layout->addWidget(fneLogo, 1);
    layout->addWidget(btnClearLogo);
    return row;
}

QWidget* TfrmPreferences::buildLogoPreview()
{
    // A plain box drawn in RuleColour: a plain frame draws its line in the WindowText colour, so
    // that role is recoloured.
    auto* frame = Named(new QFrame, "pnlLogo");
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setFixedSize(PreviewFrameSize);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::WindowText, RuleColour);
    frame->setPalette(colours);
    Image1 = Named(new QLabel(frame), "Image1");
    Image1->setAlignment(Qt::AlignCenter);
    // Places the picture area at (9, 9) with the standard sizes, centring it in the frame; the
    // label's own centre alignment then centres a smaller picture inside that area.
    Image1->setGeometry(QRect(QPoint((PreviewFrameSize.width() - PreviewSize.width()) / 2,
                                     (PreviewFrameSize.height() - PreviewSize.height()) / 2),
                              PreviewSize));
    return frame;
}

void TfrmPreferences::buildUpdateChecker()
{
    QWidget* page = buildPage(UpdateChecker);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    auto* intro = new QLabel(
        QStringLiteral("KOVA can regularly check for updates where an Internet connection\n"
                       "is available. Please provide your update checking preferences below..."),
        page);
    intro->setWordWrap(true); // a wider font wraps the lines rather than cut them off
    column->addWidget(intro);
    column->addSpacing(8);
    chkUpdateChecker =
        Named(new QCheckBox(QStringLiteral("Automatically check for KOVA software updates"), page),
              "chkUpdateChecker");
    radEveryTime =
        Named(new QRadioButton(QStringLiteral("every time KOVA is started"), page), "radEveryTime");
    radEveryNoDays = Named(new QRadioButton(QStringLiteral("every"), page), "radEveryNoDays");
    rxeNoDays = Named(new QSpinBox(page), "rxeNoDays");
    // The range comes from TPreferenceValues, so a stored day count outside it is clamped to the
    // nearest limit when fillControls sets it.
    rxeNoDays->setRange(TPreferenceValues::MinDays, TPreferenceValues::MaxDays);
    rxeNoDays->setFixedWidth(56);
    rxeNoDays->setAccessibleName(QStringLiteral("Days between checks"));
    lblEveryNoDays = Named(new QLabel(QStringLiteral("days"), page), "lblEveryNoDays");
    // The checkbox shows or hides the frequency controls, and a toggle of either radio button
    // rechecks whether the day count can be edited. Both radio buttons share the page as parent,
    // so Qt keeps only one of them checked.
    connect(chkUpdateChecker, &QCheckBox::toggled, this, &TfrmPreferences::chkUpdateCheckerClick);
    for (QRadioButton* button : {radEveryTime, radEveryNoDays})
        connect(button, &QRadioButton::toggled, this, &TfrmPreferences::radUpdateCheckerClick);

    auto* days = new QHBoxLayout;
    days->setSpacing(6);
    days->addWidget(radEveryNoDays);
    days->addWidget(rxeNoDays);
    days->addWidget(lblEveryNoDays);
    days->addStretch();
    auto* indented = new QVBoxLayout;
    // A 22-pixel left margin indents the frequency choices under the checkbox they depend on.
    indented->setContentsMargins(22, 0, 0, 0);
    indented->setSpacing(6);
    indented->addWidget(radEveryTime);
    indented->addLayout(days);
    column->addWidget(chkUpdateChecker);
    column->addLayout(indented);
    column->addStretch();
}

int TfrmPreferences::IndexOfPreferencesItem(const QString& text) const
{
    // Counts over every row, the section included: with the single Settings section, Settings is 0
    // and Update Checker is 3.
    return lstPreferences->indexOfItem(text);
}

void TfrmPreferences::selectPage(const QString& name)
{
    // The page is shown by the direct call as well as through the list's signal, so it follows
    // even when selecting the entry emits nothing, as when that entry is already current.
    lstPreferences->selectItem(IndexOfPreferencesItem(name));
    lstPreferencesSubItemClick(name);
}

QString TfrmPreferences::activePage() const
{
    // The current page's object name, which buildPage set to its entry text, such as Document
    // Options.
    return nbkPreferences->currentWidget()->objectName();
}

void TfrmPreferences::lstPreferencesSubItemClick(const QString& entry)
{
    // A name with no page of its own, such as the section title, leaves the current page as it is.
    if (auto* page = nbkPreferences->findChild<QWidget*>(entry, Qt::FindDirectChildrenOnly))
        nbkPreferences->setCurrentWidget(page);
}

void TfrmPreferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filled once: coming back to the dialog from another window keeps what the user typed.
    if (!std::exchange(m_filled, true))
        FormActivate();
}

void TfrmPreferences::guarded(const std::function<void()>& handler)
{
    // Only EKovaError is caught and shown; any other exception passes on to the caller.
    try {
        handler();
    } catch (const EKovaError& e) {
        m_dialogs.showError(e.message());
    }
}

void TfrmPreferences::FormActivate()
{
    // The controls are filled before the logo is read; an error from LoadPreferenceValues stops
    // both, and the logo is then not read.
    guarded([this] {
        fillControls(LoadPreferenceValues());
        fillLogo();
    });
}

void TfrmPreferences::fillControls(const TPreferenceValues& values)
{
    dirMyMarketingPlans->setText(values.plansFolder);
    // A stored size outside the list, such as 3 or -1 with three items, falls back to index 1,
    // Normal.
    const bool known = values.fontSize >= 0 && values.fontSize < cmbFontSize->count();
    cmbFontSize->setCurrentIndex(known ? values.fontSize : 1);
    edHeader->setText(values.header);
    edFooter1->setText(values.footer1);
    edFooter2->setText(values.footer2);
    for (QLineEdit* edit : {edHeader, edFooter1, edFooter2})
        edit->setCursorPosition(0); // show the start of a long text
    chkRecoveryCopy->setChecked(values.keepRecoveryCopy);
    chkUpdateChecker->setChecked(values.updateOn);
    // Both radio buttons are set explicitly, so neither keeps a state from an earlier fill.
    radEveryTime->setChecked(values.updateEveryTime);
    radEveryNoDays->setChecked(!values.updateEveryTime);
    rxeNoDays->setValue(values.updateEveryNo);
    // The languages are asked for at fill time, so the list shows the dictionaries installed when
    // the dialog opens.
    cmbSpelling->fill(TSpellChecker().installedLanguages(), values.spelling);
    // Called directly because setChecked emits toggled only when the state changes; with the box
    // already unchecked, the frequency controls would otherwise stay visible.
    chkUpdateCheckerClick();
    radUpdateCheckerClick();
}

TPreferenceValues TfrmPreferences::controlValues() const
{
    TPreferenceValues values;
    values.plansFolder = dirMyMarketingPlans->text();
    // The combo position is stored as is, from 0 to 2.
    values.fontSize = cmbFontSize->currentIndex();
    values.header = edHeader->text();
    values.footer1 = edFooter1->text();
    values.footer2 = edFooter2->text();
    values.keepRecoveryCopy = chkRecoveryCopy->isChecked();
    values.updateOn = chkUpdateChecker->isChecked();
    // Only radEveryTime is read; the days choice is its complement.
    values.updateEveryTime = radEveryTime->isChecked();
    values.updateEveryNo = rxeNoDays->value();
    // Empty when the spelling choice was left as filled; see TSpellingChoice::choice.
    values.spelling = cmbSpelling->choice();
    return values;
}

void TfrmPreferences::fillLogo()
{
    // Cleared first, so an empty name after LoadLogoPath means no logo is stored rather than one
    // left from before.
    LogoPathName.clear();
    LoadLogoPath();
    // With no stored logo, ClearLogo hides the preview, empties the box and disables the clear
    // button.
    if (LogoPathName.isEmpty()) {
        ClearLogo();
        return;
    }
    QImage picture;
    try {
        // Only a read failure is handled here: the user is warned, and ClearLogo also stores an
        // empty path.
        picture = ReadLogo(LogoPathName).picture;
    } catch (const EKovaError&) {
        m_dialogs.tell(MessageCaption(), LogoProblem, TDialogs::TIcon::Warning);
        ClearLogo();
        return;
    }
    // The sample logo is shown in the preview, but its name is kept out of the file box.
    if (LogoPathName != QLatin1String(SettingsKeys::SampleLogo))
        fneLogo->setFileName(LogoPathName);
    showLogo(picture);
}

void TfrmPreferences::showLogo(const QImage& picture)
{
    QPixmap shown = QPixmap::fromImage(picture);
    // Only larger pictures are scaled, keeping their shape: 476 x 214 becomes 238 x 107, while a
    // 100 x 50 logo is shown at its own size, centred by the label.
    if (shown.width() > PreviewSize.width() || shown.height() > PreviewSize.height())
        shown = shown.scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(shown);
    Image1->setVisible(true);
    // A shown logo can be removed, so the clear button is enabled.
    btnClearLogo->setEnabled(true);
}

void TfrmPreferences::fneLogoAfterDialog(const QString& fileName, bool confirmed)
{
    // A cancelled chooser changes nothing.
    if (!confirmed)
        return;
    // Read and stored before anything changes, so a file that fails leaves the logo as it was.
    guarded([&] {
        const QImage picture = ReadLogo(fileName).picture;
        SaveLogoPath(fileName);
        fneLogo->setFileName(fileName);
        showLogo(picture);
    });
}

void TfrmPreferences::btnClearLogoClick()
{
    // No is the default button, so pressing Enter keeps the logo.
    const auto answer = m_dialogs.ask(
        MessageCaption(),
        QStringLiteral("Are you sure you want to remove the currently selected logo?"),
        TDialogs::TIcon::Question, TDialogs::TButtons::YesNoDefaultNo);
    if (answer == TDialogs::TAnswer::Yes)
        guarded([this] { ClearLogo(); });
}

void TfrmPreferences::ClearLogo()
{
    // Empties the name in memory and in storage, then the box and the preview; the clear button
    // goes off since nothing is left to remove.
    LogoPathName.clear();
    SaveLogoPath(QString());
    fneLogo->setFileName(QString());
    Image1->clear();
    Image1->setVisible(false);
    btnClearLogo->setEnabled(false);
}

void TfrmPreferences::chkUpdateCheckerClick()
{
    // The frequency choices are shown only while checking is on; hidden, they keep their values,
    // which controlValues still reads.
    const bool on = chkUpdateChecker->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{radEveryTime, radEveryNoDays, rxeNoDays, lblEveryNoDays})
        control->setVisible(on);
}

void TfrmPreferences::radUpdateCheckerClick()
{
    // The day count can be edited only while the every-N-days choice is selected.
    rxeNoDays->setEnabled(radEveryNoDays->isChecked());
}

void TfrmPreferences::btnOKClick()
{
    // The dialog closes with OK even when a write fails: the user is told, and what was not
    // written stays in effect until the program ends.
    guarded([this] { SavePreferenceValues(controlValues()); });
    accept();
}

TPlansMoveResult ShowPreferences(QWidget* parent, TDialogs& dialogs)
{
    // Read before the dialog runs, so the old folder is still known after OK has stored a new one.
    const QString oldFolder = MyPlansFolder;
    TfrmPreferences dialog(dialogs, parent);
    dialog.selectPage(FileLocations);
    // Cancel, or a folder that was not stored, returns an empty result and moves nothing.
    if (dialog.exec() != QDialog::Accepted || !PlansFolderStored())
        return {};
    return MovePlansToNewFolder(oldFolder, MyPlansFolder, dialogs);
}
