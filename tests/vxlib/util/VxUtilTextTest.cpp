/*
 * Tests the text helpers through the umbrella header: German file sizes and number patterns,
 * joining and repeating, colour hex codes, and Base64 on QIODevice streams. Most cases are tables
 * of an input and the exact text expected for it. The Base64 tests use QBuffer, so both the stream
 * position before a call and the bytes after it can be checked.
 */
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtil.h"   // the umbrella header must stand on its own

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>

#include <limits>

TEST(FormatFileSize, GermanFormatsInStepsOf1024)
{
    // Units step by 1024, with at most one decimal, a comma as the decimal sign and a dot as the
    // thousands separator. Example: 1048575 / 1024 ≈ 1023.999 rounds to 1024 yet stays in KB. The
    // largest value, 2^63 − 1, lies just under 8 · 2^60 and prints as 8 EB.
    const struct {
        qint64 size;
        const char *text;
    } cases[] = {
        {0, "0 Bytes"},
        {1000, "1.000 Bytes"},
        {1023, "1.023 Bytes"},
        {1024, "1 KB"},
        {1536, "1,5 KB"},
        {1280, "1,3 KB"},              // 1.25: the float formatting rounds halves away
        {1048575, "1.024 KB"},         // 1023.999... rounded to one decimal
        {1048576, "1 MB"},
        {-2048, "-2 KB"},
        {qint64(1) << 40, "1 TB"},
        {(qint64(3) << 50) / 2, "1,5 PB"},
        {std::numeric_limits<qint64>::max(), "8 EB"},
        {std::numeric_limits<qint64>::min(), "-8 EB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFileSize(c.size), QString::fromUtf8(c.text)) << c.size;
}

TEST(FormatFloatDE, PatternPlaceholders)
{
    // A comma asks for thousands separators. 0 is a digit that is always written, and # is a digit
    // dropped when zero. So -0.04 with one optional decimal becomes zero, printed without a sign,
    // and 0.125 with two optional decimals becomes 0,13.
    const struct {
        const char *pattern;
        double value;
        const char *text;
    } cases[] = {
        {",0", 1234567, "1.234.567"},
        {"0", 1234567, "1234567"},
        {",0.#", -0.04, "0"},          // no "-0"
        {"0.00", 2.5, "2,50"},
        {"0.##", 0.125, "0,13"},
        {"#.#", 0.5, ",5"},
        {"000", 7, "007"},
        {"0.0 %", 12.34, "12,3 %"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloatDE(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(TextHelpers, JoinAndRepeat)
{
    EXPECT_EQ(JoinWithSep(", ", "a", "b"), "a, b");
    EXPECT_EQ(JoinWithSep(", ", "", "b"), "b");
    EXPECT_EQ(JoinWithSep(", ", "a", ""), "a");
    EXPECT_EQ(RepeatStr("ab", 3), "ababab");
    EXPECT_EQ(RepeatStr("ab", 0), "");
    EXPECT_EQ(RepeatStr("ab", -2), "");
}

TEST(ColorHex, WritesBlueGreenRedAndReadsItBack)
{
    EXPECT_EQ(ColorToHex(clSilver), "C0C0C0");
    // The hex text lists blue, green and red in that order, so pure red reads 0000FF.
    EXPECT_EQ(ColorToHex(clRed), "0000FF");
    EXPECT_EQ(ColorToHex(MakeColor(0x12, 0xAB, 0xEF)), "EFAB12");
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    // A system colour is resolved through the application palette before it is formatted.
    EXPECT_EQ(ColorToHex(clBtnFace), ColorToHex(MakeColor(face.red(), face.green(), face.blue())));

    const struct {
        const char *text;
        TColor expected;
    } cases[] = {
        {"0000FF", clRed},
        {"c0c0c0", clSilver},
        {"EFAB12", MakeColor(0x12, 0xAB, 0xEF)},
        {"EFAB12zz", MakeColor(0x12, 0xAB, 0xEF)}, // only six characters count
        {"12345", clNone},                          // too short
        {"", clNone},
        {"GG0000", clNone},
        {"+1 000", clNone},
    };
    // Only the first six characters are read, case ignored. Any text that does not start with six
    // hex digits yields the given default.
    for (const auto &c : cases)
        EXPECT_EQ(HexToColor(QString::fromUtf8(c.text), clNone), c.expected) << c.text;
}

TEST(Base64, EncodeTakesWholeStreamAsOneLine)
{
    QByteArray data("Hallo");
    QBuffer buf(&data);
    buf.open(QIODevice::ReadWrite);
    buf.seek(3);
    // Encoding starts at the beginning of the stream whatever its position (here 3) and ends its
    // single line with CRLF. An empty stream gives no line ending at all.
    EXPECT_EQ(Base64Encode(buf), "SGFsbG8=\r\n");

    QByteArray empty;
    QBuffer none(&empty);
    none.open(QIODevice::ReadWrite);
    EXPECT_EQ(Base64Encode(none), "");

    QByteArray big(3000, '\0');
    QRandomGenerator gen(7);
    for (char &c : big)
        c = char(gen.bounded(256));
    QBuffer bigBuf(&big);
    bigBuf.open(QIODevice::ReadOnly);
    const QString text = Base64Encode(bigBuf);
    // 3000 bytes give 4000 characters with no line break before the final CRLF.
    EXPECT_EQ(text.indexOf(u'\n'), text.size() - 1);
    EXPECT_TRUE(text.endsWith("\r\n"));

    QByteArray back;
    QBuffer out(&back);
    out.open(QIODevice::WriteOnly);
    // Decoding the text back must restore every byte.
    Base64Decode(out, text);
    EXPECT_EQ(back, big);
}

TEST(Base64, DecodeWritesAtPositionAndRefusesGarbage)
{
    QByteArray data("AB");
    QBuffer buf(&data);
    buf.open(QIODevice::ReadWrite);
    buf.seek(1);
    // Decoding writes at the current position 1, overwriting B and growing the array, and skips
    // the CRLF line breaks.
    Base64Decode(buf, "SGFs\r\nbG8=\r\n");
    EXPECT_EQ(data, "AHallo");

    QByteArray keep("xyz");
    QBuffer other(&keep);
    other.open(QIODevice::ReadWrite);
    // A character outside the Base64 alphabet, or outside ASCII, throws EConvertError, and the
    // buffer must still hold its old bytes.
    EXPECT_THROW(Base64Decode(other, "SGF#bG8="), EConvertError);
    EXPECT_THROW(Base64Decode(other, QString::fromUtf8("SGFsbG8ä")), EConvertError);
    EXPECT_EQ(keep, "xyz");
}
