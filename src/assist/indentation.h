#pragma once
// Indenting lines as pure edits: Tab and Shift+Tab over the selected lines, and the white
// space Enter carries to the new line. CR LF, LF and a lone CR each end a line. Only the
// lines the selection touches are read.

#include "assist/textreader.h"

#include <QList>
#include <QString>

namespace pagewick {

struct IndentStyle {
    bool useTabs = true; // a level is one tab; otherwise tabWidth spaces
    int tabWidth = 4;    // columns of a tab, and spaces per level
};

// One level of indentation: "\t" or tabWidth spaces.
QString indentUnit(const IndentStyle& style);

struct LineEdits {
    QList<TextEdit> edits; // in document order, in the offsets of the text before them
    TextRange selection;   // the same lines, once the edits are made
};

// One level more at the start of every line the selection touches (a line whose start the
// selection only reaches does not count); empty lines stay empty. An empty selection
// indents its own line.
LineEdits indentLines(const TextReader& reader, TextRange selection, const IndentStyle& style);

// One level less: a tab, or leading spaces up to one level's width, from each such line.
LineEdits outdentLines(const TextReader& reader, TextRange selection, const IndentStyle& style);

// The leading white space of the caret's line up to the caret: what Enter writes after the
// line break when auto-indent is on.
QString indentationForNewLine(const TextReader& reader, qsizetype caret);

} // namespace pagewick
