#include "text/textsearch.h"

namespace pagewick {

namespace {

// Plain text as a pattern that matches exactly it. Every ASCII character but letters and
// digits is written by its code: QRegularExpression::escape writes a NUL as "\\0", which
// runs into a digit after it and becomes another character.
QString literalPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || u >= 0x80;
        if (plain)
            out += c;
        else
            out += QStringLiteral("\\x{%1}").arg(int(u), 0, 16);
    }
    return out;
}

// A regular expression with each ^ and $ written out as the line start and line end of a
// text whose lines end at a CR LF, a lone LF or a lone CR. The engine's own multi-line ^ and $
// would also stand between the CR and the LF of a CR LF, since either alone ends a line too.
// A ^ or $ inside a character class, after a backslash, in \Q...\E, in a comment (?#...),
// in a verb (*...) or in the option reset (?^) is left as it is.
QString withLineAnchors(const QString& pattern)
{
    static const QString lineStart = QStringLiteral("(?:\\A|(?<=\\n)|(?<=\\r)(?!\\n))");
    static const QString lineEnd = QStringLiteral("(?:\\z|(?=\\r)|(?<!\\r)(?=\\n))");
    const qsizetype n = pattern.size();
    const auto at = [&](qsizetype i) { return i < n ? pattern[i] : QChar(); };
    // The index just past the first to at or after from (the end of the pattern without one).
    const auto past = [&](const QString& to, qsizetype from) {
        const qsizetype found = pattern.indexOf(to, from);
        return found < 0 ? n : found + to.size();
    };
    QString out;
    out.reserve(n + 16);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        qsizetype next = i + 1; // the end of what is copied as it stands
        if (c == u'\\') {
            const QChar e = at(i + 1);
            if (e == u'Q')
                next = past(QStringLiteral("\\E"), i + 2);
            else if ((e == u'p' || e == u'P') && at(i + 2) == u'{')
                next = past(QStringLiteral("}"), i + 3);
            else if (e == u'c')
                next = std::min(i + 3, n);
            else
                next = std::min(i + 2, n);
        } else if (c == u'[') {
            // A ] first in the class, or first after its ^, stands for itself.
            next = i + 1;
            if (at(next) == u'^')
                ++next;
            if (at(next) == u']')
                ++next;
            while (next < n && pattern[next] != u']') {
                if (pattern[next] == u'\\')
                    next += 2;
                else if (pattern[next] == u'[' && at(next + 1) == u':')
                    next = past(QStringLiteral(":]"), next + 2);
                else
                    ++next;
            }
            next = std::min(next + 1, n);
        } else if (c == u'(' && at(i + 1) == u'?' && at(i + 2) == u'#') {
            next = past(QStringLiteral(")"), i + 3);
        } else if (c == u'(' && at(i + 1) == u'*') {
            next = past(QStringLiteral(")"), i + 2);
        } else if (c == u'(' && at(i + 1) == u'?' && at(i + 2) == u'^') {
            next = i + 3;
        } else if (c == u'^') {
            out += lineStart;
            i = next;
            continue;
        } else if (c == u'$') {
            out += lineEnd;
            i = next;
            continue;
        }
        out += QStringView(pattern).sliced(i, next - i);
        i = next;
    }
    return out;
}

} // namespace

TextSearch::TextSearch(const QString& pattern, SearchOptions options)
    : m_options(options), m_emptyPattern(pattern.isEmpty())
{
    QString source = options.regularExpression ? withLineAnchors(pattern) : literalPattern(pattern);
    if (options.wholeWord)
        source = QStringLiteral("(?<!\\w)(?:") + source + QStringLiteral(")(?!\\w)");
    // A dot matches anything but a CR or an LF, whichever ends the line.
    source.prepend(QStringLiteral("(*ANYCRLF)"));
    if (options.regularExpression)
        m_typed = pattern;
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    m_expression.setPattern(source);
    m_expression.setPatternOptions(flags);
    m_expression.optimize();
}

bool TextSearch::isValid() const
{
    return !m_emptyPattern && m_expression.isValid();
}

