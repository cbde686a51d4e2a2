/*
 * Runs two passes over every paragraph in the header, footer and body, including paragraphs in
 * table cells. ConvertTokensToFields finds start…end tokens in each paragraph's plain text, where
 * each field or picture counts as one U+FFFC character. It replaces each token with a Merge field
 * run, working from the last token back. MergeFields asks the supplier for each merge field's
 * value and puts in text or a picture, dropping empty results and joining runs of one format. It
 * then cuts paragraphs at U+2029 separators in the merged text, as a separate pass because that
 * changes the number of blocks.
 */
#include "document/MailMerge.h"

#include <algorithm>

namespace {

// Stands for a field or a picture in a paragraph's plain text, so that no token spans one.
constexpr QChar ObjectMark(0xFFFC);

// Table cells hold only paragraphs, so one level of table is the whole walk.
template <typename Visit> void forEachParagraph(QList<TBlock>& blocks, const Visit& visit)
{
    for (TBlock& block : blocks) {
        if (auto* paragraph = std::get_if<TParagraph>(&block)) {
            visit(*paragraph);
            continue;
        }
        for (TTableRow& row : std::get<TTable>(block).rows) {
            for (TTableCell& cell : row.cells) {
                for (TParagraph& paragraph : cell.paragraphs)
                    visit(paragraph);
            }
        }
    }
}

template <typename Visit> void forEachParagraph(TDocument& document, const Visit& visit)
{
    forEachParagraph(document.header, visit);
    forEachParagraph(document.footer, visit);
    forEachParagraph(document.body, visit);
}

bool isPlainText(const TRun& run)
{
    return run.field.kind == TField::TKind::None && !run.picture;
}

// A field or picture counts as one character, matching the single ObjectMark that plainText puts
// in its place. The offsets used by splitAt rely on this.
qsizetype plainLength(const TRun& run)
{
    return isPlainText(run) ? run.text.size() : 1;
}

QString plainText(const TParagraph& paragraph)
{
    QString text;
    for (const TRun& run : paragraph.runs)
        text += isPlainText(run) ? run.text : QString(ObjectMark);
    return text;
}

struct TToken
{
    qsizetype begin = 0;
    qsizetype end = 0; // one past the end marker
    QString name;
};

// For example, "Dear <#planname>," with "<#" and ">" gives a token with begin 5, end 16 and name
// "planname". A start marker with no end marker after it ends the search.
QList<TToken> findTokens(const QString& text, const QString& start, const QString& end)
{
    QList<TToken> tokens;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(start, from); at >= 0; at = text.indexOf(start, from)) {
        const qsizetype nameBegin = at + start.size();
        const qsizetype close = text.indexOf(end, nameBegin);
        if (close < 0)
            break;
        const qsizetype restart = text.indexOf(start, nameBegin);
        const QString name = text.mid(nameBegin, close - nameBegin);
        if (restart >= 0 && restart < close) {
            from = restart; // "<#a <#b>": only the last start counts
        } else if (name.isEmpty() || name.contains(ObjectMark) || name.contains(u'\n')) {
            from = nameBegin;
        } else {
            tokens.append({at, close + end.size(), name});
            from = close + end.size();
        }
    }
    return tokens;
}

// The index of the run that starts at the offset in the paragraph's plain text, splitting the
// text run that the offset falls into.
qsizetype splitAt(QList<TRun>& runs, qsizetype offset)
{
    // For example, with runs "ab" and "cd" and offset 3, "cd" becomes "c" and "d", and the call
    // returns 2. An offset at a run's start returns that run without splitting, and an offset at
    // the end returns runs.size(). A field or picture has length 1, so it is never split.
    qsizetype position = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (position == offset)
            return i;
        const qsizetype length = plainLength(runs[i]);
        if (offset < position + length) {
            TRun tail = runs[i];
            tail.text = runs[i].text.mid(offset - position);
            runs[i].text.truncate(offset - position);
            runs.insert(i + 1, tail);
            return i + 1;
        }
        position += length;
    }
    return runs.size();
}

void replaceToken(TParagraph& paragraph, const TToken& token)
{
    QList<TRun>& runs = paragraph.runs;
    // Splitting at begin inserts a run but leaves the plain-text offsets unchanged, so the second
    // split at end still lands right. The token's runs are then first to last-1, and the new field
    // takes the format of the first of them.
    const qsizetype first = splitAt(runs, token.begin);
    const qsizetype last = splitAt(runs, token.end);
    TRun field;
    field.format = runs[first].format;
    field.field = TField{TField::TKind::Merge, token.name};
    runs.remove(first, last - first);
    runs.insert(first, field);
}

