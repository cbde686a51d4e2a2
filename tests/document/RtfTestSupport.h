#pragma once

#include "document/DocumentModel.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Small helpers shared by the document tests.
namespace RtfTest {

// The text of a paragraph, fields shown as {PAGE}, {NUMPAGES}, {MERGE:name}, pictures as {PICTURE}.
QString ParagraphText(const TParagraph& paragraph);
// Every paragraph of the blocks, table cells included, one line each, in reading order.
QStringList Lines(const QList<TBlock>& blocks);
QStringList Lines(const QList<TParagraph>& paragraphs);
// The paragraphs of the blocks, table cells included, in reading order.
QList<TParagraph> Paragraphs(const QList<TBlock>& blocks);
QList<TTable> Tables(const QList<TBlock>& blocks);
// The text of the first paragraph of an RTF body.
QString BodyText(const QByteArray& rtf);

// The "value" column of a data table, with rows of texts that RTF must escape or encode:
// backslashes and braces, accents, CJK, emoji, tabs, fifty lines (CR LF between them), and empty.
void AddAwkwardTexts();

QByteArray Encoded(const QImage& image, const char* format);
QImage Filled(int width, int height, QColor colour);

} // namespace RtfTest
