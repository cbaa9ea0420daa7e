#pragma once
// Syntax colours of a page, one line at a time: the tags, attributes, values, comments and
// entities of HTML, and the CSS of a style element and the JavaScript of a script element.
// A line is read from the state the line before it ended in. Only what spans lines carries
// over (a comment, the text of a script or a style sheet, and a script or style start tag cut
// by a line end), so the state after a change settles again within a line or two unless the
// change opens or closes one of them.

#include <QStringView>
#include <vector>

namespace pagewick {

enum class SyntaxState : unsigned char {
    Text,             // markup
    Comment,          // inside <!-- -->
    ScriptTag,        // inside a <script> start tag that goes on past the line end
    Script,           // the text of a script
    ScriptComment,    // inside /* */ in a script
    StyleTag,         // inside a <style> start tag that goes on past the line end
    Style,            // a style sheet, between its rules
    StyleComment,     // inside /* */ between rules
    StyleRule,        // inside the braces of a rule
    StyleRuleComment, // inside /* */ inside a rule
};

enum class SyntaxKind : unsigned char {
    Tag,       // <name, </name>, >, and the selectors of a style sheet
    Attribute, // attribute names
    Value,     // attribute values and the values of style declarations
    Comment,   // HTML, CSS and JavaScript comments
    Entity,    // &amp; &#160; &#xA0;
    Keyword,   // JavaScript keywords
    String,    // JavaScript strings
    Number,    // JavaScript numbers
    Property,  // style properties
};
inline constexpr int kSyntaxKindCount = 9;

struct SyntaxSpan {
    int start = 0;
    int length = 0;
    SyntaxKind kind = SyntaxKind::Tag;
    bool operator==(const SyntaxSpan&) const = default;
};

// Appends the coloured spans of line (without its line end) to spans, in order and without
// overlap, and returns the state at the end of the line. Text outside every span keeps the
// editor's own colour.
SyntaxState scanSyntaxLine(QStringView line, SyntaxState state, std::vector<SyntaxSpan>& spans);

} // namespace pagewick
