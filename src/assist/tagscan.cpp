/*
 * Reads HTML tags out of a stretch of the page held in a TextWindow, turning window offsets back
 * into page positions by adding the window's start. TagWalker steps from one start or end tag to
 * the next up to a limit, passing over comments, declarations, CDATA, processing instructions and
 * the body of raw-text elements, and records where and why it stopped when the stretch ends inside
 * one of them. OpenElements folds the walked tags into a stack of open elements, with the implied
 * closes of HTML. openElementsAt and scanToCaret drive a walker up to a position; parseTag splits
 * a single tag into its name and attributes.
 */
#include "assist/tagscan.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace pagewick {

// Only these five count as space; any other character, including other Unicode spaces, is part of
// a name.
bool isHtmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

namespace {

// Folds ASCII A–Z only, so names with other letters compare exactly.
char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

bool sameNameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

// Index of the first space, "/" or ">" at or after from, or text.size() when there is none; from
// "<div class>" with from 1 it gives 4.
qsizetype tagNameEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (isHtmlSpace(c) || c == u'/' || c == u'>')
            break;
        ++i;
    }
    return i;
}

// Attribute values are read as HTML reads them: a ">" inside a quoted value does not end the
// tag, and "/>" outside a value makes it self-closing.
qsizetype tagEnd(QStringView text, qsizetype from, bool* selfClosing)
{
    // "=" starts a value only after an attribute name (Name or AfterName); between attributes it
    // begins a name, as any other character does.
    enum class State { BetweenAttributes, Name, AfterName, BeforeValue, UnquotedValue };
    State state = State::BetweenAttributes;
    const qsizetype n = text.size();
    if (selfClosing)
        *selfClosing = false;
    for (qsizetype i = from; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Quoted values are jumped over below, so this ">" is never inside quotes; an unquoted
        // "a=b>c" ends at the ">".
        if (c == u'>')
            return i + 1;
        switch (state) {
        case State::BetweenAttributes:
        case State::Name:
        case State::AfterName:
            if (c == u'/') {
                if (i + 1 < n && text[i + 1] == u'>') {
                    if (selfClosing)
                        *selfClosing = true;
                    return i + 2;
                }
                // A "/" not followed by ">" is passed over like a space: "<a / href>".
                state = State::BetweenAttributes;
            } else if (isHtmlSpace(c)) {
                if (state == State::Name)
                    state = State::AfterName;
            } else if (c == u'=' && state != State::BetweenAttributes) {
                state = State::BeforeValue;
            } else {
                state = State::Name;
            }
            break;
        case State::BeforeValue:
            if (c == u'"' || c == u'\'') {
                const qsizetype close = text.indexOf(QChar(c), i + 1);
                // An unclosed quote means the tag cannot end within the text.
                if (close < 0)
                    return -1;
                i = close;
                state = State::BetweenAttributes;
            } else if (!isHtmlSpace(c)) {
                state = State::UnquotedValue;
            }
            break;
        case State::UnquotedValue:
            if (isHtmlSpace(c))
                state = State::BetweenAttributes;
            break;
        }
    }
    // -1 when no ">" is found before the text ends, e.g. a tag cut off by the end of the window.
    return -1;
}

// TagWalker ----------------------------------------------------------------------------------

TagWalker::TagWalker(const TextWindow& window, qsizetype from, qsizetype limit)
    : m_window(window), m_base(window.start())
{
    // limit and from are page positions; they become window offsets, clamped so a limit past the
    // window stops at its end and a from before it starts at its start. Cutting m_text at the
    // limit keeps every search inside it, so a tag that straddles the limit reads as unfinished.
    m_limit = std::clamp<qsizetype>(limit - m_base, 0, window.text().size());
    m_pos = std::clamp<qsizetype>(from - m_base, 0, m_limit);
    m_text = window.text().first(m_limit);
}

void TagWalker::continueRawText(const ScannedTag& start)
{
    // Lets a walker resume inside a raw-text element whose start tag was read elsewhere: the next
    // call looks only for its end tag.
    m_inRawText = true;
    m_rawStart = start;
}

