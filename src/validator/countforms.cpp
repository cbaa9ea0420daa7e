#include "validator/countforms.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pagewick {

namespace {

constexpr bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
constexpr bool isAsciiLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

// A trie of the distinct forms. Every node has a row of transitions for the 128 ASCII
// characters, with the upper-case letters leading where their lower case does, so a step is
// one table look-up with no folding; a last column stands for every other character, which
// leads nowhere unless some form holds one (never for the checks' own forms).
//
// Node 0 is a dead end that only leads to itself, node 1 the root. A walk adds one to the
// hits of every node it reaches, so the count of a form is the hits of its end node and
// the walk needs no test for "a form ends here".
class FormTrie {
public:
    static constexpr std::uint32_t kDead = 0;
    static constexpr std::uint32_t kRoot = 1;

    explicit FormTrie(const QStringList& uniqueForms)
    {
        newNode(); // dead end
        newNode(); // root
        for (const QString& form : uniqueForms) {
            m_endNode.push_back(insert(form));
            m_longest = std::max(m_longest, form.size());
        }
        // The first steps of a walk run without looking at the outcome, so that the
        // processor can overlap the walks of neighbouring candidates instead of guessing
        // where each one stops.
        m_fixedSteps = std::min<qsizetype>(m_longest, 3);
    }

    std::size_t nodeCount() const { return m_nodes; }
    std::uint32_t endNode(qsizetype form) const { return m_endNode[std::size_t(form)]; }

    // Characters of the text at which a match can begin.
    QList<char16_t> startCharacters() const
    {
        QList<char16_t> starts;
        for (char16_t c = 0; c < kAscii; ++c)
            if (m_next[kRoot * kWidth + c] != kDead)
                starts.append(c);
        for (const auto& [node, c, child] : m_other)
            if (node == kRoot)
                starts.append(c);
        return starts;
    }

    // Records every form that begins at position p.
    void walk(const char16_t* text, qsizetype n, qsizetype p, qsizetype* hits) const
    {
        const qsizetype limit = std::min(n - p, m_longest);
        std::uint32_t node = kRoot;
        qsizetype k = 0;
        if (limit >= m_fixedSteps) {
            for (; k < m_fixedSteps; ++k) {
                node = step(node, text[p + k]);
                ++hits[node];
            }
            if (node == kDead)
                return;
        }
        for (; k < limit; ++k) {
            node = step(node, text[p + k]);
            if (node == kDead)
                return;
            ++hits[node];
        }
    }

private:
    static constexpr std::size_t kAscii = 128;
    static constexpr std::size_t kWidth = kAscii + 1;

    std::uint32_t step(std::uint32_t node, char16_t c) const
    {
        if (c < kAscii)
            return m_next[node * kWidth + c];
        if (m_other.empty())
            return kDead;
        return otherStep(node, c);
    }

    std::uint32_t otherStep(std::uint32_t node, char16_t c) const
    {
        for (const auto& [from, known, child] : m_other)
            if (from == node && known == c)
                return child;
        return kDead;
    }

    // Returns the node where the form ends; the dead end for a form that can never match.
    std::uint32_t insert(const QString& form)
    {
        for (QChar ch : form)
            if (isAsciiUpper(ch.unicode()))
                return kDead; // the text is compared folded to lower case
        std::uint32_t node = kRoot;
        for (QChar ch : form) {
            const char16_t c = ch.unicode();
            std::uint32_t child = c < kAscii ? m_next[node * kWidth + c] : otherStep(node, c);
            if (child == kDead) {
                child = newNode();
                if (c < kAscii) {
                    m_next[node * kWidth + c] = child;
                    if (isAsciiLower(c))
                        m_next[node * kWidth + (c - (u'a' - u'A'))] = child;
                } else {
                    m_other.push_back({node, c, child});
                }
            }
            node = child;
        }
        return node;
    }

    std::uint32_t newNode()
    {
        m_next.resize(m_next.size() + kWidth, kDead);
        return std::uint32_t(m_nodes++);
    }

    struct OtherStep {
        std::uint32_t from;
        char16_t c;
        std::uint32_t child;
    };

    std::vector<std::uint32_t> m_next; // node * kWidth + character -> child
    std::vector<OtherStep> m_other;    // steps on characters outside ASCII
    std::vector<std::uint32_t> m_endNode;
    std::size_t m_nodes = 0;
    qsizetype m_longest = 0;
    qsizetype m_fixedSteps = 0;
};

// Calls visit(p) for every position in [begin, end) whose character is one of starts.
template <typename Visit>
void scanGeneric(const char16_t* text, qsizetype begin, qsizetype end,
                 const std::vector<std::uint64_t>& startBits, Visit&& visit)
{
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i];
        if (startBits[c >> 6] & (std::uint64_t(1) << (c & 63)))
            visit(i);
    }
}

