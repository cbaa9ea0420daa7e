#include "validator/nestingcheck.h"

#include "assist/htmlelements.h"
#include "assist/tagscan.h"
#include "validator/placetracker.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace pagewick {

namespace {

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// Where a tag's ">" is, read as the editing assistance reads it (a ">" in a quoted value does
// not end the tag, "/>" outside one makes it self-closing); end is -1 when the text ends first.
struct TagEnd {
    qsizetype end = -1;
    bool selfClosing = false;
};

TagEnd scanToTagEnd(QStringView text, qsizetype from)
{
    TagEnd found;
    found.end = tagEnd(text, from, &found.selfClosing);
    return found;
}

qsizetype nameEnd(QStringView text, qsizetype from)
{
    return tagNameEnd(text, from);
}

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

// An element's identity: its number when it is known, otherwise a hash of its name in lower
// case (the name itself settles a collision).
struct ElementKey {
    int element = kUnknownElement;
    quint64 nameHash = 0;

    static ElementKey of(QStringView name)
    {
        ElementKey key;
        key.element = elementIndex(name);
        if (key.element == kUnknownElement) {
            quint64 hash = 14695981039346656037ull; // FNV-1a
            for (const QChar c : name)
                hash = (hash ^ asciiLower(c.unicode())) * 1099511628211ull;
            key.nameHash = hash;
        }
        return key;
    }

    bool operator==(const ElementKey&) const = default;
};

// How many elements of each kind are in a state, so that an end tag whose element is not
// open is known at once, without a walk down the stack.
class ElementCounts {
public:
    ElementCounts() : m_known(std::size_t(knownElementCount()), 0) { }

    int& operator[](const ElementKey& key)
    {
        return key.element == kUnknownElement ? m_unknown[key.nameHash]
                                              : m_known[std::size_t(key.element)];
    }

    int value(const ElementKey& key) const
    {
        return key.element == kUnknownElement ? m_unknown.value(key.nameHash)
                                              : m_known[std::size_t(key.element)];
    }

private:
    std::vector<int> m_known;
    QHash<quint64, int> m_unknown;
};

class NestingChecker {
public:
    explicit NestingChecker(QStringView text) : m_text(text), m_places(text) { }

    QList<NestingFinding> run();

private:
    struct Tag {
        ElementKey key;
        bool endTag = false;
        qsizetype offset = 0;
        qsizetype length = 0;
        qsizetype nameOffset = 0;
        qsizetype nameLength = 0;
        int line = 0;
        int column = 0;
    };

    // An open element. For each kind of implied close, the index in the stack of the element
    // that such a start tag would close now (-1 for none), kept as elements are pushed so
    // that no start tag walks the stack in vain.
    struct OpenElement {
        Tag tag;
        std::array<int, kImpliedCloseCount> reach;
    };

    qsizetype startTag(qsizetype offset);
    qsizetype endTag(qsizetype offset);
    qsizetype skipRawText(const Tag& start, qsizetype from);
    qsizetype skipMarkupDeclaration(qsizetype offset) const;
    qsizetype skipPast(qsizetype from, QStringView terminator) const;

    Tag readTag(qsizetype offset, bool endTag, qsizetype end);
    void push(const Tag& tag);
    void applyImpliedClose(ImpliedClose kind, const Tag& closer);
    void closeDownTo(std::size_t index, const Tag& closer, bool closesEverything);
    int topmostOpen(const Tag& endTag) const;

    TagPlace placeOf(const Tag& tag) const;
    void reportUnclosed(const Tag& tag);

    QStringView m_text;
    PlaceTracker m_places;
    const int m_body = elementIndex(u"body");
    const int m_html = elementIndex(u"html");
    std::vector<OpenElement> m_stack;
    // Elements reported as left open across their parent's end: a later end tag of theirs
    // closes them without a second finding.
    ElementCounts m_open;
    ElementCounts m_leftOpen;
    QList<NestingFinding> m_findings;
};

QList<NestingFinding> NestingChecker::run()
{
    const qsizetype n = m_text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = m_text.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= n)
            break;
        const char16_t next = m_text[lt + 1].unicode();
        if (isAsciiLetter(next))
            i = startTag(lt);
        else if (next == u'/' && lt + 2 < n && isAsciiLetter(m_text[lt + 2].unicode()))
            i = endTag(lt);
        else if (next == u'/' || next == u'!' || next == u'?')
            i = skipMarkupDeclaration(lt);
        else
            i = lt + 1; // a "<" in the running text
    }

    for (const OpenElement& open : m_stack) {
        if (!(elementFlags(open.tag.key.element) & kOptionalEnd))
            reportUnclosed(open.tag);
    }
    // Only what is found never closed at the end of the body or of the text comes late.
    const auto inDocumentOrder = [](const NestingFinding& a, const NestingFinding& b) {
        if (a.tag.offset != b.tag.offset)
            return a.tag.offset < b.tag.offset;
        return a.stillOpen.offset < b.stillOpen.offset;
    };
    if (!std::is_sorted(m_findings.begin(), m_findings.end(), inDocumentOrder))
        std::stable_sort(m_findings.begin(), m_findings.end(), inDocumentOrder);
    return m_findings;
}

