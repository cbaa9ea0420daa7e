/*
 * Finds the tag the caret is in and that tag's partner, the partner of a bracket, the range of an
 * element, the smallest element around a selection, and the path of open elements at the caret.
 * matchingTag first uses plainlyInText to rule out plain text cheaply. Otherwise it scans to the
 * caret, picks the tag with tagAtCaret and hands it to matchTag. matchTag goes forward through
 * matchForward for a start tag and backward through matchBackward for an end tag; both work from
 * the stack of elements open before the tag. elementRange and enclosingElement build on matchTag,
 * and elementPath and pathText turn the open stack into labels.
 */
#include "assist/tagnavigation.h"

#include <algorithm>

namespace pagewick {

namespace {

// How far before a start tag its ancestors are looked for, to tell an end tag that closes one
// of them from a stray one.
constexpr qsizetype kAncestorReach = 64 * 1024;
// How long a tag may be.
constexpr qsizetype kTagReach = 64 * 1024;

// Unknown elements are listed by their written name in lower case, so "MyWidget" shows as
// "mywidget".
QString listedNameOf(int element, QStringView written)
{
    return element != kUnknownElement ? knownElementName(element) : written.toString().toLower();
}

// A tag counts only when lt holds '<', then an optional '/', then an ASCII letter, and tagEnd
// finds its end, so "< div>" and "<1>" give nothing. tagNameEnd and tagEnd work in offsets within
// the window's text, hence the w.start() shifts.
std::optional<ScannedTag> tagStartingAt(const TextWindow& w, qsizetype lt)
{
    if (w.at(lt) != u'<')
        return std::nullopt;
    ScannedTag tag;
    tag.endTag = w.at(lt + 1) == u'/';
    const qsizetype nameFrom = lt + (tag.endTag ? 2 : 1);
    if (!isAsciiLetter(w.at(nameFrom)))
        return std::nullopt;
    const qsizetype nameTo = w.start() + tagNameEnd(w.text(), nameFrom - w.start());
    const qsizetype end = tagEnd(w.text(), nameTo - w.start(), &tag.selfClosing);
    if (end < 0)
        return std::nullopt;
    tag.range = {lt, w.start() + end};
    tag.name = {nameFrom, nameTo};
    tag.element = elementIndex(w.mid(nameFrom, nameTo));
    return tag;
}

// Element numbers must agree, and unknown elements must also agree by written name ignoring case,
// so <x-a> and </X-A> match but <x-a> and </x-b> do not. Each tag's name is read in its own
// window.
bool sameElement(const TextWindow& aw, const ScannedTag& a, const TextWindow& bw,
                 const ScannedTag& b)
{
    return a.element == b.element
        && (a.element != kUnknownElement
            || sameNameIgnoringCase(aw.mid(a.name.from, a.name.to),
                                    bw.mid(b.name.from, b.name.to)));
}

// Most keys are typed in text, where a look at the characters just before the caret tells
// that it stands in no tag, without the walk from far back: it touches no '<' after it and no
// '>' before it, and the nearest '<' or '>' before it is a '>' that is not inside a quoted
// value of the tag the nearest '<' before that one opened; or no '>' follows it before the end
// of the text. When the look cannot tell (a '<' in text, an open quote, no tag in sight), the
// walk decides.
bool plainlyInText(const TextReader& reader, qsizetype caret)
{
    constexpr qsizetype kLook = 1024;
    const TextWindow w(reader, caret - kLook, caret + kLook);
    // A caret just before '<' or just after '>' touches a tag, so the full walk has to decide.
    if (w.at(caret) == u'<' || w.at(caret - 1) == u'>')
        return false;
    // Nothing after the caret ends a tag: whatever it stands in is never finished.
    if (w.end() == reader.size() && !w.mid(caret, w.end()).contains(u'>'))
        return true;
    const QStringView before = w.mid(w.start(), caret);
    qsizetype gt = before.size() - 1;
    while (gt >= 0 && before[gt] != u'<' && before[gt] != u'>')
        --gt;
    // If the nearest mark is '<', the caret may stand inside an open tag; if there is no mark in
    // the window, nothing is known. Either way the walk decides.
    if (gt < 0 || before[gt] != u'>')
        return false;
    const qsizetype lt = before.first(gt).lastIndexOf(u'<');
    if (lt < 0)
        return false;
    // From that '<' up to the '>', quotes are tracked until an unquoted '>' ends the tag. For
    // example, in <a title="x>y" with the caret after it, the nearest '>' lies inside the
    // still-open quote, so the answer is false.
    bool inTag = true;
    char16_t quote = 0;
    for (qsizetype i = lt + 1; i < gt; ++i) {
        const char16_t c = before[i].unicode();
        if (!inTag)
            continue;
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u'>')
            inTag = false;
    }
    return quote == 0;
}

// The tag the caret is in or touches, read in the caret's own scan window.
std::optional<ScannedTag> tagAtCaret(const CaretScan& scan, qsizetype caret)
{
    const TextWindow& w = scan.window;
    switch (scan.stop) {
    // Inside a comment or declaration, no tag is offered.
    case ScanStop::Comment:
    case ScanStop::Declaration:
        return std::nullopt;
    case ScanStop::Tag:
        return tagStartingAt(w, scan.stopStart);
    case ScanStop::RawText: {
        // Only the element's own end tag, which the caret may stand in or before.
        const qsizetype from = scan.stopStart;
        // The end tag is tried first where it would start at the caret, then at the last "</"
        // between the raw text's start and the caret. A "</b>" inside <script> fails sameElement
        // and is skipped.
        const qsizetype slash = w.mid(from, caret).lastIndexOf(u"</");
        for (const qsizetype at : {caret, slash >= 0 ? from + slash : qsizetype(-1)}) {
            const std::optional<ScannedTag> end = tagStartingAt(w, at);
            if (end && end->endTag && sameElement(w, *end, w, scan.rawTextStart))
                return end;
        }
        // A caret right after the raw-text element's own start tag touches that tag.
        if (scan.rawTextStart.range.to == caret)
            return scan.rawTextStart;
        return std::nullopt;
    }
    case ScanStop::Text:
        // A tag starting at the caret wins over one ending there: in "<b>|<i>" the caret gets <i>.
        if (const std::optional<ScannedTag> tag = tagStartingAt(w, caret))
            return tag;
        if (scan.hasLastTag && scan.lastTag.range.to == caret)
            return scan.lastTag;
        return std::nullopt;
    }
    return std::nullopt;
}

// Follows a start tag forward until its element ends, with the elements open around it (as
// far as kAncestorReach shows them) below it on the stack.
void matchForward(const TextReader& reader, const TextWindow& startWindow, const ScannedTag& start,
                  qsizetype reach, TagMatch& match)
{
    // The ancestors are seeded below the start tag, so an end tag that closes one of them, and
    // with it the start element, is told apart from a stray one.
    const OpenElementsAt ancestors = openElementsAt(reader, start.range.from, kAncestorReach);
    const bool optionalEnd = elementFlags(start.element) & kOptionalEnd;
    // The window grows 16 KiB, 64 KiB, 256 KiB and so on, capped at reach, and every pass walks
    // again from the tag. With a reach of 100 KiB the passes are 16, 64 and 100 KiB, and then the
    // result is BeyondReach.
    for (qsizetype span = 16 * 1024;; span *= 4) {
        span = std::min(span, std::max<qsizetype>(reach, 0));
        const TextWindow w(reader, start.range.from, start.range.to + span);
        OpenElements open(w, ancestors.complete);
        open.seed(ancestors.stack);
        open.startTag(start);
        // index is the start element's place on the stack; a tag whose cut stays above it leaves
        // that element open.
        const qsizetype index = qsizetype(open.stack().size()) - 1;
        TagWalker walker(w, start.range.to, w.end());
        // The walk starts in the element's raw text, so markup-like text in it is not taken for
        // tags.
        if (elementFlags(start.element) & kRawText)
            walker.continueRawText(start);
        ScannedTag tag;
        while (walker.next(tag)) {
            const qsizetype cut = tag.endTag ? open.endTag(tag) : open.startTag(tag);
            if (cut > index)
                continue;
            // Only an end tag of the same name cutting exactly at index is the partner. Any other
            // tag that reaches index ended the element implicitly; that is EndOmitted or
            // NeverClosed, depending on kOptionalEnd, with an empty match at that tag's start.
            if (tag.endTag && cut == index && sameElement(w, tag, startWindow, start)) {
                match.partner = TagPartner::Found;
                match.match = tag.range;
                match.matchName = tag.name;
            } else {
                match.partner = optionalEnd ? TagPartner::EndOmitted : TagPartner::NeverClosed;
                match.match = {tag.range.from, tag.range.from};
            }
            return;
        }
        // The text ended with the element still open, so its end is placed at the end of the text.
        if (w.end() >= reader.size()) {
            match.partner = optionalEnd ? TagPartner::EndOmitted : TagPartner::NeverClosed;
            match.match = {reader.size(), reader.size()};
            return;
        }
        if (span >= reach) {
            match.partner = TagPartner::BeyondReach;
            return;
        }
    }
}

// Finds the start tag an end tag closes: the topmost open element of its name.
void matchBackward(const TextReader& reader, const TextWindow& endWindow, const ScannedTag& end,
                   qsizetype reach, TagMatch& match)
{
    const QStringView endName = endWindow.mid(end.name.from, end.name.to);
    // Uses the same rule as sameElement, but against the name stored with a stack entry.
    const auto closes = [&](const OpenElements::Open& o) {
        return o.tag.element == end.element
            && (end.element != kUnknownElement || sameNameIgnoringCase(o.name, endName));
    };
    const OpenElementsAt open
        = openElementsAt(reader, end.range.from, reach, [&](const auto& stack) {
              return std::any_of(stack.begin(), stack.end(), closes);
          });
    // The topmost matching entry wins, so in <div><div></div> the end tag pairs with the inner
    // <div>.
    for (auto it = open.stack.rbegin(); it != open.stack.rend(); ++it) {
        if (closes(*it)) {
            match.partner = TagPartner::Found;
            match.match = it->tag.range;
            match.matchName = it->tag.name;
            return;
        }
    }
    // When the stack was built from the very start of the text, nothing was open that this tag
    // could close; otherwise its start tag may lie beyond reach.
    match.partner = open.complete ? TagPartner::ClosesNothing : TagPartner::BeyondReach;
}

TagMatch matchTag(const TextReader& reader, const TextWindow& w, const ScannedTag& tag,
                  qsizetype reach)
{
    TagMatch match;
    match.tag = tag.range;
    match.tagName = tag.name;
    match.endTag = tag.endTag;
    // Void is checked before self-closing, so "<br/>" reports VoidElement; neither kind has a
    // partner to search for.
    if (tag.endTag)
        matchBackward(reader, w, tag, reach, match);
    else if (elementFlags(tag.element) & kVoidElement)
        match.partner = TagPartner::VoidElement;
    else if (tag.selfClosing)
        match.partner = TagPartner::SelfClosing;
    else
        matchForward(reader, w, tag, reach, match);
    return match;
}

// Returns the partner's offset or -1. Brackets of the same pair are counted by depth within reach,
// with no regard to quotes or comments. For "(a(b)c)" from offset 0 the depth goes 1, 2, 1, 0, and
// 6 is returned.
qsizetype bracketPartner(const TextReader& reader, qsizetype at, char16_t c, qsizetype reach)
{
    static constexpr char16_t kPairs[][2] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};
    for (const auto& pair : kPairs) {
        if (c != pair[0] && c != pair[1])
            continue;
        const bool forward = c == pair[0];
        const TextWindow w
            = forward ? TextWindow(reader, at, at + reach) : TextWindow(reader, at - reach, at + 1);
        int depth = 0;
        if (forward) {
            for (qsizetype i = at; i < w.end(); ++i) {
                const char16_t d = w.at(i);
                if (d == pair[0])
                    ++depth;
                else if (d == pair[1] && --depth == 0)
                    return i;
            }
        } else {
            for (qsizetype i = at; i >= w.start(); --i) {
                const char16_t d = w.at(i);
                if (d == pair[1])
                    ++depth;
                else if (d == pair[0] && --depth == 0)
                    return i;
            }
        }
        return -1;
    }
    // The partner of '<' is its tag's last character, range.to - 1.
    if (c == u'<') {
        const TextWindow w(reader, at, at + kTagReach);
        if (const std::optional<ScannedTag> tag = tagStartingAt(w, at))
            return tag->range.to - 1;
        return -1;
    }
    if (c == u'>') {
        // The scan runs to just past the '>', and only a tag that ends exactly there counts, so a
        // '>' standing in text gives -1.
        const CaretScan scan = scanToCaret(reader, at + 1, kTagReach, 0);
        if (scan.stop == ScanStop::Text && scan.hasLastTag && scan.lastTag.range.to == at + 1)
            return scan.lastTag.range.from;
        if (scan.stop == ScanStop::RawText && scan.rawTextStart.range.to == at + 1)
            return scan.rawTextStart.range.from;
    }
    return -1;
}

