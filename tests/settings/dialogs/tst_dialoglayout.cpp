#include "app/window/QtDialogs.h"
#include "common/Folders.h"
#include "settings/dialogs/AboutBox.h"
#include "settings/dialogs/DialogLook.h"
#include "settings/dialogs/Preferences.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// A widget the user sees as one thing: a label, a picture or a framed area such as the logo's
// preview (empty or not), or anything that takes the focus. Its own inner widgets (a list's
// viewport, a spin box's editor, the picture in the preview) are part of it.
bool IsControl(const QWidget& widget)
{
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    return qobject_cast<const QLabel*>(&widget) ||
           (frame && frame->frameShape() != QFrame::NoFrame) || widget.focusPolicy() != Qt::NoFocus;
}

bool InsideAControl(const QWidget& widget, const QWidget& root)
{
    for (const QWidget* up = widget.parentWidget(); up && up != &root; up = up->parentWidget()) {
        if (IsControl(*up))
            return true;
    }
    return false;
}

struct TPlaced
{
    const QWidget* widget;
    QRect rect; // in the root's coordinates
};

QList<TPlaced> VisibleControls(const QWidget& root)
{
    QList<TPlaced> controls;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (widget->isVisibleTo(&root) && IsControl(*widget) && !InsideAControl(*widget, root))
            controls << TPlaced{widget, QRect(widget->mapTo(&root, QPoint()), widget->size())};
    }
    return controls;
}

QString Described(const TPlaced& placed)
{
    const QRect& r = placed.rect;
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(placed.widget->objectName(),
             QString::fromLatin1(placed.widget->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Every visible control that reaches outside the window, and every pair that overlap.
QStringList LayoutFaults(const QWidget& root)
{
    QStringList faults;
    const QList<TPlaced> controls = VisibleControls(root);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (!root.rect().contains(controls[i].rect))
            faults << Described(controls[i]) + QStringLiteral(" reaches outside the window");
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i].rect.intersects(controls[j].rect))
                faults << Described(controls[i]) + QStringLiteral(" overlaps ") +
                              Described(controls[j]);
        }
    }
    return faults;
}

} // namespace

// The dialogs' layout: every control has a place of its own inside its window at any text size,
// the about box starts with the product's name, and a message box shows its caption whole.
class TestDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CreateWorkingFolders(); }

    void preferencePagesDoNotOverlap_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("textPixels"); // 0: the dialog's own font
        for (const char* page : {"File Locations", "Document Options", "Update Checker"}) {
            QTest::addRow("%s, dialog font", page) << page << 0;
            for (int pixels : {15, 18, 24}) // 9 points at 120, 144 and 192 dots per inch
                QTest::addRow("%s, %d pixel text", page, pixels) << page << pixels;
        }
    }

    void preferencePagesDoNotOverlap()
    {
        QFETCH(QString, page);
        QFETCH(int, textPixels);
        TScriptedDialogs dialogs;
        TfrmPreferences dialog(dialogs);
        if (textPixels > 0) {
            QFont font = DialogLook::DialogFont();
            font.setPixelSize(textPixels);
            dialog.setFont(font);
        }
        dialog.selectPage(page);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList faults = LayoutFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void preferencesKeepTheirSizeUnlessTheTextNeedsMore()
    {
        TScriptedDialogs dialogs;
        TfrmPreferences dialog(dialogs);
        QCOMPARE(dialog.size(), QSize(574, 414));
        QFont large = DialogLook::DialogFont();
        large.setPixelSize(24);
        dialog.setFont(large);
        dialog.show();
        QTRY_VERIFY2(dialog.height() > 414, qPrintable(QString::number(dialog.height())));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // still a fixed border
    }

    void aboutBoxStartsWithTheProductName()
    {
        TfrmAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* name = box.findChild<QLabel*>(QStringLiteral("appName"));
        QVERIFY(name);
        const QWidget* panel = name->parentWidget();
        const QStringList faults = LayoutFaults(*panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The panel's lines from the top down: no blank band above the name or between them.
        QList<QRect> lines;
        for (const QWidget* line : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (line->objectName() != QLatin1String("pnlButtons")) // the labels and the rule
                lines << line->geometry();
        }
        std::sort(lines.begin(), lines.end(),
                  [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        QCOMPARE(lines.constFirst(), name->geometry());
        const int line = name->fontMetrics().height();
        QVERIFY2(name->y() <= 2 * line, qPrintable(QString::number(name->y())));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const int gap = lines[i].top() - lines[i - 1].bottom();
            QVERIFY2(
                gap <= line,
                qPrintable(QStringLiteral("%1 pixels blank above line %2").arg(gap).arg(i + 1)));
        }
    }

    void messageBoxShowsItsCaptionWhole_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withCheckBox");
        QTest::newRow("nominal: error during load") << "Error during load"
                                                    << "The file is not a KOVA plan." << false;
        QTest::newRow("application title over a short text") << "Tarvenor (KOVA)"
                                                             << "Saved." << false;
        QTest::newRow("message caption over a short text") << "KOVA (Tarvenor)"
                                                           << "OK" << false;
        QTest::newRow("with a check box under the text") << "KOVA (Tarvenor): Update Checker"
                                                         << "Check now?" << true;
    }

    void messageBoxShowsItsCaptionWhole()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, withCheckBox);
        TMessageBox box;
        box.setWindowTitle(caption);
        box.setText(text);
        PresetMessageBox(box, TDialogs::TIcon::Information, TDialogs::TButtons::Ok);
        if (withCheckBox)
            box.setCheckBox(new QCheckBox(QStringLiteral("Do not ask again")));
        box.show();
        // Offscreen there is no title bar to measure: the caption in the bold title font plus the
        // room of the window's icon and three buttons on either side of it.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        // No window is wider than the screen, so a screen narrower than that is filled.
        const int needed = std::min(QFontMetrics(titleFont).horizontalAdvance(caption) + 8 * 22,
                                    box.screen()->availableGeometry().width());
        QVERIFY2(box.width() >= needed,
                 qPrintable(QStringLiteral("%1 wide, %2 needed").arg(box.width()).arg(needed)));
    }
};

KOVA_TEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
