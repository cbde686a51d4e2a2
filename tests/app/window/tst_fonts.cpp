/*
 * Checks that every piece of text the main window can show resolves to one font family on the
 * running desktop. The test collects fonts in three views: the start page, a plan step and the
 * overview. It also collects fonts from every menu, the menu bar, tooltips and the cells of an
 * overview tree item. Each font is keyed by the family that QFontInfo reports. The test passes
 * only when the map ends up with exactly one key.
 */
#include "app/window/PlanOverview.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <QTreeWidget>

class TestFonts : public QObject
{
    Q_OBJECT

    // The family that draws a font on this desktop, with the widget that uses it.
    void addFamily(const QFont& font, const QString& user)
    {
        // QFontInfo reports the family actually matched, not the one requested, so two fonts that
        // fall back to the same family count as one.
        m_families[QFontInfo(font).family()] << user;
    }

    void addShownWidgets(QWidget& window)
    {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Hidden widgets are skipped, which is why the test collects again after each change
            // of view.
            if (widget->isVisible())
                addFamily(widget->font(), widget->objectName());
        }
    }

    QString familiesFound() const
    {
        QStringList found;
        for (auto family = m_families.begin(); family != m_families.end(); ++family)
            found << family.key() + QStringLiteral(": ") + family.value().join(u' ');
        return found.join(QStringLiteral("; "));
    }

private slots:
    void everyTextOfTheWindowIsOfOneFamily()
    {
        const auto fixture = FirstStart();
        QVERIFY(fixture);
        TfrmMain& window = *fixture->window;
        addShownWidgets(window);
        window.showPlanPanel();
        window.ShowPlan(15);
        addShownWidgets(window);
        window.showOverview();
        addShownWidgets(window);
        for (const QMenu* menu : window.findChildren<QMenu*>())
            addFamily(menu->font(), menu->objectName());
        addFamily(window.menuBar()->font(), QStringLiteral("menu bar"));
        addFamily(QToolTip::font(), QStringLiteral("tooltips"));
        // Tree items carry their own per-column fonts, which the widget fonts above do not cover,
        // so step 1's row and its parent group row are checked separately.
        QTreeWidgetItem* step = fixture->find<TPlanOverview>("pnlOverview")->stepItem(1);
        for (int column = 0; column < step->columnCount(); ++column)
            addFamily(step->font(column), QStringLiteral("overview column %1").arg(column));
        addFamily(step->parent()->font(0), QStringLiteral("overview group"));
        QVERIFY2(m_families.size() == 1, qPrintable(familiesFound()));
    }

private:
    QMap<QString, QStringList> m_families;
};

KOVA_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