// The label is the name, the first non-empty id with "#", and each word of the first class
// attribute with "."; for example <DIV id=" main " class="a  b"> gives "div#main.a.b".
QString labelOf(const TextWindow& w, const ScannedTag& tag)
{
    QString label = tag.element != kUnknownElement
        ? knownElementName(tag.element)
        : w.mid(tag.name.from, tag.name.to).toString().toLower();
    const ParsedTag parsed = parseTag(w, tag.range.from);
    QString id, classes;
    for (const TagAttribute& a : parsed.attributes) {
        const QStringView name = w.mid(a.name.from, a.name.to);
        const QStringView value = w.mid(a.value.from, a.value.to).trimmed();
        if (name.compare(u"id", Qt::CaseInsensitive) == 0 && id.isEmpty() && !value.isEmpty())
            id = u'#' + value.toString();
        else if (name.compare(u"class", Qt::CaseInsensitive) == 0 && classes.isEmpty()) {
            for (const QStringView c : value.split(u' ', Qt::SkipEmptyParts))
                classes += u'.' + c.trimmed().toString();
        }
    }
    return label + id + classes;
}

} // namespace

// Plain text gets an empty TagMatch without a scan.
TagMatch matchingTag(const TextReader& reader, qsizetype caret, qsizetype reach)
{
    caret = std::clamp<qsizetype>(caret, 0, reader.size());
    if (plainlyInText(reader, caret))
        return {};
    const CaretScan scan = scanToCaret(reader, caret, kCaretScanBack, kTagReach);
    const std::optional<ScannedTag> tag = tagAtCaret(scan, caret);
    if (!tag)
        return {};
    return matchTag(reader, scan.window, *tag, reach);
}