NestingChecker::Tag NestingChecker::readTag(qsizetype offset, bool endTag, qsizetype end)
{
    Tag tag;
    tag.endTag = endTag;
    tag.offset = offset;
    tag.length = end - offset;
    tag.nameOffset = offset + (endTag ? 2 : 1);
    tag.nameLength = nameEnd(m_text, tag.nameOffset) - tag.nameOffset;
    tag.key = ElementKey::of(m_text.mid(tag.nameOffset, tag.nameLength));
    m_places.moveTo(offset);
    tag.line = m_places.line();
    tag.column = m_places.column();
    return tag;
}

qsizetype NestingChecker::startTag(qsizetype offset)
{
    const TagEnd end = scanToTagEnd(m_text, nameEnd(m_text, offset + 1));
    if (end.end < 0)
        return m_text.size(); // the text ends inside the tag: no tag at all
    const Tag tag = readTag(offset, false, end.end);
    const int element = tag.key.element;
    const quint16 flags = elementFlags(element);

    const ImpliedClose own = impliedCloseOf(element);
    if (own != ImpliedClose::None)
        applyImpliedClose(own, tag);
    if (flags & kClosesParagraph)
        applyImpliedClose(ImpliedClose::Paragraph, tag);

    if ((flags & kVoidElement) || end.selfClosing)
        return end.end;
    if (flags & kRawText)
        return skipRawText(tag, end.end);
    push(tag);
    return end.end;
}

qsizetype NestingChecker::endTag(qsizetype offset)
{
    const TagEnd end = scanToTagEnd(m_text, nameEnd(m_text, offset + 2));
    if (end.end < 0)
        return m_text.size();
    const Tag tag = readTag(offset, true, end.end);

    const int index = topmostOpen(tag);
    if (index >= 0) {
        // The end of the body or of the page leaves nothing open: what is still open there is
        // never closed, rather than closed across.
        const int element = tag.key.element;
        const bool closesEverything = element == m_body || element == m_html;
        closeDownTo(std::size_t(index), tag, closesEverything);
    } else if (m_leftOpen.value(tag.key) > 0) {
        --m_leftOpen[tag.key];
    } else {
        NestingFinding finding;
        finding.problem = NestingProblem::UnopenedEndTag;
        finding.tag = placeOf(tag);
        m_findings.append(finding);
    }
    return end.end;
}

int NestingChecker::topmostOpen(const Tag& endTag) const
{
    if (m_open.value(endTag.key) == 0)
        return -1;
    const QStringView name = m_text.mid(endTag.nameOffset, endTag.nameLength);
    for (std::size_t i = m_stack.size(); i-- > 0;) {
        const Tag& open = m_stack[i].tag;
        if (open.key == endTag.key
            && (open.key.element != kUnknownElement
                || sameNameIgnoringCase(m_text.mid(open.nameOffset, open.nameLength), name)))
            return int(i);
    }
    return -1;
}

qsizetype NestingChecker::skipRawText(const Tag& start, qsizetype from)
{
    const QStringView name = m_text.mid(start.nameOffset, start.nameLength);
    qsizetype at = from;
    while ((at = m_text.indexOf(u"</", at)) >= 0) {
        const qsizetype after = at + 2 + name.size();
        if (after < m_text.size() && sameNameIgnoringCase(m_text.mid(at + 2, name.size()), name)
            && (isHtmlSpace(m_text[after].unicode()) || m_text[after] == u'/'
                || m_text[after] == u'>')) {
            const TagEnd end = scanToTagEnd(m_text, after);
            if (end.end >= 0)
                return end.end;
            break;
        }
        at += 2;
    }
    reportUnclosed(start);
    return m_text.size();
}

