/*
 * Highlights HTML one line at a time. scanSyntaxLine builds a LineScanner over the line, which
 * walks it left to right and appends spans (offset, length, kind). Spans cover tags, attributes,
 * values, entities and comments, plus keywords, strings and numbers in scripts and selectors and
 * declarations in style sheets. The returned state records what construct the line ended inside,
 * such as an open comment, a cut script tag or a style rule. Callers must therefore scan lines in
 * order, passing each result into the next call. Each state handler consumes input from m_pos,
 * records spans and returns the state to continue in; run keeps dispatching until the line is used
 * up.
 */
#include "markup/syntaxscanner.h"

#include <QString>
#include <algorithm>
#include <array>

namespace pagewick {

namespace {

using namespace Qt::Literals::StringLiterals;

// Only ASCII letters count, so tag names, entity names and keywords stop at an accented letter.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9';
}

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\f' || u == u'\v';
}

bool isTagNameChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// Any code unit from 0x80 up counts, so a non-ASCII word reads as one identifier; the keyword
// check then finds no match for it.
bool isIdentifierChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Sorted, for the binary search.
constexpr std::array kKeywords = {
    "async"_L1,    "await"_L1,    "break"_L1,    "case"_L1,    "catch"_L1,      "class"_L1,
    "const"_L1,    "continue"_L1, "debugger"_L1, "default"_L1, "delete"_L1,     "do"_L1,
    "else"_L1,     "export"_L1,   "extends"_L1,  "false"_L1,   "finally"_L1,    "for"_L1,
    "function"_L1, "if"_L1,       "import"_L1,   "in"_L1,      "instanceof"_L1, "let"_L1,
    "new"_L1,      "null"_L1,     "return"_L1,   "super"_L1,   "switch"_L1,     "this"_L1,
    "throw"_L1,    "true"_L1,     "try"_L1,      "typeof"_L1,  "undefined"_L1,  "var"_L1,
    "void"_L1,     "while"_L1,    "with"_L1,     "yield"_L1,
};

bool isKeyword(QStringView word)
{
    // The keywords run from two to ten characters ("do" to "instanceof"), so a word of any other
    // length skips the search.
    if (word.size() < 2 || word.size() > 10)
        return false;
    // The comparator says whether a keyword sorts before the word, so lower_bound lands on the
    // first keyword not less than it, and the equality test confirms the match. The comparison is
    // case-sensitive, so "If" is not a keyword.
    const auto it = std::lower_bound(
        kKeywords.begin(), kKeywords.end(), word,
        [](QLatin1StringView k, QStringView w) { return QStringView(w).compare(k) > 0; });
    return it != kKeywords.end() && word.compare(*it) == 0;
}

class LineScanner {
public:
    LineScanner(QStringView line, std::vector<SyntaxSpan>& spans)
        : m_line(line), m_n(line.size()), m_spans(spans)
    {
    }

    // An empty line returns the carried-in state unchanged. The resuming handlers get offset 0
    // because a comment or cut-tag state is only ever returned with the line used up, so they only
    // run at the start of a following line.
    SyntaxState run(SyntaxState state)
    {
        while (m_pos < m_n) {
            switch (state) {
            case SyntaxState::Text:
                state = text();
                break;
            case SyntaxState::Comment:
                state = comment(0, 0);
                break;
            case SyntaxState::ScriptTag:
                state = attributes(SyntaxState::Script);
                break;
            case SyntaxState::Script:
                state = script();
                break;
            case SyntaxState::ScriptComment:
                state = scriptComment(0, 0);
                break;
            case SyntaxState::StyleTag:
                state = attributes(SyntaxState::Style);
                break;
            case SyntaxState::Style:
                state = styleSheet();
                break;
            case SyntaxState::StyleComment:
                state = styleComment(0, 0, SyntaxState::Style);
                break;
            case SyntaxState::StyleRule:
                state = styleRule();
                break;
            case SyntaxState::StyleRuleComment:
                state = styleComment(0, 0, SyntaxState::StyleRule);
                break;
            }
        }
        return state;
    }

private:
    // Gives a null QChar past the end, so lookahead needs no bounds check; callers read null as
    // the line end.
    QChar at(qsizetype i) const { return i < m_n ? m_line[i] : QChar(); }
    bool startsWith(qsizetype i, QLatin1StringView word) const
    {
        return m_line.sliced(i).startsWith(word);
    }
    // An end tag of the element (</script, </style) as HTML knows it: any letter case, and
    // followed by a space, "/", ">" or the line end.
    bool isEndTagAt(qsizetype i, QLatin1StringView endTag) const
    {
        if (!m_line.sliced(i).startsWith(endTag, Qt::CaseInsensitive))
            return false;
        // "</scripts>" fails because "s" follows the tag name, while "</SCRIPT>" and a "</script"
        // that ends the line both pass.
        const QChar next = at(i + endTag.size());
        return next.isNull() || isSpace(next) || next == u'/' || next == u'>';
    }
    qsizetype findEndTag(qsizetype from, QLatin1StringView endTag) const
    {
        // indexOf finds candidates in any letter case. Each is then checked for what follows it,
        // and the search resumes one past a candidate that fails.
        for (qsizetype i = m_line.indexOf(endTag, from, Qt::CaseInsensitive); i >= 0;
             i = m_line.indexOf(endTag, i + 1, Qt::CaseInsensitive)) {
            if (isEndTagAt(i, endTag))
                return i;
        }
        return -1;
    }
    // Empty ranges are dropped, so callers can pass zero-length spans without checking. Spans are
    // appended in scan order, with offset and length narrowed to int.
    void add(qsizetype start, qsizetype end, SyntaxKind kind)
    {
        if (end > start)
            m_spans.push_back({int(start), int(end - start), kind});
    }
    void skipSpaces()
    {
        while (m_pos < m_n && isSpace(m_line[m_pos]))
            ++m_pos;
    }

