/*
 * Checks what a screen reader would be told about a first-start main window. In the home page,
 * step 1, step 15 and the overview, every focusable control must have a name and no two may share
 * one. Chosen editors, home page fields and buttons must carry the expected names, and the home
 * page must have exactly one default button. Each test gets a fresh fixture from FirstStart in
 * init and drops it in cleanup, so a view shown by one row never carries into the next. The
 * view-driven tests share their rows through addViews and reach each view through showView before
 * they look.
 */
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnnamedControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The roles that a screen reader announces as controls to operate.
bool IsControl(QAccessible::Role role)
{
    // Only these roles count as controls, so a focusable element with any other role falls to
    // default and is skipped. Its name is then neither collected nor checked for duplicates.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// The names of the focusable controls that the accessibility tree shows under an interface.
void CollectControlNames(QAccessibleInterface& face, QStringList& names)
{
    // Walks the whole subtree depth first, in the order the interface lists its children, so names
    // come out in that order.
    for (int i = 0; i < face.childCount(); ++i) {
        QAccessibleInterface* child = face.child(i);
        // An invisible child is skipped together with its whole subtree, so controls on a page
        // that is not in view are never collected.
        if (!child || child->state().invisible)
            continue;
        // A control is recorded and still descended into, since a list, tree or table may hold
        // focusable items of its own.
        if (child->state().focusable && IsControl(child->role()))
            names << child->text(QAccessible::Name);
        CollectControlNames(*child, names);
    }
}

// Returns each name that occurs more than once, listed once, in the order of its first occurrence;
// for A, B, A, A it gives just A.
QStringList Duplicates(const QStringList& names)
{
    QStringList twice;
    for (const QString& name : names) {
        if (names.count(name) > 1 && !twice.contains(name))
            twice << name;
    }
    return twice;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

    TfrmMain& window() const { return *m_fixture->window; }

    // Puts the window in the view of a data row: "home page", "step N" or "overview".
    void showView(const QString& view)
    {
        // Any other text, such as "home page", leaves the window as the first start showed it.
        if (view == u"overview") {
            window().showOverview();
        } else if (view.startsWith(u"step ")) {
            window().showPlanPanel();
            // mid(5) drops the five characters of "step ", so "step 15" shows step 15 after the
            // plan panel is brought up.
            window().ShowPlan(view.mid(5).toInt());
        }
    }

    static void addViews()
    {
        QTest::addColumn<QString>("view");
        // Every row names a view that showView understands; the row name is the view text itself.
        for (const char* view : {"home page", "step 1", "step 15", "overview"})
            QTest::newRow(view) << view;
    }

private slots:
    void init()
    {
        // FirstStart forgets the user's folders before making the window, so each test sees the
        // same first start; it gives null when the window never became active.
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    void everyFocusableControlHasAName_data() { addViews(); }

    void everyFocusableControlHasAName()
    {
        QFETCH(QString, view);
        showView(view);
        // The failure message lists the controls that UnnamedControls reports, joined by commas.
        const QStringList unnamed = UnnamedControls(window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void noTwoControlsShareAName_data() { addViews(); }

    void noTwoControlsShareAName()
    {
        QFETCH(QString, view);
        showView(view);
        QStringList names;
        // Starting from the window's own interface gathers the controls of every visible panel.
        CollectControlNames(*QAccessible::queryAccessibleInterface(&window()), names);
        // An empty list would let the duplicate check pass without checking anything, so at least
        // one control must be found.
        QVERIFY(!names.isEmpty());
        const QStringList twice = Duplicates(names);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    void answerEditorIsNamedAfterItsStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << "Answer to step 1: Desired Result";
        // The brackets in the step title are kept in the name as they are written.
        QTest::newRow("title with brackets") << 4 << "Answer to step 4: Target Audience(s)";
        QTest::newRow("last") << 15 << "Answer to step 15: Actions";
    }

    void answerEditorIsNamedAfterItsStep()
    {
        QFETCH(int, step);
        QFETCH(QString, name);
        showView(QStringLiteral("step %1").arg(step));
        // The editor's description must equal the plain text that the RichEdit2 editor shows in
        // the same view.
        auto* answer = m_fixture->find<QPlainTextEdit>("RichEdit1");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(answer);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Description),
                 m_fixture->find<QPlainTextEdit>("RichEdit2")->toPlainText());
    }

    void homePageFieldsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("plan name") << "EditKovaName"
                                   << "This marketing plan has the following name:";
        QTest::newRow("author") << "EditAuthor"
                                << "Author / Contributors:";
        QTest::newRow("date") << "DateEdit"
                              << "Date plan created:";
    }

    void homePageFieldsAreNamedByTheirCaptions()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        // These fields live on the home page, which a first start already shows, so no view is
        // set.
        auto* widget = m_fixture->find<QWidget>(qPrintable(field));
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
    }

    // The picture on the home page starts the steps and keeps its name; the overview is called
    // what it is wherever it is reached.
    void overviewButtonsAreCalledPlanOverview_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("home page button") << "home page"
                                          << "btnSeePlan"
                                          << "Plan Overview";
        QTest::newRow("toolbar button") << "step 2"
                                        << "btnPlan"
                                        << "Plan Overview";
        // This picture keeps its own name rather than Plan Overview, though it sits beside the
        // overview button.
        QTest::newRow("picture that starts the steps") << "home page"
                                                       << "jvBitmapButton1"
                                                       << "Your Plan";
    }

    void overviewButtonsAreCalledPlanOverview()
    {
        QFETCH(QString, view);
        QFETCH(QString, button);
        QFETCH(QString, name);
        showView(view);
        auto* widget = m_fixture->find<QAbstractButton>(qPrintable(button));
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
    }

    void startHereIsThePrimaryActionOfTheHomePage()
    {
        // Comparing the whole list fails both when no push button on the home page is default and
        // when several are.
        const auto buttons = m_fixture->find<QWidget>("pnlHome")->findChildren<QPushButton*>();
        QStringList primary;
        for (const QPushButton* button : buttons) {
            if (button->isDefault())
                primary << button->text();
        }
        QCOMPARE(primary, QStringList{QStringLiteral("Start Here")});
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
