/*
 * Reads the text of a page or style sheet once, front to back, and lists the files it refers to
 * and the fragment names it offers, each target with its offset and length in the original text.
 * PageScanner walks the markup tag by tag and hands every attribute to takeAttribute. Link
 * attributes go to addTarget or addSourceSet, style attributes and <style> blocks go to the CSS
 * scanner, and ids and <a> names go into the page's anchor set. decodeValue decodes character
 * references and keeps, for each decoded character, the offset of its source, so a target found
 * after decoding is still reported where the page has it. scanCss finds the CSS targets and
 * decodes their escapes.
 */
#include "site/linkscan.h"

#include "markup/latin1entities.h"
#include "assist/htmlelements.h"

#include <QHash>

namespace pagewick {

namespace {

// The spaces of HTML and CSS: space, tab, LF, CR and form feed. No other Unicode space counts.
bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Gives -1 for a character that is not a hex digit, and callers test for that.
int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// True when name equals known with letter case ignored, so "SRC" matches "src".
bool is(QStringView name, QLatin1StringView known)
{
    return name.size() == known.size() && name.compare(known, Qt::CaseInsensitive) == 0;
}

// Cuts spaces off both ends and moves offset on by the number cut from the front, so it still
// points at the first kept character: "  a.htm " at offset 20 gives "a.htm" at 22.
QStringView trimmed(QStringView text, qsizetype& offset)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpace(text[from].unicode()))
        ++from;
    while (to > from && isSpace(text[to - 1].unicode()))
        --to;
    offset += from;
    return text.sliced(from, to - from);
}

// A code point as it goes into a QString: U+FFFD for what is not a character.
void appendCodePoint(QString& out, char32_t code)
{
    // Zero, anything past the last code point, and a lone surrogate half all become U+FFFD, so
    // "&#0;", "&#xD800;" and "&#99999999;" each decode to one replacement character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    out.append(QStringView(QChar::fromUcs4(code)));
}

