/*
 * Tests the tag-writing helpers on marked strings. endTagAfterSlash gives the text to add after a
 * typed "</", and endTagAfterStartTag gives the end tag to add after a start tag's ">".
 * tagNamePairAt with renamePair keeps the names of a start tag and its end tag equal while one of
 * them is edited. wrapInElement returns either edits that put a typed element around a selection
 * or an error message. marked() turns "|" and "[...]" into text plus a caret or a range, and
 * applied() lays the returned edits onto that text.
 */
#include "assist/closingtags.h"

#include "unit/assist_marked.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// A single caret case: what names the case in failure output, and written is the text expected at
// the caret, empty when nothing should be written.
struct WriteCase {
    const char* what;
    QString source; // "|" marks the caret
    QString written;
};

TEST(ClosingTags, SlashWritesTheInnermostOpenElementsEndTag)
{
    // The cases cover end tags left out (li, td, p, head), void and self-closing elements, script
    // and style text, comments, a name or > already after the caret, and an element opened twenty
    // thousand lines back that must still be found.
    const QList<WriteCase> cases = {
        {"nested", "<div><p>x</|", "p>"},
        {"after an end tag", "<div><p>x</p></|", "div>"},
        {"a list item closed by the next", "<ul><li>a<li>b</|", "li>"},
        {"the list once its items end", "<ul><li>a</li><li>b</li></|", "ul>"},
        {"a cell closed by the next", "<table><tr><td>x<td>y</|", "td>"},
        {"a table whose row was closed", "<table><tr><td>x</td></tr></|", "table>"},
        {"a paragraph a block closed", "<body><p>a<div>b</div></|", "body>"},
        {"void and self-closing elements", "<div><br><img src=\"a.png\"><hr/><x-icon/></|", "div>"},
        {"the head closed by the body", "<html><head><title>t</title><body>x</|", "body>"},
        {"as the start tag is written", "<DIV>x</|", "DIV>"},
        {"a custom element", "<my-card><p>x</p></|", "my-card>"},
        {"nothing open", "<p>x</p></|", ""},
        {"in a comment", "<div><!-- </|", ""},
        {"a script's own end tag", "<div><script>if (a < b) x()</|", "script>"},
        {"a style sheet's own end tag", "<style>\r\np {}\r\n</|", "style>"},
        {"a name follows already", "<div>x</|div>", ""},
        {"a > follows already", "<div>x</|>", "div"},
        {"an element opened far back",
         "<section>" + QString("<p>text</p>\n").repeated(20000) + "</|", "section>"},
    };
    for (const WriteCase& c : cases) {
        const Marked m = marked(c.source);
        EXPECT_EQ(endTagAfterSlash(StringReader(m.text), m.caret), c.written) << c.what;
    }
}

TEST(ClosingTags, GreaterThanWritesTheEndTagOfTheStartTagItEnds)
{
    // No end tag is written after a void element, an end tag, a quoted >, a comment, script text,
    // a doctype, or when that element's own end tag already follows; a different name such as
    // </bdi> does not count.
    const QList<WriteCase> cases = {
        {"an element", "<p>Some <em>|", "</em>"},
        {"with attributes", "<div class=\"note\" id='n'>|", "</div>"},
        {"as written", "<Section>|", "</Section>"},
        {"a custom element", "<my-card x>|", "</my-card>"},
        {"a script", "<script src=\"a.js\">|", "</script>"},
        {"a paragraph, whose end tag may be left out", "<p>|", "</p>"},
        {"a void element", "<br>|", ""},
        {"an image", "<img src=\"a.png\" alt=\"\">|", ""},
        {"self-closing", "<my-icon />|", ""},
        {"an end tag", "<b>x</b>|", ""},
        {"a > inside a quoted value", "<p title=\"a>|", ""},
        {"in a comment", "<!-- <b>|", ""},
        {"in a script", "<script>if (a <b>|", ""},
        {"a doctype", "<!DOCTYPE html>|", ""},
        {"its end tag follows already", "<b>|</b>", ""},
        {"another element's end tag follows", "<b>|</bdi>", "</b>"},
        {"the start tag across lines", "<a\r\nhref=\"x\"\r\n>|", "</a>"},
    };
    for (const WriteCase& c : cases) {
        const Marked m = marked(c.source);
        EXPECT_EQ(endTagAfterStartTag(StringReader(m.text), m.caret), c.written) << c.what;
    }
}

