/*
 * Tests the plan type TKova and the fixed catalogue of 15 step titles and guidance texts that
 * BuildStepCatalogue places in StepTitles and StepGuidance. A plan's Steps are indexed from 1 to
 * StepCount, while the catalogue lists are indexed from 0, so step n appears at n - 1. The tests
 * also cover how StepGroups splits the steps into four consecutive ranges, and how
 * ProposedFileName turns the plan name into a file name. It replaces risky characters, proposes
 * nothing for all-dot names, and cuts the name to a byte limit on whole characters.
 */
#include "plan/KovaClass.h"
#include "tests/support/TestHome.h"

#include <stdexcept>

class TestKovaClass : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase before every other slot, so the catalogue lists are filled before
    // any slot reads them.
    void initTestCase() { BuildStepCatalogue(); }

    void newPlanIsEmpty()
    {
        const TKova plan;
        QCOMPARE(plan.KovaName, QString());
        QCOMPARE(plan.Author, QString());
        QCOMPARE(plan.DateCreated, 0.0);
        QVERIFY(!plan.Modified);
        for (int step = 1; step <= TKova::StepCount; ++step)
            QCOMPARE(plan.Steps[step], QString());
    }

    void stepsAreNumberedOneToFifteen()
    {
        TKova plan;
        plan.Steps[1] = QStringLiteral("first");
        plan.Steps[15] = QStringLiteral("last");
        // Reading through a const plan checks the const access path as well as the writes above.
        QCOMPARE(std::as_const(plan).Steps[1], QStringLiteral("first"));
        QCOMPARE(std::as_const(plan).Steps[15], QStringLiteral("last"));
        // Indices outside 1..15 must throw std::out_of_range rather than reach another slot.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, plan.Steps[0]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, plan.Steps[16]);
    }

    void catalogueHasFifteenEntries()
    {
        // A second build must replace the lists, not append to them, so both sizes stay at 15.
        BuildStepCatalogue(); // building again gives the same lists
        QCOMPARE(StepTitles.size(), 15);
        QCOMPARE(StepGuidance.size(), 15);
        for (int step = 1; step <= 15; ++step)
            QVERIFY2(StepTitles[step - 1].startsWith(QString::number(step) + QStringLiteral(". ")),
                     qPrintable(StepTitles[step - 1]));
        QCOMPARE(StepTitles[14], QStringLiteral("15. Actions"));
        // Guidance text uses CRLF line breaks, here a blank line after "Consider:".
        QVERIFY(StepGuidance[0].startsWith(QStringLiteral("Consider:\r\n\r\n- What increase")));
    }

    void catalogueTexts_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("guidance");
        QTest::newRow("nominal: step 2")
            << 2 << "2. Value"
            << "What is the financial value of achieving your desired "
               "result?\r\n\r\nState both the\r\n\r\n- TURNOVER\r\n\r\n"
               "and\r\n\r\n- PROFIT.";
        QTest::newRow("nominal: step 6, right single quotation marks")
            << 6 << "6. What do you want them to think and do?"
            << QStringLiteral("There\u2019s no point communicating with an audience unless "
                              "you\u2019ve got a clear idea of the response you desire.");
        // Only the guidance texts must avoid ASCII apostrophes (see the check at 262), so titles
        // may keep them.
        QTest::newRow("nominal: step 8 title keeps its apostrophe")
            << 8 << "8. What's the story?"
            << "What do you actually do?\r\n\r\nSuccinctly identify your customer benefits and "
               "what sets you apart from the rest.";
        QTest::newRow("nominal: step 9")
            << 9 << "9. Single Minded Proposition (One Big Thing)"
            << QStringLiteral("Having identified your points of difference what is the ONE, "
                              "(THAT\u2019S ONE!), single minded proposition?");
        QTest::newRow("nominal: step 13") << 13 << "13. Investment"
                                          << "What are you prepared to invest to achieve your "
                                             "desired result?\r\n\r\n(This is also known as the "
                                             "budget).";
    }

    void catalogueTexts()
    {
        QFETCH(int, step);
        QFETCH(QString, title);
        QFETCH(QString, guidance);
        QCOMPARE(StepTitles[step - 1], title);
        QCOMPARE(StepGuidance[step - 1], guidance);
    }

    void catalogueUsesTypographicQuotesAndCrLf()
    {
        const QString all = StepGuidance.join(QString());
        QCOMPARE(all.count(u'\u2019'), 12);
        QVERIFY(!all.contains(u'\''));
        // "\r\n" counted as often as '\n' means no LF stands alone. The next check then rules out
        // a CR without an LF.
        QCOMPARE(all.count(QStringLiteral("\r\n")), all.count(u'\n'));
        QCOMPARE(all.count(u'\r'), all.count(u'\n'));
    }

    void stepGroups_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("group");
        // Steps 1–3 form group 1, steps 4–6 group 2, steps 7–10 group 3, and steps 11–15 group 4.
        const int groups[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4};
        for (int step = 1; step <= 15; ++step)
            QTest::addRow("nominal: step %d", step) << step << groups[step - 1];
    }

    void stepGroups()
    {
        QFETCH(int, step);
        QFETCH(int, group);
        QCOMPARE(StepGroup(step), group);
        // groupOfStep must return a reference into StepGroups itself, which is why the addresses
        // are compared rather than the contents.
        QCOMPARE(&groupOfStep(step), &StepGroups[std::size_t(group - 1)]);
    }

    // The toolbar, the plan at a glance and the help pages walk the groups' ranges: every step
    // must stand under exactly one group, in the steps' order.
    void stepGroupsHoldEveryStepOnceInOrder()
    {
        // Each group must start at the step after the previous group's lastStep. This rules out
        // gaps and overlaps, and after the last group nextStep must be StepCount + 1.
        int nextStep = 1;
        for (const TStepGroup& group : StepGroups) {
            QCOMPARE(group.firstStep, nextStep);
            QVERIFY2(group.lastStep >= group.firstStep, group.name);
            nextStep = group.lastStep + 1;
        }
        QCOMPARE(nextStep, TKova::StepCount + 1);
    }

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("planName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("nominal") << "Spring Sale"
                                 << "Spring Sale";
        // Slashes cannot appear in a file name, so each one becomes a dash.
        QTest::newRow("slashes become dashes") << "Spring/Summer/Autumn"
                                               << "Spring-Summer-Autumn";
        QTest::newRow("NUL becomes a space") << QStringLiteral("A") + QChar(0) + u'B' << "A B";
        QTest::newRow("dots and non-ASCII kept") << QString::fromUtf8("St. Ives Bäckerei...")
                                                 << QString::fromUtf8("St. Ives Bäckerei...");
        QTest::newRow("empty") << ""
                               << "";
        // Names made only of dots propose an empty name, but a name with other letters keeps its
        // dots, as "..a.." shows.
        QTest::newRow("fault mended: \"..\" proposes nothing") << ".."
                                                               << "";
        QTest::newRow("\".\" proposes nothing") << "."
                                                << "";
        QTest::newRow("\"...\" proposes nothing") << "..."
                                                  << "";
        QTest::newRow("dots around a name kept") << "..a.."
                                                 << "..a..";
        const QString cyrillic(140, QChar(0x0416)); // 280 bytes in UTF-8
        // 255 bytes, less 4 for ".kvp" and 7 for the ending of a temporary file beside it: 244.
        QTest::newRow("fault mended: 140 Cyrillic letters cut to 244 bytes")
            << cyrillic << cyrillic.left(122);
        // ASCII letters take one byte each, so 244 letters sit exactly on the limit and a 245th is
        // cut.
        QTest::newRow("244 ASCII letters kept") << QString(244, u'a') << QString(244, u'a');
        QTest::newRow("245 ASCII letters cut to 244") << QString(245, u'a') << QString(244, u'a');
        const QString faces =
            QString(62, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(48);
        // Each repeated character takes four UTF-8 bytes and two QString units. After 62 ASCII
        // bytes, 45 of them reach 242 bytes, while a 46th would reach 246, past 244. The cut
        // therefore stops at whole characters.
        QTest::newRow("four-byte letters not split")
            << faces << faces.left(62 + 2 * 45); // 62 + 4 * 45 = 242 bytes
    }

    void proposedFileName()
    {
        QFETCH(QString, planName);
        QFETCH(QString, proposed);
        TKova plan;
        plan.KovaName = planName;
        // ProposedFileName builds its result from KovaName alone, since every other field is left
        // at its default here.
        QCOMPARE(plan.ProposedFileName(), proposed);
    }
};

KOVA_TEST_MAIN(TestKovaClass)
#include "tst_kovaclass.moc"