// Named references by name: the few of markup, and the Latin-1 signs and letters.
const QHash<QString, char16_t>& namedReferences()
{
    // Built once, on first use; a function-local static is initialised only once, even when
    // several threads reach it together.
    static const QHash<QString, char16_t> names = [] {
        QHash<QString, char16_t> all{
            {QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
            {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
            {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), 0xA0}};
        for (char16_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c)
            all.insert(latin1EntityName(c), c);
        return all;
    }();
    return names;
}

// The character reference that starts at text[at] (an "&"): the characters it stands for
// and its length, or a length of 0 when none starts there.
struct Reference {
    char32_t code = 0;
    qsizetype length = 0;
};

Reference referenceAt(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype i = at + 1;
    // A numeric reference is decimal "&#38;" or hex "&#x26;", and its semicolon is optional:
    // "&#38b" is "&" with a length of 4, followed by a plain "b".
    if (i < n && text[i] == u'#') {
        ++i;
        const bool hex = i < n && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype digitsFrom = i;
        char32_t code = 0;
        for (; i < n; ++i) {
            const int digit = hex ? hexValue(text[i].unicode())
                                  : (isDigit(text[i].unicode()) ? text[i].unicode() - u'0' : -1);
            if (digit < 0)
                break;
            // The value is held at 0x110000 once it passes the last code point, so a long run of
            // digits cannot wrap round to a valid character; appendCodePoint then turns it into
            // U+FFFD.
            code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        // "&#;" or "&#x" with no digits is no reference, and the "&" stays as it is.
        if (i == digitsFrom)
            return {};
        if (i < n && text[i] == u';')
            ++i;
        return {code, i - at};
    }
    const qsizetype nameFrom = i;
    // A name is letters and digits, at most eight of them, and it must end in ";". So "&amp;" is a
    // reference, while "&amp" and any name of nine or more characters are not.
    while (i < n && i - nameFrom < 8
           && (isAsciiLetter(text[i].unicode()) || isDigit(text[i].unicode())))
        ++i;
    if (i == nameFrom || i >= n || text[i] != u';')
        return {};
    // Names are looked up as written, so letter case counts: "&AMP;" is left as it is unless the
    // table holds that spelling.
    const auto known = namedReferences().constFind(text.sliced(nameFrom, i - nameFrom).toString());
    if (known == namedReferences().cend())
        return {};
    // The length counts the ";", so the scan goes on just past it.
    return {*known, i + 1 - at};
}

// An attribute value with its references decoded, and where each character of it stands in
// the page: targets found in it are reported where the page has them.
struct DecodedValue {
    QString text;
    qsizetype base = 0;
    QList<qsizetype> offsets; // of each character and of the end; empty when none was decoded

    // With no offsets kept, nothing was decoded and the characters stand one for one from base; i
    // may equal the text's size, which gives the value's end.
    qsizetype offsetOf(qsizetype i) const { return offsets.isEmpty() ? base + i : offsets[i]; }
};

DecodedValue decodeValue(QStringView raw, qsizetype base)
{
    // With no "&" nothing can decode, so the offsets list stays empty and offsetOf counts from
    // base.
    if (!raw.contains(u'&'))
        return {raw.toString(), base, {}};
    DecodedValue value{{}, base, {}};
    value.text.reserve(raw.size());
    value.offsets.reserve(raw.size() + 1);
    for (qsizetype i = 0; i < raw.size();) {
        // Each decoded character points at the start of its reference: "a&amp;b" at base 10 gives
        // "a&b" with offsets 10, 11, 16 and the end 17.
        const Reference ref = raw[i] == u'&' ? referenceAt(raw, i) : Reference{};
        if (ref.length == 0) {
            value.text.append(raw[i]);
            value.offsets.append(base + i);
            ++i;
            continue;
        }
        const qsizetype before = value.text.size();
        appendCodePoint(value.text, ref.code);
        // A character above U+FFFF takes two UTF-16 units, and each unit gets the offset of the
        // reference.
        for (qsizetype k = before; k < value.text.size(); ++k)
            value.offsets.append(base + i);
        i += ref.length;
    }
    // The end offset lets offsetOf(size) say where the value ends, for a target that runs to its
    // last character.
    value.offsets.append(base + raw.size());
    return value;
}

// CSS ------------------------------------------------------------------------------------

bool isCssNameCharacter(char16_t c)
{
    // Used on the character after "@import" and on the one before "url(". A name character there
    // means a longer word, such as "@imports" or "myurl(", which is not a target.
    return isAsciiLetter(c) || isDigit(c) || c == u'-' || c == u'_' || c == u'\\' || c >= 0x80;
}

// The text with CSS escapes decoded: "\26 " or "\000026" is "&", "\)" is ")", and a
// backslash before a line end joins the lines.
QString decodeCssEscapes(QStringView text)
{
    // With no backslash there is no escape, and the text goes out unchanged.
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash that ends the text is kept as it is.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out.append(text[i]);
            continue;
        }
        ++i;
        // A hex escape takes up to six hex digits. One space after them ends the escape and is
        // dropped ("\26 b" is "&b"), and a CR LF counts as one space. Otherwise i steps back, so
        // the loop's ++i lands on the first character after the digits.
        if (hexValue(text[i].unicode()) >= 0) {
            char32_t code = 0;
            const qsizetype from = i;
            for (; i < text.size() && i - from < 6 && hexValue(text[i].unicode()) >= 0; ++i)
                code = code * 16 + char32_t(hexValue(text[i].unicode()));
            if (i < text.size() && isSpace(text[i].unicode())) {
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
            } else {
                --i;
            }
            appendCodePoint(out, code);
        } else if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        } else if (text[i] != u'\n' && text[i] != u'\r' && text[i] != u'\f') {
            out.append(text[i]);
        }
    }
    return out;
}

// Just past the string that starts with the quote at text[at]; a string ends at its line's
// end when it is not closed.
qsizetype stringEnd(QStringView text, qsizetype at)
{
    // A backslash skips the character after it, so an escaped quote does not close the string. An
    // unclosed string returns the index of its line end, not past it, so the scan goes on from
    // there.
    const QChar quote = text[at];
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            ++i;
        else if (c == quote)
            return i + 1;
        else if (c == u'\n' || c == u'\r' || c == u'\f')
            return i;
    }
    return text.size();
}

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    while (i < text.size() && isSpace(text[i].unicode()))
        ++i;
    return i;
}

// A target in a CSS text, its place counted in that text.
struct CssTarget {
    QString target;
    qsizetype offset = 0;
    qsizetype length = 0;
};

