/*
 * Stores one LineEnd per text block in chunks of up to kChunk entries. Each chunk caches the sum
 * of its extras and its count of soft breaks, and m_counts holds a total per kind, kept up to date
 * through tally. Lookups by block (locate, extraBefore, lineOf) walk the chunks and add up the
 * cached sums, so only the last chunk reached is scanned entry by entry. Edits change one chunk
 * and adjust its caches. insert splits a chunk that grows past kLargestChunk, and replace regroups
 * all chunks when erasing has left too many of them.
 */
#include "blockendings.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace pagewick {

namespace {

constexpr qsizetype kChunk = 1024;
// insert splits a chunk once it grows past this size.
constexpr qsizetype kLargestChunk = 4 * kChunk;

// Each ending's length minus the one position of its block break, in the order of LineEnd.
constexpr std::array<qsizetype, 7> kExtra = {1, 0, 0, 0, 0, 0, -1};

qsizetype extraOf(LineEnd end)
{
    // Indexed by LineEnd's value, which must be 0 to 6. Each entry is the length of lineEndText
    // minus one: "\r\n" gives 1 and the empty soft break gives -1.
    return kExtra[static_cast<std::size_t>(end)];
}

template <typename It> qsizetype extraOf(It from, It to)
{
    return std::accumulate(from, to, qsizetype(0),
                           [](qsizetype sum, LineEnd end) { return sum + extraOf(end); });
}

template <typename It> qsizetype softIn(It from, It to)
{
    return std::count(from, to, LineEnd::Soft);
}

} // namespace