bool TagWalker::finish(ScanStop stop, qsizetype start)
{
    // Once done, next() returns false on every further call; returning false lets callers write
    // return finish(...).
    m_done = true;
    m_stop = stop;
    m_stopStart = m_base + start;
    return false;
}

bool TagWalker::next(ScannedTag& tag)
{
    if (m_done)
        return false;
    if (m_inRawText)
        return readRawTextEnd(tag);
    const qsizetype n = m_text.size();
    for (;;) {
        const qsizetype lt = m_text.indexOf(u'<', m_pos);
        // No "<" left: the walk ends in running text at the end of the stretch.
        if (lt < 0)
            return finish(ScanStop::Text, n);
        // A "<" as the last character cannot yet be told apart from a tag.
        if (lt + 1 >= n)
            return finish(ScanStop::Tag, lt);
        const char16_t next = m_text[lt + 1].unicode();
        if (isAsciiLetter(next))
            return readTag(lt, false, tag);
        if (next == u'/') {
            if (lt + 2 >= n)
                return finish(ScanStop::Tag, lt);
            if (isAsciiLetter(m_text[lt + 2].unicode()))
                return readTag(lt, true, tag);
        }
        // "< " or "<3" is running text; only the "<" is skipped.
        if (next != u'/' && next != u'!' && next != u'?') {
            m_pos = lt + 1; // a "<" in the running text
            continue;
        }

        // Comments, <!DOCTYPE>, <![CDATA[...]]>, <?...?>, "</ ...>": nothing in them is a tag.
        const QStringView rest = m_text.mid(lt);
        QStringView terminator = u">";
        qsizetype from = lt + 2;
        ScanStop kind = ScanStop::Declaration;
        // rest being a prefix of "<!--" also catches "<!" or "<!-" cut off by the end of the
        // stretch, which then stops as Comment at lt.
        if (QStringView(u"<!--").startsWith(rest.first(std::min<qsizetype>(rest.size(), 4)))
            && next == u'!') {
            kind = ScanStop::Comment;
            if (rest.size() < 4)
                return finish(kind, lt);
            if (rest.mid(4).startsWith(u'>')) {
                m_pos = lt + 5; // "<!-->" is a whole (empty) comment, and so is "<!--->"
                continue;
            }
            if (rest.mid(4).startsWith(u"->")) {
                m_pos = lt + 6;
                continue;
            }
            terminator = u"-->";
            from = lt + 4;
        } else if (rest.startsWith(u"<![CDATA[")) {
            terminator = u"]]>";
            from = lt + 9;
        } else if (next == u'?') {
            const qsizetype close = m_text.indexOf(u"?>", from);
            if (close >= 0) {
                m_pos = close + 2;
                continue;
            }
        }
        // Declarations and "</ ...>" end at the first ">"; a construct left open stops the walk at
        // its "<".
        const qsizetype close = m_text.indexOf(terminator, from);
        if (close < 0)
            return finish(kind, lt);
        m_pos = close + terminator.size();
    }
}

bool TagWalker::readTag(qsizetype lt, bool endTag, ScannedTag& tag)
{
    // The name begins after "<" or "</", so tag.name never includes the slash.
    const qsizetype nameFrom = lt + (endTag ? 2 : 1);
    const qsizetype nameTo = tagNameEnd(m_text, nameFrom);
    bool selfClosing = false;
    const qsizetype end = tagEnd(m_text, nameTo, &selfClosing);
    if (end < 0)
        return finish(ScanStop::Tag, lt);
    tag.range = {m_base + lt, m_base + end};
    tag.name = {m_base + nameFrom, m_base + nameTo};
    tag.element = elementIndex(m_text.mid(nameFrom, nameTo - nameFrom));
    tag.endTag = endTag;
    tag.selfClosing = selfClosing;
    m_pos = end;
    // A raw-text element's start tag switches the walker to looking only for its end tag, so "<"
    // in a script body is not read as a tag; "<script/>" does not switch.
    if (!endTag && !selfClosing && (elementFlags(tag.element) & kRawText)) {
        m_inRawText = true;
        m_rawStart = tag;
    }
    return true;
}

