#include "textchanges.h"

#include <algorithm>

namespace pagewick {

namespace {

std::size_t heapBytes(const QString& s)
{
    // Allocated characters plus the terminating NUL and the shared-data header.
    const qsizetype capacity = s.capacity();
    return capacity > 0 ? 2 * sizeof(void*) + static_cast<std::size_t>(capacity + 1) * sizeof(QChar)
                        : 0;
}

} // namespace

TextChanges TextChanges::fromSorted(std::vector<TextChange> changes)
{
    TextChanges out;
    out.m_changes = std::move(changes);
    return out;
}

void TextChanges::record(qsizetype pos, const QString& removed, const QString& inserted)
{
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    const qsizetype end = pos + removed.size();

    // The first change whose place in the text after reaches pos, and what the changes
    // before it shifted.
    std::size_t first = 0;
    qsizetype shiftBefore = 0;
    for (; first < m_changes.size(); ++first) {
        const TextChange& c = m_changes[first];
        if (c.pos + shiftBefore + c.inserted.size() >= pos)
            break;
        shiftBefore += c.inserted.size() - c.removed.size();
    }
    // One past the last change that starts at or before the edit's end: every change from
    // first up to there touches the edit and becomes one with it.
    std::size_t last = first;
    for (qsizetype shift = shiftBefore;
         last < m_changes.size() && m_changes[last].pos + shift <= end; ++last)
        shift += m_changes[last].inserted.size() - m_changes[last].removed.size();

    if (first == last) {
        m_changes.insert(m_changes.begin() + static_cast<std::ptrdiff_t>(first),
                         TextChange{pos - shiftBefore, removed, inserted});
        return;
    }

    // The merged change spans, in the text after, from the first touched change (or the edit)
    // to the last one (or the edit). What it removed from the text before is each touched
    // change's own removed text, and between them the characters the edit removed, which
    // were unchanged until now.
    const TextChange& firstChange = m_changes[first];
    const qsizetype firstAt = firstChange.pos + shiftBefore;
    const qsizetype start = std::min(pos, firstAt);
    QString before;
    qsizetype at = start; // walks the text after
    qsizetype lastAt = 0;
    qsizetype shift = shiftBefore;
    for (std::size_t k = first; k < last; ++k) {
        const TextChange& c = m_changes[k];
        const qsizetype cAt = c.pos + shift;
        if (cAt > at)
            before.append(QStringView(removed).sliced(at - pos, cAt - at));
        before.append(c.removed);
        at = cAt + c.inserted.size();
        lastAt = cAt;
        shift += c.inserted.size() - c.removed.size();
    }
    if (end > at)
        before.append(QStringView(removed).sliced(at - pos, end - at));

    QString after;
    if (pos > firstAt)
        after.append(QStringView(firstChange.inserted).first(pos - firstAt));
    after.append(inserted);
    if (at > end)
        after.append(QStringView(m_changes[last - 1].inserted).sliced(end - lastAt));

    TextChange merged{start - shiftBefore, std::move(before), std::move(after)};
    m_changes.erase(m_changes.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    m_changes.begin() + static_cast<std::ptrdiff_t>(last));
    m_changes[first] = std::move(merged);
}

void TextChanges::append(const TextChanges& later)
{
    // From the end backwards, so that each change's position still holds when it is made.
    for (auto c = later.m_changes.rbegin(); c != later.m_changes.rend(); ++c)
        record(c->pos, c->removed, c->inserted);
}

TextChanges TextChanges::inverted() const
{
    TextChanges out;
    out.m_changes.reserve(m_changes.size());
    qsizetype shift = 0;
    for (const TextChange& c : m_changes) {
        out.m_changes.push_back({c.pos + shift, c.inserted, c.removed});
        shift += c.inserted.size() - c.removed.size();
    }
    return out;
}

TextChanges TextChanges::trimmed() const
{
    TextChanges out;
    for (const TextChange& c : m_changes) {
        const QStringView removed(c.removed);
        const QStringView inserted(c.inserted);
        const qsizetype shorter = std::min(removed.size(), inserted.size());
        qsizetype head = 0;
        while (head < shorter && removed[head] == inserted[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head
               && removed[removed.size() - 1 - tail] == inserted[inserted.size() - 1 - tail])
            ++tail;
        if (head == 0 && tail == 0) {
            out.m_changes.push_back(c);
            continue;
        }
        if (head + tail == removed.size() && head + tail == inserted.size())
            continue; // nothing changes here
        out.m_changes.push_back({c.pos + head,
                                 removed.sliced(head, removed.size() - head - tail).toString(),
                                 inserted.sliced(head, inserted.size() - head - tail).toString()});
    }
    return out;
}

bool TextChanges::changesNothing() const
{
    return std::all_of(m_changes.begin(), m_changes.end(),
                       [](const TextChange& c) { return c.removed == c.inserted; });
}

void TextChanges::applyTo(QString& text) const
{
    for (auto c = m_changes.rbegin(); c != m_changes.rend(); ++c)
        text.replace(c->pos, c->removed.size(), c->inserted);
}

std::size_t TextChanges::memoryBytes() const
{
    std::size_t bytes = m_changes.capacity() * sizeof(TextChange);
    for (const TextChange& c : m_changes)
        bytes += heapBytes(c.removed) + heapBytes(c.inserted);
    return bytes;
}

} // namespace pagewick
