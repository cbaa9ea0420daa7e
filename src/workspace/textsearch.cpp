/*
 * Compiles the user's search once, plain text escaped or a regular expression, optionally bounded
 * to whole words and case-insensitive, then finds, counts, visits and replaces its matches in a
 * document. Each scan runs over searchable(text), which has the same offsets as the text, while
 * replacements copy from the original text. Matches of zero length are passed over in every scan,
 * and the scanning methods do nothing when isValid() is false.
 */
#include "workspace/textsearch.h"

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
        // Non-ASCII characters are left as they are; only ASCII other than letters and digits is
        // escaped.
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || u >= 0x80;
        if (plain)
            out += c;
        else
            out += QStringLiteral("\\x{%1}").arg(int(u), 0, 16);
    }
    return out;
}

} // namespace

TextSearch::TextSearch(const QString& pattern, SearchOptions options)
    : m_options(options), m_emptyPattern(pattern.isEmpty())
{
    QString source = options.regularExpression ? pattern : literalPattern(pattern);
    if (options.wholeWord)
        source = QStringLiteral("(?<!\\w)(?:") + source + QStringLiteral(")(?!\\w)");
    // Unicode properties make \w and case-insensitive matching cover letters outside ASCII.
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    m_expression.setPattern(source);
    m_expression.setPatternOptions(flags);
    // Compiles the pattern now rather than at the first search.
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
    if (!m_expression.isValid())
        return QStringLiteral("The regular expression is not valid: %1 (at character %2).")
            .arg(m_expression.errorString())
            .arg(m_expression.patternErrorOffset());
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
    // A high surrogate not followed by a low one, or a low one not preceded by a high one: in "a",
    // U+D800, "b" the unit at 1 is lone.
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
    // No lone surrogate: the text itself is returned, with no copy.
    if (first == n)
        return text;
    QString copy = text;
    char16_t* out = reinterpret_cast<char16_t*>(copy.data());
    for (qsizetype i = first; i < n; ++i)
        if (lone(i))
            out[i] = QChar::ReplacementCharacter;
    return copy;
}

// The first non-empty match of expression in text[from, limit).
std::optional<TextMatch> firstMatch(const QRegularExpression& expression, const QString& text,
                                    qsizetype from, qsizetype limit)
{
    // Matches start at from; a match starting at limit or later ends the scan.
    QRegularExpressionMatchIterator it = expression.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= limit)
            break;
        if (m.capturedLength() > 0 && m.capturedEnd() <= text.size())
            return TextMatch{m.capturedStart(), m.capturedLength()};
    }
    return std::nullopt;
}

} // namespace

std::optional<TextMatch> TextSearch::findNext(const QString& text, qsizetype from, bool wrap) const
{
    if (!isValid())
        return std::nullopt;
    // A position outside the text is moved to its nearest end.
    from = std::clamp<qsizetype>(from, 0, text.size());
    const QString subject = searchable(text);
    // A limit one past the end lets a match start anywhere from from to the end.
    if (auto m = firstMatch(m_expression, subject, from, subject.size() + 1))
        return m;
    // The second scan finds only matches that start before from; a search starting at 0 has
    // already seen the whole text.
    if (wrap && from > 0)
        return firstMatch(m_expression, subject, 0, from);
    return std::nullopt;
}

std::optional<TextMatch> TextSearch::findPrevious(const QString& text, qsizetype from,
                                                  bool wrap) const
{
    if (!isValid())
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, text.size());
    // Walks every match in order: before ends up as the last one ending at or before from, last as
    // the last one in the text. With matches [2,5) and [8,11), from 9 gives [2,5); from 1 gives
    // nothing, or [8,11) when wrapping.
    std::optional<TextMatch> before;
    std::optional<TextMatch> last;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(searchable(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        const TextMatch match{m.capturedStart(), m.capturedLength()};
        if (match.end() <= from)
            before = match;
        last = match;
    }
    if (before)
        return before;
    return wrap ? last : std::nullopt;
}

qsizetype TextSearch::countMatches(const QString& text) const
{
    if (!isValid())
        return 0;
    qsizetype count = 0;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(searchable(text));
    while (it.hasNext())
        if (it.next().capturedLength() > 0)
            ++count;
    return count;
}

void TextSearch::forEachMatch(const QString& text,
                              const std::function<bool(const TextMatch&)>& visit) const
{
    if (!isValid())
        return;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(searchable(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // visit returns false to stop the walk early.
        if (m.capturedLength() > 0 && !visit(TextMatch{m.capturedStart(), m.capturedLength()}))
            return;
    }
}

QString TextSearch::expand(const QString& text, const QRegularExpressionMatch& match,
                           const QString& replacement) const
{
    // Plain-text searches insert the replacement exactly as typed.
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
        // Only one digit is read: "\12" is group 1 followed by "2". A group that took no part in
        // the match, or does not exist, adds nothing.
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
    // Matched again, anchored at match.start; if the text no longer matches there, the replacement
    // is returned as it stands.
    if (!m_options.regularExpression)
        return replacement;
    // Match again at the same place so the groups are known; anchored, so it cannot move.
    const QRegularExpressionMatch m
        = m_expression.match(searchable(text), match.start, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? expand(text, m, replacement) : replacement;
}

ReplaceAllResult TextSearch::replaceAll(const QString& text, const QString& replacement) const
{
    // Returns the whole new text and the count, and for one edit the span from the first match's
    // start to the last match's end with what replaces it; with no match, or an invalid search,
    // the text comes back unchanged.
    ReplaceAllResult result;
    if (!isValid()) {
        result.text = text;
        return result;
    }
    QString out;
    qsizetype copied = 0;
    qsizetype firstStart = -1;
    qsizetype lastEnd = 0;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(searchable(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        if (firstStart < 0) {
            firstStart = m.capturedStart();
            // Space is reserved only once something matches, so a search with no match builds
            // nothing.
            out.reserve(text.size() + text.size() / 8);
        }
        // The unchanged stretch between the previous match and this one is copied from the
        // original text.
        out.append(QStringView(text).sliced(copied, m.capturedStart() - copied));
        out.append(expand(text, m, replacement));
        copied = m.capturedEnd();
        lastEnd = copied;
        ++result.count;
    }
    if (result.count == 0) {
        result.text = text;
        return result;
    }
    out.append(QStringView(text).sliced(copied));
    result.changedStart = firstStart;
    result.changedLength = lastEnd - firstStart;
    // The new span is the output less the unchanged tail and head. For "a one b one c" with "one"
    // replaced by "1", matches are [2,5) and [8,11), the output "a 1 b 1 c" has 9 characters, so 9
    // - (13 - 11) - 2 = 5 gives "1 b 1".
    const qsizetype newLength = out.size() - (text.size() - lastEnd) - firstStart;
    result.changedText = out.mid(firstStart, newLength);
    result.text = std::move(out);
    return result;
}

} // namespace pagewick