// The end tag of the raw-text element just started: "</name" followed by a space, "/" or ">".
bool TagWalker::readRawTextEnd(ScannedTag& tag)
{
    // The start tag's name as written, compared below ignoring case.
    const QStringView name = m_window.mid(m_rawStart.name.from, m_rawStart.name.to);
    qsizetype at = m_pos;
    while ((at = m_text.indexOf(u"</", at)) >= 0) {
        const qsizetype after = at + 2 + name.size();
        // The character after the name must be inside the stretch, so "</script" at its very end
        // is not taken; "</scriptx>" is refused by the check below.
        if (after < m_text.size() && sameNameIgnoringCase(m_text.mid(at + 2, name.size()), name)) {
            const char16_t c = m_text[after].unicode();
            if (isHtmlSpace(c) || c == u'/' || c == u'>') {
                const qsizetype end = tagEnd(m_text, after);
                if (end < 0)
                    break;
                tag.range = {m_base + at, m_base + end};
                tag.name = {m_base + at + 2, m_base + after};
                tag.element = m_rawStart.element;
                tag.endTag = true;
                tag.selfClosing = false;
                m_pos = end;
                m_inRawText = false;
                return true;
            }
        }
        // Searches on past this "</" for the next one.
        at += 2;
    }
    // The stop is placed at the end of the start tag, where the raw text begins.
    return finish(ScanStop::RawText, m_rawStart.range.to - m_base);
}

// parseTag -----------------------------------------------------------------------------------

ParsedTag parseTag(const TextWindow& window, qsizetype lt)
{
    // Unlike TagWalker, reads a tag that lacks its ">": complete stays false and the range runs to
    // the end of the window.
    ParsedTag tag;
    const QStringView text = window.text();
    const qsizetype base = window.start();
    const qsizetype n = text.size();
    qsizetype i = lt - base;
    tag.endTag = i + 1 < n && text[i + 1] == u'/';
    // min keeps nameFrom inside the text when lt is its last character.
    const qsizetype nameFrom = std::min(n, i + (tag.endTag ? 2 : 1));
    const qsizetype nameTo = tagNameEnd(text, nameFrom);
    tag.name = {base + nameFrom, base + nameTo};
    i = nameTo;
    qsizetype end = n;
    // Spaces and a lone "/" are skipped; any other character begins an attribute.
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'>') {
            tag.complete = true;
            end = i + 1;
            break;
        }
        if (isHtmlSpace(c)) {
            ++i;
            continue;
        }
        if (c == u'/') {
            if (i + 1 < n && text[i + 1] == u'>') {
                tag.complete = tag.selfClosing = true;
                end = i + 2;
                break;
            }
            ++i;
            continue;
        }
        TagAttribute attribute;
        const qsizetype nameStart = i;
        while (i < n) {
            const char16_t d = text[i].unicode();
            // "=" ends a name only after its first character, so "=x" is read as an attribute
            // named "=x".
            if (isHtmlSpace(d) || d == u'/' || d == u'>' || (d == u'=' && i > nameStart))
                break;
            ++i;
        }
        attribute.name = {base + nameStart, base + i};
        qsizetype j = i;
        while (j < n && isHtmlSpace(text[j].unicode()))
            ++j;
        // Spaces are allowed around "=": a = 'b'.
        if (j < n && text[j] == u'=') {
            attribute.hasValue = true;
            ++j;
            while (j < n && isHtmlSpace(text[j].unicode()))
                ++j;
            if (j < n && (text[j] == u'"' || text[j] == u'\'')) {
                attribute.quote = text[j].unicode();
                // An unclosed quote runs the value to the end of the window with closed false, and
                // a ">" inside it does not end the tag.
                const qsizetype close = text.indexOf(text[j], j + 1);
                attribute.closed = close >= 0;
                const qsizetype valueEnd = close >= 0 ? close : n;
                attribute.value = {base + j + 1, base + valueEnd};
                i = close >= 0 ? close + 1 : n;
            } else {
                qsizetype k = j;
                // An unquoted value ends at a space or ">" but keeps a "/": in href=a/> the value
                // is "a/" and the tag is not self-closing.
                while (k < n && !isHtmlSpace(text[k].unicode()) && text[k] != u'>')
                    ++k;
                attribute.value = {base + j, base + k};
                i = k;
            }
        }
        tag.attributes.append(attribute);
    }
    tag.range = {lt, base + end};
    return tag;
}

