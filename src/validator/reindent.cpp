#include "validator/reindent.h"

#include "assist/htmlelements.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pagewick {

namespace {

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isIndent(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// How a line is indented, decided where it starts.
enum class LineKind : unsigned char {
    Depth,  // by the depth of the elements open there
    Keep,   // as it is
    Follow, // as the line its comment, tag or declaration began on
};

struct Line {
    qsizetype start = 0;
    LineKind kind = LineKind::Depth;
    int depth = 0;
    std::size_t anchor = 0; // Follow: the line the construct began on
};

// An open element: its number, or for an element the table does not know, its name.
struct OpenElement {
    int element = kUnknownElement;
    QString name; // lower case, unknown elements only
    bool preformatted = false;
};

class Reindenter {
public:
    explicit Reindenter(QStringView text) : m_text(text), m_n(text.size()) { }

    std::vector<Line> run();

private:
    // Line starts from m_nextLine up to and including through: text, decided by depth, the
    // last one by the construct at through when only indentation stands before it.
    void textLinesUpTo(qsizetype through, int depthOfLeadingConstruct);
    // Line starts inside (from, to): inside something that began on an earlier line.
    void linesInside(qsizetype from, qsizetype to, LineKind kind);
    // The same for the line starts inside a tag, with those inside a quoted value kept.
    void linesInsideTag(qsizetype from, qsizetype to, const std::vector<qsizetype>& quoted);

    qsizetype construct(qsizetype lt);
    qsizetype startTag(qsizetype lt);
    qsizetype endTag(qsizetype lt);
    qsizetype skipPast(qsizetype from, QStringView terminator) const;
    // Just past the ">" of a tag whose attributes start at from, reading quoted values as
    // HTML does; -1 when the text ends first. The ranges of its quoted values go to quoted.
    qsizetype tagEnd(qsizetype from, std::vector<qsizetype>& quoted) const;

    int depth() const { return std::min(int(m_stack.size()), kMaxIndentDepth); }
    void push(OpenElement open);
    void popTo(std::size_t size);
    // Where an end tag of this name closes: the index of the topmost open element of that
    // name, or -1.
    int closedBy(int element, QStringView name) const;
    // How deep the stack is after the closes a start tag of element makes by itself.
    std::size_t afterImpliedCloses(int element) const;

    QStringView m_text;
    qsizetype m_n;
    std::vector<Line> m_lines;
    std::size_t m_nextLine = 0; // the first line start not decided yet
    std::vector<OpenElement> m_stack;
    int m_preformatted = 0;
};

std::vector<Line> Reindenter::run()
{
    m_lines.push_back({0});
    for (qsizetype i = 0; i < m_n; ++i) {
        if (m_text[i] == u'\r' || m_text[i] == u'\n') {
            if (m_text[i] == u'\r' && i + 1 < m_n && m_text[i + 1] == u'\n')
                ++i;
            if (i + 1 < m_n)
                m_lines.push_back({i + 1});
        }
    }

    qsizetype i = 0;
    while (i < m_n) {
        const qsizetype lt = m_text.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= m_n)
            break;
        i = construct(lt);
    }
    textLinesUpTo(m_n, -1);
    return m_lines;
}

void Reindenter::textLinesUpTo(qsizetype through, int depthOfLeadingConstruct)
{
    for (; m_nextLine < m_lines.size() && m_lines[m_nextLine].start <= through; ++m_nextLine) {
        Line& line = m_lines[m_nextLine];
        if (m_preformatted > 0) {
            line.kind = LineKind::Keep;
            continue;
        }
        qsizetype first = line.start;
        while (first < m_n && isIndent(m_text[first]))
            ++first;
        if (first >= m_n || isLineEnd(m_text[first])) {
            line.kind = LineKind::Keep; // blank
            continue;
        }
        line.kind = LineKind::Depth;
        line.depth
            = first == through && depthOfLeadingConstruct >= 0 ? depthOfLeadingConstruct : depth();
    }
}

void Reindenter::linesInside(qsizetype from, qsizetype to, LineKind kind)
{
    const std::size_t anchor = m_nextLine > 0 ? m_nextLine - 1 : 0;
    for (; m_nextLine < m_lines.size() && m_lines[m_nextLine].start < to; ++m_nextLine) {
        Line& line = m_lines[m_nextLine];
        line.kind = m_preformatted > 0 || line.start <= from ? LineKind::Keep : kind;
        line.anchor = anchor;
    }
}

void Reindenter::linesInsideTag(qsizetype from, qsizetype to, const std::vector<qsizetype>& quoted)
{
    const std::size_t anchor = m_nextLine > 0 ? m_nextLine - 1 : 0;
    std::size_t q = 0;
    for (; m_nextLine < m_lines.size() && m_lines[m_nextLine].start < to; ++m_nextLine) {
        Line& line = m_lines[m_nextLine];
        while (q + 1 < quoted.size() && quoted[q + 1] < line.start)
            q += 2;
        const bool inValue = q + 1 < quoted.size() && quoted[q] < line.start;
        line.kind = m_preformatted > 0 || inValue || line.start <= from ? LineKind::Keep
                                                                        : LineKind::Follow;
        line.anchor = anchor;
    }
}

qsizetype Reindenter::construct(qsizetype lt)
{
    const QChar next = m_text[lt + 1];
    if (isAsciiLetter(next))
        return startTag(lt);
    if (next == u'/' && lt + 2 < m_n && isAsciiLetter(m_text[lt + 2]))
        return endTag(lt);
    if (next != u'!' && next != u'?' && next != u'/')
        return lt + 1; // a "<" in the running text

    textLinesUpTo(lt, depth());
    const QStringView rest = m_text.sliced(lt);
    qsizetype end = 0;
    LineKind inside = LineKind::Follow;
    if (rest.startsWith(u"<!--")) {
        if (rest.sliced(4).startsWith(u'>'))
            end = lt + 5;
        else if (rest.sliced(4).startsWith(u"->"))
            end = lt + 6;
        else
            end = skipPast(lt + 4, u"-->");
    } else if (rest.startsWith(u"<![CDATA[")) {
        end = skipPast(lt + 9, u"]]>");
        inside = LineKind::Keep;
    } else if (rest.startsWith(u"<?")) {
        end = skipPast(lt + 2, u"?>");
        if (end >= m_n)
            end = skipPast(lt + 2, u">");
        inside = LineKind::Keep; // code of its own
    } else {
        end = skipPast(lt + 2, u">"); // <!DOCTYPE ...>, "</ ...>"
    }
    linesInside(lt, end, inside);
    return end;
}

qsizetype Reindenter::startTag(qsizetype lt)
{
    qsizetype nameEnd = lt + 1;
    while (nameEnd < m_n && !isSpace(m_text[nameEnd]) && m_text[nameEnd] != u'/'
           && m_text[nameEnd] != u'>')
        ++nameEnd;
    std::vector<qsizetype> quoted;
    const qsizetype end = tagEnd(nameEnd, quoted);
    if (end < 0)
        return lt + 1; // never closed: not a tag
    const QStringView name = m_text.sliced(lt + 1, nameEnd - lt - 1);
    const int element = elementIndex(name);
    const quint16 flags = elementFlags(element);

    const std::size_t kept = afterImpliedCloses(element);
    textLinesUpTo(lt, std::min(int(kept), kMaxIndentDepth));
    linesInsideTag(lt, end, quoted);
    popTo(kept);

    const bool selfClosing = end >= 2 && m_text[end - 2] == u'/';
    if ((flags & kVoidElement) || selfClosing)
        return end;
    if (flags & kRawText) {
        // Its text up to its own end tag is kept as written, the end tag's line too when it
        // begins inside that text.
        qsizetype at = end;
        while ((at = m_text.indexOf(u"</", at)) >= 0) {
            const qsizetype after = at + 2 + name.size();
            if (after <= m_n
                && m_text.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0
                && (after == m_n || isSpace(m_text[after]) || m_text[after] == u'/'
                    || m_text[after] == u'>'))
                break;
            at += 2;
        }
        const qsizetype contentEnd = at < 0 ? m_n : at;
        linesInside(end - 1, contentEnd + 1, LineKind::Keep);
        if (at < 0)
            return m_n;
        std::vector<qsizetype> endQuoted;
        const qsizetype close = tagEnd(at + 2 + name.size(), endQuoted);
        if (close < 0)
            return m_n;
        linesInsideTag(at, close, endQuoted);
        return close;
    }
    OpenElement open;
    open.element = element;
    if (element == kUnknownElement)
        open.name = name.toString().toLower();
    const QString lower = element == kUnknownElement ? QString() : knownElementName(element);
    open.preformatted = lower == u"pre" || lower == u"listing" || lower == u"plaintext";
    push(std::move(open));
    return end;
}

qsizetype Reindenter::endTag(qsizetype lt)
{
    qsizetype nameEnd = lt + 2;
    while (nameEnd < m_n && !isSpace(m_text[nameEnd]) && m_text[nameEnd] != u'/'
           && m_text[nameEnd] != u'>')
        ++nameEnd;
    std::vector<qsizetype> quoted;
    const qsizetype end = tagEnd(nameEnd, quoted);
    if (end < 0)
        return lt + 1;
    const QStringView name = m_text.sliced(lt + 2, nameEnd - lt - 2);
    const int closed = closedBy(elementIndex(name), name);
    textLinesUpTo(lt, closed >= 0 ? std::min(closed, kMaxIndentDepth) : depth());
    linesInsideTag(lt, end, quoted);
    if (closed >= 0)
        popTo(std::size_t(closed));
    return end;
}

qsizetype Reindenter::skipPast(qsizetype from, QStringView terminator) const
{
    const qsizetype at = m_text.indexOf(terminator, from);
    return at < 0 ? m_n : at + terminator.size();
}

qsizetype Reindenter::tagEnd(qsizetype from, std::vector<qsizetype>& quoted) const
{
    enum class State { BetweenAttributes, Name, AfterName, BeforeValue, UnquotedValue };
    State state = State::BetweenAttributes;
    for (qsizetype i = from; i < m_n; ++i) {
        const QChar c = m_text[i];
        if (c == u'>')
            return i + 1;
        switch (state) {
        case State::BetweenAttributes:
        case State::Name:
        case State::AfterName:
            if (c == u'/') {
                if (i + 1 < m_n && m_text[i + 1] == u'>')
                    return i + 2;
                state = State::BetweenAttributes;
            } else if (isSpace(c)) {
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
                const qsizetype close = m_text.indexOf(c, i + 1);
                if (close < 0)
                    return -1;
                quoted.push_back(i);
                quoted.push_back(close);
                i = close;
                state = State::BetweenAttributes;
            } else if (!isSpace(c)) {
                state = State::UnquotedValue;
            }
            break;
        case State::UnquotedValue:
            if (isSpace(c))
                state = State::BetweenAttributes;
            break;
        }
    }
    return -1;
}

void Reindenter::push(OpenElement open)
{
    m_preformatted += open.preformatted;
    m_stack.push_back(std::move(open));
}

void Reindenter::popTo(std::size_t size)
{
    while (m_stack.size() > size) {
        m_preformatted -= m_stack.back().preformatted;
        m_stack.pop_back();
    }
}

int Reindenter::closedBy(int element, QStringView name) const
{
    for (std::size_t i = m_stack.size(); i-- > 0;) {
        const OpenElement& open = m_stack[i];
        if (open.element != element)
            continue;
        if (element != kUnknownElement || name.compare(open.name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::size_t Reindenter::afterImpliedCloses(int element) const
{
    // The outermost element of the kind above the nearest boundary closes, with everything
    // inside it: a new <tr> closes the open cell and the open row.
    std::size_t size = m_stack.size();
    const auto close = [&](ImpliedClose kind) {
        for (std::size_t i = size; i-- > 0;) {
            const int open = m_stack[i].element;
            if (isImpliedCloseTarget(kind, open))
                size = i;
            else if (isImpliedCloseBoundary(kind, open))
                return;
        }
    };
    const ImpliedClose own = impliedCloseOf(element);
    if (own != ImpliedClose::None)
        close(own);
    if (elementFlags(element) & kClosesParagraph)
        close(ImpliedClose::Paragraph);
    return size;
}

// The spaces and tabs at the start of the line that starts at start.
QStringView indentationAt(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && isIndent(text[end]))
        ++end;
    return text.sliced(start, end - start);
}

} // namespace

TextChanges reindent(QStringView text, const QString& unit)
{
    const std::vector<Line> lines = Reindenter(text).run();
    // Each line's indentation before and after, for the lines that follow it.
    struct Moved {
        QStringView before;
        QString after;
        bool moves = false;
    };
    std::vector<Moved> moved(lines.size());
    std::vector<TextChange> changes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const QStringView old = indentationAt(text, line.start);
        QString now;
        switch (line.kind) {
        case LineKind::Keep:
            continue;
        case LineKind::Depth:
            now = unit.repeated(line.depth);
            moved[k] = {old, now, true};
            break;
        case LineKind::Follow: {
            const Moved& anchor = moved[line.anchor];
            if (!anchor.moves || !old.startsWith(anchor.before))
                continue;
            now = anchor.after + old.sliced(anchor.before.size()).toString();
            moved[k] = anchor;
            break;
        }
        }
        if (old == now)
            continue;
        // Only what differs: the common beginning and end stay.
        qsizetype head = 0;
        const qsizetype shorter = std::min(old.size(), now.size());
        while (head < shorter && old[head] == now[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        changes.push_back({line.start + head, old.sliced(head, old.size() - head - tail).toString(),
                           now.sliced(head, now.size() - head - tail)});
    }
    return TextChanges::fromSorted(std::move(changes));
}

QString indentUnitOf(QStringView text)
{
    qsizetype tabs = 0;
    std::array<qsizetype, 17> widths{}; // lines indented with n spaces, n up to 16
    qsizetype spaced = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        const QStringView indent = indentationAt(text, start);
        const qsizetype after = start + indent.size();
        const bool blank = after >= text.size() || isLineEnd(text[after]);
        if (!indent.isEmpty() && !blank) {
            if (indent[0] == u'\t') {
                ++tabs;
            } else if (!indent.contains(u'\t')) {
                ++spaced;
                if (indent.size() < qsizetype(widths.size()))
                    ++widths[std::size_t(indent.size())];
            }
        }
        qsizetype end = after;
        while (end < text.size() && !isLineEnd(text[end]))
            ++end;
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size()
            && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    if (tabs > spaced)
        return QStringLiteral("\t");
    for (std::size_t w = 1; w < widths.size(); ++w) {
        if (widths[w] > 0 && widths[w] * 5 >= spaced)
            return QString(qsizetype(w), u' ');
    }
    return QStringLiteral("  ");
}

} // namespace pagewick