    // In plain text only "<" and "&" start anything, and every other character is skipped without
    // a span. A tag or comment start hands over to its handler and returns that handler's state,
    // so run dispatches again from there.
    SyntaxState text()
    {
        while (m_pos < m_n) {
            const QChar c = m_line[m_pos];
            if (c == u'<') {
                if (startsWith(m_pos, "<!--"_L1))
                    return comment(m_pos, m_pos + 4);
                // A "<" followed by anything but a letter, "/" plus a letter, "!" or "?" is
                // ordinary text, as in "a < b".
                const QChar next = at(m_pos + 1);
                if (isAsciiLetter(next))
                    return startTag();
                if (next == u'/' && isAsciiLetter(at(m_pos + 2))) {
                    endTag();
                    continue;
                }
                if (next == u'!' || next == u'?') {
                    // A declaration (<!DOCTYPE ...>) or a processing instruction, to its ">".
                    const qsizetype close = m_line.indexOf(u'>', m_pos + 2);
                    // An unclosed declaration runs to the line end and does not carry over to the
                    // next line.
                    const qsizetype end = close < 0 ? m_n : close + 1;
                    add(m_pos, end, SyntaxKind::Tag);
                    m_pos = end;
                    continue;
                }
            } else if (c == u'&') {
                entity();
                continue;
            }
            ++m_pos;
        }
        return SyntaxState::Text;
    }

    // The search for "-->" starts at searchFrom, past the opening "<!--", so the opener cannot
    // supply the dashes of its own close; "<!-->" stays open. run passes 0 for both arguments when
    // a comment carries over from the previous line.
    SyntaxState comment(qsizetype start, qsizetype searchFrom)
    {
        const qsizetype close = m_line.indexOf("-->"_L1, searchFrom);
        if (close < 0) {
            add(start, m_n, SyntaxKind::Comment);
            m_pos = m_n;
            return SyntaxState::Comment;
        }
        add(start, close + 3, SyntaxKind::Comment);
        m_pos = close + 3;
        return SyntaxState::Text;
    }

    // A character reference is marked only when it ends in ";". "&amp;", "&#169;" and "&#xA9;"
    // each become one Entity span, while "&", "&x" or "&amp" with no semicolon advance one
    // character and stay plain text.
    void entity()
    {
        qsizetype i = m_pos + 1;
        if (at(i) == u'#') {
            ++i;
            const bool hex = at(i) == u'x' || at(i) == u'X';
            if (hex)
                ++i;
            const qsizetype digits = i;
            while (i < m_n && (isAsciiDigit(m_line[i]) || (hex && isAsciiLetter(m_line[i]))))
                ++i;
            if (i == digits) {
                ++m_pos;
                return;
            }
        } else {
            const qsizetype name = i;
            // Names are capped at 32 characters. A longer run stops there, finds a letter instead
            // of ";", and is left unmarked.
            while (i < m_n && i - name < 32
                   && (isAsciiLetter(m_line[i]) || isAsciiDigit(m_line[i])))
                ++i;
            if (i == name) {
                ++m_pos;
                return;
            }
        }
        if (at(i) != u';') {
            ++m_pos;
            return;
        }
        add(m_pos, i + 1, SyntaxKind::Entity);
        m_pos = i + 1;
    }

