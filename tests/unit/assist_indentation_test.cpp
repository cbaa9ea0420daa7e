/*
 * Checks the line-indenting helpers. Each source text is written with marks, which marked strips
 * out. The plain text goes to indentLines, outdentLines or indentationForNewLine through a
 * StringReader. The returned edits are applied back to front with applied, since their offsets
 * belong to the unedited text. Each result is compared as a whole string, and the returned
 * selection is read out of the edited text to show where it lands.
 */
#include "assist/indentation.h"

#include "unit/assist_marked.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// One row of the indenting table: a label printed on failure, the marked source, the whole text
// expected after indenting, and the text the returned selection should cover in that result.
struct LinesCase {
    const char* what;
    QString source; // "[" and "]" the selection, or "|" an empty one
    QString indented;
    QString selected; // the selection afterwards
};

TEST(Indentation, IndentsTheLinesTheSelectionTouches)
{
    // The spaces case below shows that {false, 2} writes two spaces per level, while this style
    // writes one tab.
    const IndentStyle tabs{true, 4};
    const QList<LinesCase> cases = {
        {"three line ends", "a[b\r\nc\nd\re]f\ng", "\tab\r\n\tc\n\td\r\tef\ng",
         "b\r\n\tc\n\td\r\te"},
        {"a selection ending at a line start leaves that line", "[a\nb\n]c", "\ta\n\tb\nc",
         "\ta\n\tb\n"},
        {"ending at the start of a CR LF line", "[a\r\n]b", "\ta\r\nb", "\ta\r\n"},
        {"empty lines stay empty", "[a\n\nb]", "\ta\n\n\tb", "\ta\n\n\tb"},
        {"the caret's line", "x\nab|c\ny", "x\n\tabc\ny", ""},
        {"a selection from a line's start takes its indentation in", "x\n[y]", "x\n\ty", "\ty"},
    };
    for (const LinesCase& c : cases) {
        const Marked m = marked(c.source);
        // A "|" mark sets caret and leaves range at {-1, -1}. The caret then acts as an empty
        // selection, so "the caret's line" row indents only that line and expects an empty
        // selected text. In "[a\nb\n]c" the selection is 0..4 and ends at the start of "c", so
        // that line gets no tab.
        const TextRange selection = m.caret >= 0 ? TextRange{m.caret, m.caret} : m.range;
        const LineEdits e = indentLines(StringReader(m.text), selection, tabs);
        const QString result = applied(m.text, e.edits);
        EXPECT_EQ(result, c.indented) << c.what;
        // e.selection is in offsets of the edited text, so it is read from result rather than from
        // m.text.
        EXPECT_EQ(result.mid(e.selection.from, e.selection.length()), c.selected) << c.what;
    }
    // The range {0, 3} covers all of "a\nb", so both lines gain the two spaces.
    const LineEdits spaces = indentLines(StringReader(u"a\nb"), {0, 3}, {false, 2});
    EXPECT_EQ(applied("a\nb", spaces.edits), "  a\n  b");
}

TEST(Indentation, OutdentsByOneLevel)
{
    // One level is four columns here. "      d" keeps two of its six spaces, "  c" loses both of
    // its spaces, "\tb" loses its tab, and " \te" loses the space and the tab together.
    const QString text = "    a\n\tb\n  c\n      d\n \te\nf";
    const LineEdits e = outdentLines(StringReader(text), {0, qsizetype(text.size())}, {false, 4});
    EXPECT_EQ(applied(text, e.edits), "a\nb\nc\n  d\ne\nf");
    EXPECT_EQ(e.edits.size(), 5); // f had nothing to take away

    const QString tabs = "\t\ta\r\n\tb";
    // The text's offsets are 0-1 tabs, 2 "a", 3-4 CR LF, 5 tab, 6 "b". The range 1..6 starts
    // inside the first line's tabs and ends after the second line's tab, so each line loses
    // exactly one tab.
    const LineEdits t = outdentLines(StringReader(tabs), {1, 6}, {true, 8});
    EXPECT_EQ(applied(tabs, t.edits), "\ta\r\nb");
}

TEST(Indentation, EnterCarriesTheLinesLeadingWhiteSpace)
{
    // Each pair is a marked source and the white space expected for a line begun at the caret.
    // Only the caret's own line counts: "  a\nb|" gives none. CR LF and lone CR end lines alike.
    // In "    |  x" only the four spaces before the caret are taken.
    const QList<std::pair<QString, QString>> cases = {
        {"<ul>\r\n  \t<li>x|", "  \t"}, {"  a\n    b|", "    "}, {"  a\r    b|", "    "},
        {"    |  x", "    "},           {"  a\nb|", ""},         {"|", ""},
    };
    for (const auto& [source, indent] : cases) {
        const Marked m = marked(source);
        EXPECT_EQ(indentationForNewLine(StringReader(m.text), m.caret), indent)
            << source.toStdString();
    }
}

} // namespace
} // namespace pagewick
