// Spelling checked as the user types, in an answer of 1 MB: a key press in the main window with
// checking on and the whole answer already checked, and checking a whole answer once, reported
// in words per second (the rate counter "words"). The answer's words are drawn from the British
// dictionary's own word list, with every twentieth word misspelt, so that the checker meets many
// different words as it would in a real plan rather than one line over and over.
#include "app/window/Main.h"
#include "app/window/SpellingHighlighter.h"
#include "app/window/StepPage.h"
#include "plan/KovaClass.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingWords.h"
#include "tests/support/LoadIntoPlan.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {

const QString British = QStringLiteral("en_GB");
constexpr qsizetype AnswerSize = 1 << 20;

QStringList DictionaryWords()
{
    QFile file(QStringLiteral("/usr/share/hunspell/en_GB.dic"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the British English dictionary (hunspell-en-gb) is not installed");
    QStringList words;
    file.readLine(); // the word count
    while (!file.atEnd()) {
        const QString word = QString::fromUtf8(file.readLine()).section(u'/', 0, 0).trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// About 1 MB of sentences of dictionary words, twelve to a line, the same on every run.
QString Answer()
{
    static const QString answer = [] {
        const QStringList words = DictionaryWords();
        QRandomGenerator random(16);
        QString text;
        for (int count = 1; text.size() < AnswerSize; ++count) {
            QString word = words.at(random.bounded(qsizetype(words.size())));
            if (count % 20 == 0 && word.size() > 3)
                word.remove(word.size() / 2, 1);
            text += word + (count % 12 == 0 ? QStringLiteral(".\n") : QStringLiteral(" "));
        }
        return text;
    }();
    return answer;
}

qsizetype WordCount(const QString& text)
{
    qsizetype words = 0;
    for (const QString& line : text.split(u'\n'))
        words += CheckableWords(line).size();
    return words;
}

// The main window showing step 1 with the answer, checked in British English to its end.
struct TCheckedWindow
{
    TScriptedDialogs dialogs;
    TfrmMain window{dialogs};
    TStepPage* page = nullptr;
    QPlainTextEdit* editor = nullptr;

    TCheckedWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        page = window.findChild<TStepPage*>();
        QCoreApplication::processEvents();
        page->spellChecker().setLanguage(British);
        loadIntoPlan(sessionOf(window), [](TKova& plan) { plan.Steps[1] = Answer(); });
        window.btnPurposeClick();
        editor = page->answerEditor();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        if (!QTest::qWaitFor([this] { return !page->spellingHighlighter().isChecking(); }, 120000))
            qFatal("the answer's check did not finish");
    }
};

void KeyPressSpellingOn(benchmark::State& state)
{
    TCheckedWindow checked;
    for (auto _ : state) {
        QTest::keyClick(checked.editor, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    if (checked.page->spellingHighlighter().isChecking())
        state.SkipWithError("typing left paragraphs waiting for their check");
}

// The highlighter on a document, as the editor uses it: the text put in, then the slices run from
// the event loop until the last paragraph is checked.
void CheckWholeAnswer(benchmark::State& state)
{
    const QString answer = Answer();
    for (auto _ : state) {
        TSpellChecker checker;
        checker.setLanguage(British);
        QTextDocument document;
        TSpellingHighlighter highlighter(checker, &document);
        document.setPlainText(answer);
        while (highlighter.isChecking())
            QCoreApplication::processEvents();
        if (highlighter.checkedParagraphs() < document.blockCount())
            state.SkipWithError("paragraphs were left unchecked");
    }
    state.counters["words"] = benchmark::Counter(double(WordCount(answer)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// The dictionary's share of that work: every checkable word looked up once in order, no drawing.
void CheckWordsOnly(benchmark::State& state)
{
    const QString answer = Answer();
    const QStringList lines = answer.split(u'\n');
    for (auto _ : state) {
        TSpellChecker checker;
        checker.setLanguage(British);
        qsizetype misspelt = 0;
        for (const QString& line : lines) {
            for (const TWordSpan& word : CheckableWords(line))
                misspelt += !checker.isCorrect(line.sliced(word.start, word.length));
        }
        benchmark::DoNotOptimize(misspelt);
    }
    state.counters["words"] = benchmark::Counter(double(WordCount(answer)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(KeyPressSpellingOn)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckWholeAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckWordsOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TTestHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