    // Marks "<" and the tag name as one Tag span, then hands off to attributes with the content
    // state the element needs. script and style, in any letter case, switch the text after the tag
    // to script or style-sheet scanning.
    SyntaxState startTag()
    {
        const qsizetype start = m_pos;
        qsizetype i = m_pos + 1;
        while (i < m_n && isTagNameChar(m_line[i]))
            ++i;
        add(start, i, SyntaxKind::Tag);
        const QStringView name = m_line.sliced(start + 1, i - start - 1);
        m_pos = i;
        if (name.compare("script"_L1, Qt::CaseInsensitive) == 0)
            return attributes(SyntaxState::Script);
        if (name.compare("style"_L1, Qt::CaseInsensitive) == 0)
            return attributes(SyntaxState::Style);
        return attributes(SyntaxState::Text);
    }

    // An end tag is one Tag span from "</" through its ">", attributes included. With no ">" it
    // runs to the line end, and nothing carries over.
    void endTag()
    {
        const qsizetype start = m_pos;
        qsizetype i = m_pos + 2;
        while (i < m_n && isTagNameChar(m_line[i]))
            ++i;
        const qsizetype close = m_line.indexOf(u'>', i);
        const qsizetype end = close < 0 ? m_n : close + 1;
        add(start, end, SyntaxKind::Tag);
        m_pos = end;
    }

    // The attributes of a start tag up to its ">"; then the element's content, which is a
    // script or a style sheet for those two elements. A tag cut by the line end carries over
    // only for them: any other tag ends with its line.
    SyntaxState attributes(SyntaxState content)
    {
        // For example "<script src=a" at the line end returns ScriptTag, so the next line resumes
        // reading attributes and then enters the script.
        const SyntaxState cut = content == SyntaxState::Script ? SyntaxState::ScriptTag
            : content == SyntaxState::Style                    ? SyntaxState::StyleTag
                                                               : SyntaxState::Text;
        while (true) {
            skipSpaces();
            if (m_pos >= m_n)
                return cut;
            const QChar c = m_line[m_pos];
            if (c == u'>') {
                add(m_pos, m_pos + 1, SyntaxKind::Tag);
                ++m_pos;
                return content;
            }
            // A self-closing "/>" ends the tag with no content state, even for script or style.
            if (c == u'/' && at(m_pos + 1) == u'>') {
                add(m_pos, m_pos + 2, SyntaxKind::Tag);
                m_pos += 2;
                return SyntaxState::Text;
            }
            if (c == u'<')
                return SyntaxState::Text; // an unfinished tag: the next one starts here
            if (c == u'/' || c == u'=') {
                ++m_pos;
                continue;
            }
            // Everything up to a space, "=", ">", "<" or "/>" is one name, so a stray quote still
            // forms a name span. Without a following "=", the attribute is bare and no value is
            // read.
            const qsizetype name = m_pos;
            while (m_pos < m_n) {
                const QChar d = m_line[m_pos];
                if (isSpace(d) || d == u'=' || d == u'>' || d == u'<'
                    || (d == u'/' && at(m_pos + 1) == u'>'))
                    break;
                ++m_pos;
            }
            add(name, m_pos, SyntaxKind::Attribute);
            skipSpaces();
            if (at(m_pos) != u'=')
                continue;
            ++m_pos;
            skipSpaces();
            value();
        }
    }

    // A quoted value runs through its matching quote; an unclosed quote runs to the line end and,
    // unlike a cut script or style tag, does not carry over. An unquoted value stops only at a
    // space or ">", so in "<br x=a/>" the value is "a/" and the tag closes at ">".
    void value()
    {
        if (m_pos >= m_n)
            return;
        const QChar quote = m_line[m_pos];
        const qsizetype start = m_pos;
        if (quote == u'"' || quote == u'\'') {
            const qsizetype close = m_line.indexOf(quote, m_pos + 1);
            m_pos = close < 0 ? m_n : close + 1;
        } else {
            while (m_pos < m_n && !isSpace(m_line[m_pos]) && m_line[m_pos] != u'>')
                ++m_pos;
        }
        add(start, m_pos, SyntaxKind::Value);
    }

