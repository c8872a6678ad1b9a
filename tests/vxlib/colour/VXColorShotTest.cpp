// Picking a colour from the screen: the area average and the pick window
// on a screenshot given by the test.
#include "vxlib/colour/VXColorShot.h"
#include "ColourTestSupport.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// Black and white squares of `cell` pixels, black at the top left.
QImage Checkerboard(int w, int h, int cell)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x / cell + y / cell) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

} // namespace

TEST(AreaAverage, RoundsDownClampsAndHandlesEmptyAreas)
{
    const QImage board = Checkerboard(8, 8, 1);
    // Half black, half white: 127.5 rounds down to 7F.
    EXPECT_EQ(AreaAverageColor(board, QRect(QPoint(0, 0), QPoint(3, 3))), MakeColor(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(AreaAverageColor(board, QRect(QPoint(1, 0), QPoint(1, 0))), clWhite);
    // Three pixels, one white: 85.
    EXPECT_EQ(AreaAverageColor(board, QRect(QPoint(0, 0), QPoint(2, 0))), MakeColor(85, 85, 85));
    // Clamped to the picture: only the last column (4 pixels, 2 white).
    EXPECT_EQ(AreaAverageColor(board, QRect(QPoint(7, 0), QPoint(20, 3))), MakeColor(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(AreaAverageColor(board, QRect(QPoint(10, 10), QPoint(12, 12))), clBlack);

    QImage colours(2, 1, QImage::Format_RGB32);
    colours.setPixel(0, 0, qRgb(10, 200, 31));
    colours.setPixel(1, 0, qRgb(11, 100, 0));
    EXPECT_EQ(AreaAverageColor(colours, QRect(QPoint(0, 0), QPoint(1, 0))), MakeColor(10, 150, 15));
}

class ShotWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop = Checkerboard(400, 300, 2);
        for (int y = 50; y <= 52; ++y)
            for (int x = 100; x <= 102; ++x)
                desktop.setPixel(x, y, qRgb(200, 10, 30));
        TVXColorShotDlg::Grabber = [this] { return desktop; };
        TVXColorShotDlg::GrabDelayMs = 0;
    }
    void TearDown() override
    {
        TVXColorShotDlg::Grabber = nullptr;
        TVXColorShotDlg::Runner = nullptr;
        TVXColorShotDlg::GrabDelayMs = 500;
    }
    QImage desktop;
    TestDialogs dialogs;
};

TEST_F(ShotWindow, AClickReturnsThePixel)
{
    TVXColorShotDlg::Runner = [](TVXColorShotDlg &dlg) {
        Mouse(&dlg, QEvent::MouseMove, QPoint(101, 51), Qt::NoButton);
        Mouse(&dlg, QEvent::MouseButtonPress, QPoint(101, 51), Qt::LeftButton);
        Mouse(&dlg, QEvent::MouseButtonRelease, QPoint(101, 51), Qt::NoButton);
        return dlg.result();
    };
    TVXColorShotDlg dlg;
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.PickColor(), MakeColor(200, 10, 30));
    EXPECT_EQ(dlg.size(), desktop.size());
}

TEST_F(ShotWindow, ADragReturnsTheAverageInEitherDirection)
{
    for (const auto &[from, to] : {std::pair{QPoint(200, 100), QPoint(207, 107)},
                                   std::pair{QPoint(207, 107), QPoint(200, 100)}}) {
        TVXColorShotDlg::Runner = [from = from, to = to](TVXColorShotDlg &dlg) {
            Mouse(&dlg, QEvent::MouseButtonPress, from, Qt::LeftButton);
            Mouse(&dlg, QEvent::MouseMove, to, Qt::LeftButton);
            // The preview shows the rectangle's colour while dragging.
            const QColor preview = dlg.pPrev->palette().color(QPalette::Window);
            EXPECT_EQ(preview, QColor(0x7F, 0x7F, 0x7F));
            Mouse(&dlg, QEvent::MouseButtonRelease, to, Qt::NoButton);
            return dlg.result();
        };
        TVXColorShotDlg dlg;
        ASSERT_TRUE(dlg.Execute());
        EXPECT_EQ(dlg.PickColor(), MakeColor(0x7F, 0x7F, 0x7F));
    }
}

TEST_F(ShotWindow, EscapeCancels)
{
    TVXColorShotDlg::Runner = [](TVXColorShotDlg &dlg) {
        QTest::keyClick(&dlg, Qt::Key_Escape);
        return dlg.result();
    };
    TVXColorShotDlg dlg;
    EXPECT_FALSE(dlg.Execute());
}

TEST_F(ShotWindow, ARefusedGrabSaysSoInGerman)
{
    TVXColorShotDlg::Grabber = [] { return QImage(); };
    bool ran = false;
    TVXColorShotDlg::Runner = [&](TVXColorShotDlg &) {
        ran = true;
        return int(QDialog::Accepted);
    };
    TVXColorShotDlg dlg;
    EXPECT_FALSE(dlg.Execute());
    EXPECT_FALSE(ran);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Die Farbe kann nicht vom Bildschirm eingefangen werden")));
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Error);
}

