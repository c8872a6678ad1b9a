// The printer page's sketch of the sheet, drawn at 100 % and 200 %: the
// sheet's outline is complete and one screen pixel of the window wide.
#include "wizard/MarginSketch.h"

#include "poster/mBild.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

bool schwarz(QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }

TEST(MarginSketch, TheSheetsOutlineIsCompleteAndSharpAtEveryScale)
{
    TMarginSketch s;
    s.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    TPoster poster;
    // As the page first shows it: no extra margins, glue strips of 10 mm in
    // silver, which reach the sheet's right and bottom edge.
    s.MeasureLabel();
    poster.Druckrandanzeigen(0, 0, 0, 0, 10, s.Shape10, s.Shape11, s.Shape_Randrechts, s.Shape_Randunten,
                             s.shpKlebRandMiddle, s.lDruckflaeche, QColor(192, 192, 192), false, true, true);
    ASSERT_EQ(s.Shape10.Width, 121);
    ASSERT_EQ(s.Shape10.Height, 168);
    for (int d : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(d));
        QImage img(TMarginSketch::SketchWidth * d, TMarginSketch::SketchHeight * d, QImage::Format_RGB32);
        img.setDevicePixelRatio(d);
        img.fill(Qt::white);
        s.render(&img);
        const int rechts = 120 * d, unten = 167 * d;   // first device pixel of the last column and row
        int luecken = 0;
        for (int y = 0; y < 168 * d; ++y)
            for (int k = 0; k < d; ++k) {
                luecken += !schwarz(img.pixel(k, y));
                luecken += !schwarz(img.pixel(rechts + k, y));
            }
        for (int x = 0; x < 121 * d; ++x)
            for (int k = 0; k < d; ++k) {
                luecken += !schwarz(img.pixel(x, k));
                luecken += !schwarz(img.pixel(x, unten + k));
            }
        EXPECT_EQ(luecken, 0) << "pixels of the outline that are not black";
        // One window pixel wide: inside and outside of it there is no black.
        const int mitte = 84 * d;
        EXPECT_FALSE(schwarz(img.pixel(d, mitte)));
        EXPECT_FALSE(schwarz(img.pixel(rechts - 1, mitte)));
        EXPECT_FALSE(schwarz(img.pixel(rechts + d, mitte)));
        EXPECT_FALSE(schwarz(img.pixel(60 * d, unten + d)));
    }
}

} // namespace