#if defined(__SSE2__)
// One bit per character of text[i, i + 16): set where the character is one of the wanted.
template <int Count> inline unsigned hits16(const char16_t* text, const __m128i (&wanted)[Count])
{
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 8));
    __m128i hitLo = _mm_cmpeq_epi16(lo, wanted[0]);
    __m128i hitHi = _mm_cmpeq_epi16(hi, wanted[0]);
    for (int k = 1; k < Count; ++k) {
        hitLo = _mm_or_si128(hitLo, _mm_cmpeq_epi16(lo, wanted[k]));
        hitHi = _mm_or_si128(hitHi, _mm_cmpeq_epi16(hi, wanted[k]));
    }
    // 0xFFFF / 0 lanes pack to 0xFF / 0 bytes.
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(hitLo, hitHi)));
}

// ScanGeneric for one to four start characters, 64 characters per step: most of an HTML page
// holds none of them, and gathering a long mask first keeps the processor from guessing at
// the end of every short one.
template <int Count, typename Visit>
void scanSse2(const char16_t* text, qsizetype begin, qsizetype end, const QList<char16_t>& starts,
              Visit&& visit)
{
    __m128i wanted[Count];
    for (int k = 0; k < Count; ++k)
        wanted[k] = _mm_set1_epi16(short(starts[k]));
    qsizetype i = begin;
    for (; i + 64 <= end; i += 64) {
        std::uint64_t mask = std::uint64_t(hits16<Count>(text + i, wanted))
            | std::uint64_t(hits16<Count>(text + i + 16, wanted)) << 16
            | std::uint64_t(hits16<Count>(text + i + 32, wanted)) << 32
            | std::uint64_t(hits16<Count>(text + i + 48, wanted)) << 48;
        while (mask != 0) {
            visit(i + __builtin_ctzll(mask));
            mask &= mask - 1;
        }
    }
    for (; i < end; ++i)
        if (starts.contains(text[i]))
            visit(i);
}
#endif

} // namespace

QList<qsizetype> countForms(QStringView text, const QStringList& forms, ProgressSink& progress)
{
    const qsizetype n = text.size();
    progress.setMaximum(n);
    progress.setValue(0);

    // Equal forms share one count.
    QStringList unique;
    QList<qsizetype> uniqueIndexOf;
    for (const QString& form : forms) {
        qsizetype at = unique.indexOf(form);
        if (at < 0) {
            at = unique.size();
            unique.append(form);
        }
        uniqueIndexOf.append(at);
    }

    QList<qsizetype> uniqueCounts(unique.size(), 0);
    // The empty form is "every position": it does not fit the trie.
    QStringList nonEmpty;
    QList<qsizetype> trieToUnique;
    for (qsizetype u = 0; u < unique.size(); ++u) {
        if (unique[u].isEmpty()) {
            uniqueCounts[u] = n;
        } else {
            trieToUnique.append(u);
            nonEmpty.append(unique[u]);
        }
    }

    const FormTrie trie(nonEmpty);
    const QList<char16_t> starts = trie.startCharacters();
    std::vector<qsizetype> hits(trie.nodeCount(), 0);
    const char16_t* data = text.utf16();
    auto visit = [&](qsizetype p) { trie.walk(data, n, p, hits.data()); };

    std::vector<std::uint64_t> startBits;
#if defined(__SSE2__)
    const bool useSse2 = !starts.isEmpty() && starts.size() <= 4;
#else
    const bool useSse2 = false;
#endif
    if (!useSse2) {
        startBits.assign(65536 / 64, 0);
        for (char16_t c : starts)
            startBits[c >> 6] |= std::uint64_t(1) << (c & 63);
    }

    for (qsizetype begin = 0; begin < n; begin += kProgressStride) {
        const qsizetype end = std::min(n, begin + kProgressStride);
        if (starts.isEmpty()) {
            // nothing can match
        } else if (useSse2) {
#if defined(__SSE2__)
            switch (starts.size()) {
            case 1:
                scanSse2<1>(data, begin, end, starts, visit);
                break;
            case 2:
                scanSse2<2>(data, begin, end, starts, visit);
                break;
            case 3:
                scanSse2<3>(data, begin, end, starts, visit);
                break;
            default:
                scanSse2<4>(data, begin, end, starts, visit);
                break;
            }
#endif
        } else {
            scanGeneric(data, begin, end, startBits, visit);
        }
        progress.setValue(end);
    }

    for (qsizetype t = 0; t < trieToUnique.size(); ++t) {
        const std::uint32_t end = trie.endNode(t);
        uniqueCounts[trieToUnique[t]] = end == FormTrie::kDead ? 0 : hits[end];
    }
    QList<qsizetype> counts;
    counts.reserve(forms.size());
    for (qsizetype at : uniqueIndexOf)
        counts.append(uniqueCounts[at]);
    return counts;
}

} // namespace pagewick