// Adjacent text runs of one format become one run, as a reader of the written file sees them.
void joinRuns(TParagraph& paragraph)
{
    QList<TRun>& runs = paragraph.runs;
    // Walking backwards means removeAt never shifts an index still to be visited, and a chain of
    // three runs folds into the first.
    for (qsizetype i = runs.size() - 1; i > 0; --i) {
        if (isPlainText(runs[i]) && isPlainText(runs[i - 1]) &&
            runs[i].format == runs[i - 1].format) {
            runs[i - 1].text += runs[i].text;
            runs.removeAt(i);
        }
    }
}

// CR LF, CR and the line separator as the document's line break.
QString withLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n')
        .replace(QChar::LineSeparator, u'\n');
}

void mergeParagraph(TParagraph& paragraph, const TMergeSupplier& supply)
{
    QList<TRun>& runs = paragraph.runs;
    // Walking backwards keeps earlier indices valid when a run is removed.
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        if (runs[i].field.kind != TField::TKind::Merge)
            continue;
        TMergeContents contents;
        supply(runs[i].field.name, contents);
        runs[i].field = TField();
        // A picture takes precedence over text. Clearing the field turns the run into plain text
        // or a picture.
        runs[i].picture = contents.picture;
        runs[i].text = contents.picture ? QString() : withLineBreaks(contents.text);
        // An empty value removes the field's run entirely.
        if (isPlainText(runs[i]) && runs[i].text.isEmpty())
            runs.removeAt(i);
    }
    // Joining afterwards merges each inserted value with neighbouring text of the same format.
    joinRuns(paragraph);
}

bool holdsParagraphSeparator(const TParagraph& paragraph)
{
    return std::any_of(paragraph.runs.begin(), paragraph.runs.end(), [](const TRun& run) {
        return isPlainText(run) && run.text.contains(QChar::ParagraphSeparator);
    });
}

// The paragraph cut at each paragraph separator in its text. Every piece keeps the paragraph's
// format and mark, as a paragraph ended with the Enter key does.
QList<TParagraph> paragraphPieces(const TParagraph& paragraph)
{
    // Most paragraphs hold no separator and are returned as they are.
    if (!holdsParagraphSeparator(paragraph))
        return {paragraph};
    QList<TParagraph> pieces;
    TParagraph piece = paragraph;
    piece.runs.clear();
    for (const TRun& run : paragraph.runs) {
        if (!isPlainText(run)) {
            piece.runs.append(run);
            continue;
        }
        const QStringList parts = run.text.split(QChar::ParagraphSeparator);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Each separator closes the current piece. Field and picture runs stay in the piece
            // they fall in. A separator at the very start gives an empty first piece, which
            // becomes an empty paragraph with the same marks.
            if (i > 0) {
                pieces.append(piece);
                piece.runs.clear();
            }
            if (!parts[i].isEmpty()) {
                piece.runs.append(run);
                piece.runs.back().text = parts[i];
            }
        }
    }
    pieces.append(piece);
    return pieces;
}

void splitParagraphs(QList<TParagraph>& paragraphs)
{
    QList<TParagraph> split;
    for (const TParagraph& paragraph : std::as_const(paragraphs))
        split += paragraphPieces(paragraph);
    paragraphs = std::move(split);
}

void splitParagraphs(QList<TBlock>& blocks)
{
    QList<TBlock> split;
    for (TBlock& block : blocks) {
        // A table stays one block, while the paragraph lists of its cells are split in place.
        if (auto* table = std::get_if<TTable>(&block)) {
            for (TTableRow& row : table->rows) {
                for (TTableCell& cell : row.cells)
                    splitParagraphs(cell.paragraphs);
            }
            split.append(std::move(block));
            continue;
        }
        for (const TParagraph& piece : paragraphPieces(std::get<TParagraph>(block)))
            split.append(piece);
    }
    blocks = std::move(split);
}

} // namespace

void ConvertTokensToFields(TDocument& document, const QString& start, const QString& end)
{
    forEachParagraph(document, [&](TParagraph& paragraph) {
        const QList<TToken> tokens = findTokens(plainText(paragraph), start, end);
        // Tokens are replaced from last to first so that the offsets of earlier tokens stay valid.
        for (qsizetype i = tokens.size() - 1; i >= 0; --i)
            replaceToken(paragraph, tokens[i]);
    });
}

void MergeFields(TDocument& document, const TMergeSupplier& supply)
{
    forEachParagraph(document, [&](TParagraph& paragraph) { mergeParagraph(paragraph, supply); });
    // Splitting runs only after every field has been merged, story by story, because it replaces
    // whole block lists.
    for (QList<TBlock>* story : {&document.header, &document.footer, &document.body})
        splitParagraphs(*story);
}
