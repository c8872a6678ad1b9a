/*
 * Tests for the picture helpers: a quarter turn, swapping a rectangle's axes, copying part of one
 * picture into a rectangle of another by averaging or through a painter, and scaling out a part.
 * Striped pictures of alternating black and white columns make averaging visible, since any
 * reduced copy turns mid-grey.
 */
#include "PosterTestSupport.h"
#include "poster/qvrUtil.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(QvrUtil, Drehen90IsClockwiseAnd32Bit)
{
    // Three source depths, because the turned result must be 32-bit whatever it started as.
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_RGB888}) {
        SCOPED_TRACE(f);
        QImage alt(3, 2, f);
        int n = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x, ++n)
                alt.setPixelColor(x, y, QColor(n * 40, n * 40, n * 40));
        QImage b = alt;
        BitmapDrehen90(b);
        ASSERT_EQ(b.size(), QSize(2, 3));
        EXPECT_EQ(b.depth(), 32);
        const int H = alt.height();
        // Destination (x, y) reads source (y, H - 1 - x): for the 3 x 2 source, destination (0, 0)
        // comes from source (0, 1), the bottom left, as a clockwise turn requires.
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                EXPECT_EQ(b.pixelColor(x, y), alt.pixelColor(y, H - 1 - x)) << x << "," << y;
    }
}

TEST(QvrUtil, RechteckTauschen)
{
    TRect z;
    RechteckTauschen(TRect{1, 2, 3, 4}, z);
    EXPECT_EQ(z, (TRect{2, 1, 4, 3}));
    TRect same{10, 20, 30, 40};
    // Source and target are the same object here, so the swap has to work in place.
    RechteckTauschen(same, same);
    EXPECT_EQ(same, (TRect{20, 10, 40, 30}));
}

// Even columns black, odd columns white: averaging any two neighbours gives about 128.
QImage streifen(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x % 2 ? 0xffffffff : 0xff000000);
    return img;
}

TEST(QvrUtil, BitmapTeilKopierenAveragesAndCopiesOnlyThePart)
{
    QImage quelle = streifen(200, 100);
    // Right quarter of the source is plain red: it must stay outside the copy.
    QPainter(&quelle).fillRect(150, 0, 50, 100, Qt::red);
    QImage ziel(40, 40, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    BitmapTeilKopieren(ziel, quelle, TRect{5, 5, 20, 25}, TRect{0, 0, 150, 100});
    const QColor mitte = ziel.pixelColor(12, 15);
    EXPECT_NEAR(mitte.red(), 128, 20);
    EXPECT_EQ(mitte.red(), mitte.blue());
    // The target rectangle 5,5 to 20,25 excludes its right and bottom edges: (19, 24) is written,
    // (20, 25) and (4, 4) stay white.
    EXPECT_EQ(ziel.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(ziel.pixelColor(20, 25), QColor(Qt::white));
    EXPECT_NE(ziel.pixelColor(19, 24), QColor(Qt::white));
}

TEST(QvrUtil, BitmapTeilKopierenIgnoresEmptyRectangles)
{
    QImage quelle = streifen(10, 10);
    QImage ziel(10, 10, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    // A target of zero width, a source whose Right lies left of its Left, and a source wholly
    // outside the picture: none of them writes anything.
    BitmapTeilKopieren(ziel, quelle, TRect{0, 0, 0, 5}, TRect{0, 0, 10, 10});
    BitmapTeilKopieren(ziel, quelle, TRect{0, 0, 5, 5}, TRect{5, 0, 2, 10});
    BitmapTeilKopieren(ziel, quelle, TRect{0, 0, 5, 5}, TRect{20, 20, 30, 30});
    EXPECT_EQ(ziel.pixelColor(1, 1), QColor(Qt::white));
}

TEST(QvrUtil, CanvasTeilKopierenScalesDownAndUp)
{
    const QImage quelle = streifen(100, 100);
    QImage ziel(60, 60, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    {
        QPainter p(&ziel);
        CanvasTeilKopieren(p, quelle, TRect{0, 0, 10, 10}, TRect{0, 0, 100, 100});
        // Two source pixels onto 40 device pixels: enlarged, black and white bands.
        CanvasTeilKopieren(p, quelle, TRect{20, 20, 60, 60}, TRect{0, 0, 2, 2});
    }
    // 100 x 100 stripes squeezed into 10 x 10 average to grey; (15, 15) lies between the two
    // targets and stays white.
    EXPECT_NEAR(ziel.pixelColor(5, 5).red(), 128, 20);
    EXPECT_EQ(ziel.pixelColor(15, 15), QColor(Qt::white));
    EXPECT_LT(ziel.pixelColor(22, 40).red(), 40);
    EXPECT_GT(ziel.pixelColor(57, 40).red(), 215);
}

TEST(QvrUtil, TeilSkaliertReadsOnlyThePart)
{
    const QImage quelle = zweiHaelften(100, 50);
    // The right half of zweiHaelften is blue, so every pixel of the scaled part must be blue.
    const QImage rechts = TeilSkaliert(quelle, TRect{50, 0, 100, 50}, 10, 10);
    ASSERT_EQ(rechts.size(), QSize(10, 10));
    EXPECT_EQ(rechts.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(rechts.pixelColor(9, 9), QColor(Qt::blue));
    // Same size: a copy of its own, not the picture's memory.
    const QImage gleich = TeilSkaliert(quelle, TRect{0, 0, 10, 10}, 10, 10);
    EXPECT_NE(gleich.constBits(), quelle.constBits());
    // A width of zero yields a null picture.
    EXPECT_TRUE(TeilSkaliert(quelle, TRect{0, 0, 10, 10}, 0, 10).isNull());
}

} // namespace
