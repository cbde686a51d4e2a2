/*
 * Checks the plan progress helpers and TPlanProgress against table rows: each row gives an answer
 * with its expected word count, status and shortness. The test checks the free functions
 * WordCount, AnswerStatus and IsShortAnswer, then shows the same answer on one step of a fresh
 * TPlanProgress and checks that its status, shortness and summary agree. Other slots check the
 * summary text, first-line extraction and a whole TKova shown at once, where showPlan emits
 * planChanged a single time and emptySteps matches EmptySteps. Showing an answer that changes
 * nothing visible must not emit stepChanged again, and steps 0 and 16 throw std::out_of_range.
 */
#include "plan/KovaClass.h"
#include "plan/PlanProgress.h"
#include "tests/support/StepTexts.h"
#include "tests/support/TestHome.h"

#include <QSignalSpy>

class TestPlanProgress : public QObject
{
    Q_OBJECT

private slots:
    // Any answer is answered; one of fewer than 25 words is also short, a hint and no more.
    void statusFollowsTheWords_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("words");
        QTest::addColumn<TStepStatus>("status");
        QTest::addColumn<bool>("isShort");
        const auto answered = TStepStatus::Answered;
        // A null QString is no answer: zero words, Empty status, and an empty answer is never
        // short.
        QTest::newRow("nominal: no answer") << QString() << 0 << TStepStatus::Empty << false;
        QTest::newRow("nominal: one word") << "Bread" << 1 << answered << true;
        QTest::newRow("nominal: a complete answer of six words")
            << "Double workshop takings by next March." << 6 << answered << true;
        // Rows 24 and 25 bracket the short limit: 24 words is still short, 25 is not.
        QTest::newRow("nominal: 24 words") << Words(24) << 24 << answered << true;
        QTest::newRow("nominal: 25 words") << Words(25) << 25 << answered << false;
        QTest::newRow("nominal: a long answer") << Words(400) << 400 << answered << false;
        // Answers of only white space give zero words and Empty, including Unicode spaces such as
        // no-break, ideographic and em spaces.
        QTest::newRow("white space: spaces") << "     " << 0 << TStepStatus::Empty << false;
        QTest::newRow("white space: lines and tabs") << "\r\n\t\n  \r\n"
                                                     << 0 << TStepStatus::Empty << false;
        QTest::newRow("white space: no-break and ideographic spaces")
            << QString::fromUtf8("\u00a0\u3000\u2003") << 0 << TStepStatus::Empty << false;
        QTest::newRow("words: split by line breaks and tabs")
            << "Grow\r\nthe\tworkshop\nby 30%" << 5 << answered << true;
        // Vertical tab, form feed and U+0085 each separate words, so Sell, more, bread and daily
        // make four.
        QTest::newRow("words: split by a vertical tab, a form feed and a next line")
            << QString::fromUtf8("Sell\vmore\fbread\u0085daily") << 4 << answered << true;
        // Splitting is on white space only, so the tokens are Jo, &, Sam, -, 12, years, and
        // £60,000. for seven words.
        QTest::newRow("words: punctuation is part of a word")
            << "Jo & Sam - 12 years, £60,000." << 7 << answered << true;
        QTest::newRow("words: non-ASCII")
            << QString::fromUtf8("Café Ørsted's crème brûlée") << 4 << answered << true;
        // U+3000 joins the 25 copies, so it separates words here too and the answer lands just
        // past the short limit.
        QTest::newRow("words: 25 non-ASCII words")
            << QStringList(25, QString::fromUtf8("Grüße")).join(u'\u3000') << 25 << answered
            << false;
        // Blank lines between two runs add no words: 12 + 13 = 25, so not short.
        QTest::newRow("words: 25 spread over lines")
            << Words(12) + "\n\n" + Words(13) << 25 << answered << false;
        // U+0000 is not counted as white space, so a lone NUL is one word, Answered and short.
        QTest::newRow("robustness: a NUL is not white space")
            << QString(QChar(0)) << 1 << answered << true;
    }

    void statusFollowsTheWords()
    {
        QFETCH(QString, answer);
        QFETCH(int, words);
        QFETCH(TStepStatus, status);
        QFETCH(bool, isShort);
        QCOMPARE(WordCount(answer), words);
        QCOMPARE(AnswerStatus(answer), status);
        QCOMPARE(IsShortAnswer(answer), isShort);
        // A fresh TPlanProgress starts with every step empty, so the summary shows whether
        // showAnswer counted step 4.
        TPlanProgress progress;
        progress.showAnswer(4, answer);
        QCOMPARE(progress.status(4), status);
        QCOMPARE(progress.isShort(4), isShort);
        QCOMPARE(progress.answeredSummary(), status == TStepStatus::Empty
                                                 ? QStringLiteral("0 of 15 steps answered")
                                                 : QStringLiteral("1 of 15 steps answered"));
    }

    // The text that the status bar, the overview and the home page share.
    void answeredStepsText_data()
    {
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 of 15 steps answered";
        QTest::newRow("one") << 1 << "1 of 15 steps answered";
        QTest::newRow("some") << 11 << "11 of 15 steps answered";
        QTest::newRow("all") << 15 << "15 of 15 steps answered";
    }

    // AnsweredStepsText formats the count against the fixed total of 15, from none up to all.
    void answeredStepsText()
    {
        QFETCH(int, answered);
        QFETCH(QString, text);
        QCOMPARE(AnsweredStepsText(answered), text);
    }

    void firstLineSkipsBlankLines_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("one line") << "Sell more bread"
                                  << "Sell more bread";
        QTest::newRow("several lines") << "First\nSecond"
                                       << "First";
        // The carriage return before the line feed goes together with the spaces around the text.
        QTest::newRow("CR LF, trimmed") << "  First  \r\nSecond"
                                        << "First";
        // Lines holding only white space are skipped until one with text is found.
        QTest::newRow("blank lines first") << "\n \r\n\t\nThird"
                                           << "Third";
        QTest::newRow("only white space") << " \n \n" << QString();
        // A first line longer than FirstLineLength comes back cut to exactly FirstLineLength
        // characters.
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
        // Steps are indexed from 1; step 12 holds only white space, so it counts as empty and not
        // as answered.
        plan.Steps[1] = Words(30);
        plan.Steps[2] = Words(3);
        plan.Steps[9] = Words(25);
        plan.Steps[12] = QStringLiteral("  \n ");
        TPlanProgress progress;
        QSignalSpy changed(&progress, &TPlanProgress::planChanged);
        progress.showPlan(plan);
        // showPlan emits planChanged once for the whole plan, not once per step.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(progress.answeredCount(), 3);
        QCOMPARE(progress.answeredSummary(), QStringLiteral("3 of 15 steps answered"));
        // Empty steps come in ascending order; 1, 2 and 9 are absent because they hold words.
        QCOMPARE(progress.emptySteps(), QList<int>({3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
        QCOMPARE(EmptySteps(plan), progress.emptySteps());
        QCOMPARE(progress.status(2), TStepStatus::Answered);
        QVERIFY(progress.isShort(2));
        QVERIFY(!progress.isShort(1));
        // A blank step is never short, as in the table's empty rows.
        QVERIFY(!progress.isShort(12));
        QCOMPARE(progress.wordCount(1), 30);
        // Words(25) has no line break and comes back whole, so it fits within FirstLineLength.
        QCOMPARE(progress.firstLine(9), Words(25));
    }

    // A plan of complete, concise answers reaches the end: every step answered, each one short.
    void conciseAnswersAnswerEveryStep()
    {
        TKova plan;
        // Steps run from 1 to TKova::StepCount inclusive; six words per step keeps each one short.
        for (int step = 1; step <= TKova::StepCount; ++step)
            plan.Steps[step] = QStringLiteral("Double workshop takings by next March.");
        TPlanProgress progress;
        progress.showPlan(plan);
        QCOMPARE(progress.answeredSummary(), QStringLiteral("15 of 15 steps answered"));
        QVERIFY(progress.emptySteps().isEmpty());
        for (int step = 1; step <= TKova::StepCount; ++step)
            QVERIFY(progress.isShort(step));
    }

    void emptyPlanHasNothingAnswered()
    {
        // With no plan shown, every step counts as empty.
        TPlanProgress progress;
        QCOMPARE(progress.answeredSummary(), QStringLiteral("0 of 15 steps answered"));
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
        // Only the first and third calls change what is shown: the repeat and the trailing space
        // keep count and status, so stepChanged fires twice, the second time for step 7.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 7);
        QCOMPARE(progress.status(7), TStepStatus::Answered);
        QVERIFY(!progress.isShort(7));
        QCOMPARE(progress.answeredSummary(), QStringLiteral("1 of 15 steps answered"));
    }

    void stepsOutsideThePlanAreRefused()
    {
        TPlanProgress progress;
        // Both reading and showing check the step index; 0 and 16 fall on either side of 1..15.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.status(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.showAnswer(16, QString()));
    }
};

KOVA_TEST_MAIN(TestPlanProgress)
#include "tst_planprogress.moc"