    // The end of a quoted string that starts at m_pos, stopping early at the element's end tag.
    qsizetype stringEnd(QLatin1StringView endTag) const
    {
        // m_pos must be on the opening quote. A backslash skips the next character, so an escaped
        // quote does not close the string. The result is just past the closing quote, at the "<"
        // of the end tag if that comes first, or at the line end, since strings never carry over.
        const QChar quote = m_line[m_pos];
        for (qsizetype i = m_pos + 1; i < m_n; ++i) {
            const QChar c = m_line[i];
            if (c == u'\\') {
                ++i;
                continue;
            }
            if (c == quote)
                return i + 1;
            if (c == u'<' && isEndTagAt(i, endTag))
                return i;
        }
        return m_n;
    }

    // Marks comments, strings, numbers and keywords; identifiers that are not keywords get no
    // span. It returns Text as soon as the end tag starts, without consuming it, so text() then
    // marks "</script>" as an end tag.
    SyntaxState script()
    {
        static constexpr QLatin1StringView kEnd = "</script"_L1;
        while (m_pos < m_n) {
            const QChar c = m_line[m_pos];
            if (c == u'<') {
                if (isEndTagAt(m_pos, kEnd))
                    return SyntaxState::Text;
                if (startsWith(m_pos, "<!--"_L1)) {
                    lineComment(kEnd);
                    continue;
                }
            } else if (c == u'-' && startsWith(m_pos, "-->"_L1)) {
                lineComment(kEnd);
                continue;
            } else if (c == u'/' && at(m_pos + 1) == u'/') {
                lineComment(kEnd);
                continue;
            } else if (c == u'/' && at(m_pos + 1) == u'*') {
                return scriptComment(m_pos, m_pos + 2);
            } else if (c == u'"' || c == u'\'' || c == u'`') {
                const qsizetype end = stringEnd(kEnd);
                add(m_pos, end, SyntaxKind::String);
                m_pos = end;
                continue;
            } else if (isAsciiDigit(c)) {
                const qsizetype start = m_pos;
                while (m_pos < m_n && (isIdentifierChar(m_line[m_pos]) || m_line[m_pos] == u'.'))
                    ++m_pos;
                add(start, m_pos, SyntaxKind::Number);
                continue;
            } else if (isIdentifierChar(c)) {
                const qsizetype start = m_pos;
                while (m_pos < m_n && isIdentifierChar(m_line[m_pos]))
                    ++m_pos;
                if (isKeyword(m_line.sliced(start, m_pos - start)))
                    add(start, m_pos, SyntaxKind::Keyword);
                continue;
            }
            ++m_pos;
        }
        return SyntaxState::Script;
    }

    // A comment to the end of the line, or to the element's end tag on it.
    void lineComment(QLatin1StringView endTag)
    {
        const qsizetype end = findEndTag(m_pos, endTag);
        const qsizetype stop = end < 0 ? m_n : end;
        add(m_pos, stop, SyntaxKind::Comment);
        m_pos = stop;
    }

    // A /* */ comment from start; the element's end tag ends it too, as it ends everything
    // inside a script or a style sheet.
    SyntaxState blockComment(qsizetype start, qsizetype searchFrom, QLatin1StringView endTag,
                             SyntaxState open, SyntaxState after)
    {
        const qsizetype close = m_line.indexOf("*/"_L1, searchFrom);
        const qsizetype end = findEndTag(searchFrom, endTag);
        if (end >= 0 && (close < 0 || end < close)) {
            add(start, end, SyntaxKind::Comment);
            m_pos = end;
            return SyntaxState::Text;
        }
        if (close < 0) {
            add(start, m_n, SyntaxKind::Comment);
            m_pos = m_n;
            return open;
        }
        add(start, close + 2, SyntaxKind::Comment);
        m_pos = close + 2;
        return after;
    }

    SyntaxState scriptComment(qsizetype start, qsizetype searchFrom)
    {
        return blockComment(start, searchFrom, "</script"_L1, SyntaxState::ScriptComment,
                            SyntaxState::Script);
    }

    SyntaxState styleComment(qsizetype start, qsizetype searchFrom, SyntaxState inside)
    {
        // The open state records whether the comment sits between rules or inside one, so a later
        // line resumes in the right handler.
        const SyntaxState open = inside == SyntaxState::StyleRule ? SyntaxState::StyleRuleComment
                                                                  : SyntaxState::StyleComment;
        return blockComment(start, searchFrom, "</style"_L1, open, inside);
    }

    // Markers that hid a style sheet from old browsers: <!-- and -->.
    bool hidingMarker()
    {
        // Both markers get a Comment span but comment nothing out, and scanning goes on right
        // after them.
        if (startsWith(m_pos, "<!--"_L1) || startsWith(m_pos, "-->"_L1)) {
            const qsizetype length = m_line[m_pos] == u'<' ? 4 : 3;
            add(m_pos, m_pos + length, SyntaxKind::Comment);
            m_pos += length;
            return true;
        }
        return false;
    }

