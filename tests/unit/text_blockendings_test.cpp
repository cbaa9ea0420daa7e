/*
 * Fuzzes BlockEndings, a store of one line end per block, against a plain std::vector kept in step
 * with it. Each of 2000 rounds either sets one block's end or splices a random run of blocks with
 * new ones. Every 20th round the whole store is compared block by block: the end itself, the
 * running count of extra characters before the block, and its line number.
 */
#include "text/blockendings.h"

#include <gtest/gtest.h>

#include <random>

using namespace pagewick;

TEST(BlockEndings, SplicesAcrossChunksMatchAPlainList)
{
    // The fixed seed makes a failing round reproducible.
    std::mt19937 rng(17);
    const auto upTo = [&rng](qsizetype n) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n, 0))(rng);
    };
    const auto randomEnd = [&rng] { return static_cast<LineEnd>(rng() % 7); };
    std::vector<LineEnd> model(9000, LineEnd::Lf);
    BlockEndings ends;
    ends.assign(qsizetype(model.size()), LineEnd::Lf);
    for (int n = 0; n < 2000; ++n) {
        const qsizetype at = upTo(qsizetype(model.size()) - 1);
        if (n % 5 == 0) {
            const LineEnd e = randomEnd();
            ends.set(at, e);
            model[std::size_t(at)] = e;
        } else {
            // Mostly small splices, sometimes thousands of blocks at once.
            const qsizetype big = n % 50 == 0 ? 3000 : 3;
            // The removed count is clipped to the blocks left after at; for example, at = size - 2
            // allows at most 2.
            const qsizetype count = std::min(upTo(big), qsizetype(model.size()) - at);
            // The insertion length is drawn apart from the removal, so the store grows and shrinks
            // by up to 3000 blocks at a time.
            std::vector<LineEnd> with(std::size_t(upTo(big)));
            for (LineEnd& e : with)
                e = randomEnd();
            ends.replace(at, count, with);
            model.erase(model.begin() + at, model.begin() + at + count);
            model.insert(model.begin() + at, with.begin(), with.end());
        }
        // Restoring one block keeps the next round's at pointing at an existing block for set.
        if (model.empty()) {
            model.push_back(LineEnd::CrLf);
            ends.replace(0, 0, {LineEnd::CrLf});
        }
        ASSERT_EQ(ends.size(), qsizetype(model.size()));
        if (n % 20 == 0) {
            // extra adds, for each earlier block, the length of its end text minus one, and soft
            // counts earlier Soft ends. Both are updated after the checks, so they cover only the
            // blocks before i.
            qsizetype extra = 0;
            qsizetype soft = 0;
            for (std::size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(ends.extraBefore(qsizetype(i)), extra) << "block " << i;
                ASSERT_EQ(ends.at(qsizetype(i)), model[i]);
                // A piece of a long line shows the line of the block its soft break follows.
                if (i % 61 == 0 || i + 1 == model.size()) {
                    ASSERT_EQ(ends.lineOf(qsizetype(i)), qsizetype(i) - soft) << "block " << i;
                }
                extra += lineEndText(model[i]).size() - 1;
                soft += model[i] == LineEnd::Soft;
            }
        }
    }
}
