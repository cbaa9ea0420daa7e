/*
 * Works out which completion list fits the caret and fills it, from the scan scanToCaret makes of
 * the text just before the caret. completionAt dispatches on where that scan stopped: inside a
 * tag, tagContext parses it and hands off to the element-name, end-tag, attribute-name or value
 * builder; in raw text, rawTextContext offers the element's own end tag or references; in plain
 * text only character references are looked for; comments and declarations get nothing. Each
 * builder sets the replace range and the prefix and passes its entries through filterEntries; the
 * element and reference lists are built once in function-local statics.
 */
#include "assist/completion.h"

#include "assist/attributes.h"
#include "assist/characterreferences.h"
#include "assist/htmlelements.h"

#include <QSet>

namespace pagewick {

namespace {

// Characters that continue a tag or attribute name as typed.
bool isNameCharacter(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':'
        || c == u'.';
}

// Letters and digits only: in "&#123" the walk back stops at "#", so numeric references get no
// list.
bool isReferenceCharacter(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// The end of the run of characters from pos on that keep pred, within the window.
template <typename Pred> qsizetype runEnd(const TextWindow& w, qsizetype pos, Pred pred)
{
    while (pos < w.end() && pred(w.at(pos)))
        ++pos;
    return pos;
}

// The name of an element as the lists show it: the known ones in lower case, others as written.
QString listedName(int element, QStringView written)
{
    return element != kUnknownElement ? knownElementName(element) : written.toString();
}

// Built on first use: every table row in table order, the obsolete ones moved after all current
// ones, with label and insert both the name as the table writes it.
const QList<CompletionEntry>& elementEntries()
{
    static const QList<CompletionEntry> entries = [] {
        QList<CompletionEntry> current, obsolete;
        for (int e = 0; e < knownElementCount(); ++e) {
            const QString name = knownElementName(e);
            CompletionEntry entry{name, elementDescription(e), name};
            (elementFlags(e) & kObsolete ? obsolete : current).append(entry);
        }
        return current + obsolete;
    }();
    return entries;
}

// Label "&mdash;", description the character itself, two spaces and its description; the insert
// lacks the "&" because a reference context's replace range starts after it.
const QList<CompletionEntry>& referenceEntries()
{
    static const QList<CompletionEntry> entries = [] {
        QList<CompletionEntry> list;
        for (const CharacterReference& r : characterReferences()) {
            const QString shown = QString::fromUcs4(&r.codePoint, 1);
            list.append({u'&' + r.name + u';', shown + QStringLiteral("  ") + r.description,
                         r.name + u';'});
        }
        return list;
    }();
    return entries;
}

// "&" and a name typed up to the caret, looking back no further than from.
bool characterReferenceContext(const TextWindow& w, qsizetype caret, qsizetype from,
                               CompletionContext& context)
{
    constexpr qsizetype kLongestName = 40;
    qsizetype start = caret;
    while (start > from && caret - start < kLongestName && isReferenceCharacter(w.at(start - 1)))
        --start;
    if (start <= from || w.at(start - 1) != u'&')
        return false;
    qsizetype end = runEnd(w, caret, isReferenceCharacter);
    if (w.at(end) == u';')
        ++end;
    context.kind = CompletionKind::CharacterReference;
    context.replace = {start, end};
    context.prefix = w.mid(start, caret).toString();
    context.entries = filterEntries(referenceEntries(), context.prefix);
    return true;
}

// After "</": the elements open there, innermost first, then every other element that takes
// an end tag.
CompletionContext endTagContext(const TextReader& reader, const TextWindow& w, qsizetype lt,
                                qsizetype caret, qsizetype reach)
{
    CompletionContext context;
    context.kind = CompletionKind::EndTag;
    qsizetype nameEnd = runEnd(w, lt + 2, isNameCharacter);
    context.prefix = w.mid(lt + 2, caret).toString();
    // The replace range takes in a ">" right after the name, so an insert such as "div>" never
    // leaves "div>>".
    context.replace = {lt + 2, w.at(nameEnd) == u'>' ? nameEnd + 1 : nameEnd};

    QList<CompletionEntry> entries;
    QSet<QString> listed;
    const OpenElementsAt open
        = openElementsAt(reader, lt, reach, [](const auto& stack) { return !stack.empty(); });
    // The stack is read from its back, innermost first per this function's comment; an element
    // open twice is listed once, keyed by its known name or, for unknown ones, the written name in
    // lower case, while the insert keeps the case the start tag used.
    for (auto it = open.stack.rbegin(); it != open.stack.rend(); ++it) {
        const QString key = listedName(it->tag.element, it->name).toLower();
        if (listed.contains(key))
            continue;
        listed.insert(key);
        const QString description = it->tag.element != kUnknownElement
            ? QStringLiteral("Open here: ") + elementDescription(it->tag.element)
            : QStringLiteral("Open here");
        entries.append({it->name.toString(), description, it->name.toString() + u'>'});
    }
    // Names already listed and void elements, which take no end tag, are left out; the rest keep
    // elementEntries' order, obsolete ones last.
    for (const CompletionEntry& element : elementEntries()) {
        if (listed.contains(element.label)
            || (elementFlags(elementIndex(element.label)) & kVoidElement))
            continue;
        entries.append({element.label, element.description, element.label + u'>'});
    }
    context.entries = filterEntries(entries, context.prefix);
    return context;
}

// An empty string counts as relative. A scheme is a letter, then letters, digits, "+", "." or "-",
// then ":": "mailto:x" and "C:" are rejected, while "images/a.png" passes because "/" ends the run
// before any ":".
bool looksLikeRelativePath(QStringView typed)
{
    if (typed.startsWith(u'/') || typed.startsWith(u'\\') || typed.contains(u'#')
        || typed.contains(u'?'))
        return false;
    // A scheme: "http:", "mailto:", "data:", "javascript:".
    qsizetype i = 0;
    if (i < typed.size() && isAsciiLetter(typed[i].unicode())) {
        while (i < typed.size()
               && (isReferenceCharacter(typed[i].unicode()) || typed[i] == u'+' || typed[i] == u'.'
                   || typed[i] == u'-'))
            ++i;
        if (i < typed.size() && typed[i] == u':')
            return false;
    }
    return true;
}

CompletionContext valueContext(const TextWindow& w, const ParsedTag& tag, const TagAttribute& a,
                               qsizetype caret)
{
    CompletionContext context;
    context.element = w.mid(tag.name.from, tag.name.to).toString().toLower();
    context.attribute = w.mid(a.name.from, a.name.to).toString().toLower();
    if (characterReferenceContext(w, caret, a.value.from, context))
        return context;

    const QStringView before = w.mid(a.value.from, caret);
    const quint8 flags = attributeFlags(context.attribute);
    const auto insideValue = [&](char16_t c) { return c != a.quote && !isHtmlSpace(c); };
    // For a URL the prefix is the whole address from the value's start or, in a candidate list,
    // from after the last comma and its spaces; it must be relative and hold no white space, so in
    // srcset="a.png 1x" past the "1x" nothing is offered. replace spans only the last path
    // segment: in href="img/ic|on.png" it covers "icon.png", stopping at the closing quote and
    // never past the value's end.
    if (flags & kUrlAttribute) {
        qsizetype from = a.value.from;
        if (flags & kCandidateList) {
            from += before.lastIndexOf(u',') + 1;
        }
        while (from < caret && isHtmlSpace(w.at(from)))
            ++from;
        const QStringView typed = w.mid(from, caret);
        if (!looksLikeRelativePath(typed) || typed.contains(u' ') || typed.contains(u'\t')
            || typed.contains(u'\n') || typed.contains(u'\r'))
            return {};
        context.kind = CompletionKind::Path;
        context.prefix = typed.toString();
        const qsizetype segment = from + typed.lastIndexOf(u'/') + 1;
        const qsizetype end = std::min(a.value.to, runEnd(w, caret, [&](char16_t c) {
                                           return insideValue(c) && c != u'/' && c != u','
                                               && c != u'?' && c != u'#';
                                       }));
        context.replace = {segment, end};
        return context;
    }

    const QList<AttributeValue> values = attributeValues(context.element, context.attribute);
    if (values.isEmpty())
        return {};
    qsizetype from = a.value.from;
    QSet<QString> written;
    // For a token list the word being typed starts after the last white space before the caret,
    // and every other space-separated token in the value is kept out of the list, compared in
    // lower case: in a value "x y|" the token y is being typed and x is not offered again.
    if (flags & kTokenList) {
        for (qsizetype i = before.size(); i-- > 0;) {
            if (isHtmlSpace(before[i].unicode())) {
                from = a.value.from + i + 1;
                break;
            }
        }
        const qsizetype tokenEnd = runEnd(w, caret, insideValue);
        for (const QStringView token :
             w.mid(a.value.from, a.value.to).split(u' ', Qt::SkipEmptyParts)) {
            // Turns the token view back into a text position, the window's text beginning at
            // position w.start(), to tell the token being typed from the others.
            const qsizetype at = token.data() - w.text().data() + w.start();
            if (at != from)
                written.insert(token.toString().toLower());
        }
        context.replace = {from, std::min(a.value.to, tokenEnd)};
    } else {
        // Other values are replaced whole: up to the value's end when its quote is closed, else up
        // to the first white space or quote after the caret.
        context.replace = {from, a.closed ? a.value.to : runEnd(w, caret, insideValue)};
    }
    context.kind = CompletionKind::AttributeValue;
    context.prefix = w.mid(from, caret).toString();
    QList<CompletionEntry> entries;
    for (const AttributeValue& value : values) {
        if (!written.contains(value.value.toLower()))
            entries.append({value.value, value.description, value.value});
    }
    context.entries = filterEntries(entries, context.prefix);
    return context;
}

CompletionContext attributeNameContext(const TextWindow& w, const ParsedTag& tag,
                                       const TagAttribute* typing, qsizetype caret)
{
    CompletionContext context;
    context.kind = CompletionKind::AttributeName;
    context.element = w.mid(tag.name.from, tag.name.to).toString().toLower();
    context.replace = typing ? typing->name : TextRange{caret, caret};
    context.prefix = w.mid(context.replace.from, caret).toString();
    QSet<QString> written;
    for (const TagAttribute& a : tag.attributes) {
        // The attribute under the caret is skipped by address, so its own name does not keep
        // itself out of the list.
        if (&a != typing)
            written.insert(w.mid(a.name.from, a.name.to).toString().toLower());
    }
    QList<CompletionEntry> entries;
    for (const QString& name : attributesFor(elementIndex(context.element))) {
        if (written.contains(name))
            continue;
        CompletionEntry entry{name, attributeDescription(name), name};
        // Unless the attribute being typed already has a value or is boolean, the insert adds =""
        // and puts the caret between the quotes: for href the insert is href="" and caretInInsert
        // is 6.
        if (!(typing && typing->hasValue) && !(attributeFlags(name) & kBooleanAttribute)) {
            entry.insert = name + QStringLiteral("=\"\"");
            entry.caretInInsert = name.size() + 2;
        }
        entries.append(entry);
    }
    context.entries = filterEntries(entries, context.prefix);
    return context;
}

CompletionContext elementNameContext(const TextWindow& w, qsizetype lt, qsizetype caret)
{
    CompletionContext context;
    context.kind = CompletionKind::ElementName;
    context.replace = {lt + 1, runEnd(w, lt + 1, isNameCharacter)};
    context.prefix = w.mid(lt + 1, caret).toString();
    context.entries = filterEntries(elementEntries(), context.prefix);
    return context;
}

// The caret is in what begins with the "<" at lt and has not ended before the caret.
CompletionContext tagContext(const TextReader& reader, const TextWindow& w, qsizetype lt,
                             qsizetype caret, qsizetype reach)
{
    if (caret == lt + 1)
        return elementNameContext(w, lt, caret);
    // After "</" the list stays only while the caret is within "</" and the name; past it, after a
    // space say, nothing is offered.
    if (w.at(lt + 1) == u'/') {
        if (caret > runEnd(w, lt + 2, isNameCharacter))
            return {};
        return endTagContext(reader, w, lt, caret, reach);
    }
    // A "<" followed by anything but a letter, as in "a < b", begins no tag name.
    if (!isAsciiLetter(w.at(lt + 1)))
        return {};

    const ParsedTag tag = parseTag(w, lt);
    if (caret <= tag.name.to)
        return elementNameContext(w, lt, caret);
    for (const TagAttribute& a : tag.attributes) {
        if (caret < a.name.from)
            break;
        if (caret <= a.name.to) {
            // A "<" where an attribute would begin: the start tag before it was left without
            // its ">", and a new tag is being typed.
            if (w.at(a.name.from) != u'<')
                return attributeNameContext(w, tag, &a, caret);
            // With the caret past that "<" the new tag is completed on its own; right at it, a new
            // attribute name starts at the caret.
            if (caret > a.name.from)
                return tagContext(reader, w, a.name.from, caret, reach);
            return attributeNameContext(w, tag, nullptr, caret);
        }
        // Only quoted values get a list. A caret anywhere else up to the attribute's end, its
        // closing quote included, gets nothing: right after a="x" a space must come first.
        if (a.quote && caret >= a.value.from && caret <= a.value.to)
            return valueContext(w, tag, a, caret);
        const qsizetype end = a.hasValue ? a.value.to + (a.quote && a.closed ? 1 : 0) : a.name.to;
        if (caret <= end)
            return {};
    }
    return attributeNameContext(w, tag, nullptr, caret);
}

// Inside a script, a style sheet, a textarea or a title: only the element's own end tag, and
// in the last two character references.
CompletionContext rawTextContext(const CaretScan& scan, qsizetype caret)
{
    const TextWindow& w = scan.window;
    const ScannedTag& start = scan.rawTextStart;
    const QStringView name = w.mid(start.name.from, start.name.to);
    qsizetype from = caret;
    // Walks back over at most as many name characters as the element's name has, never past the
    // scan's stop. In <script>...</scr| the three letters follow "</" and begin "script", so the
    // one entry inserts "script>", the name written as the start tag has it.
    while (from > scan.stopStart && caret - from < name.size() && isNameCharacter(w.at(from - 1)))
        --from;
    if (from - 2 >= scan.stopStart && w.at(from - 2) == u'<' && w.at(from - 1) == u'/'
        && name.startsWith(w.mid(from, caret), Qt::CaseInsensitive)) {
        CompletionContext context;
        context.kind = CompletionKind::EndTag;
        const qsizetype nameEnd = runEnd(w, from, isNameCharacter);
        context.replace = {from, w.at(nameEnd) == u'>' ? nameEnd + 1 : nameEnd};
        context.prefix = w.mid(from, caret).toString();
        context.entries
            = {{name.toString(), QStringLiteral("Open here: ") + elementDescription(start.element),
                name.toString() + u'>'}};
        return context;
    }
    static const int textarea = elementIndex(u"textarea");
    static const int title = elementIndex(u"title");
    CompletionContext context;
    if ((start.element == textarea || start.element == title)
        && characterReferenceContext(w, caret, scan.stopStart, context))
        return context;
    return {};
}

} // namespace

// Compares the prefix with each entry's insert. An empty prefix keeps every entry in its order;
// otherwise entries whose insert begins with the prefix in the same case come first and those that
// match only when case is ignored follow, each group in input order.
QList<CompletionEntry> filterEntries(const QList<CompletionEntry>& entries, QStringView prefix)
{
    if (prefix.isEmpty())
        return entries;
    QList<CompletionEntry> exact, other;
    for (const CompletionEntry& entry : entries) {
        if (entry.insert.startsWith(prefix))
            exact.append(entry);
        else if (entry.insert.startsWith(prefix, Qt::CaseInsensitive))
            other.append(entry);
    }
    return exact + other;
}

CompletionContext completionAt(const TextReader& reader, qsizetype caret, qsizetype reach)
{
    const CaretScan scan = scanToCaret(reader, caret);
    // The scan takes the caret as given; the builders below get the clamped value.
    caret = std::clamp<qsizetype>(caret, 0, reader.size());
    switch (scan.stop) {
    case ScanStop::Comment:
    case ScanStop::Declaration:
        return {};
    case ScanStop::RawText:
        return rawTextContext(scan, caret);
    case ScanStop::Tag:
        return tagContext(reader, scan.window, scan.stopStart, caret, reach);
    case ScanStop::Text: {
        CompletionContext context;
        // References in text are looked for only after the last tag's end, or from the window's
        // start when the scan saw no tag, so the walk back cannot run into a tag.
        const qsizetype from = scan.hasLastTag ? scan.lastTag.range.to : scan.window.start();
        if (characterReferenceContext(scan.window, caret, from, context))
            return context;
        return {};
    }
    }
    return {};
}

} // namespace pagewick