// The offset and length are those of the raw text between the delimiters, before decoding. Targets
// that are empty or only spaces after decoding are dropped, as in url() or url("  ").
void addCssTarget(QList<CssTarget>& out, QStringView text, qsizetype from, qsizetype to)
{
    QString target = decodeCssEscapes(text.sliced(from, to - from));
    if (!target.trimmed().isEmpty())
        out.append({std::move(target), from, to - from});
}

// The quoted string at text[at] as a target; returns where the scan goes on.
qsizetype addCssString(QList<CssTarget>& out, QStringView text, qsizetype at)
{
    const qsizetype end = stringEnd(text, at);
    // An unclosed string runs to its line's end and has no closing quote to leave out: 'a.png at
    // the end of a line gives a.png.
    const bool closed = end > at + 1 && text[end - 1] == text[at];
    addCssTarget(out, text, at + 1, closed ? end - 1 : end);
    return end;
}

// Comments and strings are stepped over whole, so a "url(" or "@import" inside them is not taken
// for a target. Only a quoted string right after @import is taken here; "@import url(...)" leaves
// i at the "url(", and the next turn takes that.
QList<CssTarget> scanCss(QStringView text)
{
    QList<CssTarget> out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == u'"' || c == u'\'') {
            i = stringEnd(text, i);
        } else if (c == u'@' && text.sliced(i + 1).startsWith(u"import", Qt::CaseInsensitive)
                   && (i + 7 == n || !isCssNameCharacter(text[i + 7].unicode()))) {
            i = skipSpaces(text, i + 7);
            if (i < n && (text[i] == u'"' || text[i] == u'\''))
                i = addCssString(out, text, i);
        } else if ((c == u'u' || c == u'U')
                   && text.sliced(i).startsWith(u"url(", Qt::CaseInsensitive)
                   && (i == 0 || !isCssNameCharacter(text[i - 1].unicode()))) {
            i = skipSpaces(text, i + 4);
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                i = addCssString(out, text, i);
                continue;
            }
            const qsizetype from = i;
            // An unquoted url() target runs to ")" or a space, and a backslash takes the next
            // character with it: "url(a\)b.png)" keeps "a\)b.png", which decodes to "a)b.png".
            while (i < n && text[i] != u')' && !isSpace(text[i].unicode()))
                i += text[i] == u'\\' ? 2 : 1;
            // A backslash as the last character steps i past the end, so i is pulled back to n.
            i = std::min(i, n);
            addCssTarget(out, text, from, i);
        } else {
            ++i;
        }
    }
    return out;
}

// HTML ------------------------------------------------------------------------------------

class PageScanner {
public:
    explicit PageScanner(QStringView text) : m_text(text) { }

    ScannedPage run();

private:
    struct Attribute {
        QStringView name;
        QStringView value;
        qsizetype valueOffset = 0;
    };

    qsizetype startTag(qsizetype at);
    qsizetype skipPast(qsizetype from, QStringView terminator) const;
    qsizetype rawTextEnd(QStringView name, qsizetype from) const;
    void takeAttribute(QStringView element, const Attribute& attribute);
    void addTarget(const Attribute& attribute);
    void addSourceSet(const Attribute& attribute);
    void addCss(QStringView css, const DecodedValue* decoded, qsizetype base);

    QStringView m_text;
    ScannedPage m_page;
};

ScannedPage PageScanner::run()
{
    const qsizetype n = m_text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype open = m_text.indexOf(u'<', i);
        // A "<" as the text's last character ends the scan, since nothing can follow it.
        if (open < 0 || open + 1 >= n)
            break;
        const char16_t next = m_text[open + 1].unicode();
        const QStringView rest = m_text.sliced(open);
        // Comments and CDATA are skipped to their own terminators, so a ">" inside them does not
        // end them. "<!", "<?" and end tags are skipped to the next ">", and a "<" not followed by
        // a letter ("a < b") is plain text.
        if (rest.startsWith(u"<!--"))
            i = skipPast(open + 2, u"-->");
        else if (rest.startsWith(u"<![CDATA["))
            i = skipPast(open + 9, u"]]>");
        else if (next == u'!' || next == u'?' || next == u'/')
            i = skipPast(open + 1, u">");
        else if (isAsciiLetter(next))
            i = startTag(open);
        else
            i = open + 1;
    }
    return std::move(m_page);
}

qsizetype PageScanner::skipPast(qsizetype from, QStringView terminator) const
{
    // When the terminator never comes, the rest of the text is skipped.
    const qsizetype at = m_text.indexOf(terminator, from);
    return at < 0 ? m_text.size() : at + terminator.size();
}