std::optional<BracketMatch> matchingBracket(const TextReader& reader, qsizetype caret,
                                            qsizetype reach)
{
    caret = std::clamp<qsizetype>(caret, 0, reader.size());
    QString scratch;
    // The character at the caret is tried first, then the one before it, so a caret just after ")"
    // still finds its "(".
    for (const qsizetype at : {caret, caret - 1}) {
        if (at < 0 || at >= reader.size())
            continue;
        const char16_t c = reader.read(at, 1, scratch)[0].unicode();
        const qsizetype partner = bracketPartner(reader, at, c, reach);
        if (partner >= 0)
            return BracketMatch{at, partner};
    }
    return std::nullopt;
}

// A start tag spans to its end tag's end when the partner is found, and to the closing tag's start
// when the end is implied. A void or self-closing tag spans itself alone. BeyondReach gives
// nullopt, and so does any other partner outcome not listed.
std::optional<TextRange> elementRange(const TextReader& reader, qsizetype tagStart, qsizetype reach)
{
    const TextWindow w(reader, tagStart, tagStart + kTagReach);
    const std::optional<ScannedTag> tag = tagStartingAt(w, tagStart);
    if (!tag || tag->endTag)
        return TextRange{};
    const TagMatch match = matchTag(reader, w, *tag, reach);
    switch (match.partner) {
    case TagPartner::Found:
        return TextRange{tag->range.from, match.match.to};
    case TagPartner::EndOmitted:
    case TagPartner::NeverClosed:
        return TextRange{tag->range.from, match.match.from};
    case TagPartner::VoidElement:
    case TagPartner::SelfClosing:
        return tag->range;
    default:
        return std::nullopt;
    }
}

