/*
 * Finds the words to spell-check on one line of a page. LineReader::run first finishes a start tag
 * carried over from the line before (continueTag), then walks the spans scanSyntaxLine gives for
 * the rest of the line. On the way it gathers prose ranges (text between tags, entities, values of
 * alt, title and placeholder) and joints (tags and comments). The ranges are sorted and merged,
 * words() cuts them into runs of letters, and word() drops the runs that should not be checked.
 * The ProseState returned carries a start tag cut by the line end over to the next line.
 * proseWordsOfLines threads that state through a list of lines.
 */
#include "spelling/prose.h"

#include "markup/latin1entities.h"
#include "assist/htmlelements.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace pagewick {

namespace {

bool isSpace(QChar c)
{
    // HTML's own whitespace, for the insides of tags. Splitting prose into words uses
    // QChar::isSpace instead, which also takes other Unicode separators.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isProseAttribute(QStringView name)
{
    // Matched in any letter case, so ALT and Title count too.
    return name.compare(u"alt", Qt::CaseInsensitive) == 0
        || name.compare(u"title", Qt::CaseInsensitive) == 0
        || name.compare(u"placeholder", Qt::CaseInsensitive) == 0;
}

bool isApostrophe(char32_t c)
{
    // The ASCII apostrophe and the typographic right single quotation mark, both of which may join
    // the halves of "don't".
    return c == U'\'' || c == U'\u2019';
}

bool isWordLetter(char32_t c)
{
    // Marks count as letters so that a combining accent stays inside its word.
    return QChar::isLetter(c) || QChar::isMark(c);
}

// The character at i and how many UTF-16 units it takes.
char32_t codePointAt(QStringView t, qsizetype i, int* units = nullptr)
{
    // The caller keeps i below t.size(). A high surrogate with no low one after it comes back as
    // its own unit, one unit long.
    const QChar c = t[i];
    if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
        if (units)
            *units = 2;
        return QChar::surrogateToUcs4(c, t[i + 1]);
    }
    if (units)
        *units = 1;
    return c.unicode();
}

char32_t codePointBefore(QStringView t, qsizetype i)
{
    // The caller keeps i above 0; this is the mirror of codePointAt.
    if (i >= 2 && t[i - 1].isLowSurrogate() && t[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(t[i - 2], t[i - 1]);
    return t[i - 1].unicode();
}

// Whether an entity stands for a letter, which joins the letters around it into one word
// ("caf&eacute;"); entities of spaces and signs part words. An entity this program does not
// know joins, so that no piece of a word is checked on its own.
bool entityJoins(QStringView name)
{
    // Numeric reference. One that does not parse ("&#x;", "&#;") or lies past U+10FFFF joins.
    // Otherwise the number is read in hex after "#x" or "#X" and in decimal after "#", so "&#233;"
    // is read as 233 and joins when that character is a letter or an apostrophe.
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
            ? name.sliced(2).toUInt(&ok, 16)
            : name.sliced(1).toUInt(&ok, 10);
        return !ok || code > 0x10FFFF || isWordLetter(char32_t(code)) || isApostrophe(code);
    }
    // Built once, on the first call. A name found here joins only when the character it maps to is
    // a letter.
    static const QHash<QString, char16_t> latin1 = [] {
        QHash<QString, char16_t> names;
        for (char16_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c)
            names.insert(QString(latin1EntityName(c)), c);
        return names;
    }();
    // Named entities outside the Latin-1 table part words only when listed here; every other name
    // joins.
    static const QStringList partings{
        QStringLiteral("nbsp"),   QStringLiteral("amp"),    QStringLiteral("lt"),
        QStringLiteral("gt"),     QStringLiteral("quot"),   QStringLiteral("ensp"),
        QStringLiteral("emsp"),   QStringLiteral("thinsp"), QStringLiteral("mdash"),
        QStringLiteral("ndash"),  QStringLiteral("hellip"), QStringLiteral("bull"),
        QStringLiteral("ldquo"),  QStringLiteral("rdquo"),  QStringLiteral("bdquo"),
        QStringLiteral("lsaquo"), QStringLiteral("rsaquo"), QStringLiteral("trade"),
        QStringLiteral("minus"),  QStringLiteral("dagger"), QStringLiteral("Dagger"),
    };
    // Lookups are case-sensitive, which is why "dagger" and "Dagger" are listed separately.
    const QString key = name.toString();
    const auto letter = latin1.constFind(key);
    if (letter != latin1.cend())
        return QChar(*letter).isLetter();
    return !partings.contains(key);
}

// The length of the entity at i ("&name;", "&#233;", "&#xE9;"), or 0 when none stands there.
qsizetype entityLength(QStringView t, qsizetype i, qsizetype end)
{
    // Reads letters and digits, with "#" allowed only right after "&", and stops after 32
    // characters. For "&eacute;" the ";" is 7 past i, so the result is 8; "&#xE9;" gives 6. "& b"
    // gives 0, and so does "&amp" when no ";" comes before end.
    qsizetype j = i + 1;
    while (j < end && j - i <= 32 && (t[j].isLetterOrNumber() || (j == i + 1 && t[j] == u'#')))
        ++j;
    return j > i + 1 && j < end && t[j] == u';' ? j + 1 - i : 0;
}

// A tag or a comment in running text: a word it cuts is one word to the reader when the
// element is an inline one (<b>, <a>, <span>), or a comment.
struct Joint {
    // Offsets in the line. joins is false for tags that part words.
    qsizetype start = 0;
    qsizetype end = 0;
    bool joins = true;
};

bool tagJoins(QStringView tag)
{
    // Skips "<" or "</", then reads the element name up to a space, ">" or "/".
    const qsizetype from = tag.startsWith(u"</") ? 2 : 1;
    qsizetype to = from;
    while (to < tag.size() && !isSpace(tag[to]) && tag[to] != u'>' && tag[to] != u'/')
        ++to;
    const int element = elementIndex(tag.sliced(from, to - from));
    // Elements that close a paragraph, void elements and raw-text elements part the words on
    // either side of them; all others join.
    return !(elementFlags(element) & (kClosesParagraph | kVoidElement | kRawText));
}

// Used once per line. It appends words to the caller's list, with offsets in the page.
class LineReader {
public:
    LineReader(const PageLine& line, QList<ProseWord>& words)
        : m_t(line.text), m_base(line.offset), m_words(words)
    {
    }

    ProseState run(ProseState state);

private:
    // Continues a start tag cut by the line end before; returns where it ends on this line
    // (just past its ">"), or -1 when the line ends inside it too, with state kept up to date.
    qsizetype continueTag(ProseState& state);
    void addProse(qsizetype from, qsizetype to)
    {
        if (to > from)
            m_prose.push_back({from, to});
    }
    void words(qsizetype from, qsizetype to);
    void word(qsizetype from, qsizetype to, qsizetype rangeFrom, qsizetype rangeTo);
    // Whether a word meeting a joint at its start (or end) goes on past it.
    bool joinedBefore(qsizetype at) const;
    bool joinedAfter(qsizetype at) const;

    QStringView m_t;
    // Added to each word's offset in the line to give its offset in the page.
    qsizetype m_base;
    QList<ProseWord>& m_words;
    // Half-open [from, to) ranges of prose in the line, in the order they were found.
    std::vector<std::pair<qsizetype, qsizetype>> m_prose;
    std::vector<Joint> m_joints;
};

qsizetype LineReader::continueTag(ProseState& state)
{
    const qsizetype n = m_t.size();
    qsizetype i = 0;
    // For a value left unclosed at the line end, everything from after the quote to the line end
    // is prose, and the quote is kept for the next line.
    const auto value = [&](qsizetype from) {
        // A quoted value from its quote at from; returns where the tag goes on, or -1.
        const char16_t quote = m_t[from].unicode();
        const qsizetype close = m_t.indexOf(QChar(quote), from + 1);
        if (state.proseAttribute)
            addProse(from + 1, close < 0 ? n : close);
        if (close < 0) {
            state.tag = ProseState::Tag::QuotedValue;
            state.quote = quote;
            return qsizetype(-1);
        }
        state.tag = ProseState::Tag::Attributes;
        return close + 1;
    };
    // The line starts inside a quoted value: everything up to the matching quote belongs to that
    // value.
    if (state.tag == ProseState::Tag::QuotedValue) {
        const qsizetype close = m_t.indexOf(QChar(state.quote), 0);
        if (state.proseAttribute)
            addProse(0, close < 0 ? n : close);
        if (close < 0)
            return -1;
        state.tag = ProseState::Tag::Attributes;
        i = close + 1;
    }
    while (true) {
        while (i < n && isSpace(m_t[i]))
            ++i;
        if (i >= n)
            return -1;
        const QChar c = m_t[i];
        // Both ">" and "/>" end the tag; the position just past them is returned.
        if (c == u'>' || (c == u'/' && i + 1 < n && m_t[i + 1] == u'>')) {
            state.tag = ProseState::Tag::None;
            return i + (c == u'>' ? 1 : 2);
        }
        if (c == u'<') {
            state.tag = ProseState::Tag::None; // an unfinished tag: the next one starts here
            return i;
        }
        // A name. A name with no "=" after it on this line leaves proseAttribute set, so an "="
        // that starts the next line still gives its value to that name.
        if (c != u'=') {
            const qsizetype name = i;
            while (i < n && !isSpace(m_t[i]) && m_t[i] != u'=' && m_t[i] != u'>' && m_t[i] != u'<')
                ++i;
            // A bare "=" reached without a name here keeps the proseAttribute of the name read
            // before it.
            state.proseAttribute = isProseAttribute(m_t.sliced(name, i - name));
            while (i < n && isSpace(m_t[i]))
                ++i;
            if (i >= n || m_t[i] != u'=')
                continue;
        }
        ++i; // the "="
        while (i < n && isSpace(m_t[i]))
            ++i;
        if (i >= n)
            return -1;
        if (m_t[i] == u'"' || m_t[i] == u'\'') {
            i = value(i);
            if (i < 0)
                return -1;
        } else {
            const qsizetype start = i;
            // An unquoted value runs to a space or ">".
            while (i < n && !isSpace(m_t[i]) && m_t[i] != u'>')
                ++i;
            if (state.proseAttribute)
                addProse(start, i);
        }
        // Cleared so that a bare name read next does not take on this attribute.
        state.proseAttribute = false;
    }
}

ProseState LineReader::run(ProseState state)
{
    qsizetype from = 0;
    if (state.tag != ProseState::Tag::None) {
        from = continueTag(state);
        // The line ends inside the same tag again. Only the value text found in it is read, and
        // syntax is passed on unchanged.
        if (from < 0) {
            for (const auto& [a, b] : m_prose)
                words(a, b);
            return state;
        }
        // What follows the finished tag is ordinary text: a cut script or style tag never reaches
        // here, because such tags are tracked by the scanner's own states.
        state.syntax = SyntaxState::Text;
    }

    enum class Mode { Text, InTag, Raw };
    // Text reads prose, InTag is inside a start tag, and Raw is inside a script, a style sheet or
    // another syntax state whose text is never prose.
    Mode mode = Mode::Text;
    bool rawAfterTag = false; // the tag read is <script> or <style>
    switch (state.syntax) {
    case SyntaxState::Text:
    // A comment's text comes back as Comment spans, which are handled below, so the line starts in
    // Text mode.
    case SyntaxState::Comment:
        break;
    case SyntaxState::ScriptTag:
    case SyntaxState::StyleTag:
        mode = Mode::InTag;
        rawAfterTag = true;
        break;
    default:
        mode = Mode::Raw;
        break;
    }

    std::vector<SyntaxSpan> spans;
    const QStringView rest = m_t.sliced(from);
    // Span offsets are relative to rest, so from is added to each of them.
    const SyntaxState end = scanSyntaxLine(rest, state.syntax, spans);
    qsizetype cursor = from;
    qsizetype tagStart = from;
    bool proseValue = false;
    bool valueOpen = false; // the last value read runs on past the line end
    for (const SyntaxSpan& span : spans) {
        const qsizetype start = from + span.start;
        const qsizetype stop = start + span.length;
        const QStringView text = m_t.sliced(start, span.length);
        // In Text mode, the gap between one span and the next is prose.
        if (mode == Mode::Text && start > cursor)
            addProse(cursor, start);
        switch (span.kind) {
        case SyntaxKind::Entity:
            // Kept as prose so that merging joins it to the letters around it, and words() then
            // decides whether it cuts a word.
            if (mode == Mode::Text)
                addProse(start, stop); // read with the word around it
            break;
        case SyntaxKind::Comment:
            if (mode == Mode::Text)
                m_joints.push_back({start, stop, true});
            break;
        case SyntaxKind::Tag:
            // Any end tag returns to Text mode, because inside a script or a style sheet the only
            // tag span is the end tag.
            if (text.startsWith(u"</")) { // in a script or a style sheet, only its end tag
                mode = Mode::Text;
                m_joints.push_back({start, stop, tagJoins(text)});
            } else if (mode != Mode::Raw && text.size() > 1 && text[0] == u'<'
                       && text[1].isLetter()) {
                mode = Mode::InTag;
                tagStart = start;
                const QStringView name = text.sliced(1);
                rawAfterTag = name.compare(u"script", Qt::CaseInsensitive) == 0
                    || name.compare(u"style", Qt::CaseInsensitive) == 0;
                proseValue = false;
            } else if (mode == Mode::InTag && (text == u">" || text == u"/>")) {
                mode = rawAfterTag && text == u">" ? Mode::Raw : Mode::Text;
                if (mode == Mode::Text)
                    m_joints.push_back({tagStart, stop, tagJoins(m_t.sliced(tagStart))});
            }
            break;
        case SyntaxKind::Attribute:
            if (mode == Mode::InTag)
                proseValue = !rawAfterTag && isProseAttribute(text);
            break;
        case SyntaxKind::Value:
            if (mode == Mode::InTag) {
                const QChar quote = text[0];
                const bool quoted = quote == u'"' || quote == u'\'';
                // Open means the value has a quote, has no closing quote, and reaches the line
                // end. So alt="A pic and a lone " at the end are open, while "x" is closed.
                valueOpen
                    = quoted && (text.size() == 1 || text.back() != quote) && stop == m_t.size();
                if (proseValue) {
                    const qsizetype inner = quoted ? start + 1 : start;
                    // The quotes are left out, and an open value runs to the line end.
                    addProse(inner, quoted && !valueOpen ? stop - 1 : stop);
                }
            }
            break;
        default:
            break;
        }
        cursor = stop;
    }
    if (mode == Mode::Text && cursor < m_t.size())
        addProse(cursor, m_t.size());

    // Sorted by start so that the merge below only has to compare each range with the last one.
    std::sort(m_prose.begin(), m_prose.end());
    // Neighbouring pieces of prose (text and its entities) read as one.
    std::vector<std::pair<qsizetype, qsizetype>> joined;
    // For example, text [0,3) "caf" and entity [3,11) "&eacute;" become [0,11). The whole run then
    // reaches words(), where the cut pieces are dropped.
    for (const auto& range : m_prose) {
        if (!joined.empty() && joined.back().second == range.first)
            joined.back().second = range.second;
        else
            joined.push_back(range);
    }
    for (const auto& [a, b] : joined)
        words(a, b);

    ProseState next;
    next.syntax = end;
    // Only an ordinary start tag left open by the line end is carried over. Script and style tags
    // are carried by the scanner's own state.
    if (end == SyntaxState::Text && mode == Mode::InTag && !rawAfterTag) {
        next.tag = valueOpen ? ProseState::Tag::QuotedValue : ProseState::Tag::Attributes;
        if (valueOpen) // the quote the value began with, which the last span starts with
            next.quote = m_t[from + spans.back().start].unicode();
        // Keeps a prose attribute whose "=" or value is still to come on the next line.
        next.proseAttribute = proseValue;
    }
    return next;
}

bool LineReader::joinedBefore(qsizetype at) const
{
    // Follows a chain of joints backwards from at. The word goes on past the joints when a letter
    // stands just before the first joining one, as with "ord" at 8 in "<b>W</b>ord": "</b>" ends
    // at 8 and "W" stands before it. A joint that parts words, or no joint at all, ends the
    // search.
    for (qsizetype pos = at;;) {
        const auto j = std::find_if(m_joints.begin(), m_joints.end(),
                                    [&](const Joint& joint) { return joint.end == pos; });
        if (j == m_joints.end() || !j->joins)
            return false;
        pos = j->start;
        if (pos > 0 && isWordLetter(codePointBefore(m_t, pos)))
            return true;
    }
}

bool LineReader::joinedAfter(qsizetype at) const
{
    // The mirror of joinedBefore, following joints forwards from the word's end.
    for (qsizetype pos = at;;) {
        const auto j = std::find_if(m_joints.begin(), m_joints.end(),
                                    [&](const Joint& joint) { return joint.start == pos; });
        if (j == m_joints.end() || !j->joins)
            return false;
        pos = j->end;
        if (pos < m_t.size() && isWordLetter(codePointAt(m_t, pos)))
            return true;
    }
}

void LineReader::words(qsizetype from, qsizetype to)
{
    qsizetype i = from;
    while (i < to) {
        while (i < to && m_t[i].isSpace())
            ++i;
        const qsizetype chunk = i;
        while (i < to && !m_t[i].isSpace())
            ++i;
        const QStringView piece = m_t.sliced(chunk, i - chunk);
        // Addresses, paths and file names are not words.
        if (piece.isEmpty() || piece.contains(u"://") || piece.contains(u'@')
            || piece.contains(u'/') || piece.contains(u'\\')
            || piece.startsWith(u"www.", Qt::CaseInsensitive))
            continue;
        qsizetype j = chunk;
        bool afterJoiningEntity = false;
        while (j < i) {
            if (m_t[j] == u'&') {
                const qsizetype length = entityLength(m_t, j, i);
                if (length > 0) {
                    // Remembers whether the entity joins, so that a word starting right after it
                    // is dropped.
                    afterJoiningEntity = entityJoins(m_t.sliced(j + 1, length - 2));
                    j += length;
                    continue;
                }
            }
            int units = 1;
            // Any other non-letter ends the word and clears the entity flag.
            if (!isWordLetter(codePointAt(m_t, j, &units))) {
                afterJoiningEntity = false;
                j += units;
                continue;
            }
            const qsizetype start = j;
            while (j < i) {
                const char32_t c = codePointAt(m_t, j, &units);
                if (isWordLetter(c)) {
                    j += units;
                } else if (isApostrophe(c) && j + 1 < i && isWordLetter(codePointAt(m_t, j + 1))) {
                    j += units;
                } else {
                    break;
                }
            }
            // A word touching a joining entity on either side is only a piece of a word, so it is
            // not checked.
            const bool cutByEntity = afterJoiningEntity
                || (j < i && m_t[j] == u'&' && entityLength(m_t, j, i) > 0
                    && entityJoins(m_t.sliced(j + 1, entityLength(m_t, j, i) - 2)));
            afterJoiningEntity = false;
            if (!cutByEntity)
                word(start, j, chunk, i);
        }
    }
}

void LineReader::word(qsizetype from, qsizetype to, qsizetype chunkFrom, qsizetype chunkTo)
{
    const QStringView w = m_t.sliced(from, to - from);
    const auto letterAt = [&](qsizetype k) {
        // Counts only positions inside the chunk.
        return k >= chunkFrom && k < chunkTo && isWordLetter(codePointAt(m_t, k));
    };
    const QChar before = from > chunkFrom ? m_t[from - 1] : QChar();
    const QChar after = to < chunkTo ? m_t[to] : QChar();
    // Part of a name, a number or a file name: "mp3", "my_var", "index.html", "e.g".
    if (before.isDigit() || after.isDigit() || before == u'_' || after == u'_'
        || (after == u'.' && letterAt(to + 1)) || (before == u'.' && letterAt(from - 2)))
        return;
    qsizetype letters = 0;
    bool lower = false;
    bool upper = false;
    for (qsizetype k = 0; k < w.size(); ++k) {
        // An astral letter counts once, through its high surrogate. Marks add nothing to the
        // count.
        if (w[k].isLetter() || w[k].isHighSurrogate())
            ++letters;
        lower = lower || w[k].isLower();
        upper = upper || w[k].isUpper();
    }
    // "a" and "NASA" are dropped; "iPhone" is checked.
    if (letters < 2 || (upper && !lower))
        return; // single letters and words in capitals
    // Tags are never prose, so a joint can only touch a word at the edge of its prose range.
    if ((from == chunkFrom && joinedBefore(from)) || (to == chunkTo && joinedAfter(to)))
        return;
    m_words.append({m_base + from, w.toString()});
}

} // namespace

ProseState proseWordsOfLine(const PageLine& line, ProseState state, QList<ProseWord>& words)
{
    // The reader lives for this one line only.
    return LineReader(line, words).run(state);
}

QList<ProseWord> proseWordsOfLines(const QList<PageLine>& lines, qsizetype firstChecked,
                                   SyntaxState start)
{
    QList<ProseWord> words;
    QList<ProseWord> context;
    ProseState state;
    state.syntax = start;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines before firstChecked write into context, which is cleared after every line, so they
        // pass on their state but no words.
        QList<ProseWord>& into = i < firstChecked ? context : words;
        state = proseWordsOfLine(lines[i], state, into);
        context.clear();
    }
    return words;
}

} // namespace pagewick
