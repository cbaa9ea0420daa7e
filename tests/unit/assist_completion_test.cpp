/*
 * Checks completionAt, which reads the text around a caret. It returns the kind of completion that
 * applies there, the entries to offer in order, the typed prefix and the range an entry replaces.
 * Cases are marked strings, and expectContexts compares a one-line description of the kind plus
 * the first labels, so a wrong kind and wrong labels show in one message. The tests cover element
 * names, end tags, attribute names and values, paths, character references, places where nothing
 * is offered, the three line-end styles and what each entry inserts.
 */
#include "assist/completion.h"

#include "unit/assist_marked.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

using Kind = CompletionKind;

// Names used only in failure output; "?" is returned for a value matching none of the listed
// kinds.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::None:
        return "None";
    case Kind::ElementName:
        return "ElementName";
    case Kind::EndTag:
        return "EndTag";
    case Kind::AttributeName:
        return "AttributeName";
    case Kind::AttributeValue:
        return "AttributeValue";
    case Kind::Path:
        return "Path";
    case Kind::CharacterReference:
        return "CharacterReference";
    }
    return "?";
}

// Only as many labels as first holds are compared, so a case can check the head of a long list.
struct ContextCase {
    const char* what;
    QString source; // "|" marks the caret
    Kind kind;
    QStringList first; // the labels the list begins with
};

// The context as one line: its kind, then its first labels, as many as expected.
QString described(const CompletionContext& context, qsizetype count)
{
    // QList::mid clips to the entries that exist, so a shorter list than expected shows in the
    // message as missing labels, e.g. "EndTag p,div" against "EndTag p,div,a".
    QStringList labels;
    for (const CompletionEntry& entry : context.entries.mid(0, count))
        labels << entry.label;
    return QString::fromLatin1(kindName(context.kind)) + u' ' + labels.join(u',');
}

void expectContexts(const QList<ContextCase>& cases)
{
    for (const ContextCase& c : cases) {
        const Marked m = marked(c.source);
        const CompletionContext context = completionAt(StringReader(m.text), m.caret);
        // Built the same way as described(), so a case with no kind and no labels compares "None "
        // with "None ".
        const QString expected = QString::fromLatin1(kindName(c.kind)) + u' ' + c.first.join(u',');
        EXPECT_EQ(described(context, c.first.size()), expected)
            << c.what << " in: " << c.source.toStdString();
    }
}

// Names are filtered by the typed prefix without regard to case, with obsolete names after current
// ones (dir after div); a < followed by a space in text, a complete tag and a doctype give None.
TEST(CompletionContext, ElementNamesAfterALessThanSign)
{
    expectContexts({
        {"a bare <", "<p>Text <|", Kind::ElementName, {"a", "abbr", "address", "area"}},
        {"filtered by what is typed, obsolete last",
         "<di|",
         Kind::ElementName,
         {"dialog", "div", "dir"}},
        {"letter case of the prefix", "<TAB|", Kind::ElementName, {"table"}},
        {"the caret inside a name", "<bl|ockquote>", Kind::ElementName, {"blockquote", "blink"}},
        {"nothing matches", "<zz|", Kind::ElementName, {}},
        {"a < in running text", "a < b|", Kind::None, {}},
        {"a new tag typed where a start tag lacks its >",
         "<div class=\"x\" <sp|",
         Kind::ElementName,
         {"span"}},
        {"plain text", "<p>Hello |", Kind::None, {}},
        {"after a complete tag", "<p>|", Kind::None, {}},
        {"in a doctype", "<!DOCTYPE h|", Kind::None, {}},
    });
}

