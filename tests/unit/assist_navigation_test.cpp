/*
 * Checks the tag navigation functions on marked texts. matchingTag sorts the tag at a caret into a
 * TagPartner kind and gives the partner's range. elementPath lists the open elements from the page
 * start to the caret. enclosingElement grows a selection outward one element at a time, and
 * matchingBracket pairs brackets and tag angles. matchingTag and elementPath take an optional
 * reach in characters; a partner or start farther off gives BeyondReach or an incomplete path. One
 * test walks every tag of the data pages and compares matchingTag with checkNesting's findings.
 */
#include "assist/tagnavigation.h"

#include "unit/assist_marked.h"
#include "validator/nestingcheck.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

using P = TagPartner;

// Turns a partner kind into its name so a failing EXPECT_STREQ prints words rather than numbers;
// "?" covers a value outside the switch.
const char* partnerName(P partner)
{
    switch (partner) {
    case P::NotInTag:
        return "NotInTag";
    case P::Found:
        return "Found";
    case P::VoidElement:
        return "VoidElement";
    case P::SelfClosing:
        return "SelfClosing";
    case P::EndOmitted:
        return "EndOmitted";
    case P::NeverClosed:
        return "NeverClosed";
    case P::ClosesNothing:
        return "ClosesNothing";
    case P::BeyondReach:
        return "BeyondReach";
    }
    return "?";
}

// One row of the matching table: a label, the marked source, and the partner kind expected for the
// tag at the caret.
struct MatchCase {
    const char* what;
    QString source; // "|" the caret, "[" and "]" around the expected match (if any)
    P partner;
};

TEST(MatchingTag, TableOfCaretPlaces)
{
    // A caret inside a tag, or right before or after one, picks that tag. An empty "[]" marks
    // where an element ends without an end tag, such as before the next "<li>". Comments, scripts
    // and style sheets are passed over as text, so a "</div>" inside them pairs with nothing. Rows
    // without "[" check only the kind.
    const QList<MatchCase> cases = {
        {"nested elements of one name", "<d|iv><div>x</div>[</div>]", P::Found},
        {"from the end tag", "[<div>]<div>x</div></di|v>", P::Found},
        {"the inner pair", "<div>[<div>]x</div|></div>", P::Found},
        {"letter case", "<DI|V class=x>y[</div>]", P::Found},
        {"custom elements", "<my-card|><my-card>a</my-card>[</my-card>]", P::Found},
        {"a > in a quoted value", "<a title=\"a>b\" hr|ef=x>y[</a>]", P::Found},
        {"the caret right before the tag", "<p>x</p>|<b>y[</b>]", P::Found},
        {"the caret right after the tag", "[<em>]x</em>|", P::Found},
        {"a tag that begins at the caret wins", "<i>[<b>]|</b></i>", P::Found},
        {"a comment in between", "<di|v><!-- </div> -->[</div>]", P::Found},
        {"a script in between", "<di|v><script>if (a</div>) {}</script>[</div>]", P::Found},
        {"a style sheet in between", "<ul|><style>ul > li { }</ul></style>[</ul>]", P::Found},
        {"a script and its end tag", "<scr|ipt>a<b</div>[</script>]", P::Found},
        {"a script's end tag and its start", "[<script>]x</scr|ipt>", P::Found},
        {"a void element", "<b|r>", P::VoidElement},
        {"an image", "<img src=\"a.png\"|>", P::VoidElement},
        {"self-closing", "<my-icon /|>", P::SelfClosing},
        {"a list item ended by the next", "<ul><l|i>a[]<li>b</ul>", P::EndOmitted},
        {"the last list item ended by the list", "<ul><li>a<l|i>b[]</ul>", P::EndOmitted},
        {"a paragraph ended by a block", "<p|>a[]<div>b</div>", P::EndOmitted},
        {"a cell ended by the next", "<table><tr><t|d>a[]<td>b</table>", P::EndOmitted},
        {"an element crossed by its parent's end tag", "<b><i|>x[]</b></i>", P::NeverClosed},
        {"never closed", "<div|>text[]", P::NeverClosed},
        {"an end tag that closes nothing", "<p>x</p></sp|an>", P::ClosesNothing},
        {"a paragraph's end tag after a block closed it", "<p>a<div>b</div></p|>",
         P::ClosesNothing},
        {"text", "te|xt", P::NotInTag},
        {"text after tags, an apostrophe and a >", "<p>it's <b>a</b> > b|c</p>", P::NotInTag},
        {"a quoted value after its >", "<a title=\"x>y|z\">t[</a>]", P::Found},
        {"a tag the text ends in", "<p>x</p><a href=\"y|", P::NotInTag},
        {"an apostrophe in a quoted value", "<a title=\"it's>y|\">t[</a>]", P::Found},
        {"a tag in a comment", "<!-- <d|iv> -->", P::NotInTag},
        {"a tag in a script", "<script>'<d|iv>'</script>", P::NotInTag},
        {"a doctype", "<!DOC|TYPE html>", P::NotInTag},
    };
    for (const MatchCase& c : cases) {
        const Marked m = marked(c.source);
        const TagMatch match = matchingTag(StringReader(m.text), m.caret);
        EXPECT_STREQ(partnerName(match.partner), partnerName(c.partner)) << c.what;
        // range.from stays -1 when the source has no "[" mark, so rows like "a void element" skip
        // the range comparison.
        if (m.range.from >= 0) {
            EXPECT_EQ(match.match, m.range) << c.what;
        }
    }
}