QString TextSearch::error() const
{
    if (m_emptyPattern)
        return QStringLiteral("There is nothing to find.");
    if (!m_expression.isValid()) {
        // Told of the pattern as typed, whose characters the user counts, where it is at
        // fault itself.
        const QRegularExpression typed(m_typed);
        const QRegularExpression& faulty = typed.isValid() ? m_expression : typed;
        return QStringLiteral("The regular expression is not valid: %1 (at character %2).")
            .arg(faulty.errorString())
            .arg(faulty.patternErrorOffset());
    }
    return QString();
}

namespace {

// The regular-expression engine refuses a subject that is not valid UTF-16, and a document
// may hold a lone surrogate (pasted from elsewhere). Searching a copy in which each lone
// surrogate stands as U+FFFD finds the same matches at the same offsets, since both are one
// code unit; texts without one are searched as they are, without a copy.
QString searchable(const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    auto lone = [&](qsizetype i) {
        const char16_t c = units[i];
        if (QChar::isHighSurrogate(c))
            return i + 1 >= n || !QChar::isLowSurrogate(units[i + 1]);
        if (QChar::isLowSurrogate(c))
            return i == 0 || !QChar::isHighSurrogate(units[i - 1]);
        return false;
    };
    qsizetype first = 0;
    while (first < n && !lone(first))
        ++first;
    if (first == n)
        return text;
    QString copy = text;
    char16_t* out = reinterpret_cast<char16_t*>(copy.data());
    for (qsizetype i = first; i < n; ++i)
        if (lone(i))
            out[i] = QChar::ReplacementCharacter;
    return copy;
}

// The matches of an expression in a text from an offset, in order, empty ones included.
// QRegularExpressionMatchIterator stops both at the end of the text and when the engine gives
// up; only in the second case is the match it last looked for not valid. The one exception is
// an empty match at the very end of the text, after which it looks beyond the end, which is
// never valid.
class Matches {
public:
    Matches(const QRegularExpression& expression, const QString& text, qsizetype from = 0)
        : m_it(expression.globalMatch(text, from)), m_size(text.size())
    {
    }

    // The next match, or false at the end (or when the engine gave up).
    bool next(QRegularExpressionMatch& match)
    {
        if (!m_it.hasNext()) {
            m_gaveUp = !m_it.isValid() && !m_emptyAtEnd;
            return false;
        }
        match = m_it.next();
        m_emptyAtEnd = match.capturedLength() == 0 && match.capturedStart() == m_size;
        return true;
    }
    bool gaveUp() const { return m_gaveUp; }

private:
    QRegularExpressionMatchIterator m_it;
    qsizetype m_size;
    bool m_emptyAtEnd = false;
    bool m_gaveUp = false;
};

// The first non-empty match of expression in text[from, limit); gaveUp tells whether the
// engine gave up before one was found.
std::optional<TextMatch> firstMatch(const QRegularExpression& expression, const QString& text,
                                    qsizetype from, qsizetype limit, bool& gaveUp)
{
    Matches matches(expression, text, from);
    QRegularExpressionMatch m;
    while (matches.next(m)) {
        if (m.capturedStart() >= limit)
            break;
        if (m.capturedLength() > 0 && m.capturedEnd() <= text.size())
            return TextMatch{m.capturedStart(), m.capturedLength()};
    }
    gaveUp = matches.gaveUp();
    return std::nullopt;
}

} // namespace

std::optional<TextMatch> TextSearch::findNext(const QString& text, qsizetype from, bool wrap) const
{
    m_gaveUp = false;
    if (!isValid())
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, text.size());
    const QString subject = searchable(text);
    if (auto m = firstMatch(m_expression, subject, from, subject.size() + 1, m_gaveUp))
        return m;
    if (wrap && from > 0 && !m_gaveUp)
        return firstMatch(m_expression, subject, 0, from, m_gaveUp);
    return std::nullopt;
}