// Open elements come innermost first, then the other element names from "a" on. Elements ended
// without an end tag (li, td, a p before a block, head before body) are left out, as are void and
// self-closing ones, and names keep the case they were written in.
TEST(CompletionContext, EndTagsListTheOpenElementsInnermostFirst)
{
    expectContexts({
        {"nested", "<div><p>x</|", Kind::EndTag, {"p", "div", "a"}},
        {"closed elements are not offered", "<div><p>x</p></|", Kind::EndTag, {"div", "a"}},
        {"a list item closed by the next", "<ul><li>a<li>b</|", Kind::EndTag, {"li", "ul", "a"}},
        {"a paragraph closed by a block", "<p>a<div>b</div></|", Kind::EndTag, {"a", "abbr"}},
        {"table cells and rows",
         "<table><tr><td>x<td>y</|",
         Kind::EndTag,
         {"td", "tr", "table", "a"}},
        {"void elements never open",
         "<div><br><img src=\"a.png\"><input></|",
         Kind::EndTag,
         {"div", "a"}},
        {"self-closing", "<div><my-icon/></|", Kind::EndTag, {"div", "a"}},
        {"written as the start tag has it",
         "<DIV><My-Card>x</|",
         Kind::EndTag,
         {"My-Card", "DIV", "a"}},
        {"filtered", "<section><span>x</s|", Kind::EndTag, {"span", "section", "s", "samp"}},
        {"the head closed by the body",
         "<html><head><title>t</title><body>x</|",
         Kind::EndTag,
         {"body", "html", "a"}},
        {"after the name", "<div>x</div |", Kind::None, {}},
    });
}

// The element's own attributes come before the global ones, and any attribute already written
// before or after the caret is left out; an unquoted value, an end tag, or the spot right after a
// closing quote give None.
TEST(CompletionContext, AttributesNotYetWrittenInsideAStartTag)
{
    expectContexts({
        {"an element's own first", "<a |", Kind::AttributeName, {"href", "target", "download"}},
        {"those written are left out",
         "<a href=\"x\" target=_top |",
         Kind::AttributeName,
         {"download", "rel", "hreflang"}},
        {"those after the caret too",
         "<img | src=\"a.png\" alt=\"\">",
         Kind::AttributeName,
         {"width", "height", "srcset"}},
        {"typing one", "<input na|", Kind::AttributeName, {"name"}},
        {"a start tag not ended before an end tag",
         "<p><img src=\"a.png\" |</p>",
         Kind::AttributeName,
         {"alt", "width"}},
        {"global attributes for an unknown element",
         "<my-card cl|",
         Kind::AttributeName,
         {"class"}},
        {"a > inside a quoted value does not end the tag",
         "<p title=\"a > b\" i|",
         Kind::AttributeName,
         {"id", "inert", "inputmode", "is"}},
        {"between the name and the value", "<a href|=\"x\"", Kind::AttributeName, {"href"}},
        {"in an unquoted value", "<a target=_b|", Kind::None, {}},
        {"in an end tag", "</div cl|", Kind::None, {}},
        {"right after a closing quote", "<a href=\"x\"|", Kind::None, {}},
    });
}

// Values depend on the attribute and, for type, on the element. In a space-separated list such as
// rel, the word at the caret is the prefix and words already written are left out; an & inside a
// value switches to references.
TEST(CompletionContext, ValuesInsideQuotesOfEitherKind)
{
    expectContexts({
        {"double quotes",
         "<a target=\"|\">",
         Kind::AttributeValue,
         {"_blank", "_self", "_parent", "_top"}},
        {"single quotes", "<a target='_b|'>", Kind::AttributeValue, {"_blank"}},
        {"a quote not closed yet", "<input type=\"ch|", Kind::AttributeValue, {"checkbox"}},
        {"the element decides",
         "<button type=\"|",
         Kind::AttributeValue,
         {"submit", "reset", "button"}},
        {"list numbering", "<ol type='|'>", Kind::AttributeValue, {"1", "a", "A", "i", "I"}},
        {"a list of words: the word typed, those written left out",
         "<link rel=\"stylesheet pre|\">",
         Kind::AttributeValue,
         {"preload", "prefetch", "preconnect"}},
        {"global attribute", "<p dir=\"|\">", Kind::AttributeValue, {"ltr", "rtl", "auto"}},
        {"no known values", "<p title=\"|\">", Kind::None, {}},
        {"a character reference in a value",
         "<p title=\"caf&eac|\">",
         Kind::CharacterReference,
         {"&eacute;"}},
    });
}

