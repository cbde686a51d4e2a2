// Spelling checked as the user types, in large answers: a key press in the main window with
// checking on and the whole answer already checked, beside the same key press in a bare
// QPlainTextEdit holding the same text; checking a whole answer once, reported in words per
// second (the rate counter "words"); and the processor time the window takes per second while
// nobody types once the check is done, beside a bare QPlainTextEdit's. Times in the CPU column
// are the main thread's processor time.
//
// An answer is described by three arguments: its size, the size of its paragraphs (0: sentences
// of twelve words, one to a line; the answer's size: a single paragraph) and the share of its
// words that are misspelt, in percent (5: every twentieth). The words are drawn from the British
// dictionary's own word list, so that the checker meets many different words as it would in a
// real plan rather than one line over and over.
#include "app/window/Main.h"
#include "app/window/SpellingHighlighter.h"
#include "app/window/StepPage.h"
#include "bench/BareEditor.h"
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
constexpr qsizetype KB = 1 << 10;
constexpr qsizetype MB = 1 << 20;
// How long opening an answer may take to check it before the benchmark gives up.
constexpr int CheckTimeoutMilliseconds = 60000;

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

struct TAnswerShape
{
    qsizetype size = MB;
    qsizetype paragraph = 0; // 0: one sentence to a line
    int misspeltPercent = 5;

    explicit TAnswerShape(const benchmark::State& state)
        : size(state.range(0)), paragraph(state.range(1)), misspeltPercent(int(state.range(2)))
    {}
};

bool IsMisspelt(int count, int misspeltPercent)
{
    return misspeltPercent > 0 && count % (100 / misspeltPercent) == 0;
}

QString SeparatorAfter(int count, const TAnswerShape& shape, qsizetype paragraphLength)
{
    const QString sentenceEnd = count % 12 == 0 ? QStringLiteral(".") : QString();
    if (shape.paragraph == 0 && count % 12 == 0)
        return sentenceEnd + u'\n';
    if (shape.paragraph > 0 && paragraphLength >= shape.paragraph)
        return sentenceEnd + u'\n';
    return sentenceEnd + u' ';
}

// The answer of that shape, the same on every run.
QString Answer(const TAnswerShape& shape)
{
    static const QStringList words = DictionaryWords();
    QRandomGenerator random(16);
    QString text;
    qsizetype paragraphStart = 0;
    for (int count = 1; text.size() < shape.size; ++count) {
        QString word = words.at(random.bounded(qsizetype(words.size())));
        if (IsMisspelt(count, shape.misspeltPercent))
            word.insert(word.size() / 2, u'q');
        text += word;
        const QString separator = SeparatorAfter(count, shape, text.size() - paragraphStart);
        text += separator;
        if (separator.endsWith(u'\n'))
            paragraphStart = text.size();
    }
    // Without a break at the end, the caret put at the end is in the last paragraph, and a key
    // typed there lays that paragraph out again, not an empty line after it.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// One "word" of letters alone, as pasted data can be.
QString LongWord(qsizetype size)
{
    QString word(size, u'a');
    for (qsizetype i = 0; i < size; ++i)
        word[i] = QChar(char16_t(u'a' + i % 26));
    return word;
}

qsizetype WordCount(const QString& text)
{
    qsizetype words = 0;
    for (const QString& line : text.split(u'\n'))
        words += CheckableWords(line).size();
    return words;
}

// The main window showing step 1, with spelling checked in British English.
struct TSpellingWindow
{
    TScriptedDialogs dialogs;
    TfrmMain window{dialogs};
    TStepPage* page = nullptr;
    QPlainTextEdit* editor = nullptr;

    TSpellingWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        page = window.findChild<TStepPage*>();
        QCoreApplication::processEvents();
        page->spellChecker().setLanguage(British);
        window.btnPurposeClick();
        editor = page->answerEditor();
    }

    // Opens the answer with the caret at its end; false if its check did not finish in time.
    bool open(const QString& answer)
    {
        loadIntoPlan(sessionOf(window), [&answer](TKova& plan) { plan.Steps[1] = answer; });
        window.btnPurposeClick();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        return QTest::qWaitFor([this] { return !page->spellingHighlighter().isChecking(); },
                               CheckTimeoutMilliseconds);
    }
};

