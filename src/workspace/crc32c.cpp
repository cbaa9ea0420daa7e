/*
 * Computes CRC-32C over a byte view. It picks at run time between the processor's CRC instruction
 * and a slicing-by-eight table method. The instruction is used only when built for x86-64 with GCC
 * or Clang and the processor reports SSE 4.2. Both paths invert the value on entry and on exit, so
 * a result can be passed back in as crc to carry on over more bytes. The eight tables are built at
 * compile time.
 */
#include "workspace/crc32c.h"

#include <QtEndian>

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PAGEWICK_CRC32C_SSE42 1
#include <nmmintrin.h>
#endif

namespace pagewick {

namespace {

constexpr quint32 kPolynomial = 0x82F63B78; // reflected

using Tables = std::array<std::array<quint32, 256>, 8>;

constexpr Tables makeTables()
{
    Tables t{};
    // t[0][n] is the remainder of byte n alone, found by shifting one bit per step and folding in
    // the reflected polynomial whenever the dropped bit is 1.
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        t[0][n] = c;
    }
    // Each t[k][n] pushes t[k-1][n] through one more zero byte, so t[k] gives byte n's effect seen
    // k bytes before the end of an eight-byte group; this lets the loop below fold eight bytes per
    // step.
    for (quint32 n = 0; n < 256; ++n)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();

quint64 load64(const unsigned char* p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    // Read as little-endian so the first byte in memory lands in the low eight bits on any host,
    // which is the order the tables are built for.
    return qFromLittleEndian(v);
}

#ifdef PAGEWICK_CRC32C_SSE42
__attribute__((target("sse4.2"))) quint32 crc32cHardware(quint32 crc, const unsigned char* p,
                                                         qsizetype n)
{
    quint64 c = ~crc;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 v;
        std::memcpy(&v, p, sizeof v);
        c = _mm_crc32_u64(c, v);
    }
    auto c32 = quint32(c);
    for (; n > 0; ++p, --n)
        c32 = _mm_crc32_u8(c32, *p);
    return ~c32;
}

bool hasHardware()
{
    // A function-local static, so the processor is queried only on the first call.
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}
#endif

} // namespace

quint32 crc32cPortable(quint32 crc, QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype n = bytes.size();
    quint32 c = ~crc;
    for (; n >= 8; p += 8, n -= 8) {
        // The running value is XORed into the first four bytes; kTables[7] then takes the byte
        // farthest from the group's end and kTables[0] the last one.
        const quint64 v = load64(p) ^ c;
        c = kTables[7][v & 0xFF] ^ kTables[6][(v >> 8) & 0xFF] ^ kTables[5][(v >> 16) & 0xFF]
            ^ kTables[4][(v >> 24) & 0xFF] ^ kTables[3][(v >> 32) & 0xFF]
            ^ kTables[2][(v >> 40) & 0xFF] ^ kTables[1][(v >> 48) & 0xFF] ^ kTables[0][v >> 56];
    }
    // The 0 to 7 bytes left over go through one table lookup each.
    for (; n > 0; ++p, --n)
        c = (c >> 8) ^ kTables[0][(c ^ *p) & 0xFF];
    return ~c;
}

quint32 crc32c(quint32 crc, QByteArrayView bytes)
{
#ifdef PAGEWICK_CRC32C_SSE42
    if (hasHardware())
        return crc32cHardware(crc, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size());
#endif
    return crc32cPortable(crc, bytes);
}

} // namespace pagewick
