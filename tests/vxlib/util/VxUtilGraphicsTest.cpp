/*
 * Tests the size, rectangle, rounding, colour and drawing helpers with small cases whose results
 * are worked out by hand. Sizes and rounding are driven by tables. Colours are checked at known
 * points of the HSL space and by round trips. The bitmap helpers work on tiny QImages whose pixels
 * can be compared exactly. TextOutAngle is checked by drawing into a white image and measuring the
 * box around its dark pixels.
 */
#include "vxlib/util/VxRound.h"
#include "vxlib/util/VxUtilGeometry.h"
#include "vxlib/util/VxUtilGraphics.h"
#include "vxlib/util/HSLUtils.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

TEST(FitSizeKeepAspect, ShrinkEnlargeAndRounding)
{
    const struct {
        int srcW, srcH, maxW, maxH;
        bool shrink, enlarge;
        int newW, newH;
    } cases[] = {
        {400, 300, 200, 200, true, false, 200, 150},
        {100, 50, 200, 200, false, true, 200, 100},
        {100, 50, 200, 200, true, false, 100, 50},   // already fits: unchanged
        {50, 100, 200, 200, false, true, 100, 200},  // the height limits
        {2, 1, 1, 10, true, false, 1, 0},            // 0.5 rounds to even
        {2, 3, 1, 10, true, false, 1, 2},            // 1.5 rounds to even
    };
    for (const auto &c : cases) {
        int w = -1, h = -1;
        // Each case must succeed. Example: 400 by 300 shrunk into 200 by 200 scales by 0.5 to 200
        // by 150. Enlarging 50 by 100 scales by 2, because the height reaches 200 first.
        EXPECT_TRUE(FitSizeKeepAspect(c.srcW, c.srcH, c.maxW, c.maxH, w, h, c.shrink, c.enlarge));
        EXPECT_EQ(QSize(w, h), QSize(c.newW, c.newH)) << c.srcW << "x" << c.srcH;
    }
    int w = -1, h = -1;
    // A source with zero height cannot be scaled, so the call fails and leaves both outputs
    // untouched.
    EXPECT_FALSE(FitSizeKeepAspect(400, 0, 200, 200, w, h, true, true));
    EXPECT_EQ(QSize(w, h), QSize(-1, -1));
}

TEST(Geometry, RectHelpers)
{
    QRect r(10, 20, 30, 40);
    EXPECT_EQ(WidthOfRect(r), 30);
    EXPECT_EQ(HeightOfRect(r), 40);
    OffsetRectBy(r, -5, 7);
    EXPECT_EQ(r, QRect(5, 27, 30, 40));
}

TEST(Rounding, HalfAwayAgainstHalfEven)
{
    const struct {
        double x;
        long long away, even;
    } cases[] = {{2.5, 3, 2}, {-2.5, -3, -2}, {3.5, 4, 4}, {0.0, 0, 0}, {0.49, 0, 0}, {-0.5, -1, 0}};
    // The two only differ at exact halves. 2.5 becomes 3 when rounding away from zero but the even
    // 2 otherwise, and -0.5 becomes -1 against 0.
    for (const auto &c : cases) {
        EXPECT_EQ(RoundHalfAway(c.x), c.away) << c.x;
        EXPECT_EQ(RoundHalfEven(c.x), c.even) << c.x;
    }
}