// Where the end tag of a raw-text element starts, or the end of the text.
qsizetype PageScanner::rawTextEnd(QStringView name, qsizetype from) const
{
    // The name must be followed by a space, "/", ">" or the end of the text, so "</scripts>" does
    // not end a <script>. The match ignores letter case. The result is the offset of the end tag's
    // "<", which run then meets and skips as an end tag.
    const qsizetype n = m_text.size();
    for (qsizetype at = m_text.indexOf(u"</", from); at >= 0; at = m_text.indexOf(u"</", at + 2)) {
        const qsizetype after = at + 2 + name.size();
        if (after <= n && m_text.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0
            && (after == n || isSpace(m_text[after].unicode()) || m_text[after] == u'/'
                || m_text[after] == u'>'))
            return at;
    }
    return n;
}

qsizetype PageScanner::startTag(qsizetype at)
{
    const qsizetype n = m_text.size();
    qsizetype i = at + 1;
    // The element name runs from the letter after "<" to a space, "/" or ">".
    while (i < n && !isSpace(m_text[i].unicode()) && m_text[i] != u'/' && m_text[i] != u'>')
        ++i;
    const QStringView element = m_text.sliced(at + 1, i - at - 1);
    for (;;) {
        // A "/" between attributes is passed over like a space, so "<img/src=a.png>" still gives
        // the target a.png.
        while (i < n && (isSpace(m_text[i].unicode()) || m_text[i] == u'/'))
            ++i;
        if (i >= n)
            break;
        if (m_text[i] == u'>') {
            ++i;
            break;
        }
        // The first character always joins the name, even an "=", so the loop always moves on: a
        // stray "=x" becomes an attribute named "=x" with no value.
        const qsizetype nameFrom = i++;
        while (i < n && !isSpace(m_text[i].unicode()) && m_text[i] != u'/' && m_text[i] != u'>'
               && m_text[i] != u'=')
            ++i;
        // With no value, the attribute keeps an empty value at the offset just past its name.
        // addTarget then ignores it, and an id of that kind adds no anchor.
        Attribute attribute{m_text.sliced(nameFrom, i - nameFrom), {}, i};
        const qsizetype equals = skipSpaces(m_text, i);
        if (equals < n && m_text[equals] == u'=') {
            i = skipSpaces(m_text, equals + 1);
            if (i < n && (m_text[i] == u'"' || m_text[i] == u'\'')) {
                // A quoted value runs to the next quote of the same kind and ignores ">" and line
                // ends; an unclosed quote takes the rest of the text. An unquoted value runs to a
                // space or ">".
                const qsizetype close = m_text.indexOf(m_text[i], i + 1);
                const qsizetype end = close < 0 ? n : close;
                attribute.value = m_text.sliced(i + 1, end - i - 1);
                attribute.valueOffset = i + 1;
                i = close < 0 ? n : close + 1;
            } else {
                const qsizetype from = i;
                while (i < n && !isSpace(m_text[i].unicode()) && m_text[i] != u'>')
                    ++i;
                attribute.value = m_text.sliced(from, i - from);
                attribute.valueOffset = from;
            }
        }
        takeAttribute(element, attribute);
    }
    // Only elements flagged kRawText have their content skipped up to the end tag. The content of
    // a <style> is read as CSS with offsets counted from just after its start tag, and its
    // references are not decoded.
    const int known = elementIndex(element);
    if (known == kUnknownElement || !(elementFlags(known) & kRawText))
        return i;
    const qsizetype end = rawTextEnd(element, i);
    if (is(element, QLatin1StringView("style")))
        addCss(m_text.sliced(i, end - i), nullptr, i);
    return end;
}

