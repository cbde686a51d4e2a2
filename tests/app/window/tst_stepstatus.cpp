/*
 * Qt tests of how the main window shows each plan step's answered state: the status icons at a 2x
 * pixel ratio, the per-step menu icons, and the status bar's word and answered-step counts. Each
 * test gets a fresh first-start fixture with the plan panel shown, which cleanup drops. The type()
 * helper shows a step and then replaces the editor text, and the checks that follow at once expect
 * the window to have updated from that edit.
 */
#include "app/window/StatusIcon.h"
#include "plan/PlanProgress.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/StepTexts.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

class TestStepStatus : public QObject
{
    Q_OBJECT

    QPlainTextEdit* answer() const { return m_fixture->find<QPlainTextEdit>("RichEdit1"); }
    QString panel(const char* name) const { return m_fixture->find<QLabel>(name)->text(); }
    QImage menuPicture(const char* item) const
    {
        return Picture(m_fixture->find<QAction>(item)->icon());
    }

    // ShowPlan must come first so the text goes into that step's answer, not into the step shown
    // before.
    void type(int step, const QString& text)
    {
        m_fixture->window->ShowPlan(step);
        answer()->setPlainText(text);
    }

private slots:
    void init()
    {
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
        m_fixture->window->showPlanPanel();
    }

    void cleanup() { m_fixture.reset(); }

    void iconsArePaintedAtThePixelRatio()
    {
        for (const TStepStatus status : {TStepStatus::Empty, TStepStatus::Answered}) {
            // 16x16 logical pixels at ratio 2.0 must give a 32x32 pixmap that keeps the ratio, so
            // the icon is drawn sharp for high-DPI screens rather than scaled up.
            const QPixmap sharp = StepStatusIcon(status).pixmap(QSize(16, 16), 2.0);
            QCOMPARE(sharp.size(), QSize(32, 32));
            QCOMPARE(sharp.devicePixelRatio(), 2.0);
        }
        // The two statuses must also look different, or the menus could not tell them apart.
        QVERIFY(Picture(StepStatusIcon(TStepStatus::Empty)) !=
                Picture(StepStatusIcon(TStepStatus::Answered)));
    }

    void menusShowEachStepsStatus()
    {
        const QImage empty = Picture(StepStatusIcon(TStepStatus::Empty));
        QCOMPARE(menuPicture("mniPersonality"), empty);
        QCOMPARE(menuPicture("mniActions"), empty);

        // A short answer is as answered as a long one.
        const QImage answered = Picture(StepStatusIcon(TStepStatus::Answered));
        type(7, QStringLiteral("Friendly and local"));
        QCOMPARE(menuPicture("mniPersonality"), answered);
        type(15, Words(25));
        QCOMPARE(menuPicture("mniActions"), answered);
        // The captions stay as they are.
        QCOMPARE(ShownText(m_fixture->find<QAction>("mniPersonality")),
                 QStringLiteral("7. Personality"));

        // With the answers dropped by New, step 15's icon falls back to the empty picture.
        m_fixture->dialogs.answers << TDialogs::TAnswer::No; // New: do not save
        m_fixture->window->mniNewClick();
        QCOMPARE(menuPicture("mniActions"), empty);
    }

    void statusBarCountsWordsAndAnsweredSteps()
    {
        QCOMPARE(panel("StatusAnswered"), QStringLiteral(" 0 of 15 steps answered"));
        type(3, QStringLiteral("one"));
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 1 word"));
        QCOMPARE(panel("StatusAnswered"), QStringLiteral(" 1 of 15 steps answered"));
        // Still on step 3, so the word count follows the new text while the answered count stays
        // at 1.
        answer()->setPlainText(Words(30));
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 30 words"));
        QCOMPARE(panel("StatusAnswered"), QStringLiteral(" 1 of 15 steps answered"));
        // An empty answer shows the plural " 0 words" and does not count step 4 as answered.
        type(4, QString());
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 0 words"));
        type(5, QStringLiteral("Six words make a whole answer."));
        QCOMPARE(panel("StatusAnswered"), QStringLiteral(" 2 of 15 steps answered"));
        // An answer of only whitespace counts as unanswered, so step 5 drops the count from 2 back
        // to 1.
        answer()->setPlainText(QStringLiteral(" \n\t"));
        QCOMPARE(panel("StatusAnswered"), QStringLiteral(" 1 of 15 steps answered"));
        // The home page shows no step, so the word panel is blank, yet the progress still holds
        // the one answered step.
        m_fixture->window->showHomePage();
        QCOMPARE(panel("StatusWords"), QString());
        QCOMPARE(m_fixture->window->progress().answeredCount(), 1);
    }

    // The panel holds its longest text whole.
    void statusBarHoldsEveryStepAnswered()
    {
        for (int step = 1; step <= TKova::StepCount; ++step)
            type(step, QStringLiteral("Done."));
        QLabel* answered = m_fixture->find<QLabel>("StatusAnswered");
        QCOMPARE(answered->text(), QStringLiteral(" 15 of 15 steps answered"));
        // Two-digit counts give the longest caption, which must fit the label's content width in
        // its own font.
        QVERIFY(answered->fontMetrics().horizontalAdvance(answered->text()) <=
                answered->contentsRect().width());
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestStepStatus)
#include "tst_stepstatus.moc"