TEST(MatchingTag, LineEndsOfEveryKindAlike)
{
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const QString nl = QString::fromLatin1(end);
        // The same page is built with each line end in turn. The match must land on "</div>" every
        // time, so offsets may shift only by the line ends' own lengths.
        const Marked m = marked("<d|iv" + nl + "class=\"a\">" + nl + "<p>x" + nl + "[</div>]" + nl);
        const TagMatch match = matchingTag(StringReader(m.text), m.caret);
        EXPECT_EQ(match.partner, P::Found);
        EXPECT_EQ(match.match, m.range);
    }
}

TEST(MatchingTag, FarAwayPartnersWithinReachAndBeyond)
{
    // Each repeated line is 31 characters, so the body is 1,240,000 characters between a
    // 19-character "<div class=\"outer\">" and the final "</div>".
    const QString body = QString("<p>Some <b>text</b> here.</p>\r\n").repeated(40000); // 1.2 M
    const QString page = "<div class=\"outer\">" + body + "</div>";
    const StringReader reader(page);
    // Caret 1 sits inside "<div", and the reach is the whole page. The partner is the last
    // "</div>", whose six characters end the page, so from is size - 6. Caret size - 2 sits inside
    // that end tag and finds the start at 0.
    TagMatch match = matchingTag(reader, 1, page.size());
    EXPECT_EQ(match.partner, P::Found);
    EXPECT_EQ(match.match.from, page.size() - 6);
    match = matchingTag(reader, page.size() - 2, page.size());
    EXPECT_EQ(match.partner, P::Found);
    EXPECT_EQ(match.match.from, 0);

    // A reach of 100 * 1024 = 102,400 characters is far short of the body's length, so neither
    // direction gets to the partner. Both calls report BeyondReach, not NeverClosed or
    // ClosesNothing.
    EXPECT_EQ(matchingTag(reader, 1, 100 * 1024).partner, P::BeyondReach);
    EXPECT_EQ(matchingTag(reader, page.size() - 2, 100 * 1024).partner, P::BeyondReach);
}