void PageScanner::takeAttribute(QStringView element, const Attribute& attribute)
{
    const QStringView name = attribute.name;
    // Ids on any element are fragment places, but names only on <a>. Both are decoded, so
    // id="a&amp;b" offers "#a&b", and empty ones add nothing. Attribute names match in any letter
    // case.
    if (is(name, QLatin1StringView("id"))
        || (is(name, QLatin1StringView("name")) && is(element, QLatin1StringView("a")))) {
        const QString anchor = decodeCharacterReferences(attribute.value);
        if (!anchor.isEmpty())
            m_page.anchors.insert(anchor);
    } else if (is(name, QLatin1StringView("href")) || is(name, QLatin1StringView("src"))
               || is(name, QLatin1StringView("action")) || is(name, QLatin1StringView("poster"))
               || is(name, QLatin1StringView("data")) || is(name, QLatin1StringView("background"))
               || is(name, QLatin1StringView("lowsrc")) || is(name, QLatin1StringView("dynsrc"))) {
        addTarget(attribute);
    } else if (is(name, QLatin1StringView("srcset"))) {
        addSourceSet(attribute);
    } else if (is(name, QLatin1StringView("style"))) {
        // A style attribute is decoded first and then scanned as CSS; the decoded value maps each
        // CSS offset back to the page.
        const DecodedValue decoded = decodeValue(attribute.value, attribute.valueOffset);
        addCss(decoded.text, &decoded, attribute.valueOffset);
    }
}

void PageScanner::addTarget(const Attribute& attribute)
{
    qsizetype offset = attribute.valueOffset;
    // Spaces around a value are not part of the target. The offset and length are those of the
    // trimmed raw text, while the target has its references decoded: href=" a&amp;b.htm " reports
    // "a&b.htm" with the length of "a&amp;b.htm", 11.
    const QStringView raw = trimmed(attribute.value, offset);
    if (!raw.isEmpty())
        m_page.links.append({decodeCharacterReferences(raw), offset, raw.size()});
}

// The candidates of a srcset list: "a.png 1x, b.png 2x" or "s.jpg 480w, l.jpg 1080w". Each
// URL runs up to a space; commas at its end are not part of it, and a comma outside
// parentheses ends the descriptors that follow it.
void PageScanner::addSourceSet(const Attribute& attribute)
{
    const DecodedValue decoded = decodeValue(attribute.value, attribute.valueOffset);
    const QString& list = decoded.text;
    const qsizetype n = list.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (isSpace(list[i].unicode()) || list[i] == u','))
            ++i;
        if (i >= n)
            break;
        const qsizetype from = i;
        while (i < n && !isSpace(list[i].unicode()))
            ++i;
        qsizetype to = i;
        // Trailing commas belong to the list, not the URL. In "a.png, b.png" the first URL is
        // "a.png", and since a comma ended it, no descriptors follow it.
        while (to > from && list[to - 1] == u',')
            --to;
        if (to > from) {
            // Offsets come through the decoded value, so a URL written with references is reported
            // over its raw text in the page.
            const qsizetype offset = decoded.offsetOf(from);
            m_page.links.append(
                {list.sliced(from, to - from), offset, decoded.offsetOf(to) - offset});
        }
        if (to < i)
            continue; // the URL's own commas ended the candidate
        // Descriptors are skipped up to a comma outside parentheses, so a comma inside "(...)"
        // does not start a new candidate. For "a.png 1x, b.png 2x" this skips " 1x" and stops at
        // the comma before "b.png".
        for (int depth = 0; i < n; ++i) {
            const QChar c = list[i];
            if (c == u'(')
                ++depth;
            else if (c == u')' && depth > 0)
                --depth;
            else if (c == u',' && depth == 0)
                break;
        }
    }
}

// The url() and @import targets of a CSS text that starts at base in the page; decoded says
// where each character stands when the text is a decoded attribute value.
void PageScanner::addCss(QStringView css, const DecodedValue* decoded, qsizetype base)
{
    for (const CssTarget& t : scanCss(css)) {
        // With a decoded value, the start and end of each target are mapped through offsetOf,
        // since decoding may have shortened the text. Otherwise the CSS stands unchanged in the
        // page from base.
        const qsizetype from = decoded ? decoded->offsetOf(t.offset) : base + t.offset;
        const qsizetype to
            = decoded ? decoded->offsetOf(t.offset + t.length) : base + t.offset + t.length;
        m_page.links.append({t.target, from, to - from});
    }
}

} // namespace

QString decodeCharacterReferences(QStringView value)
{
    // Base 0, as only the text is wanted here and not the offsets.
    return decodeValue(value, 0).text;
}

ScannedPage scanPage(QStringView text)
{
    return PageScanner(text).run();
}

QList<LinkReference> scanStyleSheet(QStringView text)
{
    QList<LinkReference> links;
    // Offsets are counted in the sheet's own text, since nothing was decoded before the scan.
    for (CssTarget& t : scanCss(text))
        links.append({std::move(t.target), t.offset, t.length});
    return links;
}

} // namespace pagewick