// OpenElements -------------------------------------------------------------------------------

OpenElements::OpenElements(const TextWindow& window, bool knowsAllBefore)
    : m_window(window), m_knowsAllBefore(knowsAllBefore || window.start() == 0)
{
}

void OpenElements::push(const ScannedTag& tag)
{
    // The written name is kept beside the tag so that unknown elements can be matched by name.
    m_stack.push_back({tag, m_window.mid(tag.name.from, tag.name.to)});
}

qsizetype OpenElements::closeImplied(ImpliedClose kind)
{
    // Searches from the top down for an element this kind closes, removing it and all above it,
    // and returns the new size; a boundary element or the bottom stops the search and nothing is
    // removed. With html body ul li open, a close that targets li and is not stopped by ul leaves
    // three.
    for (qsizetype i = qsizetype(m_stack.size()); i-- > 0;) {
        const int element = m_stack[std::size_t(i)].tag.element;
        if (isImpliedCloseTarget(kind, element)) {
            m_stack.resize(std::size_t(i));
            return i;
        }
        if (isImpliedCloseBoundary(kind, element))
            break;
    }
    return qsizetype(m_stack.size());
}

qsizetype OpenElements::startTag(const ScannedTag& tag)
{
    // The result is the lowest depth any implied close cut to, or the old size when nothing was
    // closed.
    qsizetype cut = qsizetype(m_stack.size());
    const ImpliedClose own = impliedCloseOf(tag.element);
    if (own != ImpliedClose::None)
        cut = std::min(cut, closeImplied(own));
    const quint16 flags = elementFlags(tag.element);
    if (flags & kClosesParagraph)
        cut = std::min(cut, closeImplied(ImpliedClose::Paragraph));
    // Void and self-closing elements close others but are never pushed.
    if (!(flags & kVoidElement) && !tag.selfClosing)
        push(tag);
    return cut;
}

qsizetype OpenElements::endTag(const ScannedTag& tag)
{
    const QStringView name = m_window.mid(tag.name.from, tag.name.to);
    // Pops to the nearest open element of the same kind; elements of unknown kind must also share
    // the name, ignoring case.
    for (qsizetype i = qsizetype(m_stack.size()); i-- > 0;) {
        const Open& open = m_stack[std::size_t(i)];
        if (open.tag.element == tag.element
            && (tag.element != kUnknownElement || sameNameIgnoringCase(open.name, name))) {
            m_stack.resize(std::size_t(i));
            return i;
        }
    }
    // With everything before the window known, or nothing open, an unmatched end tag closes
    // nothing and the stack stays as it is.
    if (m_knowsAllBefore || m_stack.empty())
        return qsizetype(m_stack.size());
    // Otherwise it is taken to close an element opened before the window, and with it every
    // element opened inside it.
    m_guessedOuterEnd = true;
    m_stack.clear();
    return 0;
}

// openElementsAt -----------------------------------------------------------------------------