// Every tag of the hand-written pages: where the nesting check says an end tag closes nothing,
// the search for its start tag finds none, and where it finds one, the check agrees; a start
// tag's element is never closed exactly where the check reports it unclosed or crossed.
TEST(MatchingTag, AgreesWithTheNestingCheckOnEveryEndTag)
{
    // The pages are read as Latin-1, so the nesting check's offsets and the reader's offsets count
    // the same QString. An empty folder fails the test instead of passing with nothing checked.
    const QDir folder(QStringLiteral(PAGEWICK_TEST_DATA "/nesting"));
    const QStringList pages = folder.entryList({"*.htm"}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& name : pages) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromLatin1(file.readAll());
        QSet<qsizetype> closesNothing;
        QSet<QString> crossed;
        QSet<qsizetype> leftOpen; // start tags the check reports never closed or crossed
        // Sorts the findings into three sets: offsets of end tags closing nothing, names of
        // crossed elements, and offsets of start tags the check leaves open.
        for (const NestingFinding& f : checkNesting(page)) {
            if (f.problem == NestingProblem::UnopenedEndTag)
                closesNothing.insert(f.tag.offset);
            if (f.problem == NestingProblem::CrossedElement) {
                crossed.insert(f.stillOpen.name);
                leftOpen.insert(f.stillOpen.offset);
            }
            if (f.problem == NestingProblem::UnclosedElement)
                leftOpen.insert(f.tag.offset);
        }
        const StringReader reader(page);
        const TextWindow window(reader, 0, page.size());
        // A window and walker over the whole page yield each tag in turn, with its range, its name
        // and whether it is an end tag.
        TagWalker walker(window, 0, page.size());
        ScannedTag tag;
        int endTags = 0;
        while (walker.next(tag)) {
            if (!tag.endTag) {
                // from + 1 puts the caret just after "<" inside a start tag, with the default
                // reach. NeverClosed must be reported exactly for the start tags the check left
                // open.
                const TagPartner partner = matchingTag(reader, tag.range.from + 1).partner;
                EXPECT_EQ(partner == P::NeverClosed, leftOpen.contains(tag.range.from))
                    << name.toStdString() << " at " << tag.range.from << ": "
                    << partnerName(partner);
                continue;
            }
            ++endTags;
            // from + 2 lands past "</". The reach is the page size, so no partner on these pages
            // can be BeyondReach.
            const TagMatch match = matchingTag(reader, tag.range.from + 2, page.size());
            const QString tagName = page.mid(tag.name.from, tag.name.length()).toLower();
            // End tags the check says close nothing must not find a start tag. Any other miss must
            // belong to an element name the check reported crossed.
            if (closesNothing.contains(tag.range.from)) {
                EXPECT_EQ(match.partner, P::ClosesNothing)
                    << name.toStdString() << " at " << tag.range.from;
            } else if (match.partner != P::Found) {
                // The end tag of an element the check reported left open across another.
                EXPECT_EQ(match.partner, P::ClosesNothing);
                EXPECT_TRUE(crossed.contains(tagName))
                    << name.toStdString() << " at " << tag.range.from;
            } else {
                // A found partner must carry the same name, compared in lower case because tag
                // names ignore letter case.
                EXPECT_EQ(page.mid(match.matchName.from, match.matchName.length()).toLower(),
                          tagName);
            }
        }
        // Each page must contain end tags, so the loop checked something on it.
        EXPECT_GT(endTags, 0) << name.toStdString();
    }
}

TEST(ElementPath, FromTheRootToTheCaret)
{
    struct PathCase {
        const char* what;
        QString source;
        QString path;
    };
    // The path joins names with " › " and adds "#id" and each class as ".class". A start tag still
    // being typed counts with what it has so far. The unfinished "</p" leaves p open, and a later
    // element closes the head.
    const QList<PathCase> cases = {
        {"classes and ids", "<html><body><div id=main class=\"note wide\"><p>x|",
         "html › body › div#main.note.wide › p"},
        {"a list item after another", "<html><body><ul><li>a<li>b|", "html › body › ul › li"},
        {"closed elements leave", "<html><body><p>a</p>|", "html › body"},
        {"the start tag the caret is in counts", "<html><body><p class=x ti|tle=y>",
         "html › body › p.x"},
        {"an end tag being typed still has its element open", "<html><body><p>x</p|",
         "html › body › p"},
        {"no <html>: the page's start", "<div><span>x|", "div › span"},
        {"the head closed by the body", "<html><head><title>t</title><body><em>|",
         "html › body › em"},
        {"comments and scripts are not elements",
         "<body><!-- <div> --><script>var s = '<p>';</script><em>x|", "body › em"},
        {"tables", "<table><tr><td>x|", "table › tr › td"},
        {"upper case and custom elements", "<BODY><My-Card><SPAN>x|", "body › my-card › span"},
    };
    for (const PathCase& c : cases) {
        const Marked m = marked(c.source);
        EXPECT_EQ(pathText(elementPath(StringReader(m.text), m.caret)), c.path) << c.what;
    }

    // A page larger than the reach: the path is cut and says so.
    const QString page
        = "<html><body><main>" + QString("<p>Text.</p>\n").repeated(20000) + "<div class=note><p>x";
    // The 20000 repeated lines are 13 characters each, 260,000 in all, well past a reach of 64 *
    // 1024. The walk back stops before "<main>", complete is false, and the text starts with "…".
    // Without a reach the whole path comes back.
    const ElementPath path = elementPath(StringReader(page), page.size(), 64 * 1024);
    EXPECT_FALSE(path.complete);
    EXPECT_EQ(pathText(path), "… › div.note › p");
    EXPECT_EQ(pathText(elementPath(StringReader(page), page.size())),
              "html › body › main › div.note › p");
}

