#include "edithistory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pagewick {

namespace {

// Large blocks first, then small ones, then single characters: memcmp runs at memory speed,
// so a key release on a 10 MB document costs a few milliseconds, not a character loop.
constexpr qsizetype kBigBlock = 4096;
constexpr qsizetype kSmallBlock = 64;

bool sameBlock(const QChar* a, const QChar* b, qsizetype n)
{
    return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(QChar)) == 0;
}

// Number of leading characters a and b have in common, looking at no more than n.
qsizetype commonPrefix(const QChar* a, const QChar* b, qsizetype n)
{
    qsizetype i = 0;
    while (n - i >= kBigBlock && sameBlock(a + i, b + i, kBigBlock))
        i += kBigBlock;
    while (n - i >= kSmallBlock && sameBlock(a + i, b + i, kSmallBlock))
        i += kSmallBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Number of trailing characters the ranges ending at aEnd and bEnd have in common, looking at
// no more than n.
qsizetype commonSuffix(const QChar* aEnd, const QChar* bEnd, qsizetype n)
{
    qsizetype i = 0;
    while (n - i >= kBigBlock && sameBlock(aEnd - i - kBigBlock, bEnd - i - kBigBlock, kBigBlock))
        i += kBigBlock;
    while (n - i >= kSmallBlock
           && sameBlock(aEnd - i - kSmallBlock, bEnd - i - kSmallBlock, kSmallBlock))
        i += kSmallBlock;
    while (i < n && aEnd[-i - 1] == bEnd[-i - 1])
        ++i;
    return i;
}

// text[pos, pos + oldLength) := with, in place when text is not shared, moving only the tail.
void replaceInPlace(QString& text, qsizetype pos, qsizetype oldLength, QStringView with)
{
    if (oldLength == 0 && with.isEmpty())
        return;
    const qsizetype size = text.size();
    const qsizetype tail = size - pos - oldLength;
    const qsizetype growth = with.size() - oldLength;
    if (growth > 0)
        text.resize(size + growth);
    QChar* d = text.data();
    if (growth != 0)
        std::memmove(d + pos + with.size(), d + pos + oldLength,
                     static_cast<std::size_t>(tail) * sizeof(QChar));
    if (!with.isEmpty())
        std::memcpy(d + pos, with.data(), static_cast<std::size_t>(with.size()) * sizeof(QChar));
    if (growth < 0)
        text.resize(size + growth);
}

std::size_t heapBytes(const QString& s)
{
    // Allocated characters plus the terminating NUL and the shared-data header.
    const qsizetype capacity = s.capacity();
    return capacity > 0 ? 2 * sizeof(void*) + static_cast<std::size_t>(capacity + 1) * sizeof(QChar)
                        : 0;
}

} // namespace

EditHistory::EditHistory()
{
    reset(QString());
}

void EditHistory::reset(const QString& entry0)
{
    std::deque<Delta>().swap(m_deltas);
    m_last = entry0;
    m_pos = 0;
    m_cursorIndex = 0;
    m_cursorText = m_last;
}

EditHistory::Delta EditHistory::diff(const QString& before, const QString& after)
{
    Delta d;
    const qsizetype nb = before.size();
    const qsizetype na = after.size();
    // The same string handed in again (a key release that changed nothing) needs no scan.
    if (nb == na && before.constData() == after.constData())
        return d;
    const qsizetype shorter = std::min(nb, na);
    const qsizetype prefix = commonPrefix(before.constData(), after.constData(), shorter);
    const qsizetype suffix
        = commonSuffix(before.constData() + nb, after.constData() + na, shorter - prefix);
    d.pos = prefix;
    d.removedLength = nb - prefix - suffix;
    const qsizetype insertedLength = na - prefix - suffix;
    if (d.removedLength + insertedLength > 0) {
        d.chars.reserve(d.removedLength + insertedLength);
        d.chars.append(QStringView(before).sliced(prefix, d.removedLength));
        d.chars.append(QStringView(after).sliced(prefix, insertedLength));
    }
    return d;
}

void EditHistory::append(const QString& text)
{
    m_deltas.push_back(diff(m_last, text));
    // Entry 0 is implied by the deltas; dropping the oldest change makes entry 1 the new
    // entry 0 and shifts every later entry down by one.
    while (m_deltas.size() > static_cast<std::size_t>(kMaxEntries))
        m_deltas.pop_front();
    m_last = text;
    m_pos = lastIndex();
    // The next read is almost always Undo from here; drop any private copy of an older entry.
    m_cursorIndex = m_pos;
    m_cursorText = m_last;
}

void EditHistory::moveCursorTo(int index) const
{
    const int last = lastIndex();
    if (index == last) {
        m_cursorIndex = last;
        m_cursorText = m_last;
        return;
    }
    if (last - index < std::abs(m_cursorIndex - index)) {
        m_cursorIndex = last;
        m_cursorText = m_last;
    }
    while (m_cursorIndex > index) {
        const Delta& d = m_deltas[static_cast<std::size_t>(m_cursorIndex - 1)];
        replaceInPlace(m_cursorText, d.pos, d.chars.size() - d.removedLength, d.removed());
        --m_cursorIndex;
    }
    while (m_cursorIndex < index) {
        const Delta& d = m_deltas[static_cast<std::size_t>(m_cursorIndex)];
        replaceInPlace(m_cursorText, d.pos, d.removedLength, d.inserted());
        ++m_cursorIndex;
    }
}

QString EditHistory::entry(int index) const
{
    if (index < 0 || index > lastIndex())
        return QString();
    moveCursorTo(index);
    return m_cursorText;
}

void EditHistory::setPosition(int pos)
{
    m_pos = std::clamp(pos, 0, lastIndex());
}

std::size_t EditHistory::memoryBytes() const
{
    std::size_t bytes = heapBytes(m_last);
    if (m_cursorText.constData() != m_last.constData())
        bytes += heapBytes(m_cursorText);
    bytes += m_deltas.size() * sizeof(Delta);
    for (const Delta& d : m_deltas)
        bytes += heapBytes(d.chars);
    return bytes;
}

} // namespace pagewick