OpenElementsAt openElementsAt(const TextReader& reader, qsizetype pos, qsizetype reach,
                              const EnoughOpen& enough, qsizetype ahead)
{
    // Looked up once, on the first call.
    static const int html = elementIndex(u"html");
    pos = std::clamp<qsizetype>(pos, 0, reader.size());
    // The stretch read back grows fourfold, 4 K, 16 K, 64 K, 256 K characters, until reach caps
    // it; each round rescans its window from the start.
    for (qsizetype span = 4096;; span *= 4) {
        span = std::min(span, std::max<qsizetype>(reach, 0));
        OpenElementsAt result;
        // The window runs ahead characters past pos, but the walker stops at pos, so tags after it
        // do not change the stack.
        result.window = TextWindow(reader, pos - span, pos + ahead);
        OpenElements open(result.window, false);
        TagWalker walker(result.window, result.window.start(), pos);
        ScannedTag tag;
        while (walker.next(tag)) {
            if (tag.endTag)
                open.endTag(tag);
            else
                open.startTag(tag);
        }
        const bool atStart = result.window.start() == 0;
        const bool rootFound = !open.stack().empty() && open.stack().front().tag.element == html;
        // A stretch capped at reach, or accepted by enough, is returned even when not complete;
        // complete needs the page's start or <html> at the bottom of the stack.
        if (atStart || rootFound || span >= reach || (enough && enough(open.stack()))) {
            result.stack = open.stack();
            result.stop = walker.stop();
            result.stopStart = walker.stopStart();
            result.rawTextStart = walker.rawTextStart();
            result.complete = atStart || rootFound;
            return result;
        }
    }
}

// scanToCaret ------------------------------------------------------------------------------

namespace {

constexpr std::u16string_view kReversedOpening = u"--!<"; // "<!--" read backwards

// Whether the last "<!--" in the stretch [from, windowStart) before a window is still open
// at caret: a comment longer than the window around the caret.
bool insideLongComment(const TextReader& reader, qsizetype windowStart, qsizetype caret)
{
    // Looks for the opening no more than 256 K characters before the window.
    constexpr qsizetype kCommentReach = 256 * 1024;
    if (windowStart <= 0)
        return false;
    const TextWindow before(reader, windowStart - kCommentReach, windowStart);
    // Searched from the end with a skip table: most of the stretch is passed over four
    // characters at a time.
    static const std::boyer_moore_horspool_searcher lastOpening(kReversedOpening.begin(),
                                                                kReversedOpening.end());
    // Searching the reversed text for the reversed "<!--" finds its last occurrence first.
    const std::u16string_view text(before.text().utf16(), size_t(before.text().size()));
    const auto found = std::search(text.rbegin(), text.rend(), lastOpening);
    if (found == text.rend())
        return false;
    // Turns the reverse offset into a forward index of the "<": in "ab<!--x" (7 long) the match is
    // 1 from the end's side, so open is 7 − 1 − 4 = 2.
    const qsizetype open
        = qsizetype(text.size()) - (found - text.rbegin()) - qsizetype(kReversedOpening.size());
    // The comment counts as still open when no "-->" follows its opening before the caret.
    const TextWindow after(reader, before.start() + open + 4, caret);
    return !after.text().contains(u"-->");
}

} // namespace

CaretScan scanToCaret(const TextReader& reader, qsizetype caret, qsizetype back, qsizetype ahead)
{
    CaretScan scan;
    // The window runs back characters before the caret and ahead after it; the walk stops at the
    // caret.
    caret = std::clamp<qsizetype>(caret, 0, reader.size());
    scan.window = TextWindow(reader, caret - back, caret + ahead);
    TagWalker walker(scan.window, scan.window.start(), caret);
    ScannedTag tag;
    while (walker.next(tag)) {
        scan.lastTag = tag;
        scan.hasLastTag = true;
    }
    scan.stop = walker.stop();
    scan.stopStart = walker.stopStart();
    scan.rawTextStart = walker.rawTextStart();
    // A comment opened before the window and still open at the caret outweighs what the walk
    // found: the tags read lay inside that comment, so the last tag is dropped and the stop placed
    // at the window's start.
    if (scan.stop != ScanStop::Comment && insideLongComment(reader, scan.window.start(), caret)) {
        scan.stop = ScanStop::Comment;
        scan.stopStart = scan.window.start();
        scan.hasLastTag = false;
    }
    return scan;
}

} // namespace pagewick
