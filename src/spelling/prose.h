#pragma once
// Which characters of a page are prose, the words people read: the text between tags and the
// values of alt, title and placeholder. Never tag or attribute names, other attribute values,
// entities, scripts, style sheets or comments; nor, in the prose, what looks like a URL, an
// e-mail address, a path or a file name, a word with digits in it, a word in capitals or a
// single letter. A word that a tag or an entity cuts ("<b>W</b>ord", "caf&eacute;") is not
// checked in pieces: its pieces are left alone.
//
// Lines are read one at a time, each from the state the line before ended in, with the
// syntax colours' own scanner (markup/syntaxscanner.h): it knows where comments, scripts and
// style sheets begin and end. The one thing its state leaves out is an ordinary start tag cut
// by a line end (<img src="a.png"⏎ alt="A picture">), which the state here adds.
//
// Checking the visible lines only: a view passes the lines from kProseContextLines before the
// first visible one to the last visible one, with the syntax state its highlighter keeps for
// the first of them (QTextBlock::userState), so no line before them is read. That state is
// exact for comments, scripts and style sheets of any length; a start tag cut by line ends is
// seen when it began within the context lines. Without syntax colours a view passes Text: a
// comment or script that began before the context lines is then read as text.

#include "markup/syntaxscanner.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace pagewick {

struct ProseWord {
    qsizetype offset = 0; // in the page
    QString word;

    bool operator==(const ProseWord&) const = default;
};

struct ProseState {
    SyntaxState syntax = SyntaxState::Text;
    // Inside an ordinary start tag that a line end cut: between its attributes, or inside a
    // quoted value (with its quote), which is prose when its attribute is alt, title or
    // placeholder.
    enum class Tag : unsigned char { None, Attributes, QuotedValue };
    Tag tag = Tag::None;
    char16_t quote = 0;
    bool proseAttribute = false;

    bool operator==(const ProseState&) const = default;
};

// A line of a page without its line end, and the offset in the page where it starts.
struct PageLine {
    qsizetype offset = 0;
    QStringView text;
};

// Appends the words of line to check to words; returns the state the next line starts in.
ProseState proseWordsOfLine(const PageLine& line, ProseState state, QList<ProseWord>& words);

inline constexpr int kProseContextLines = 20;

// The words to check in lines[firstChecked] and after, reading lines from the first, which
// starts in syntax state start; the lines before firstChecked give their state only.
QList<ProseWord> proseWordsOfLines(const QList<PageLine>& lines, qsizetype firstChecked,
                                   SyntaxState start = SyntaxState::Text);

} // namespace pagewick
