#pragma once
// What ends each block of the edit control in the document's exact text, and the sums that
// map the control's positions to document offsets without walking the blocks.
//
// A block ends in one of the line ends QTextDocument turns into a block break (CR LF, LF,
// CR, and the literal U+2029, U+FDD0 and U+FDD1 kept as endings of their own), or in a soft
// break that stands for no character at all: very long lines are shown in pieces. The last
// block's entry is kept but never counted, since nothing follows it.
//
// Entries are stored in chunks of about a thousand blocks, each with the sum of its extra
// lengths, so an offset costs a walk over the chunks (a few thousand on the largest page)
// and an edit touches one chunk.

#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace pagewick {

enum class LineEnd : std::uint8_t { CrLf, Lf, Cr, ParagraphSeparator, FrameStart, FrameEnd, Soft };

// The characters an ending stands for in the exact text.
QStringView lineEndText(LineEnd end);

class BlockEndings {
public:
    qsizetype size() const { return m_size; }
    void assign(qsizetype count, LineEnd end);
    void assign(const std::vector<LineEnd>& ends);
    LineEnd at(qsizetype block) const;
    // Every entry, in order: for a walk over all blocks, which at() would make quadratic.
    std::vector<LineEnd> list() const;
    // The entries of blocks [block, block + count), clipped to the blocks there are.
    std::vector<LineEnd> slice(qsizetype block, qsizetype count) const;
    void set(qsizetype block, LineEnd end);
    // Blocks [block, block + count) give way to one block per entry of ends.
    void replace(qsizetype block, qsizetype count, const std::vector<LineEnd>& ends);

    // How many characters more the exact text holds than the control before block: each
    // ending counts its length minus the one position of the block break.
    qsizetype extraBefore(qsizetype block) const;
    // How many blocks end in end, the last block (followed by nothing) not counted.
    qsizetype count(LineEnd end) const;
    // The line, counted from 0, that block shows (the whole of it or a piece): the blocks
    // before it less the soft breaks among them.
    qsizetype lineOf(qsizetype block) const;

private:
    struct Chunk {
        std::vector<LineEnd> ends;
        qsizetype extra = 0;
        qsizetype soft = 0; // entries that are soft breaks
    };
    // The chunk holding block, and block's index inside it; one past the last block lands at
    // the end of the last chunk.
    std::pair<std::size_t, qsizetype> locate(qsizetype block) const;
    void erase(qsizetype block, qsizetype count);
    void insert(qsizetype block, const std::vector<LineEnd>& ends);
    void rebuild(const std::vector<LineEnd>& ends);
    static std::vector<Chunk> chunked(const std::vector<LineEnd>& ends);

    void tally(LineEnd end, qsizetype by) { m_counts[static_cast<std::size_t>(end)] += by; }

    std::vector<Chunk> m_chunks;
    qsizetype m_size = 0;
    std::array<qsizetype, 7> m_counts{}; // entries of each kind, in the order of LineEnd
};

} // namespace pagewick
