/*
 * Hashes a byte buffer to 32 bits. Twelve bytes at a time are added into three state words and
 * stirred by mix. The last one to twelve bytes, zero-padded, go through finalMix, and the third
 * word is the result.
 */
#include "Lookup3.h"

namespace {

inline std::uint32_t rot(std::uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

inline void mix(std::uint32_t &a, std::uint32_t &b, std::uint32_t &c)
{
    a -= c; a ^= rot(c, 4);  c += b;
    b -= a; b ^= rot(a, 6);  a += c;
    c -= b; c ^= rot(b, 8);  b += a;
    a -= c; a ^= rot(c, 16); c += b;
    b -= a; b ^= rot(a, 19); a += c;
    c -= b; c ^= rot(b, 4);  b += a;
}

inline void finalMix(std::uint32_t &a, std::uint32_t &b, std::uint32_t &c)
{
    c ^= b; c -= rot(b, 14);
    a ^= c; a -= rot(c, 11);
    b ^= a; b -= rot(a, 25);
    c ^= b; c -= rot(b, 16);
    a ^= c; a -= rot(c, 4);
    b ^= a; b -= rot(a, 14);
    c ^= b; c -= rot(b, 24);
}

// Little-endian word from up to four bytes.
inline std::uint32_t word(const unsigned char *k, std::size_t n)
{
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < n; ++i)
        w |= static_cast<std::uint32_t>(k[i]) << (8 * i);
    return w;
}

} // namespace

std::uint32_t Lookup3HashLittle(const void *Key, std::size_t Length, std::uint32_t InitVal)
{
    const auto *k = static_cast<const unsigned char *>(Key);
    std::uint32_t a, b, c;
    a = b = c = 0xdeadbeefu + static_cast<std::uint32_t>(Length) + InitVal;

    // The loop stops at 12 rather than 0, so a tail of exactly twelve bytes still goes through
    // finalMix instead of mix.
    while (Length > 12) {
        a += word(k, 4);
        b += word(k + 4, 4);
        c += word(k + 8, 4);
        mix(a, b, c);
        Length -= 12;
        k += 12;
    }
    // Only an empty buffer gets here with no bytes left, and its hash is the seeded state without
    // any mixing.
    if (Length == 0)
        return c;
    // The last 1..12 bytes, zero-padded.
    a += word(k, Length < 4 ? Length : 4);
    if (Length > 4)
        b += word(k + 4, Length < 8 ? Length - 4 : 4);
    if (Length > 8)
        c += word(k + 8, Length - 8);
    finalMix(a, b, c);
    return c;
}