std::optional<TextMatch> TextSearch::findPrevious(const QString& text, qsizetype from,
                                                  bool wrap) const
{
    m_gaveUp = false;
    if (!isValid())
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, text.size());
    std::optional<TextMatch> before;
    std::optional<TextMatch> last;
    const QString subject = searchable(text);
    Matches matches(m_expression, subject);
    QRegularExpressionMatch m;
    while (matches.next(m)) {
        if (m.capturedLength() == 0)
            continue;
        const TextMatch match{m.capturedStart(), m.capturedLength()};
        if (match.end() <= from)
            before = match;
        last = match;
    }
    // A match found before the engine gave up may not be the last one before from.
    m_gaveUp = matches.gaveUp();
    if (m_gaveUp)
        return std::nullopt;
    if (before)
        return before;
    return wrap ? last : std::nullopt;
}

qsizetype TextSearch::countMatches(const QString& text) const
{
    m_gaveUp = false;
    if (!isValid())
        return 0;
    qsizetype count = 0;
    const QString subject = searchable(text);
    Matches matches(m_expression, subject);
    QRegularExpressionMatch m;
    while (matches.next(m))
        if (m.capturedLength() > 0)
            ++count;
    m_gaveUp = matches.gaveUp();
    return m_gaveUp ? 0 : count;
}

void TextSearch::forEachMatch(const QString& text,
                              const std::function<bool(const TextMatch&)>& visit) const
{
    if (!isValid())
        return;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(searchable(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() > 0 && !visit(TextMatch{m.capturedStart(), m.capturedLength()}))
            return;
    }
}

QString TextSearch::expand(const QString& text, const QRegularExpressionMatch& match,
                           const QString& replacement) const
{
    if (!m_options.regularExpression)
        return replacement;
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'\\' || i + 1 == replacement.size()) {
            out.append(c);
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next.isDigit() && next.unicode() < 128) {
            // Taken from the text itself, lone surrogates and all.
            const int group = next.unicode() - u'0';
            if (match.capturedStart(group) >= 0)
                out.append(QStringView(text).sliced(match.capturedStart(group),
                                                    match.capturedLength(group)));
            ++i;
        } else if (next == u'\\') {
            out.append(u'\\');
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString TextSearch::replacementFor(const QString& text, const TextMatch& match,
                                   const QString& replacement) const
{
    m_gaveUp = false;
    if (!m_options.regularExpression)
        return replacement;
    // Match again at the same place so the groups are known; anchored, so it cannot move.
    const QRegularExpressionMatch m
        = m_expression.match(searchable(text), match.start, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
    m_gaveUp = !m.isValid();
    return m.hasMatch() ? expand(text, m, replacement) : replacement;
}

ReplaceAllResult TextSearch::replaceAll(const QString& text, const QString& replacement) const
{
    m_gaveUp = false;
    ReplaceAllResult result;
    if (!isValid()) {
        result.text = text;
        return result;
    }
    QString out;
    qsizetype copied = 0;
    qsizetype firstStart = -1;
    qsizetype lastEnd = 0;
    const QString subject = searchable(text);
    Matches matches(m_expression, subject);
    QRegularExpressionMatch m;
    while (matches.next(m)) {
        if (m.capturedLength() == 0)
            continue;
        if (firstStart < 0) {
            firstStart = m.capturedStart();
            out.reserve(text.size() + text.size() / 8);
        }
        out.append(QStringView(text).sliced(copied, m.capturedStart() - copied));
        out.append(expand(text, m, replacement));
        copied = m.capturedEnd();
        lastEnd = copied;
        ++result.count;
    }
    m_gaveUp = matches.gaveUp();
    if (result.count == 0 || m_gaveUp) {
        // Replacing the matches found before the engine gave up would leave the rest of the
        // text unreplaced without a word: nothing is replaced.
        result.count = 0;
        result.text = text;
        return result;
    }
    out.append(QStringView(text).sliced(copied));
    result.changedStart = firstStart;
    result.changedLength = lastEnd - firstStart;
    const qsizetype newLength = out.size() - (text.size() - lastEnd) - firstStart;
    result.changedText = out.mid(firstStart, newLength);
    result.text = std::move(out);
    return result;
}

} // namespace pagewick
