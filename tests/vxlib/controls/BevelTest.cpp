/*
 * Checks how TVxBevel paints and sizes itself: the line colour taken from the parent's window
 * colour, where each line shape draws its one-pixel line, how a left line under a toolbar parent
 * is narrowed to a divider, and the colour band that the vbsTarkon style draws. BevelOnGrey gives
 * the parent a fixed grey window colour so every expected colour can be worked out from it, and
 * renders the bevel with grab() so its pixels can be read.
 */
#include "vxlib/controls/VXBevel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace {

using Shape = TVxBevel::TBevelShape;

// A parent in the classic dialog grey, with a bevel of the given shape.
struct BevelOnGrey {
    QWidget parent;
    TVxBevel *bevel;
    explicit BevelOnGrey(Shape shape, QSize size = {100, 10})
    {
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, QColor(240, 240, 240));
        parent.setPalette(pal);
        parent.resize(200, 100);
        // The bevel is created with the parent as its Qt parent, so it is deleted together with
        // parent and needs no delete here.
        bevel = new TVxBevel(&parent);
        bevel->SetShape(shape);
        bevel->resize(size);
    }
    QImage image() const { return bevel->grab().toImage(); }
};

TEST(VxBevel, LineIsParentColourWithEightPercentBlack)
{
    BevelOnGrey g(Shape::bsTopLine);
    // 240 less eight percent: 240 × 0.92 = 220.8, which rounds to 221 in each channel.
    EXPECT_EQ(g.bevel->LineColor(), QColor(221, 221, 221));
}

TEST(VxBevel, EachLineShapePaintsOnePixelAtItsEdge)
{
    struct Case {
        Shape shape;
        QPoint on;   // a pixel of the line
        QPoint off;  // a pixel just inside the line
    };
    // With the default 100×10 size the last row is y = 9 and the last column x = 99, so each case
    // pairs that edge pixel with its inward neighbour.
    const Case cases[] = {
        {Shape::bsTopLine, {50, 0}, {50, 1}},
        {Shape::bsBottomLine, {50, 9}, {50, 8}},
        {Shape::bsLeftLine, {0, 5}, {1, 5}},
        {Shape::bsRightLine, {99, 5}, {98, 5}},
    };
    for (const auto &c : cases) {
        BevelOnGrey g(c.shape);
        const QImage img = g.image();
        EXPECT_EQ(QColor(img.pixel(c.on)), QColor(221, 221, 221)) << int(c.shape);
        EXPECT_NE(QColor(img.pixel(c.off)), QColor(221, 221, 221)) << int(c.shape);
    }
}

TEST(VxBevel, LeftLineInAToolbarBecomesFivePixelsWide)
{
    const struct {
        const char *parentName;
        int width;
    } cases[] = {{"MainToolbar", 5}, {"pTOOLBARBottom", 5}, {"pButtons", 40}};
    for (const auto &c : cases) {
        QWidget parent;
        parent.setObjectName(QString::fromLatin1(c.parentName));
        TVxBevel bevel(&parent);
        bevel.resize(40, 30);
        bevel.SetShape(Shape::bsLeftLine);
        EXPECT_EQ(bevel.width(), c.width) << c.parentName;
        parent.show(); // a later resize is held back until the widget shows
        bevel.resize(60, 30);
        QCoreApplication::processEvents();
        // Under a toolbar parent the width stays 5 even after the resize to 60 is let through;
        // under the other parent the bevel takes the new 60.
        EXPECT_EQ(bevel.width(), c.width == 5 ? 5 : 60) << c.parentName;
    }
}

TEST(VxBevel, ToolbarDividerRunsFromTwoToFourAboveTheBottom)
{
    QWidget parent;
    parent.setObjectName(QStringLiteral("MainToolbar"));
    TVxBevel bevel(&parent);
    bevel.SetShape(Shape::bsLeftLine);
    bevel.resize(5, 20);
    const QImage img = bevel.grab().toImage();
    const QColor line = bevel.LineColor();
    EXPECT_NE(QColor(img.pixel(2, 1)), line);
    EXPECT_EQ(QColor(img.pixel(2, 2)), line);
    EXPECT_EQ(QColor(img.pixel(2, 15)), line);
    EXPECT_NE(QColor(img.pixel(2, 16)), line);
}

TEST(VxBevel, ColourBandSegmentsOfAHundredPixels)
{
    const auto segments = TVxBevel::BandSegments(100);
    ASSERT_EQ(segments.size(), 10);
    // The widths sum to 100, so the segments tile 0 to 100 with no gap; x carries each right edge
    // on as the next left edge, and the last segment starts at 87.
    const int widths[] = {16, 13, 7, 9, 17, 5, 5, 10, 5, 13};
    int x = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(segments[i].left, x) << i;
        EXPECT_EQ(segments[i].right - segments[i].left, widths[i]) << i;
        x = segments[i].right;
    }
    EXPECT_EQ(segments[0].color, QColor(235, 32, 58));
    EXPECT_EQ(segments[9].color, QColor(240, 233, 78));
}

TEST(VxBevel, BandFillsTheWholeBottomLineControl)
{
    BevelOnGrey g(Shape::bsBottomLine, {100, 4});
    g.bevel->SetVxBevelStyle(TVxBevel::TVxBevelStyle::vbsTarkon);
    const QImage img = g.image();
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(235, 32, 58));
    EXPECT_EQ(QColor(img.pixel(15, 3)), QColor(235, 32, 58));
    EXPECT_EQ(QColor(img.pixel(16, 0)), QColor(199, 31, 54));
    EXPECT_EQ(QColor(img.pixel(87, 2)), QColor(240, 233, 78));
    EXPECT_EQ(QColor(img.pixel(99, 3)), QColor(240, 233, 78));
}

} // namespace