std::vector<BlockEndings::Chunk> BlockEndings::chunked(const std::vector<LineEnd>& ends)
{
    std::vector<Chunk> chunks;
    const auto n = static_cast<qsizetype>(ends.size());
    // For example, 2500 ends give chunks of 1024, 1024 and 452.
    for (qsizetype from = 0; from < n; from += kChunk) {
        Chunk chunk;
        chunk.ends.assign(ends.begin() + from, ends.begin() + std::min(from + kChunk, n));
        chunk.extra = extraOf(chunk.ends.begin(), chunk.ends.end());
        chunk.soft = softIn(chunk.ends.begin(), chunk.ends.end());
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

QStringView lineEndText(LineEnd end)
{
    // In the order of LineEnd; a soft break stands for no character.
    static constexpr std::array<QStringView, 7> kTexts
        = {u"\r\n", u"\n", u"\r", u"\u2029", u"\uFDD0", u"\uFDD1", u""};
    return kTexts[static_cast<std::size_t>(end)];
}

void BlockEndings::assign(qsizetype count, LineEnd end)
{
    rebuild(std::vector<LineEnd>(static_cast<std::size_t>(count), end));
}

void BlockEndings::assign(const std::vector<LineEnd>& ends)
{
    rebuild(ends);
}

void BlockEndings::rebuild(const std::vector<LineEnd>& ends)
{
    m_chunks = chunked(ends);
    m_size = static_cast<qsizetype>(ends.size());
    // All counts are cleared first, so that tally counts each end exactly once.
    m_counts.fill(0);
    for (const LineEnd end : ends)
        tally(end, 1);
}

std::pair<std::size_t, qsizetype> BlockEndings::locate(qsizetype block) const
{
    // A block past the end maps to the end of the last chunk, where insert appends. With no chunks
    // the result is {0, 0}, so at() and set() need a block below the size.
    for (std::size_t c = 0; c < m_chunks.size(); ++c) {
        const auto n = static_cast<qsizetype>(m_chunks[c].ends.size());
        if (block < n)
            return {c, block};
        block -= n;
    }
    if (m_chunks.empty())
        return {0, 0};
    return {m_chunks.size() - 1, static_cast<qsizetype>(m_chunks.back().ends.size())};
}

LineEnd BlockEndings::at(qsizetype block) const
{
    const auto [c, i] = locate(block);
    return m_chunks[c].ends[static_cast<std::size_t>(i)];
}

std::vector<LineEnd> BlockEndings::list() const
{
    std::vector<LineEnd> all;
    all.reserve(static_cast<std::size_t>(m_size));
    for (const Chunk& chunk : m_chunks)
        all.insert(all.end(), chunk.ends.begin(), chunk.ends.end());
    return all;
}

std::vector<LineEnd> BlockEndings::slice(qsizetype block, qsizetype count) const
{
    std::vector<LineEnd> ends;
    // Clamped to the blocks that exist, so m_size 10 and slice(8, 5) give 2 ends.
    block = std::max<qsizetype>(block, 0);
    count = std::min(count, m_size - block);
    if (count <= 0)
        return ends;
    ends.reserve(static_cast<std::size_t>(count));
    auto [c, i] = locate(block);
    for (; c < m_chunks.size() && qsizetype(ends.size()) < count; ++c, i = 0) {
        const std::vector<LineEnd>& chunk = m_chunks[c].ends;
        const qsizetype take = std::min(qsizetype(chunk.size()) - i, count - qsizetype(ends.size()));
        ends.insert(ends.end(), chunk.begin() + i, chunk.begin() + i + take);
    }
    return ends;
}

void BlockEndings::set(qsizetype block, LineEnd end)
{
    const auto [c, i] = locate(block);
    LineEnd& slot = m_chunks[c].ends[static_cast<std::size_t>(i)];
    // The caches are adjusted by the difference between the new end and the old one before the
    // slot is overwritten.
    m_chunks[c].extra += extraOf(end) - extraOf(slot);
    m_chunks[c].soft += (end == LineEnd::Soft) - (slot == LineEnd::Soft);
    tally(slot, -1);
    tally(end, 1);
    slot = end;
}

void BlockEndings::replace(qsizetype block, qsizetype count, const std::vector<LineEnd>& ends)
{
    // Replacing one end with one keeps the chunks as they are.
    if (count == 1 && ends.size() == 1) {
        set(block, ends.front());
        return;
    }
    erase(block, count);
    insert(block, ends);
    // Erasing can leave many small chunks behind; gather them again now and then.
    if (static_cast<qsizetype>(m_chunks.size()) > m_size / (kChunk / 4) + 16) {
        rebuild(list());
    }
}

void BlockEndings::erase(qsizetype block, qsizetype count)
{
    // Each round removes what it can from one chunk and drops that chunk if it becomes empty. The
    // loop stops at the last block.
    while (count > 0 && block < m_size) {
        const auto [c, i] = locate(block);
        Chunk& chunk = m_chunks[c];
        const qsizetype take = std::min(count, static_cast<qsizetype>(chunk.ends.size()) - i);
        const auto from = chunk.ends.begin() + i;
        chunk.extra -= extraOf(from, from + take);
        chunk.soft -= softIn(from, from + take);
        for (auto it = from; it != from + take; ++it)
            tally(*it, -1);
        chunk.ends.erase(from, from + take);
        if (chunk.ends.empty())
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(c));
        m_size -= take;
        count -= take;
    }
}

void BlockEndings::insert(qsizetype block, const std::vector<LineEnd>& ends)
{
    if (ends.empty())
        return;
    // The first ends build the chunks from nothing.
    if (m_chunks.empty()) {
        rebuild(ends);
        return;
    }
    const auto [c, i] = locate(block);
    Chunk& chunk = m_chunks[c];
    for (const LineEnd end : ends)
        tally(end, 1);
    chunk.ends.insert(chunk.ends.begin() + i, ends.begin(), ends.end());
    chunk.extra += extraOf(ends.begin(), ends.end());
    chunk.soft += softIn(ends.begin(), ends.end());
    m_size += static_cast<qsizetype>(ends.size());
    // 4100 ends in one chunk would become four chunks of 1024 and one of 4.
    if (static_cast<qsizetype>(chunk.ends.size()) <= kLargestChunk)
        return;
    // Too large: cut into chunks of the usual size.
    std::vector<Chunk> pieces = chunked(chunk.ends);
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(c));
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(c),
                    std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

qsizetype BlockEndings::count(LineEnd end) const
{
    const qsizetype all = m_counts[static_cast<std::size_t>(end)];
    // The last block's ending is left out of the count. Three blocks that all end in one kind,
    // tallied as 3, count as 2.
    return m_size > 0 && at(m_size - 1) == end ? all - 1 : all;
}

qsizetype BlockEndings::extraBefore(qsizetype block) const
{
    // Whole chunks before block add their cached extra. Only the chunk that holds block is summed
    // entry by entry; a block past the end gets the total.
    qsizetype sum = 0;
    for (const Chunk& chunk : m_chunks) {
        const auto n = static_cast<qsizetype>(chunk.ends.size());
        if (block < n)
            return sum + extraOf(chunk.ends.begin(), chunk.ends.begin() + block);
        sum += chunk.extra;
        block -= n;
    }
    return sum;
}

qsizetype BlockEndings::lineOf(qsizetype block) const
{
    qsizetype soft = 0;
    qsizetype left = block;
    for (const Chunk& chunk : m_chunks) {
        const auto n = static_cast<qsizetype>(chunk.ends.size());
        if (left < n) {
            soft += softIn(chunk.ends.begin(), chunk.ends.begin() + left);
            break;
        }
        soft += chunk.soft;
        left -= n;
    }
    // A soft break joins the next block to the same line. With ends [Lf, Soft, Lf], block 2 gives
    // 2 - 1 = 1, the line of block 1.
    return block - soft;
}

} // namespace pagewick