void KeyPressSpellingOn(benchmark::State& state)
{
    TSpellingWindow checked;
    if (!checked.open(Answer(TAnswerShape(state)))) {
        state.SkipWithError("the answer's check did not finish");
        return;
    }
    for (auto _ : state) {
        QTest::keyClick(checked.editor, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    if (checked.page->spellingHighlighter().isChecking())
        state.SkipWithError("typing left paragraphs waiting for their check");
}

// The same key press in a bare QPlainTextEdit dressed like the answer editor.
void KeyPressBareEditor(benchmark::State& state)
{
    const TSpellingWindow look;
    const auto bare = BareEditorLike(*look.editor, Answer(TAnswerShape(state)));
    for (auto _ : state) {
        QTest::keyClick(bare.get(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

// The same key press in the bare editor with the highlighter alone: the window's own handlers
// (the answer carried into the plan, the word count) left out.
void KeyPressBareEditorSpellingOn(benchmark::State& state)
{
    const TSpellingWindow look;
    const auto bare = BareEditorLike(*look.editor, QString());
    TSpellingHighlighter highlighter(look.page->spellChecker(), *bare);
    bare->setPlainText(Answer(TAnswerShape(state)));
    bare->moveCursor(QTextCursor::End);
    if (!QTest::qWaitFor([&highlighter] { return !highlighter.isChecking(); },
                         CheckTimeoutMilliseconds)) {
        state.SkipWithError("the answer's check did not finish");
        return;
    }
    for (auto _ : state) {
        QTest::keyClick(bare.get(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

// The highlighter on a document, as the editor uses it: the text put in, then the slices run from
// the event loop until the last paragraph is checked.
void CheckText(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        TSpellChecker checker;
        checker.setLanguage(British);
        QTextDocument document;
        // A document reports its changes only once it has a layout, as in the editor.
        document.documentLayout();
        TSpellingHighlighter highlighter(checker, &document);
        document.setPlainText(text);
        while (highlighter.isChecking())
            QCoreApplication::processEvents();
        if (highlighter.checkedParagraphs() < document.blockCount())
            state.SkipWithError("paragraphs were left unchecked");
    }
}

void CheckWholeAnswer(benchmark::State& state)
{
    const QString answer = Answer(TAnswerShape(state));
    CheckText(state, answer);
    state.counters["words"] = benchmark::Counter(double(WordCount(answer)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// An answer that is one long "word"; the argument is its length.
void CheckLongWord(benchmark::State& state)
{
    CheckText(state, LongWord(state.range(0)));
}

// The dictionary's share of that work: every checkable word looked up once in order, no drawing.
void CheckWordsOnly(benchmark::State& state)
{
    const QString answer = Answer(TAnswerShape(state));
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

// One second of the window's event loop after the answer's check finished, nobody typing: the CPU
// column is the processor time it took in that second.
void IdleAfterChecking(benchmark::State& state)
{
    TSpellingWindow checked;
    if (!checked.open(Answer(TAnswerShape(state)))) {
        state.SkipWithError("the answer's check did not finish");
        return;
    }
    for (auto _ : state)
        QTest::qWait(1000);
}

// The same second in a bare QPlainTextEdit holding the same text: what its caret's blinking
// costs.
void IdleBareEditor(benchmark::State& state)
{
    const TSpellingWindow look;
    const auto bare = BareEditorLike(*look.editor, Answer(TAnswerShape(state)));
    for (auto _ : state)
        QTest::qWait(1000);
}

// Arguments: the answer's size, its paragraphs' size, the share of misspelt words.
void TypingRows(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"answer", "paragraph", "misspelt"});
    benchmark->Args({MB, 0, 5});
    benchmark->Args({MB, 10 * KB, 100});
    benchmark->Args({100 * KB, 100 * KB, 100});
    benchmark->Args({MB, MB, 100});
    benchmark->Args({MB, MB, 0});
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(KeyPressSpellingOn)->Apply(TypingRows);
BENCHMARK(KeyPressBareEditor)->Apply(TypingRows);
BENCHMARK(KeyPressBareEditorSpellingOn)->Apply(TypingRows);
BENCHMARK(CheckWholeAnswer)->Apply(TypingRows);
BENCHMARK(CheckLongWord)->Arg(10000)->Arg(MB)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckWordsOnly)
    ->ArgNames({"answer", "paragraph", "misspelt"})
    ->Args({MB, 0, 5})
    ->Unit(benchmark::kMillisecond);
void IdleRows(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"answer", "paragraph", "misspelt"});
    benchmark->Args({50 * KB, 50 * KB, 100});
    benchmark->Args({MB, MB, 100});
    benchmark->Iterations(5);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(IdleAfterChecking)->Apply(IdleRows);
BENCHMARK(IdleBareEditor)->Apply(IdleRows);

int main(int argc, char** argv)
{
    TTestHome home;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
