/*
 * Builds the fixed-height toolbar: Home, one button per step group with a drop-down of its steps,
 * Print and Plan Overview, split by thin separators. Each control is created with an object name
 * and then moved to the position that the Places table gives for that name, so the names given at
 * creation must match the table. Clicks and menu choices become the toolbar's own signals.
 * showStepStatus later sets a step item's icon, found by the name it got from StepItems.
 */
#include "app/window/GroupToolbar.h"

#include "app/window/AccessKeys.h"
#include "app/window/Fonts.h"
#include "app/window/StatusIcon.h"
#include "app/window/ToolbarButton.h"
#include "app/window/WindowKeys.h"
#include "plan/StepCatalogue.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace {

// Buttons are 100 pixels wide, the same as the distance between the group buttons' left edges in
// Places.
constexpr QSize ButtonSize(100, 62);
constexpr int ButtonTop = 4;
constexpr QSize SeparatorSize(1, 49);
constexpr int SeparatorTop = 12;

struct TStepItem
{
    const char* name;
    const char* caption;
};

// The step menus' own captions, step 1 first; two differ in wording from the step titles.
constexpr TStepItem StepItems[] = {
    {"mniDesiredResult", "1. Desired Result"},
    {"mniValue", "2. Value"},
    {"mniConsequences", "3. Consequences"},
    {"mniTargetAudiences", "4. Target Audience(s)"},
    {"mniWhatdotheycurrentlythinkanddo", "5. What do they currently think and do?"},
    {"mniWhatwewantthemtothinkdo", "6. What we want them to think and do"},
    {"mniPersonality", "7. Personality"},
    {"mniWhatsthestory", "8. What's the Story?"},
    {"mniSinglemindedproposition", "9. Single Minded Proposition (One Big Thing)"},
    {"mniCustomerbenefit", "10. Customer Benefit"},
    {"mniCommunication", "11. Communication"},
    {"mniMeasurement", "12. Measurement"},
    {"mniInvestment", "13. Investment"},
    {"mniResources", "14. Resources"},
    {"mniActions", "15. Actions"},
};

// Top-left corners of the toolbar's controls.
struct TPlace
{
    const char* name;
    int left;
    int top;
};

// A separator sits 6 pixels past the previous button's right edge: btnHome at 8, 100 wide, ends at
// 108, so Shape1 is at 114 and btnPurpose follows at 120.
constexpr TPlace Places[] = {
    {"btnHome", 8, ButtonTop},      {"Shape1", 114, SeparatorTop},
    {"btnPurpose", 120, ButtonTop}, {"btnTargets", 220, ButtonTop},
    {"btnMessage", 320, ButtonTop}, {"btnCommunication", 420, ButtonTop},
    {"Shape2", 526, SeparatorTop},  {"btnDocuments", 532, ButtonTop},
    {"Shape3", 638, SeparatorTop},  {"btnPlan", 644, ButtonTop},
};

QIcon Glyph(const char* glyph)
{
    // Icons come from the resources toolbar-<glyph>.svg and toolbar-<glyph>-disabled.svg; a
    // missing file is skipped, so without the disabled file Qt derives the disabled look, and with
    // neither file the icon is null.
    const QString base = QStringLiteral(":/pictures/toolbar-%1").arg(QLatin1String(glyph));
    QIcon icon;
    const auto add = [&icon](const QString& file, QIcon::Mode mode) {
        if (QFile::exists(file))
            icon.addFile(file, QSize(44, 44), mode);
    };
    add(base + QStringLiteral(".svg"), QIcon::Normal);
    add(base + QStringLiteral("-disabled.svg"), QIcon::Disabled);
    return icon;
}

} // namespace

TGroupToolbar::TGroupToolbar(QWidget* parent) : TGradientPanel(parent)
{
    setFixedHeight(Height);
    connect(addButton("btnHome", "Home", "home",
                      WithKeys(QStringLiteral("Shows the home page"), HomePageKeys)),
            &QToolButton::clicked, this, &TGroupToolbar::homeClicked);
    addSeparator("Shape1");
    for (const TStepGroup& group : StepGroups)
        addGroupButton(group);
    addSeparator("Shape2");
    connect(
        addButton("btnDocuments", "Print", "print",
                  WithKeys(QStringLiteral("Prints the plan"), QKeySequence(Qt::CTRL | Qt::Key_P))),
        &QToolButton::clicked, this, &TGroupToolbar::printClicked);
    addSeparator("Shape3");
    connect(addButton("btnPlan", "Plan Overview", "plan",
                      QStringLiteral("Shows the whole plan at a glance")),
            &QToolButton::clicked, this, &TGroupToolbar::planClicked);
    // Placing must come after every control is made, since each name in Places is looked up and
    // used directly.
    placeButtons();
}

void TGroupToolbar::placeButtons()
{
    for (const TPlace& place : Places)
        findChild<QWidget*>(QLatin1String(place.name))->move(place.left, place.top);
}

void TGroupToolbar::showStepStatus(int step, TStepStatus status)
{
    // Step is 1-based, so step 1 reads StepItems[0]; the search by name is recursive and reaches
    // the menus parented to the buttons.
    findChild<QAction*>(QLatin1String(StepItems[step - 1].name))->setIcon(StepStatusIcon(status));
}

QToolButton* TGroupToolbar::addButton(const char* name, const char* caption, const char* glyph,
                                      const QString& description)
{
    auto* button = new TToolbarButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(caption));
    button->setAccessibleName(button->text());
    button->setAccessibleDescription(description);
    button->setToolTip(description);
    button->setIcon(Glyph(glyph));
    button->setIconSize(QSize(44, 44));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(PixelFont(12));
    button->setFixedSize(ButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

// A group's button and menu are named after it: btnPurpose, popPurpose.
void TGroupToolbar::addGroupButton(const TStepGroup& group)
{
    const QByteArray buttonName = "btn" + QByteArray(group.name);
    const QByteArray menuName = "pop" + QByteArray(group.name);
    QToolButton* button = addButton(buttonName.constData(), group.name, group.glyph,
                                    QStringLiteral("Shows the group's first step; Enter, Space or "
                                                   "Alt+Down lists its steps"));
    addStepMenu(button, menuName.constData(), group.firstStep, group.lastStep);
    // A click on the button shows the group's first step, while its menu offers every step of the
    // group.
    const int firstStep = group.firstStep;
    connect(button, &QToolButton::clicked, this,
            [this, firstStep] { Q_EMIT groupClicked(firstStep); });
}

QMenu* TGroupToolbar::addStepMenu(QToolButton* button, const char* name, int firstStep,
                                  int lastStep)
{
    auto* menu = new QMenu(button);
    menu->setObjectName(QLatin1String(name));
    for (int step = firstStep; step <= lastStep; ++step) {
        const TStepItem& item = StepItems[step - 1];
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this, [this, step] { Q_EMIT stepChosen(step); });
    }
    // Keys come from the captions' leading numbers first: in a menu of steps 10 and 11, "10.
    // Customer Benefit" takes 1, and "11. Communication" passes over both used ones and takes C.
    AssignAccessKeys(*menu);
    button->setMenu(menu);
    // MenuButtonPopup splits the button, so its main part clicks and its arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // A right-click on the button pops up the same menu at the pointer.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, menu,
            [button, menu](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
    return menu;
}

void TGroupToolbar::addSeparator(const char* name)
{
    // A separator is a plain 1 by 49 widget filled with the panel's line colour.
    auto* line = new QWidget(this);
    line->setObjectName(QLatin1String(name));
    line->setFixedSize(SeparatorSize);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, LineColour);
    line->setPalette(palette);
}
