#include "markup/syntaxscanner.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using namespace pagewick;

namespace {

const char* kindName(SyntaxKind kind)
{
    switch (kind) {
    case SyntaxKind::Tag:
        return "tag";
    case SyntaxKind::Attribute:
        return "attr";
    case SyntaxKind::Value:
        return "value";
    case SyntaxKind::Comment:
        return "comment";
    case SyntaxKind::Entity:
        return "entity";
    case SyntaxKind::Keyword:
        return "keyword";
    case SyntaxKind::String:
        return "string";
    case SyntaxKind::Number:
        return "number";
    case SyntaxKind::Property:
        return "property";
    }
    return "?";
}

// The spans of a line as "kind:text" words, easy to read in a table.
QStringList colouredWords(const QString& line, SyntaxState start, SyntaxState* end)
{
    std::vector<SyntaxSpan> spans;
    *end = scanSyntaxLine(line, start, spans);
    QStringList words;
    for (const SyntaxSpan& s : spans)
        words << QStringLiteral("%1:%2").arg(QLatin1String(kindName(s.kind)),
                                             line.mid(s.start, s.length));
    return words;
}

struct Case {
    const char* line;
    SyntaxState start;
    QStringList words;
    SyntaxState end;
};

using S = SyntaxState;

} // namespace

TEST(SyntaxScanner, ColoursMarkupStyleSheetsAndScriptsLineByLine)
{
    const Case cases[] = {
        // Tags, attributes and values: quoted either way, unquoted, and an attribute alone.
        {R"(<p align="center" class='x' width=80 nowrap>text</p>)",
         S::Text,
         {"tag:<p", "attr:align", "value:\"center\"", "attr:class", "value:'x'", "attr:width",
          "value:80", "attr:nowrap", "tag:>", "tag:</p>"},
         S::Text},
        {"<BR/> <img src=\"a.gif\" />",
         S::Text,
         {"tag:<BR", "tag:/>", "tag:<img", "attr:src", "value:\"a.gif\"", "tag:/>"},
         S::Text},
        // A > inside a quoted value does not end the tag.
        {R"(<a title="x > y">)",
         S::Text,
         {"tag:<a", "attr:title", "value:\"x > y\"", "tag:>"},
         S::Text},
        // Text that only looks like markup.
        {"a < b && c <= d; AT&T", S::Text, {}, S::Text},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">",
         S::Text,
         {"tag:<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">"},
         S::Text},
        // Entities: named, decimal and hexadecimal; without the semicolon they are text.
        {"Caf&eacute; &#160; &#xA0; &nbsp &amp",
         S::Text,
         {"entity:&eacute;", "entity:&#160;", "entity:&#xA0;"},
         S::Text},
        // Comments: on one line, opened, going on, closed.
        {"a <!-- b --> c", S::Text, {"comment:<!-- b -->"}, S::Text},
        {"<b>x</b> <!-- starts",
         S::Text,
         {"tag:<b", "tag:>", "tag:</b>", "comment:<!-- starts"},
         S::Comment},
        {"<p> still a comment", S::Comment, {"comment:<p> still a comment"}, S::Comment},
        {"ends --> <i>", S::Comment, {"comment:ends -->", "tag:<i", "tag:>"}, S::Text},
        {"", S::Comment, {}, S::Comment},
        // A tag cut by a line end does not carry over...
        {"<a href=\"x.htm\"", S::Text, {"tag:<a", "attr:href", "value:\"x.htm\""}, S::Text},
        // ... unless it opens a script or a style sheet.
        {"<SCRIPT language=\"JavaScript\"",
         S::Text,
         {"tag:<SCRIPT", "attr:language", "value:\"JavaScript\""},
         S::ScriptTag},
        {"  type=\"text/javascript\">var x",
         S::ScriptTag,
         {"attr:type", "value:\"text/javascript\"", "tag:>", "keyword:var"},
         S::Script},
        // Scripts: keywords, strings, numbers and comments, up to the end tag.
        {"<script>if (a < 10) return \"s\"; // note",
         S::Text,
         {"tag:<script", "tag:>", "keyword:if", "number:10", "keyword:return", "string:\"s\"",
          "comment:// note"},
         S::Script},
        {"x = 'it\\'s' + y2; /* open",
         S::Script,
         {"string:'it\\'s'", "comment:/* open"},
         S::ScriptComment},
        {"still */ else", S::ScriptComment, {"comment:still */", "keyword:else"}, S::Script},
        // The end tag ends the script even inside a string or a comment, in any letter case.
        {"s = \"</SCRIPT> <b>",
         S::Script,
         {"string:\"", "tag:</SCRIPT>", "tag:<b", "tag:>"},
         S::Text},
        {"/* x </script>", S::ScriptComment, {"comment:/* x ", "tag:</script>"}, S::Text},
        {"<!-- hide // -->", S::Script, {"comment:<!-- hide // -->"}, S::Script},
        {"var scripts = 1; </scripts>", S::Script, {"keyword:var", "number:1"}, S::Script},
        // Style sheets: selectors, then properties and values inside the braces.
        {"<style type=\"text/css\">p.note, #top a {",
         S::Text,
         {"tag:<style", "attr:type", "value:\"text/css\"", "tag:>", "tag:p.note", "tag:#top",
          "tag:a"},
         S::StyleRule},
        {"  color: Navy; font-family: \"Arial\", sans-serif;",
         S::StyleRule,
         {"property:color", "value:Navy", "property:font-family", "value:\"Arial\", sans-serif"},
         S::StyleRule},
        {"} /* rules", S::StyleRule, {"comment:/* rules"}, S::StyleComment},
        {"end */ h1 { margin: 0 } </style>",
         S::StyleComment,
         {"comment:end */", "tag:h1", "property:margin", "value:0", "tag:</style>"},
         S::Text},
        {"<!-- p { color: red } -->",
         S::Style,
         {"comment:<!--", "tag:p", "property:color", "value:red", "comment:-->"},
         S::Style},
        {"@media print { p { width: 1in } }",
         S::Style,
         {"tag:@media", "tag:print", "tag:p", "property:width", "value:1in"},
         S::Style},
        {"<STYLE", S::Text, {"tag:<STYLE"}, S::StyleTag},
        {"media=\"all\">", S::StyleTag, {"attr:media", "value:\"all\"", "tag:>"}, S::Style},
    };
    for (const Case& c : cases) {
        SyntaxState end = S::Text;
        const QStringList words = colouredWords(QString::fromUtf8(c.line), c.start, &end);
        EXPECT_EQ(words, c.words) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
    }
}

// Whatever the line and the state it starts in, the spans lie inside the line, in order and
// without overlap.
TEST(SyntaxScanner, SpansStayInsideTheLineForAnyTextAndState)
{
    const QString alphabet = QStringLiteral("<>/!-=\"'&#;*{}:  abcsriptyleSCRIPT\t0x9");
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        QString line;
        const int length = int(rng() % 40);
        for (int i = 0; i < length; ++i)
            line += alphabet[qsizetype(rng() % std::uint32_t(alphabet.size()))];
        const auto start = SyntaxState(rng() % 10);
        std::vector<SyntaxSpan> spans;
        const SyntaxState end = scanSyntaxLine(line, start, spans);
        EXPECT_LE(int(end), int(SyntaxState::StyleRuleComment));
        int after = 0;
        for (const SyntaxSpan& s : spans) {
            ASSERT_GE(s.start, after) << qPrintable(line);
            ASSERT_GT(s.length, 0) << qPrintable(line);
            after = s.start + s.length;
            ASSERT_LE(after, line.size()) << qPrintable(line);
        }
    }
}