// The first candidate that holds the selection and is larger than it wins. Running this again on
// the result therefore moves out to the parent, because an element equal to the selection is
// passed over.
std::optional<TextRange> enclosingElement(const TextReader& reader, TextRange selection,
                                          qsizetype reach)
{
    QList<qsizetype> tried; // start tags, innermost first
    // The element of the first candidate that holds the selection and is larger than it; false
    // when a candidate's end lies beyond reach (an element around it would too).
    std::optional<TextRange> found;
    const auto tryCandidate = [&](qsizetype start) {
        // The same start tag can come from the caret's tag, from both passes of the open stack and
        // from the scan's stop, so it is tried only once.
        if (tried.contains(start))
            return true;
        tried.append(start);
        const std::optional<TextRange> range = elementRange(reader, start, reach);
        if (!range)
            return false;
        if (range->contains(selection) && *range != selection)
            found = range;
        return true;
    };

    // The first candidate is the tag at the selection's start; for an end tag it is the start tag
    // that the end tag closes.
    const CaretScan scan = scanToCaret(reader, selection.from, kCaretScanBack, kTagReach);
    if (const std::optional<ScannedTag> tag = tagAtCaret(scan, selection.from)) {
        qsizetype start = tag->range.from;
        if (tag->endTag) {
            const TagMatch match = matchTag(reader, scan.window, *tag, reach);
            start = match.partner == TagPartner::Found ? match.match.from : -1;
        }
        if (start >= 0 && (!tryCandidate(start) || found))
            return found;
    }
    // The innermost elements open at the selection first; all of them, up to <html> or the
    // reach, only when none of those holds it.
    const auto anyOpen = [](const auto& stack) { return !stack.empty(); };
    // The first pass asks for the nearest open elements; the second asks for as many as EnoughOpen
    // allows. The second pass is skipped when the first pass's stack was already complete.
    for (const bool nearest : {true, false}) {
        const OpenElementsAt open = openElementsAt(reader, selection.from, reach,
                                                   nearest ? anyOpen : EnoughOpen(), kTagReach);
        std::vector<qsizetype> starts;
        for (const OpenElements::Open& element : open.stack)
            starts.push_back(element.tag.range.from);
        // A start tag that the scan stopped inside goes last, so the reverse loop tries it first,
        // as the innermost candidate.
        if (open.stop == ScanStop::Tag) {
            const std::optional<ScannedTag> tag = tagStartingAt(open.window, open.stopStart);
            if (tag && !tag->endTag)
                starts.push_back(tag->range.from);
        }
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            if (!tryCandidate(*it) || found)
                return found;
        }
        if (open.complete)
            break;
    }
    return std::nullopt;
}