TEST(SelectElement, GrowsToTheEnclosingElementThenItsParent)
{
    const Marked m = marked("<body><div class=a>\r\n<p>One <b>tw|o</b> three</p>\r\n</div></body>");
    const StringReader reader(m.text);
    QStringList grown;
    TextRange selection{m.caret, m.caret};
    // Each call widens the current selection to the next enclosing element. The loop ends when
    // none is left, after the whole text, which is the body element.
    while (const std::optional<TextRange> range = enclosingElement(reader, selection)) {
        selection = *range;
        grown << m.text.mid(selection.from, selection.length());
    }
    EXPECT_EQ(grown,
              QStringList({"<b>two</b>", "<p>One <b>two</b> three</p>",
                           "<div class=a>\r\n<p>One <b>two</b> three</p>\r\n</div>", m.text}));

    struct SelectCase {
        const char* what;
        QString source; // "|" the caret, "[" "]" the element selected
    };
    // A caret right before a start tag selects that element, not its parent. An element with an
    // omitted end tag ends where the next "<li>" begins. A void element is just its tag.
    const QList<SelectCase> cases = {
        {"the caret before a start tag", "<div>|[<p>a</p>]</div>"},
        {"the caret in an end tag", "<div>[<p>a</p|>]</div>"},
        {"an element without its end tag", "<ul>[<li>a|b]<li>c</ul>"},
        {"an image", "<p>[<im|g src=a.png>]</p>"},
    };
    for (const SelectCase& c : cases) {
        const Marked s = marked(c.source);
        const std::optional<TextRange> range
            = enclosingElement(StringReader(s.text), {s.caret, s.caret});
        ASSERT_TRUE(range) << c.what;
        EXPECT_EQ(*range, s.range) << c.what;
    }
}

TEST(MatchingBracket, TagsAndBrackets)
{
    struct BracketCase {
        QString source; // "|" the caret
        qsizetype bracket;
        qsizetype match; // -1: none
    };
    // bracket is the offset of the bracket beside the caret, and match is its partner's. A ">"
    // inside a quoted value is skipped, so "|<a href=\"x>y\">" pairs 0 with 13. A lone "<" in a
    // comparison, or an unclosed "(", gives no match.
    const QList<BracketCase> cases = {
        {"|<a href=\"x>y\">", 0, 13}, {"<a href=\"x\">|", 11, 0}, {"f|(a[1], (b))", 1, 11},
        {"f(a[1], (b))|", 11, 1},     {"x = {a: [1|]}", 10, 8},   {"a < b|", -1, -1},
        {"|(unclosed", -1, -1},
    };
    for (const BracketCase& c : cases) {
        const qsizetype caret = c.source.indexOf(u'|');
        // Only the caret is removed, so "[" and "]" stay in the text as real brackets instead of
        // being taken as marks.
        const QString text = QString(c.source).remove(caret, 1); // brackets are no marks here
        const std::optional<BracketMatch> match = matchingBracket(StringReader(text), caret);
        if (c.match < 0) {
            EXPECT_FALSE(match) << c.source.toStdString();
            continue;
        }
        ASSERT_TRUE(match) << c.source.toStdString();
        EXPECT_EQ(match->bracket, c.bracket) << c.source.toStdString();
        EXPECT_EQ(match->match, c.match) << c.source.toStdString();
    }
}

} // namespace
} // namespace pagewick
