#include "validator/problem.h"

#include "text/textchanges.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pagewick {

namespace {

bool isLineEndChar(QChar c)
{
    return c == u'\r' || c == u'\n';
}

qsizetype lineEndChars(QStringView s)
{
    return std::count_if(s.begin(), s.end(), isLineEndChar);
}

qsizetype crLfPairs(QStringView s)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        pairs += s[i] == u'\r' && s[i + 1] == u'\n';
    return pairs;
}

// The start of the line that holds each offset met in increasing order, reading the text
// between two of them once.
class LineStarts {
public:
    explicit LineStarts(QStringView text) : m_text(text) { }

    // Line and line start of offset.
    std::pair<int, qsizetype> at(qsizetype offset)
    {
        for (; m_pos < offset; ++m_pos) {
            const QChar c = m_text[m_pos];
            if (c == u'\r' || (c == u'\n' && (m_pos == 0 || m_text[m_pos - 1] != u'\r')))
                ++m_line;
            if (c == u'\r' || c == u'\n')
                m_lineStart = m_pos + 1;
        }
        return {m_line, m_lineStart};
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

ProblemSeverity severityOf(NestingProblem problem)
{
    return problem == NestingProblem::CrossedElement ? ProblemSeverity::Error
                                                     : ProblemSeverity::Warning;
}

// A change as moveProblems reads it: changes that meet are joined, so that the characters
// just before and just after each one are unchanged ones, readable in the text after.
struct Change {
    qsizetype pos = 0; // in the text before
    QString removed;
    QString inserted;
    qsizetype posNow = 0; // in the text after
};

std::vector<Change> joinedChanges(const TextChanges& changes)
{
    std::vector<Change> out;
    qsizetype shift = 0;
    for (const TextChange& c : changes.changes()) {
        if (!out.empty() && out.back().pos + out.back().removed.size() == c.pos) {
            out.back().removed += c.removed;
            out.back().inserted += c.inserted;
        } else {
            out.push_back({c.pos, c.removed, c.inserted, c.pos + shift});
        }
        shift += c.inserted.size() - c.removed.size();
    }
    return out;
}

class ProblemMover {
public:
    ProblemMover(const TextChanges& changes, qsizetype sizeNow, const CharacterAt& at)
        : m_changes(joinedChanges(changes)), m_sizeNow(sizeNow), m_at(at)
    {
        qsizetype shift = 0;
        for (const Change& c : m_changes) {
            shift += c.inserted.size() - c.removed.size();
            m_shiftAfter.push_back(shift);
        }
    }

    QList<Problem> run(const QList<Problem>& problems);

private:
    QChar charNow(qsizetype offset) const
    {
        return offset >= 0 && offset < m_sizeNow ? m_at(offset) : QChar();
    }
    // How many more lines the text has up to the end of change c than it had.
    qsizetype lineDelta(const Change& c) const;
    // The start, in the text after, of the line of a problem whose line started at lineStart
    // in the text before, when change last (the last one before the problem) ends at or after
    // lineStart.
    qsizetype lineStartNow(std::size_t last, qsizetype lineStart);

    std::vector<Change> m_changes;
    std::vector<qsizetype> m_shiftAfter; // what each change and those before it add to offsets
    qsizetype m_sizeNow;
    const CharacterAt& m_at;
    // The line start searched for last, and the change it was searched back from.
    std::size_t m_searchedFrom = std::size_t(-1);
    qsizetype m_searchedStart = 0;
};

qsizetype ProblemMover::lineDelta(const Change& c) const
{
    // A CR LF is one line end: count the CR and LF characters, less the pairs they form, in
    // the change with the unchanged character on each side of it.
    const QChar before = charNow(c.posNow - 1);
    const QChar after = charNow(c.posNow + c.inserted.size());
    const auto pairsAround = [&](const QString& middle) {
        QString window;
        window.reserve(middle.size() + 2);
        if (!before.isNull())
            window += before;
        window += middle;
        if (!after.isNull())
            window += after;
        return crLfPairs(window);
    };
    const qsizetype now = lineEndChars(c.inserted) - pairsAround(c.inserted);
    const qsizetype then = lineEndChars(c.removed) - pairsAround(c.removed);
    return now - then;
}

qsizetype ProblemMover::lineStartNow(std::size_t last, qsizetype lineStart)
{
    // Back from the problem over the changes on its line: the line now starts after the last
    // line end one of them inserted, or where it started, or, when a change took the line end
    // before it, where the line before it started.
    for (std::size_t i = last + 1; i-- > 0;) {
        const Change& c = m_changes[i];
        if (c.pos + c.removed.size() < lineStart)
            return lineStart + m_shiftAfter[i]; // the line end before the line is unchanged
        const QStringView inserted(c.inserted);
        for (qsizetype j = inserted.size(); j-- > 0;) {
            if (isLineEndChar(inserted[j]))
                return c.posNow + j + 1;
        }
        if (c.pos < lineStart) {
            if (m_searchedFrom != i) {
                qsizetype k = c.posNow - 1;
                while (k >= 0 && !isLineEndChar(charNow(k)))
                    --k;
                m_searchedFrom = i;
                m_searchedStart = k + 1;
            }
            return m_searchedStart;
        }
    }
    return lineStart; // no change before the line
}

QList<Problem> ProblemMover::run(const QList<Problem>& problems)
{
    // Problems are read in document order; those a checker keeps already are.
    std::vector<qsizetype> order(std::size_t(problems.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto byOffset
        = [&](qsizetype a, qsizetype b) { return problems[a].offset < problems[b].offset; };
    if (!std::is_sorted(order.begin(), order.end(), byOffset))
        std::stable_sort(order.begin(), order.end(), byOffset);

    QList<Problem> out;
    out.reserve(problems.size());
    std::size_t next = 0; // the first change not wholly before the problem
    qsizetype shift = 0;  // what the changes before it add to offsets
    qsizetype lines = 0;  // and to line numbers
    for (const qsizetype index : order) {
        const Problem& p = problems[index];
        if (!p.hasPlace()) {
            out.append(p);
            continue;
        }
        const auto isBefore = [&](const Change& c) {
            return c.removed.isEmpty() ? c.pos <= p.offset : c.pos + c.removed.size() <= p.offset;
        };
        while (next < m_changes.size() && isBefore(m_changes[next])) {
            const Change& c = m_changes[next];
            shift += c.inserted.size() - c.removed.size();
            lines += lineDelta(c);
            ++next;
        }
        if (next < m_changes.size()) {
            const Change& c = m_changes[next];
            const bool touched = p.length > 0 ? c.pos < p.offset + p.length
                                              : !c.removed.isEmpty() && c.pos <= p.offset;
            if (touched)
                continue;
        }
        Problem moved = p;
        moved.offset = p.offset + shift;
        moved.line = int(p.line + lines);
        if (next > 0) {
            const Change& last = m_changes[next - 1];
            const qsizetype lineStart = p.offset - (p.column - 1);
            if (last.pos + last.removed.size() >= lineStart)
                moved.column = int(moved.offset - lineStartNow(next - 1, lineStart) + 1);
        }
        out.append(moved);
    }
    return out;
}

} // namespace

QList<Problem> nestingProblems(QStringView text)
{
    QList<NestingFinding> findings = checkNesting(text);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const NestingFinding& a, const NestingFinding& b) {
                         return a.tag.offset < b.tag.offset;
                     });
    QList<Problem> problems;
    problems.reserve(findings.size());
    LineStarts lines(text);
    for (const NestingFinding& f : findings) {
        const auto [line, lineStart] = lines.at(f.tag.offset);
        problems.append({severityOf(f.problem), ProblemSource::Nesting, f.tag.offset, f.tag.length,
                         line, int(f.tag.offset - lineStart + 1), findingMessage(f)});
    }
    return problems;
}

void sortProblems(QList<Problem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        if (a.hasPlace() != b.hasPlace())
            return !a.hasPlace();
        return a.offset < b.offset;
    });
}

QList<Problem> moveProblems(const QList<Problem>& problems, const TextChanges& changes,
                            qsizetype sizeNow, const CharacterAt& charactersNow)
{
    if (changes.isEmpty()) {
        QList<Problem> sorted = problems;
        sortProblems(sorted);
        return sorted;
    }
    return ProblemMover(changes, sizeNow, charactersNow).run(problems);
}

QList<Problem> moveProblems(const QList<Problem>& problems, const TextChanges& changes,
                            QStringView textNow)
{
    return moveProblems(problems, changes, textNow.size(),
                        [textNow](qsizetype i) { return textNow[i]; });
}

} // namespace pagewick