// Only relative addresses count as paths. Absolute web addresses, fragments, root-relative paths
// and mailto do not, and in a srcset only the address after the last comma counts, not its width
// or density descriptor.
TEST(CompletionContext, AddressesAreAPathContext)
{
    struct PathCase {
        const char* what;
        QString source;
        const char* prefix; // nullptr: no path context
    };
    const QList<PathCase> cases = {
        {"empty href", "<a href=\"|\">", ""},
        {"into a folder", "<img src='images/ph|'>", "images/ph"},
        {"up a folder", "<link href=\"../css/|", "../css/"},
        {"a form's action", "<form action=\"send|", "send"},
        {"the address after the last comma of a srcset", "<img srcset=\"a.png 1x, b|", "b"},
        {"a srcset descriptor", "<img srcset=\"a.png 2x|", nullptr},
        {"a web address", "<a href=\"https://ex|", nullptr},
        {"a fragment", "<a href=\"#to|", nullptr},
        {"from the site's root", "<a href=\"/img/|", nullptr},
        {"mail", "<a href=\"mailto:a|", nullptr},
    };
    for (const PathCase& c : cases) {
        const Marked m = marked(c.source);
        const CompletionContext context = completionAt(StringReader(m.text), m.caret);
        // A null prefix only requires that the kind is not Path; the prefix is not checked then.
        if (!c.prefix) {
            EXPECT_NE(context.kind, Kind::Path) << c.what;
            continue;
        }
        EXPECT_EQ(context.kind, Kind::Path) << c.what;
        EXPECT_EQ(context.prefix, QString::fromUtf8(c.prefix)) << c.what;
    }
    // What an entry replaces is the last part of the address, to the end of its word.
    const Marked m = marked("<img src=\"images/ph|oto.png\" alt=\"\">");
    const CompletionContext context = completionAt(StringReader(m.text), m.caret);
    // The replaced range reaches from the last "/" to the end of the word, taking in the letters
    // after the caret, up to the closing quote.
    EXPECT_EQ(m.text.mid(context.replace.from, context.replace.length()), "photo.png");
}

