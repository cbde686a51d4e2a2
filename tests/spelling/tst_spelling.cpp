/*
 * Tests the spelling layer: the rules that pick checkable words out of a text, the stretch
 * rechecked around an edit, paragraph checking in pieces, the British dictionary's verdicts and
 * suggestions, personal and ignored words, Enchant's backend ordering, unusual personal-list
 * files, fallback when a dictionary or module is missing, and how a language is chosen and named.
 * Each test builds its own TSpellChecker. Misspelt and Words slice the spans that CheckableWords
 * returns, so expected results compare as plain strings. The ordering and unusual-file tests
 * remove what they write under Enchant's folder, so each row starts without the previous row's
 * file. initTestCase stops the run when the British dictionary is absent, because most verdicts
 * depend on it.
 */
#include "common/Folders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "spelling/ParagraphCheck.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingLanguage.h"
#include "spelling/SpellingWords.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"

#include <QSignalSpy>

namespace {

// Enchant tag of the dictionary that the checking tests select; the personal-list paths below
// spell the same tag out as en_GB.dic.
const QString British = QStringLiteral("en_GB");

// The words of the text that the British dictionary marks, in order.
QStringList Misspelt(TSpellChecker& checker, const QString& text)
{
    QStringList misspelt;
    // Uses the same selection as the code under test, so words that CheckableWords leaves out,
    // such as those with digits, capitals or addresses, never reach the checker and cannot be
    // reported. For example, "Our markting plan" yields the spans Our, markting and plan, and only
    // markting fails.
    for (const TWordSpan& span : CheckableWords(text)) {
        const QString word = text.sliced(span.start, span.length);
        if (!checker.isCorrect(word))
            misspelt << word;
    }
    return misspelt;
}

// Enchant's folder of the user's spelling files in the test's home.
QString EnchantFolder()
{
    // Read from the environment on each call, so it follows whatever configuration home the test
    // support has set for this run.
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/enchant");
}

// The checkable words of the text, with no dictionary consulted, so the selection rules can be
// tested on their own.
QStringList Words(const QString& text)
{
    QStringList words;
    for (const TWordSpan& span : CheckableWords(text))
        words << text.sliced(span.start, span.length);
    return words;
}

} // namespace

