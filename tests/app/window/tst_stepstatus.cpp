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
        for (const TStepStatus status :
             {TStepStatus::Empty, TStepStatus::Started, TStepStatus::Written}) {
            const QPixmap sharp = StepStatusIcon(status).pixmap(QSize(16, 16), 2.0);
            QCOMPARE(sharp.size(), QSize(32, 32));
            QCOMPARE(sharp.devicePixelRatio(), 2.0);
        }
        QVERIFY(Picture(StepStatusIcon(TStepStatus::Empty)) !=
                Picture(StepStatusIcon(TStepStatus::Started)));
        QVERIFY(Picture(StepStatusIcon(TStepStatus::Started)) !=
                Picture(StepStatusIcon(TStepStatus::Written)));
    }

    void menusShowEachStepsStatus()
    {
        const QImage empty = Picture(StepStatusIcon(TStepStatus::Empty));
        QCOMPARE(menuPicture("mniPersonality"), empty);
        QCOMPARE(menuPicture("mniActions"), empty);

        type(7, QStringLiteral("Friendly and local"));
        QCOMPARE(menuPicture("mniPersonality"), Picture(StepStatusIcon(TStepStatus::Started)));
        type(15, Words(25));
        QCOMPARE(menuPicture("mniActions"), Picture(StepStatusIcon(TStepStatus::Written)));
        // The captions stay as they are.
        QCOMPARE(ShownText(m_fixture->find<QAction>("mniPersonality")),
                 QStringLiteral("7. Personality"));

        m_fixture->dialogs.answers << TDialogs::TAnswer::No; // New: do not save
        m_fixture->window->mniNewClick();
        QCOMPARE(menuPicture("mniActions"), empty);
    }

    void statusBarCountsWordsAndWrittenSteps()
    {
        QCOMPARE(panel("StatusWritten"), QStringLiteral(" 0 of 15 steps written"));
        type(3, QStringLiteral("one"));
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 1 word"));
        answer()->setPlainText(Words(30));
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 30 words"));
        QCOMPARE(panel("StatusWritten"), QStringLiteral(" 1 of 15 steps written"));
        type(4, QString());
        QCOMPARE(panel("StatusWords"), QStringLiteral(" 0 words"));
        m_fixture->window->showHomePage();
        QCOMPARE(panel("StatusWords"), QString());
        QCOMPARE(m_fixture->window->progress().writtenCount(), 1);
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestStepStatus)
#include "tst_stepstatus.moc"
