/*
 * Keeps the fixed title and guidance of every step in one table built on first use, and copies it
 * into the shared StepTitles and StepGuidance lists when BuildStepCatalogue runs. The table is
 * listed in step order, so filling both lists in one pass gives step N its entries at index N-1 in
 * each. groupOfStep walks StepGroups in order and returns a reference into that array. StepGroup
 * turns that reference back into a 1-based group number.
 */
#include "plan/StepCatalogue.h"

#include "plan/KovaClass.h"

#include <algorithm>
#include <array>

// Empty until BuildStepCatalogue fills it; code reading an entry before then gets nothing for any
// step.
QStringList StepTitles;
QStringList StepGuidance;

namespace {

// Keeps a step's title and guidance together, so both lists come from the same entry and cannot
// disagree about which step an index means.
struct TStepText
{
    QString title;
    QString guidance;
};

// Guidance texts break lines with CR LF, as the answer editor does; \u2019 is the right single
// quotation mark.
const std::array<TStepText, TKova::StepCount>& StepTexts()
{
    // Built once, on the first call, and kept for the program's life. Its size is
    // TKova::StepCount, so a table with more entries than that does not compile.
    static const std::array<TStepText, TKova::StepCount> texts{{
        {QStringLiteral("1. Desired Result"),
         QStringLiteral("Consider:\r\n"
                        "\r\n"
                        "- What increase in sales or market share would you like to achieve?\r\n"
                        "\r\n"
                        "- What new territories can you capture?\r\n"
                        "\r\n"
                        "- What new or additional products & services can you provide to your "
                        "existing and new customers?\r\n"
                        "\r\n"
                        "- What is your desired time scale?")},
        {QStringLiteral("2. Value"),
         QStringLiteral("What is the financial value of achieving your desired result?\r\n"
                        "\r\n"
                        "State both the\r\n"
                        "\r\n"
                        "- TURNOVER\r\n"
                        "\r\n"
                        "and\r\n"
                        "\r\n"
                        "- PROFIT.")},
        {QStringLiteral("3. Consequences"),
         QStringLiteral("Many plans fail to consider the consequences of their implementation.\r\n"
                        "\r\n"
                        "Nearly all plans ignore what would happen if they aren\u2019t implemented "
                        "or don\u2019t achieve the desired result.\r\n"
                        "\r\n"
                        "So what is the UP & DOWNSIDE of this plan?")},
        {QStringLiteral("4. Target Audience(s)"),
         QStringLiteral("Who will you be communicating with? Existing customers? New clients?\r\n"
                        "\r\n"
                        "And exactly who in each organisation - the managing director, marketing "
                        "manager or company buyer?\r\n"
                        "\r\n"
                        "Which consumers? Young, old, rich, poor, in the North or South?\r\n"
                        "\r\n"
                        "Be as specific as possible.")},
        {QStringLiteral("5. What do they currently think and do?"),
         QStringLiteral(
             "Know your target audience.\r\n"
             "Get into their shoes.\r\n"
             "What do they currently think and do?\r\n"
             "\r\n"
             "You might like to consider confirming your thoughts by researching your target "
             "audience, particularly if it\u2019s a new sector you\u2019re after. However, "
             "it\u2019s always useful to capture your current beliefs.")},
        {QStringLiteral("6. What do you want them to think and do?"),
         QStringLiteral("There\u2019s no point communicating with an audience unless you\u2019ve "
                        "got a clear idea of the response you desire.")},
        {QStringLiteral("7. Personality"),
         QStringLiteral(
             "Everyone has one, so do companies - what\u2019s yours?\r\n"
             "\r\n"
             "Who are you?\r\n"
             "- Traditional, modern or funky?\r\n"
             "- Bright or more sober?\r\n"
             "- New & exciting or solid and safe as houses?\r\n"
             "\r\n"
             "Write in no more than 10 words a description of your company\u2019s personality:")},
        {QStringLiteral("8. What's the story?"),
         QStringLiteral(
             "What do you actually do?\r\n"
             "\r\n"
             "Succinctly identify your customer benefits and what sets you apart from the rest.")},
        {QStringLiteral("9. Single Minded Proposition (One Big Thing)"),
         QStringLiteral("Having identified your points of difference what is the ONE, (THAT\u2019S "
                        "ONE!), single minded proposition?")},
        {QStringLiteral("10. Customer Benefit"),
         QStringLiteral(
             "What is the benefit to the customer of your single minded proposition?\r\n"
             "\r\n"
             "This is key as it identifies the most important message to be communicated.")},
        {QStringLiteral("11. Communication"),
         QStringLiteral("Which mediums are most likely to reach their target audience?\r\n"
                        "\r\n"
                        "Is there one clear choice or will several need to be integrated?")},
        {QStringLiteral("12. Measurement"),
         QStringLiteral(
             "How will you know that you\u2019re on the right track?\r\n"
             "\r\n"
             "Ideally there should be several indicators which can be measured to enable the "
             "communications programme to be monitored and adjusted if necessary.")},
        {QStringLiteral("13. Investment"),
         QStringLiteral("What are you prepared to invest to achieve your desired result?\r\n"
                        "\r\n"
                        "(This is also known as the budget).")},
        {QStringLiteral("14. Resources"),
         QStringLiteral(
             "Come on, let\u2019s be honest - how many plans fail to be implemented effectively "
             "due to a lack of resources?\r\n"
             "\r\n"
             "These need to be identified BEFORE the plan is implemented, NOT on the hoof!\r\n"
             "\r\n"
             "Also, will this plan require your ongoing input? If so, how much time will the plan "
             "require and much can you COMMIT to?")},
        {QStringLiteral("15. Actions"),
         QStringLiteral("Now is the time to make a written commitment.\r\n"
                        "\r\n"
                        "What are you going to do to get this plan implemented?\r\n"
                        "\r\n"
                        "Identify the first steps you WILL take.")},
    }};
    return texts;
}

} // namespace

// Can be called again: it rebuilds both lists from the table rather than adding to them.
void BuildStepCatalogue()
{
    // Clearing first keeps a second call from appending a duplicate set, which would break the
    // rule that index N-1 is step N.
    StepTitles.clear();
    StepGuidance.clear();
    // Table order is step order, so both lists grow in step with each other, one entry each per
    // pass.
    for (const TStepText& text : StepTexts()) {
        StepTitles << text.title;
        StepGuidance << text.guidance;
    }
}

// The groups are in order, so a step's group is the first that ends at or after it.
const TStepGroup& groupOfStep(int step)
{
    // A step matches the first group whose last step is at or after it. For step 8, Purpose ends
    // at 3 and Targets at 6, so the first match is Message, which ends at 10.
    const auto holds = [step](const TStepGroup& group) { return step <= group.lastStep; };
    const auto found = std::find_if(StepGroups.begin(), StepGroups.end(), holds);
    // A step past every group's end, such as 20, falls back to the last group, Communication. A
    // step below 1 matches the first group, since it is at most that group's last step.
    return found == StepGroups.end() ? StepGroups.back() : *found;
}

int StepGroup(int step)
{
    // The pointer difference is only valid because groupOfStep returns a reference into StepGroups
    // itself. For step 8 the Message group is at index 2, so the result is 3. For step 20 the
    // fallback gives index 3, so the result is 4.
    return int(&groupOfStep(step) - StepGroups.data()) + 1;
}