// Comments, <!DOCTYPE>, <![CDATA[...]]>, <?...?> and the like: nothing in them is a tag.
qsizetype NestingChecker::skipMarkupDeclaration(qsizetype offset) const
{
    const QStringView rest = m_text.mid(offset);
    if (rest.startsWith(u"<!--")) {
        // "<!-->" and "<!--->" are whole (empty) comments.
        if (rest.mid(4).startsWith(u'>'))
            return offset + 5;
        if (rest.mid(4).startsWith(u"->"))
            return offset + 6;
        return skipPast(offset + 4, u"-->");
    }
    if (rest.startsWith(u"<![CDATA["))
        return skipPast(offset + 9, u"]]>");
    if (rest.startsWith(u"<?")) {
        const qsizetype end = skipPast(offset + 2, u"?>");
        return end < m_text.size() ? end : skipPast(offset + 2, u">");
    }
    return skipPast(offset + 2, u">"); // <!DOCTYPE ...>, "</ ...>", "</>"
}

// Just past the terminator, or the end of the text when there is none.
qsizetype NestingChecker::skipPast(qsizetype from, QStringView terminator) const
{
    const qsizetype at = m_text.indexOf(terminator, from);
    return at < 0 ? m_text.size() : at + terminator.size();
}

void NestingChecker::push(const Tag& tag)
{
    const int index = int(m_stack.size());
    OpenElement open{tag, {}};
    for (int k = 0; k < kImpliedCloseCount; ++k) {
        const auto kind = ImpliedClose(k);
        if (isImpliedCloseTarget(kind, tag.key.element))
            open.reach[std::size_t(k)] = index;
        else if (isImpliedCloseBoundary(kind, tag.key.element) || m_stack.empty())
            open.reach[std::size_t(k)] = -1;
        else
            open.reach[std::size_t(k)] = m_stack.back().reach[std::size_t(k)];
    }
    m_stack.push_back(open);
    ++m_open[tag.key];
}

void NestingChecker::applyImpliedClose(ImpliedClose kind, const Tag& closer)
{
    if (m_stack.empty())
        return;
    const int index = m_stack.back().reach[std::size_t(kind)];
    if (index >= 0)
        closeDownTo(std::size_t(index), closer, false);
}

// Closes the element at index and everything opened inside it. Elements whose end tag may be
// left out close quietly; any other is reported, as never closed when closesEverything, or
// else as closed across and left open for its own end tag to close later.
void NestingChecker::closeDownTo(std::size_t index, const Tag& closer, bool closesEverything)
{
    // Outermost first, so that the findings come in document order.
    for (std::size_t i = index; i < m_stack.size(); ++i) {
        const Tag& open = m_stack[i].tag;
        --m_open[open.key];
        if (i == index || (elementFlags(open.key.element) & kOptionalEnd))
            continue;
        if (closesEverything) {
            reportUnclosed(open);
            continue;
        }
        NestingFinding finding;
        finding.problem = NestingProblem::CrossedElement;
        finding.tag = placeOf(closer);
        finding.closed = placeOf(m_stack[index].tag);
        finding.stillOpen = placeOf(open);
        m_findings.append(finding);
        ++m_leftOpen[open.key];
    }
    m_stack.resize(index);
}

void NestingChecker::reportUnclosed(const Tag& tag)
{
    NestingFinding finding;
    finding.problem = NestingProblem::UnclosedElement;
    finding.tag = placeOf(tag);
    m_findings.append(finding);
}

TagPlace NestingChecker::placeOf(const Tag& tag) const
{
    TagPlace place;
    place.name = tag.key.element != kUnknownElement
        ? knownElementName(tag.key.element)
        : m_text.mid(tag.nameOffset, tag.nameLength).toString().toLower();
    place.endTag = tag.endTag;
    place.offset = tag.offset;
    place.length = tag.length;
    place.line = tag.line;
    place.column = tag.column;
    return place;
}

QString lineAndColumn(const TagPlace& place)
{
    return QStringLiteral("%1:%2").arg(place.line).arg(place.column);
}

QString tagText(const TagPlace& place)
{
    return (place.endTag ? QStringLiteral("</%1>") : QStringLiteral("<%1>")).arg(place.name);
}

} // namespace

QList<NestingFinding> checkNesting(QStringView text)
{
    return NestingChecker(text).run();
}

QString findingMessage(const NestingFinding& finding)
{
    switch (finding.problem) {
    case NestingProblem::UnopenedEndTag:
        return QStringLiteral("%1 closes nothing").arg(tagText(finding.tag));
    case NestingProblem::CrossedElement:
        return QStringLiteral("%1 closes %2 opened at %3 while %4 opened at %5 is still open")
            .arg(tagText(finding.tag), tagText(finding.closed), lineAndColumn(finding.closed),
                 tagText(finding.stillOpen), lineAndColumn(finding.stillOpen));
    case NestingProblem::UnclosedElement:
        return QStringLiteral("%1 opened at %2 is never closed")
            .arg(tagText(finding.tag), lineAndColumn(finding.tag));
    }
    return {};
}

} // namespace pagewick