// The most used references lead an empty prefix. With a prefix, matches of the exact case come
// first, so "&Al" puts &Alpha; before &alefsym; and &alpha;. Titles and textareas still offer
// references, while a numeric reference gives None.
TEST(CompletionContext, CharacterReferencesAfterAnAmpersand)
{
    expectContexts({
        {"the most used first",
         "Fish &|",
         Kind::CharacterReference,
         {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"}},
        {"filtered", "Wait&hel|", Kind::CharacterReference, {"&hellip;"}},
        {"exact case first", "&Al|", Kind::CharacterReference, {"&Alpha;", "&alefsym;", "&alpha;"}},
        {"a Latin-1 letter", "caf&eacu|", Kind::CharacterReference, {"&eacute;"}},
        {"in a title", "<title>Fish &am|", Kind::CharacterReference, {"&amp;"}},
        {"in a textarea", "<textarea>&co|", Kind::CharacterReference, {"&copy;", "&colon;"}},
        {"a numeric reference", "&#16|", Kind::None, {}},
    });
}

TEST(CompletionContext, NothingInCommentsScriptsAndStyleSheets)
{
    // The comment opens further back than the stretch of text the completer reads, and the caret
    // must still count as inside the comment.
    const QString longComment
        = "<p>x</p><!-- " + QString("<p>old <b>text</b></p>\n").repeated(5000) + "<di|";
    expectContexts({
        {"a comment", "<!-- <di|", Kind::None, {}},
        {"an attribute in a comment", "<!-- <a href=\"|", Kind::None, {}},
        {"an ampersand in a comment", "<!-- &am|", Kind::None, {}},
        {"after a comment", "<!-- x --> <di|", Kind::ElementName, {"dialog", "div"}},
        {"an empty comment", "<!----> <di|", Kind::ElementName, {"dialog", "div"}},
        {"a comment longer than the stretch read", longComment, Kind::None, {}},
        {"a script", "<script>if (a <b|", Kind::None, {}},
        {"an ampersand in a script", "<script>a &am|", Kind::None, {}},
        {"a script's own end tag", "<div><script>x()</|", Kind::EndTag, {"script"}},
        {"a script's own end tag, partly typed", "<script>x()</Scr|", Kind::EndTag, {"script"}},
        {"a style sheet", "<style>p { color: red } <d|", Kind::None, {}},
        {"a style sheet's own end tag", "<style type=\"text/css\">p{}</|", Kind::EndTag, {"style"}},
        {"after a script", "<script>a < b</script><d|", Kind::ElementName, {"data", "datalist"}},
        {"a script tag's attributes", "<script ty|", Kind::AttributeName, {"type"}},
    });
}

TEST(CompletionContext, LineEndsOfEveryKindAlike)
{
    // Runs every case with CR LF, LF and a lone CR, so each style counts alike as space between
    // the parts of a tag.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const QString nl = QString::fromLatin1(end);
        expectContexts({
            {"attribute on the next line", "<a" + nl + "tar|", Kind::AttributeName, {"target"}},
            {"after an attribute and a line end",
             "<a" + nl + "href=\"x\"" + nl + "|",
             Kind::AttributeName,
             {"target"}},
            {"a value across lines",
             "<a" + nl + "target=" + nl + "\"_t|",
             Kind::AttributeValue,
             {"_top"}},
            {"end tag", "<ul>" + nl + "<li>one" + nl + "</|", Kind::EndTag, {"li", "ul"}},
            {"comment across lines", "<!--" + nl + "<di|", Kind::None, {}},
        });
    }
}

// insert is the text placed over the replaced range. In href="" the quotes sit at 5 and 6, so
// caretInInsert 6 puts the caret between them. An attribute whose = already follows gets only its
// name, an end tag gets its >, and a reference gets what follows the typed &.
TEST(CompletionContext, EntriesSayWhatTheyInsert)
{
    const auto entry = [](const QString& source, const QString& label) {
        const Marked m = marked(source);
        for (const CompletionEntry& e : completionAt(StringReader(m.text), m.caret).entries) {
            if (e.label == label)
                return e;
        }
        return CompletionEntry{};
    };
    const CompletionEntry href = entry("<a |", "href");
    EXPECT_EQ(href.insert, "href=\"\"");
    EXPECT_EQ(href.caretInInsert, 6); // between the quotes
    EXPECT_EQ(entry("<input |", "checked").insert, "checked");
    EXPECT_EQ(entry("<a hr|=\"x\">", "href").insert, "href"); // its value is there already
    // The typed "</" stays in place, so only the name and its > are inserted.
    EXPECT_EQ(entry("<div></|", "div").insert, "div>");
    EXPECT_EQ(entry("&co|", "&copy;").insert, "copy;");
    EXPECT_FALSE(entry("<di|", "div").description.isEmpty());

    // The range replaced takes in a ">" or ";" that already ends the word.
    const Marked m = marked("<div>x</d|iv>");
    const CompletionContext context = completionAt(StringReader(m.text), m.caret);
    // For "</d|iv>" the range covers "div>" through the existing >, so choosing the entry does not
    // leave a second >.
    EXPECT_EQ(m.text.mid(context.replace.from, context.replace.length()), "div>");
}

} // namespace
} // namespace pagewick