TEST(HSL, KnownColoursAndRoundTrip)
{
    double h, s, l;
    // Grey has no hue and no saturation, and its lightness is 128 over 255.
    ColorToHSL(MakeColor(0x80, 0x80, 0x80), h, s, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_DOUBLE_EQ(l, 128.0 / 255.0);
    EXPECT_EQ(HSLToColor(0, 1, 0.5), MakeColor(255, 0, 0));
    EXPECT_EQ(HSLToColor(2.0 / 3.0, 1, 0.5), MakeColor(0, 0, 255));
    EXPECT_EQ(HSLToColor(0, 0, 1.7), clWhite);   // lightness clamped

    ColorToHSL(MakeColor(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(h, 2.0 / 3.0);
    // Each colour converted to HSL and back must give the identical value, including near-black
    // and colours with unequal channels.
    for (TColor c : {clRed, clLime, clBlue, clTeal, clSkyBlue, clCream, MakeColor(1, 2, 3), MakeColor(250, 3, 129)}) {
        ColorToHSL(c, h, s, l);
        EXPECT_EQ(HSLToColor(h, s, l), c) << std::hex << c;
    }
}

TEST(TintBitmap, TakesHueAndSaturationKeepsLightness)
{
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgb(0x80, 0x80, 0x80));
    img.setPixel(1, 0, qRgb(0, 0, 0));       // the transparent colour
    img.setPixel(2, 0, qRgba(0x80, 0x80, 0x80, 0));
    QImage mixed = img;

    // Each pixel takes red's hue and saturation but keeps its own lightness. Grey 128 gives HSL(0,
    // 1, 128/255), whose lower channels come out as 2·128/255 − 1 = 1/255 of full, which is 1.
    // Black is the transparent colour here and stays as it is.
    TintBitmap(img, clRed, clNone, clBlack);
    EXPECT_FALSE(img.hasAlphaChannel());
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 1, 1));   // HSL(0, 1, 128/255)
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
    // The fully transparent pixel is tinted like its opaque twin, and the result no longer has an
    // alpha channel.
    EXPECT_EQ(img.pixel(2, 0), qRgb(255, 1, 1));

    // This time the tint is mixed half with white, and no colour counts as transparent, so the
    // black pixel is tinted as well.
    TintBitmap(mixed, clRed, clWhite, clNone);
    EXPECT_EQ(mixed.pixel(0, 0), qRgb(255, 128, 128));  // (1 + 255) / 2
    EXPECT_EQ(mixed.pixel(1, 0), qRgb(128, 128, 128));  // 127.5 rounds to even
}

TEST(GraphicToBitmap, BitmapsStayOthersAreDrawnOnWhite)
{
    QImage target(5, 5, QImage::Format_RGB32);
    // A null graphic leaves the target as a null image.
    GraphicToBitmap(nullptr, target);
    EXPECT_TRUE(target.isNull());

    QImage withAlpha(4, 4, QImage::Format_ARGB32);
    withAlpha.fill(Qt::transparent);
    const TBitmapGraphic bitmap(withAlpha);
    // A bitmap graphic is copied as it is, alpha included.
    GraphicToBitmap(&bitmap, target);
    EXPECT_EQ(target, withAlpha);

    QPixmap pix(4, 4);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.fillRect(0, 0, 2, 2, Qt::red);
    }
    const TIconGraphic icon(QIcon(pix), QSize(4, 4));
    // Other graphics are drawn at their size onto white: the red corner stays red and the
    // transparent rest becomes white.
    GraphicToBitmap(&icon, target);
    EXPECT_EQ(target.size(), QSize(4, 4));
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(TextOutAngle, TurnsCounterClockwiseAndRestoresThePainter)
{
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(QFont("Liberation Sans", 20));
    p.setPen(Qt::black);
    // 900 stands for 90 degrees; the angle is given in tenths of a degree.
    TextOutAngle(p, 20, 60, 900, "WWW");
    // The helper must leave the painter's transform as it found it.
    EXPECT_TRUE(p.transform().isIdentity());
    p.end();

    // Turned by 90 degrees the text runs upwards from (20, 60) and lies right of x = 20.
    int dark = 0;
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ++dark;
                box |= QRect(x, y, 1, 1);
            }
    ASSERT_GT(dark, 0);
    // One pixel of tolerance each way allows for antialiasing around the start point.
    EXPECT_GE(box.left(), 19);
    EXPECT_LE(box.bottom(), 61);
    EXPECT_GT(box.height(), box.width());
}