// The spelling service over Enchant with Debian's British English dictionary, and the rules
// that pick the words worth checking out of a text.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Asks a checker that has no language set; failing here aborts the whole run instead of
        // letting every verdict fail one at a time.
        if (!TSpellChecker().installedLanguages().contains(British))
            QFAIL("the British English dictionary (hunspell-en-gb) is not installed");
    }

    void wordsWorthChecking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("nominal: plain words")
            << "Sell more bread" << QStringList{"Sell", "more", "bread"};
        QTest::newRow("nominal: punctuation ends words")
            << "Bread, cakes; pies." << QStringList{"Bread", "cakes", "pies"};
        QTest::newRow("apostrophes: straight and curly stay inside the word")
            << "Don't miss the business’s day"
            << QStringList{"Don't", "miss", "the", "business’s", "day"};
        QTest::newRow("apostrophes: quotes around a word are not part of it")
            << "the 'best' ’loaf’" << QStringList{"the", "best", "loaf"};
        QTest::newRow("digits: left out")
            << "Q3 sales of 10kg bags grew 20%" << QStringList{"sales", "of", "bags", "grew"};
        // Per the expected lists, runs of capitals are skipped while a word that only starts with
        // a capital, like "Pay", is kept.
        QTest::newRow("capitals: left out")
            << "Pay VAT in the UK, said ACME" << QStringList{"Pay", "in", "the", "said"};
        // Despite the row's name, the expected list leaves out the lone "I" and "A".
        QTest::newRow("capitals: one capital is a word")
            << "I sell A grade eggs" << QStringList{"sell", "grade", "eggs"};
        // The whole address is dropped, including its misspelt parts such as "acmebakry" and
        // "ordr".
        QTest::newRow("addresses: web")
            << "See www.acmebakry.example or https://acme.example/ordr now"
            << QStringList{"See", "or", "now"};
        QTest::newRow("addresses: e-mail in brackets")
            << "Write (sals@acme.example) today" << QStringList{"Write", "today"};
        QTest::newRow("accents: letters with accents are word letters")
            << "A café’s naïve façade" << QStringList{"café’s", "naïve", "façade"};
        QTest::newRow("robustness: hyphens split words")
            << "well-known" << QStringList{"well", "known"};
        QTest::newRow("robustness: empty") << "" << QStringList{};
        // The length 13 must be given because the literal holds a NUL, at which a length-less
        // conversion would stop: 3 for "one", 1 for the NUL, 3 for "two", 1 for the tab and 5 for
        // "three".
        QTest::newRow("robustness: NUL and tabs")
            << QString::fromUtf16(u"one\0two\tthree", 13) << QStringList{"one", "two", "three"};
        // Exactly MaxCheckableWordLength letters still counts as a word. The next row adds one
        // more x, so the run is one letter too long and is dropped entirely, while "bread" after
        // it is still kept.
        const QString longest(MaxCheckableWordLength, u'x');
        QTest::newRow("robustness: a word of the longest length is checked")
            << longest + QStringLiteral(" bread") << QStringList{longest, "bread"};
        QTest::newRow("robustness: a longer run of letters is pasted data, not a word")
            << longest + QStringLiteral("x bread") << QStringList{"bread"};
    }

    // The words of a stretch around an edit are those the whole text holds there.
    void stretchHoldsTheWordsOfTheWholeText_data()
    {
        // from and to are character indexes into text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("words");
        // Index 8 falls inside "bread", which spans indexes 6 to 10, so the stretch is that word
        // alone. Indexes 3 to 8 touch both "Fresh" (0 to 4) and "bread".
        QTest::newRow("nominal: inside a word")
            << "Fresh bread daily" << 8 << 8 << QStringList{"bread"};
        QTest::newRow("nominal: over two words")
            << "Fresh bread daily" << 3 << 8 << QStringList{"Fresh", "bread"};
        // Index 5 is just past the last letter of "Fresh", and that still counts as touching it.
        QTest::newRow("edge: at the end of a word")
            << "Fresh bread" << 5 << 5 << QStringList{"Fresh"};
        // Index 13 is inside "cakes" (12 to 16), but the stretch widens to the surrounding spaces
        // and so also takes in bread and pies.
        QTest::newRow("edge: words joined by punctuation reach to the spaces")
            << "Fresh bread,cakes,pies today" << 13 << 13 << QStringList{"bread", "cakes", "pies"};
        QTest::newRow("addresses: the whole address decides")
            << "Mail sales@bakry.example today" << 6 << 6 << QStringList{};
        QTest::newRow("robustness: empty text") << "" << 0 << 0 << QStringList{};
    }

    void stretchHoldsTheWordsOfTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, words);
        QStringList found;
        // The selection rules run only on the stretch, so a stretch cut mid-way through an address
        // or a run of joined words would yield words that the whole text does not hold.
        for (const TWordSpan& word : CheckableWordsIn(text, StretchAround(text, from, to)))
            found << text.sliced(word.start, word.length);
        QCOMPARE(found, words);
    }

    // A paragraph checked a few words at a time finds what one pass over it finds.
    void paragraphCheckedInPiecesFindsEveryMisspeltWord()
    {
        TSpellChecker checker;
        QVERIFY(checker.setLanguage(British));
        // Each sentence has three misspellings (markting, reches, tooday), so 20 repeats give 60.
        const QString text =
            QStringLiteral("Our markting plan reches new customers, tooday. ").repeated(20);
        TParagraphCheck check(checker, text);
        int pieces = 0;
        for (;;) {
            // words is reset each pass, so every call to advance gets a fresh budget: the lambda
            // answers true four times and then false.
            int words = 0;
            ++pieces;
            // advance returns true once the paragraph has been checked to its end, which ends the
            // loop.
            if (check.advance([&words] { return words++ < 4; }))
                break;
        }
        // More than one piece proves the budget actually split the work.
        QVERIFY(pieces > 1);
        QStringList found;
        for (const TWordSpan& word : check.misspelt())
            found << text.sliced(word.start, word.length);
        // Comparing with one full pass shows that the pieces neither skip nor repeat words at
        // their boundaries.
        QCOMPARE(found, Misspelt(checker, text));
        QCOMPARE(found.size(), 60);
    }

    void wordsWorthChecking()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(Words(text), words);
    }

    void britishVerdicts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("misspelt");
        QTest::newRow("correct") << "Our marketing plan reaches new customers" << QStringList{};
        QTest::newRow("misspelt") << "Our markting plan reches new customers"
                                  << QStringList{"markting", "reches"};
        QTest::newRow("British spelling") << "The colour of our organisation" << QStringList{};
        QTest::newRow("American spelling under British English")
            << "The color of our organization" << QStringList{"color"};
        // "10kgg" and "Q3x" are misspelt but contain digits, so they are never checked.
        QTest::newRow("digits") << "Sell 10kgg bags in Q3x" << QStringList{};
        QTest::newRow("addresses")
            << "Mail infoo@bakry.example or visit www.bakry.example" << QStringList{};
        // "USPP" and "BAKRY" are skipped as capitals, not accepted by the dictionary.
        QTest::newRow("capitals") << "Our USPP is BAKRY bread" << QStringList{};
        // The quote after "customers'" is not part of the word, so only "dont" fails.
        QTest::newRow("apostrophes")
            << "Don't forget the business’s customers' needs; dont" << QStringList{"dont"};
        QTest::newRow("accented words")
            << "A café with a naïve façade, décor and crème for the entrée" << QStringList{};
        // The accent here leans the wrong way for the dictionary's "café".
        QTest::newRow("misspelt with an accent") << "A cafè" << QStringList{"cafè"};
    }

    void britishVerdicts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, misspelt);
        TSpellChecker checker;
        QVERIFY(checker.setLanguage(British));
        QCOMPARE(Misspelt(checker, text), misspelt);
    }

    void suggestionsForAMisspeltWord()
    {
        TSpellChecker checker;
        // The result of setLanguage is not checked here; a failed language would show up as
        // missing suggestions.
        checker.setLanguage(British);
        const QStringList suggestions = checker.suggestions(QStringLiteral("markting"));
        QVERIFY2(suggestions.contains(QStringLiteral("marketing")),
                 qPrintable(suggestions.join(u',')));
        // Suggestions are capped at MaxSuggestions.
        QVERIFY(suggestions.size() <= TSpellChecker::MaxSuggestions);
    }

    void addedWordSurvivesARestart()
    {
        const QString word = QStringLiteral("Tarvenorix");
        {
            // The inner scope destroys the first checker before the file check, so the restarted
            // checker can only know the word from disk.
            TSpellChecker checker;
            checker.setLanguage(British);
            QVERIFY(!checker.isCorrect(word));
            QSignalSpy changed(&checker, &TSpellChecker::changed);
            checker.addToDictionary(word);
            // Adding a word emits changed exactly once.
            QCOMPARE(changed.size(), 1);
            QVERIFY(checker.isCorrect(word));
        }
        // Enchant keeps the list in the user's configuration folder, here the test's own home.
        const QString personal = qEnvironmentVariable("XDG_CONFIG_HOME") + "/enchant/en_GB.dic";
        // On failure the message shows the path that was looked for.
        QVERIFY2(QFile::exists(personal), qPrintable(personal));
        TSpellChecker restarted;
        restarted.setLanguage(British);
        QVERIFY(restarted.isCorrect(word));
    }

    void ignoredWordLastsForTheRunOnly()
    {
        const QString word = QStringLiteral("Zorblaxing");
        {
            TSpellChecker checker;
            checker.setLanguage(British);
            QVERIFY(!checker.isCorrect(word));
            // The word is accepted for this checker only; after the scope ends, a new checker must
            // reject it again, showing that nothing was stored that outlasts the run.
            checker.ignoreAll(word);
            QVERIFY(checker.isCorrect(word));
        }
        TSpellChecker restarted;
        restarted.setLanguage(British);
        QVERIFY(!restarted.isCorrect(word));
    }

    // Debian's aspell lists lack accented words that Hunspell's British dictionary has.
    void hunspellComesFirstUnlessTheUserChoseOtherwise_data()
    {
        QTest::addColumn<QByteArray>("ordering"); // the user's enchant.ordering; none if empty
        QTest::addColumn<QStringList>("misspelt");
        // With aspell first, both accented words come back misspelt.
        const QStringList aspellVerdict{"café", "naïve"};
        QTest::newRow("nominal: no ordering of the user's") << QByteArray() << QStringList{};
        // An ordering for fr_FR does not touch en_GB, so Hunspell's verdict stands.
        QTest::newRow("ordering for another language")
            << QByteArray("fr_FR:aspell\n") << QStringList{};
        QTest::newRow("the user's ordering for the dictionary wins")
            << QByteArray("en_GB:aspell,hunspell\n") << aspellVerdict;
        // Comment lines and spaces around the colon are accepted, and the bare language "en"
        // applies to en_GB.
        QTest::newRow("the user's ordering for the language wins")
            << QByteArray("# mine\nen : aspell\n") << aspellVerdict;
        QTest::newRow("the user's ordering for every language wins")
            << QByteArray("*:aspell,hunspell\n") << aspellVerdict;
    }

    void hunspellComesFirstUnlessTheUserChoseOtherwise()
    {
        QFETCH(QByteArray, ordering);
        QFETCH(QStringList, misspelt);
        // Without aspell's list, the rows that put aspell first could not produce aspell's
        // verdict.
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/aspell/en_GB.multi")))
            QFAIL("the British English dictionary of aspell (aspell-en) is not installed");
        QDir().mkpath(EnchantFolder());
        const QString orderingFile = EnchantFolder() + QStringLiteral("/enchant.ordering");
        // Removed first so that a row with an empty ordering really has none, even if an earlier
        // row failed before its own cleanup at the end.
        QFile::remove(orderingFile);
        if (!ordering.isEmpty())
            QVERIFY(WriteAll(orderingFile, ordering));
        TSpellChecker checker;
        QVERIFY(checker.setLanguage(British));
        QCOMPARE(Misspelt(checker, QStringLiteral("A café for the naïve")), misspelt);
        QFile::remove(orderingFile);
    }

    // The rows come from AddUnusualFileRows, one kind of unusual file each.
    void personalListThatIsNotARegularFileIsLeftOut_data() { AddUnusualFileRows("robustness"); }

    // Enchant would wait for ever on a FIFO, or read a device or a huge file for minutes.
    void personalListThatIsNotARegularFileIsLeftOut()
    {
        QFETCH(TUnusualFile, unusual);
        QDir().mkpath(EnchantFolder());
        const QString personal = EnchantFolder() + QStringLiteral("/en_GB.dic");
        QFile::remove(personal);
        MakeUnusualFile(unusual, personal);
        // Recorded after the file is made, so any later change comes from the checker.
        const QFileInfo before(personal);
        {
            TSpellChecker checker;
            QVERIFY(checker.setLanguage(British));
            QCOMPARE(Misspelt(checker, QStringLiteral("Our markting plan")),
                     QStringList{"markting"});
            // The added word still counts for the running checker even though it has nowhere on
            // disk to go.
            checker.addToDictionary(QStringLiteral("Tarvenorix"));
            QVERIFY(checker.isCorrect(QStringLiteral("Tarvenorix"))); // for this run
        }
        const QFileInfo after(personal);
        // Same kind and same size afterwards shows that the checker wrote nothing into the unusual
        // file.
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        // Cleans up whether the unusual file was made as a folder or as a file.
        QDir(personal).removeRecursively();
        QFile::remove(personal);
    }

    void missingDictionaryTurnsCheckingOff()
    {
        TSpellChecker checker;
        QVERIFY(checker.setLanguage(British));
        QSignalSpy changed(&checker, &TSpellChecker::changed);
        // An unknown tag makes setLanguage return false, emits changed once, and leaves the
        // checker inactive with an empty language.
        QVERIFY(!checker.setLanguage(QStringLiteral("xx_YY")));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!checker.isActive());
        QCOMPARE(checker.language(), QString());
        // An inactive checker accepts every word and offers no suggestions.
        QVERIFY(checker.isCorrect(QStringLiteral("markting")));
        QVERIFY(checker.suggestions(QStringLiteral("markting")).isEmpty());
        checker.addToDictionary(QStringLiteral("markting")); // nothing to add to, and no failure
    }

    // An installation that lost the spelling module still runs, with checking off.
    void missingModuleTurnsCheckingOff()
    {
        // The second argument is a library file name that is expected not to load, which leaves
        // the checker with no languages at all.
        TSpellChecker checker(nullptr, "libkovanothing.so");
        QVERIFY(checker.installedLanguages().isEmpty());
        QVERIFY(!checker.setLanguage(British));
        QVERIFY(!checker.isActive());
        QVERIFY(checker.isCorrect(QStringLiteral("markting")));
        QVERIFY(checker.suggestions(QStringLiteral("markting")).isEmpty());
        checker.ignoreAll(QStringLiteral("markting")); // nothing to add to, and no failure
        checker.addToDictionary(QStringLiteral("markting"));
    }

    void languageForTheUser_data()
    {
        // choice is the saved user choice: empty when none was saved, "none" when checking was
        // turned off, otherwise a dictionary tag.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        const QStringList both{"en_GB", "en_US"};
        QTest::newRow("British locale") << "" << both << "en_GB"
                                        << "en_GB";
        QTest::newRow("American locale") << "" << both << "en_US"
                                         << "en_US";
        // By the rows, an installed saved choice comes first, "none" gives no language, and
        // otherwise the locale's own dictionary is used, then en_US, and then nothing.
        QTest::newRow("other locale falls back to American")
            << "" << QStringList{"de_DE", "en_GB", "en_US"} << "fr_FR"
            << "en_US";
        QTest::newRow("German locale with its dictionary")
            << "" << QStringList{"de_DE", "en_US"} << "de_DE"
            << "de_DE";
        QTest::newRow("British locale without its dictionary")
            << "" << QStringList{"en_US"} << "en_GB"
            << "en_US";
        QTest::newRow("no fitting dictionary") << "" << QStringList{"de_DE"} << "fr_FR"
                                               << "";
        QTest::newRow("none installed") << "" << QStringList{} << "en_GB"
                                        << "";
        QTest::newRow("chosen") << "en_US" << both << "en_GB"
                                << "en_US";
        QTest::newRow("checking turned off") << "none" << both << "en_GB"
                                             << "";
        // The saved en_AU is not installed, so the choice falls back to the en_GB locale.
        QTest::newRow("chosen one removed since") << "en_AU" << both << "en_GB"
                                                  << "en_GB";
    }

    void languageForTheUser()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, installed);
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(SpellingLanguageFor(choice, installed, QLocale(locale)), language);
    }

    void choiceIsKeptInTheSettingsFile()
    {
        // The working folders are created first so that the settings file has somewhere to live;
        // before any write, the choice reads back as empty.
        CreateWorkingFolders();
        QCOMPARE(ReadSpellingChoice(), QString());
        // The value is read back as written, including the "none" that turns checking off.
        TSettingsFile().writeString(SettingsKeys::Spelling, SettingsKeys::SpellingLanguage,
                                    QStringLiteral("none"));
        QCOMPARE(ReadSpellingChoice(), QStringLiteral("none"));
    }

    void languageNames()
    {
        QCOMPARE(SpellingLanguageName(British), QStringLiteral("English (United Kingdom)"));
        QCOMPARE(SpellingLanguageName(QStringLiteral("en_US")),
                 QStringLiteral("English (United States)"));
        // A bare language code gives the language name with no country in brackets.
        QCOMPARE(SpellingLanguageName(QStringLiteral("de")), QStringLiteral("German"));
    }
};

KOVA_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