    // Between rules, each selector word becomes a Tag span, at-rule words such as "@media"
    // included. "{" enters StyleRule, and the end tag returns Text without being consumed.
    SyntaxState styleSheet()
    {
        static constexpr QLatin1StringView kEnd = "</style"_L1;
        while (m_pos < m_n) {
            const QChar c = m_line[m_pos];
            if (c == u'<' && isEndTagAt(m_pos, kEnd))
                return SyntaxState::Text;
            if (hidingMarker())
                continue;
            if (c == u'/' && at(m_pos + 1) == u'*')
                return styleComment(m_pos, m_pos + 2, SyntaxState::Style);
            if (c == u'{') {
                ++m_pos;
                return SyntaxState::StyleRule;
            }
            if (isSpace(c) || c == u'}' || c == u',' || c == u'<' || c == u'/') {
                ++m_pos;
                continue;
            }
            // One word of a selector.
            const qsizetype start = m_pos;
            while (m_pos < m_n) {
                const QChar d = m_line[m_pos];
                if (isSpace(d) || d == u'{' || d == u'}' || d == u',' || d == u'<' || d == u'/')
                    break;
                ++m_pos;
            }
            add(start, m_pos, SyntaxKind::Tag);
        }
        return SyntaxState::Style;
    }

    // Inside braces, a name followed by ":" is a Property with its value, and any other name is
    // marked as a selector. Any "}" returns to Style.
    SyntaxState styleRule()
    {
        static constexpr QLatin1StringView kEnd = "</style"_L1;
        while (m_pos < m_n) {
            const QChar c = m_line[m_pos];
            if (c == u'<' && isEndTagAt(m_pos, kEnd))
                return SyntaxState::Text;
            if (c == u'/' && at(m_pos + 1) == u'*')
                return styleComment(m_pos, m_pos + 2, SyntaxState::StyleRule);
            if (c == u'}') {
                ++m_pos;
                return SyntaxState::Style;
            }
            // Characters that cannot start a name, such as ";" left by declarationValue or a
            // digit, are skipped without a span.
            if (!(isAsciiLetter(c) || c == u'-' || c == u'_')) {
                ++m_pos;
                continue;
            }
            const qsizetype name = m_pos;
            while (m_pos < m_n
                   && (isAsciiLetter(m_line[m_pos]) || isAsciiDigit(m_line[m_pos])
                       || m_line[m_pos] == u'-' || m_line[m_pos] == u'_'))
                ++m_pos;
            const qsizetype nameEnd = m_pos;
            skipSpaces();
            if (at(m_pos) != u':') {
                // Not a declaration: a selector inside a block (@media { p { ... } }).
                add(name, nameEnd, SyntaxKind::Tag);
                continue;
            }
            add(name, nameEnd, SyntaxKind::Property);
            ++m_pos;
            skipSpaces();
            declarationValue(kEnd);
        }
        return SyntaxState::StyleRule;
    }

    // The value runs to ";", "}", a comment start or the end tag, passing whole through quoted
    // strings. None of these stopping characters is consumed, so styleRule handles it next.
    // Trailing spaces are left out of the span, so "color: red ;" marks just "red".
    void declarationValue(QLatin1StringView endTag)
    {
        const qsizetype start = m_pos;
        qsizetype last = m_pos; // just after the last character that is not a space
        while (m_pos < m_n) {
            const QChar c = m_line[m_pos];
            if (c == u';' || c == u'}' || (c == u'/' && at(m_pos + 1) == u'*')
                || (c == u'<' && isEndTagAt(m_pos, endTag)))
                break;
            if (c == u'"' || c == u'\'') {
                m_pos = stringEnd(endTag);
                last = m_pos;
                continue;
            }
            ++m_pos;
            if (!isSpace(c))
                last = m_pos;
        }
        add(start, last, SyntaxKind::Value);
    }

    // A view, not a copy: the caller's line must outlive the scanner.
    QStringView m_line;
    qsizetype m_n;
    qsizetype m_pos = 0;
    // Spans are only appended, so whatever the caller's vector already holds stays in front of
    // them.
    std::vector<SyntaxSpan>& m_spans;
};

} // namespace

// Uses a fresh scanner for each call. The span offsets are relative to this line, and the returned
// state is the only thing that links one line to the next.
SyntaxState scanSyntaxLine(QStringView line, SyntaxState state, std::vector<SyntaxSpan>& spans)
{
    return LineScanner(line, spans).run(state);
}

} // namespace pagewick
