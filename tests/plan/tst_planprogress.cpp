#include "plan/KovaClass.h"
#include "plan/PlanProgress.h"
#include "tests/support/StepTexts.h"
#include "tests/support/TestHome.h"

#include <QSignalSpy>

class TestPlanProgress : public QObject
{
    Q_OBJECT

private slots:
    void statusFollowsTheWords_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("words");
        QTest::addColumn<TStepStatus>("status");
        QTest::newRow("nominal: no answer") << QString() << 0 << TStepStatus::Empty;
        QTest::newRow("nominal: one word") << "Bread" << 1 << TStepStatus::Started;
        QTest::newRow("nominal: 24 words") << Words(24) << 24 << TStepStatus::Started;
        QTest::newRow("nominal: 25 words") << Words(25) << 25 << TStepStatus::Written;
        QTest::newRow("nominal: a long answer") << Words(400) << 400 << TStepStatus::Written;
        QTest::newRow("white space: spaces") << "     " << 0 << TStepStatus::Empty;
        QTest::newRow("white space: lines and tabs") << "\r\n\t\n  \r\n" << 0 << TStepStatus::Empty;
        QTest::newRow("white space: no-break and ideographic spaces")
            << QString::fromUtf8("\u00a0\u3000\u2003") << 0 << TStepStatus::Empty;
        QTest::newRow("words: split by line breaks and tabs")
            << "Grow\r\nthe\tworkshop\nby 30%" << 5 << TStepStatus::Started;
        QTest::newRow("words: punctuation is part of a word")
            << "Jo & Sam - 12 years, £60,000." << 7 << TStepStatus::Started;
        QTest::newRow("words: non-ASCII")
            << QString::fromUtf8("Café Ørsted's crème brûlée") << 4 << TStepStatus::Started;
        QTest::newRow("words: 25 spread over lines")
            << Words(12) + "\n\n" + Words(13) << 25 << TStepStatus::Written;
        QTest::newRow("robustness: a NUL is not white space")
            << QString(QChar(0)) << 1 << TStepStatus::Started;
    }

    void statusFollowsTheWords()
    {
        QFETCH(QString, answer);
        QFETCH(int, words);
        QFETCH(TStepStatus, status);
        QCOMPARE(WordCount(answer), words);
        QCOMPARE(AnswerStatus(answer), status);
    }

    void firstLineSkipsBlankLines_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("one line") << "Sell more bread"
                                  << "Sell more bread";
        QTest::newRow("several lines") << "First\nSecond"
                                       << "First";
        QTest::newRow("CR LF, trimmed") << "  First  \r\nSecond"
                                        << "First";
        QTest::newRow("blank lines first") << "\n \r\n\t\nThird"
                                           << "Third";
        QTest::newRow("only white space") << " \n \n" << QString();
        QTest::newRow("cut to its length")
            << QString(FirstLineLength + 50, u'x') << QString(FirstLineLength, u'x');
    }

    void firstLineSkipsBlankLines()
    {
        QFETCH(QString, answer);
        QFETCH(QString, firstLine);
        QCOMPARE(FirstLine(answer), firstLine);
    }

    void countsAPlan()
    {
        TKova plan;
        plan.Steps[1] = Words(30);
        plan.Steps[2] = Words(3);
        plan.Steps[9] = Words(25);
        plan.Steps[12] = QStringLiteral("  \n ");
        TPlanProgress progress;
        QSignalSpy changed(&progress, &TPlanProgress::planChanged);
        progress.showPlan(plan);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(progress.writtenCount(), 2);
        QCOMPARE(progress.writtenSummary(), QStringLiteral("2 of 15 steps written"));
        QCOMPARE(progress.emptySteps(), QList<int>({3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
        QCOMPARE(EmptySteps(plan), progress.emptySteps());
        QCOMPARE(progress.status(2), TStepStatus::Started);
        QCOMPARE(progress.wordCount(1), 30);
        QCOMPARE(progress.firstLine(9), Words(25));
    }

    void emptyPlanHasNothingWritten()
    {
        TPlanProgress progress;
        QCOMPARE(progress.writtenSummary(), QStringLiteral("0 of 15 steps written"));
        QCOMPARE(progress.emptySteps().size(), 15);
    }

    void answerChangesAreSignalledOnce()
    {
        TPlanProgress progress;
        QSignalSpy changed(&progress, &TPlanProgress::stepChanged);
        progress.showAnswer(7, Words(24));
        progress.showAnswer(7, Words(24)); // the same again
        progress.showAnswer(7, Words(25));
        progress.showAnswer(7, Words(25) + u' '); // white space changes nothing shown
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 7);
        QCOMPARE(progress.status(7), TStepStatus::Written);
        QCOMPARE(progress.writtenSummary(), QStringLiteral("1 of 15 steps written"));
    }

    void stepsOutsideThePlanAreRefused()
    {
        TPlanProgress progress;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.status(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.showAnswer(16, QString()));
    }
};

KOVA_TEST_MAIN(TestPlanProgress)
#include "tst_planprogress.moc"