TEST(ClosingTags, EditingOneNameOfAPairRenamesTheOther)
{
    // Offset 3 lies inside the outer "div"; its partner must skip the inner <div>...</div> pair
    // and land on "DIV", whose case differs.
    QString text = "<div class=\"a\"><div>x</div>\r\n</DIV>";
    // Start tag: the outer <div> pairs with </DIV>, past the inner pair.
    std::optional<TagNamePair> pair = tagNamePairAt(StringReader(text), 3);
    ASSERT_TRUE(pair);
    EXPECT_EQ(text.mid(pair->partner.from, pair->partner.length()), "DIV");

    // Replace the whole name, then type on at its end.
    std::optional<PairRename> rename = renamePair(*pair, {1, 3, "sec"});
    ASSERT_TRUE(rename);
    text = applied(text, rename->edits);
    EXPECT_EQ(text, "<sec class=\"a\"><div>x</div>\r\n</sec>");
    rename = renamePair(rename->after, {4, 0, "tion"});
    ASSERT_TRUE(rename);
    text = applied(text, rename->edits);
    EXPECT_EQ(text, "<section class=\"a\"><div>x</div>\r\n</section>");

    // From the end tag back to its start tag; deleting letters one by one, to nothing.
    pair = tagNamePairAt(StringReader(text), text.size() - 2);
    ASSERT_TRUE(pair);
    // Seven single-letter deletions just before name.to remove "section" from the end tag's side;
    // the pair stays tracked even once both names are empty, so a new name can be typed back in.
    for (int i = 0; i < 7; ++i) {
        rename = renamePair(*pair, {pair->name.to - 1, 1, QString()});
        ASSERT_TRUE(rename);
        text = applied(text, rename->edits);
        pair = rename->after;
    }
    EXPECT_EQ(text, "< class=\"a\"><div>x</div>\r\n</>");
    rename = renamePair(*pair, {pair->name.from, 0, "main"});
    ASSERT_TRUE(rename);
    EXPECT_EQ(applied(text, rename->edits), "<main class=\"a\"><div>x</div>\r\n</main>");

    // A space ends the name: that edit is the user's alone.
    pair = tagNamePairAt(StringReader(u"<b>x</b>"), 2);
    ASSERT_TRUE(pair);
    // Inserting a space right after the name is refused.
    EXPECT_FALSE(renamePair(*pair, {2, 0, " "}));
    EXPECT_FALSE(renamePair(*pair, {3, 1, "i"})); // outside the name
    // No pair: a void element, a name without its end tag, the caret off the name.
    EXPECT_FALSE(tagNamePairAt(StringReader(u"<br>"), 2));
    EXPECT_FALSE(tagNamePairAt(StringReader(u"<div>x"), 2));
    EXPECT_FALSE(tagNamePairAt(StringReader(u"<b class=x>y</b>"), 6));
}

TEST(ClosingTags, WrapsTheSelectionInTheElementTyped)
{
    struct WrapCase {
        QString prompt;
        QString result; // of wrapping "[x]" in "a [x] b"
    };
    // Spaces around the prompt and a written < and > are dropped, while a > inside a quoted value
    // is kept as it is.
    const QList<WrapCase> cases = {
        {"div class=\"note\"", "a <div class=\"note\">x</div> b"},
        {"  <em>  ", "a <em>x</em> b"},
        {"a href='p.htm' title=\"a > b\"", "a <a href='p.htm' title=\"a > b\">x</a> b"},
        {"my-card", "a <my-card>x</my-card> b"},
    };
    for (const WrapCase& c : cases) {
        const Marked m = marked("a [x] b");
        const Wrapping w = wrapInElement(c.prompt, m.range);
        EXPECT_TRUE(w.error.isEmpty()) << c.prompt.toStdString();
        const QString result = applied(m.text, w.edits);
        EXPECT_EQ(result, c.result);
        // content is the range of the wrapped text within the result, here the single "x".
        EXPECT_EQ(result.mid(w.content.from, w.content.length()), "x");
    }
    // Each refused prompt yields its message and no edits: no name or one starting with a digit, a
    // void element, an open quote, or a > outside quotes.
    const QList<std::pair<QString, QString>> refused = {
        {"", "Type the element to wrap the selection in, such as: div class=\"note\""},
        {"2col", "Type the element to wrap the selection in, such as: div class=\"note\""},
        {"br", "<br> never has content, so it cannot wrap the selection."},
        {"div class=\"x", "A quoted attribute value has no closing \"."},
        {"div><p", "\">\" cannot be part of an element's name."},
        {"div title=a>b", "\">\" cannot stand in a tag outside quotes."},
    };
    for (const auto& [prompt, message] : refused) {
        const Wrapping w = wrapInElement(prompt, {0, 1});
        EXPECT_EQ(w.error, message) << prompt.toStdString();
        EXPECT_TRUE(w.edits.isEmpty());
    }
}

} // namespace
} // namespace pagewick
