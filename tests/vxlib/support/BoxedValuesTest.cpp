/*
 * Checks Lookup3HashLittle against fixed key, seed and result triples, and that the result does
 * not depend on the buffer's alignment or tail length. It then checks that TString::GetHashCode
 * hashes the string's UTF-16 little-endian bytes with seed 0. It also covers copying, Assign,
 * Create, and the EConvertError that Assign throws across types, for TString and TInteger.
 */
#include "vxlib/support/Lookup3.h"
#include "vxlib/support/VxList.h"

#include <gtest/gtest.h>

#include <cstring>

struct HashCase {
    const char *key;
    std::uint32_t initval;
    std::uint32_t expected;
};

TEST(Lookup3, PublishedVectors)
{
    const HashCase cases[] = {
        {"", 0, 0xdeadbeefu},
        {"", 0xdeadbeefu, 0xbd5b7ddeu},
        {"Four score and seven years ago", 0, 0x17770551u},
        {"Four score and seven years ago", 1, 0xcd628161u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Lookup3HashLittle(c.key, std::strlen(c.key), c.initval), c.expected) << '"' << c.key << "\" " << c.initval;
}

TEST(Lookup3, SameResultAtEveryAlignmentAndTailLength)
{
    // The word-wise and byte-wise readings of the original agree; ours reads
    // bytes, so only the tail handling (1..12 bytes) can go wrong.
    const char text[] = "Four score and seven years ago";
    // buf is 8-aligned, so shifts 1 to 3 give misaligned starts. Lengths 0 to 30 reach two full
    // 12-byte blocks plus a tail, and each must hash like the unshifted text.
    alignas(8) char buf[64];
    for (std::size_t len = 0; len <= 30; ++len) {
        const std::uint32_t ref = Lookup3HashLittle(text, len, 0);
        for (int shift = 1; shift < 4; ++shift) {
            std::memcpy(buf + shift, text, len);
            EXPECT_EQ(Lookup3HashLittle(buf + shift, len, 0), ref) << len;
        }
    }
    // Every tail length gives a different hash (catches a dropped tail byte).
    for (std::size_t len = 1; len <= 13; ++len)
        EXPECT_NE(Lookup3HashLittle(text, len, 0), Lookup3HashLittle(text, len - 1, 0)) << len;
}

TEST(TStringTest, HashIsLookup3OverUtf16LittleEndian)
{
    EXPECT_EQ(TString().GetHashCode(), static_cast<int>(0xdeadbeefu));
    const unsigned char ab[] = {'A', 0, 0xE4, 0}; // "Aä"
    // GetHashCode returns the unsigned hash cast to int, so the expected value goes through the
    // same cast.
    EXPECT_EQ(TString(QStringLiteral("Aä")).GetHashCode(), static_cast<int>(Lookup3HashLittle(ab, 4, 0)));
    const unsigned char euro[] = {0xAC, 0x20};     // U+20AC: low byte first
    EXPECT_EQ(TString(QStringLiteral("€")).GetHashCode(), static_cast<int>(Lookup3HashLittle(euro, 2, 0)));
}

TEST(TStringTest, ConstructorsAndAssign)
{
    EXPECT_EQ(TString(-42).Value(), QStringLiteral("-42"));
    TString s(QStringLiteral("x"));
    const TString copy(s);
    EXPECT_EQ(copy.Value(), QStringLiteral("x"));

    TString target;
    target.Assign(s);
    EXPECT_EQ(target.Value(), QStringLiteral("x"));
    // A TInteger source throws EConvertError and leaves the target's earlier value in place.
    EXPECT_THROW(target.Assign(TInteger(3)), EConvertError);
    EXPECT_EQ(target.Value(), QStringLiteral("x"));

    // Create returns a new empty object of the same dynamic type, not a copy of s.
    auto fresh = s.Create();
    ASSERT_NE(dynamic_cast<TString *>(fresh.get()), nullptr);
    EXPECT_TRUE(static_cast<TString *>(fresh.get())->Value().isEmpty());
}

TEST(TIntegerTest, ConstructorsAndAssign)
{
    EXPECT_EQ(TInteger().Value(), 0);
    const TInteger seven(7);
    EXPECT_EQ(TInteger(seven).Value(), 7);
    TInteger target;
    target.Assign(seven);
    EXPECT_EQ(target.Value(), 7);
    EXPECT_THROW(target.Assign(TString(QStringLiteral("8"))), EConvertError);
    // The new TInteger holds 0, not the 7 of the object it was created from.
    auto fresh = seven.Create();
    ASSERT_NE(dynamic_cast<TInteger *>(fresh.get()), nullptr);
    EXPECT_EQ(static_cast<TInteger *>(fresh.get())->Value(), 0);
}