ElementPath elementPath(const TextReader& reader, qsizetype caret, qsizetype reach)
{
    // The stack comes outermost first, so the path reads from the outermost element to the caret,
    // ending with the start tag that the caret stands in, if any.
    const OpenElementsAt open = openElementsAt(reader, caret, reach, {}, kTagReach);
    ElementPath path;
    path.complete = open.complete;
    for (const OpenElements::Open& element : open.stack) {
        path.elements.append({listedNameOf(element.tag.element, element.name),
                              labelOf(open.window, element.tag), element.tag.range});
    }
    if (open.stop == ScanStop::Tag) {
        const std::optional<ScannedTag> tag = tagStartingAt(open.window, open.stopStart);
        if (tag && !tag->endTag) {
            path.elements.append(
                {listedNameOf(tag->element, open.window.mid(tag->name.from, tag->name.to)),
                 labelOf(open.window, *tag), tag->range});
        }
    }
    return path;
}

QString pathText(const ElementPath& path)
{
    QStringList labels;
    // An incomplete path begins with "…", so a result reads like "… › div#main › p".
    if (!path.complete)
        labels.append(QStringLiteral("\u2026"));
    for (const PathElement& element : path.elements)
        labels.append(element.label);
    return labels.join(QStringLiteral(" \u203a "));
}

} // namespace pagewick