TEST_F(ShotWindow, MagnifierAndTheJumpingPanel)
{
    TVXColorShotDlg dlg;
    ASSERT_TRUE(dlg.Grab());
    dlg.show();
    Mouse(&dlg, QEvent::MouseMove, QPoint(101, 51), Qt::NoButton);
    EXPECT_EQ(dlg.pPrev->palette().color(QPalette::Window), QColor(200, 10, 30));
    // 11 x 11 pixels from (96, 46) stretched over 45 x 45: the red patch
    // around the cursor in the middle, the checkerboard around it.
    const QImage lupe = dlg.pbLupe->grab().toImage();
    EXPECT_EQ(lupe.pixelColor(18, 18), QColor(200, 10, 30));
    EXPECT_EQ(lupe.pixelColor(22, 22), QColor(0, 0, 0));       // the black centre mark
    EXPECT_EQ(lupe.pixelColor(2, 2), QColor(255, 255, 255));   // (96, 46): white square
    EXPECT_EQ(lupe.pixelColor(10, 2), QColor(0, 0, 0));        // (98, 46): black square

    // Coming near the panel sends it to the other side and back.
    ASSERT_EQ(dlg.pMini->x(), 0);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(dlg.pPrev, &enter);
    EXPECT_EQ(dlg.pMini->x(), 400 - 96);
    QApplication::sendEvent(dlg.pLupe, &enter);
    EXPECT_EQ(dlg.pMini->x(), 0);
}

// A screen scaled to 200 %: the screenshot keeps its device pixels. The pick
// window shows them one to one, a point of the window picks the 2 x 2 pixels
// under it, and a drag averages the device pixels of its rectangle.
TEST_F(ShotWindow, AScaledScreenStaysSharpAndPicksItsOwnPixels)
{
    QImage scharf = Checkerboard(800, 600, 1);   // one-pixel squares: any blur greys them
    for (int y = 102; y <= 103; ++y)
        for (int x = 202; x <= 203; ++x)
            scharf.setPixel(x, y, qRgb(200, 10, 30));   // the window's point (101, 51)
    scharf.setDevicePixelRatio(2);
    TVXColorShotDlg::Grabber = [&] { return scharf; };

    TVXColorShotDlg dlg;
    ASSERT_TRUE(dlg.Grab());
    EXPECT_EQ(dlg.size(), QSize(400, 300));
    QImage shown(800, 600, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    dlg.pMini->hide();
    dlg.render(&shown);
    shown.setDevicePixelRatio(1);
    QImage erwartet = scharf.convertToFormat(QImage::Format_RGB32);
    erwartet.setDevicePixelRatio(1);
    EXPECT_TRUE(shown == erwartet) << "the picture is not shown pixel for pixel";

    EXPECT_EQ(dlg.PreviewColor(QPoint(101, 51)), MakeColor(200, 10, 30));
    // The point beside it: two black, two white device pixels.
    EXPECT_EQ(dlg.PreviewColor(QPoint(120, 51)), MakeColor(0x7F, 0x7F, 0x7F));

    TVXColorShotDlg::Runner = [](TVXColorShotDlg &d) {
        Mouse(&d, QEvent::MouseButtonPress, QPoint(101, 51), Qt::LeftButton);
        Mouse(&d, QEvent::MouseMove, QPoint(101, 51), Qt::LeftButton);
        Mouse(&d, QEvent::MouseButtonRelease, QPoint(101, 51), Qt::NoButton);
        return d.result();
    };
    TVXColorShotDlg klick;
    ASSERT_TRUE(klick.Execute());
    EXPECT_EQ(klick.PickColor(), MakeColor(200, 10, 30));
}
