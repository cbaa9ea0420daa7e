#include "edithistory.h"

#include <algorithm>

namespace pagewick {

void EditHistory::reset()
{
    std::deque<TextChanges>().swap(m_steps);
    m_pos = 0;
}

TextChanges EditHistory::path(int from, int to) const
{
    TextChanges out;
    for (int k = from; k > to; --k)
        out.append(m_steps[static_cast<std::size_t>(k - 1)].inverted());
    for (int k = from; k < to; ++k)
        out.append(m_steps[static_cast<std::size_t>(k)]);
    return out;
}

TextChanges EditHistory::changesTo(int index, const TextChanges& sincePosition) const
{
    TextChanges out = sincePosition.inverted();
    out.append(path(m_pos, index));
    return out;
}

void EditHistory::append(TextChanges sincePosition)
{
    if (m_pos == lastIndex()) {
        m_steps.push_back(std::move(sincePosition));
    } else {
        // The text shown branched off an older entry: the new entry is reached from the last
        // one by going back to that entry first.
        TextChanges step = path(lastIndex(), m_pos);
        step.append(sincePosition);
        m_steps.push_back(std::move(step));
    }
    // Entry 0 is implied by the steps; dropping the oldest step makes entry 1 the new entry 0
    // and shifts every later entry down by one.
    while (m_steps.size() > static_cast<std::size_t>(kMaxEntries))
        m_steps.pop_front();
    m_pos = lastIndex();
}

TextChanges EditHistory::moveTo(int index, const TextChanges& sincePosition)
{
    index = std::clamp(index, 0, lastIndex());
    TextChanges out = changesTo(index, sincePosition).trimmed();
    m_pos = index;
    return out;
}

QString EditHistory::entry(int index, const QString& shown, const TextChanges& sincePosition) const
{
    if (index < 0 || index > lastIndex())
        return QString();
    QString text = shown;
    changesTo(index, sincePosition).applyTo(text);
    return text;
}

std::size_t EditHistory::memoryBytes() const
{
    std::size_t bytes = m_steps.size() * sizeof(TextChanges);
    for (const TextChanges& step : m_steps)
        bytes += step.memoryBytes();
    return bytes;
}

} // namespace pagewick
