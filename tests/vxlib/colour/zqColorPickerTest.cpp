// The harmonic picker: its integer HSV arithmetic, its markers and its three parts
// kept in step.
#include "vxlib/colour/zqColorPicker.h"
#include "ColourTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

TEST(zqHSV, ToRGB)
{
    // Each case gives an HSV triple and the 0xRRGGBB value that Web() turns into the expected
    // colour.
    struct Case {
        int h, s, v;
        quint32 web;
    };
    const Case cases[] = {
        {0, 255, 255, 0xFF0000},   {60, 255, 255, 0xFFFF00},  {120, 255, 255, 0x00FF00},
        {180, 255, 255, 0x00FFFF}, {240, 255, 255, 0x0000FF}, {300, 255, 255, 0xFF00FF},
        {360, 255, 255, 0xFF0000}, // once around
        {77, 0, 128, 0x808080},    // no saturation: grey of the value
        // 30 degrees: t = 255 - 65025 * 30 div 15300 = 255 - 127 = 128.
        {30, 255, 255, 0xFF8000},
        // Out of range: H 360, S 255, V 0.
        {500, 400, -9, 0x000000},  {-20, 255, 255, 0xFF0000},
    };
    // A hue of -20 gives red, the same as hue 0.
    for (const Case &c : cases)
        EXPECT_EQ(HSVToColor(THSL{c.h, c.s, c.v}), Web(c.web)) << c.h << "/" << c.s << "/" << c.v;
}

TEST(zqHSV, FromRGB)
{
    struct Case {
        quint32 web;
        // The third field of THSL holds the value: the largest channel.
        THSL hsl;
    };
    // For 0xC84848 the value is 200 and the difference d = 200 - 72 = 128.
    const Case cases[] = {
        {0xFF0000, {0, 255, 255}},   {0x808080, {0, 0, 128}},     {0x000000, {0, 0, 0}},
        {0xFF8000, {30, 255, 255}},  {0x0000FF, {240, 255, 255}}, {0x00FF00, {120, 255, 255}},
        // Equal largest channels: red wins over blue, so magenta is -60 + 360.
        {0xFF00FF, {300, 255, 255}}, {0xFFFF00, {60, 255, 255}},
        // S = MulDiv(d, 255, V): 128 * 255 / 200 = 163.2.
        {0xC84848, {0, 163, 200}},
    };
    for (const Case &c : cases) {
        const TColor col = Web(c.web);
        const THSL got = RGBToHSV(RedOf(col), GreenOf(col), BlueOf(col));
        EXPECT_EQ(got, c.hsl) << std::hex << c.web << " -> " << std::dec << got.H << "/" << got.S << "/" << got.L;
    }
}

TEST(zqGradients, StripAndFieldFollowTheHue)
{
    // A column x of the strip has hue MulDiv(360, x, width), so column 0 is red.
    const QImage hue = HueGradient(QSize(88, 9));
    EXPECT_EQ(hue.pixelColor(0, 4), QColor(255, 0, 0));
    EXPECT_EQ(hue.pixelColor(44, 0), QColor(0, 255, 255)); // MulDiv(360, 44, 88) = 180
    // For hue 240, the saturation rises with x and the value falls with y, so the top left is
    // white.
    const QImage field = SatLumGradient(240, QSize(88, 88));
    EXPECT_EQ(field.pixelColor(0, 0), QColor(255, 255, 255)); // no saturation, full value
    EXPECT_EQ(field.pixelColor(87, 0), QColor(3, 3, 255));    // S = MulDiv(255, 87, 88) = 252
    // The bottom row has value MulDiv(255, 1, 88) = 3: almost black.
    const QColor bottom = field.pixelColor(44, 87);
    EXPECT_LE(std::max({bottom.red(), bottom.green(), bottom.blue()}), 3);
    // A width of zero yields a null image, not a gradient.
    EXPECT_TRUE(HueGradient(QSize(0, 9)).isNull());
}

class Picker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picker is shown and made active because the edit test types into its line edits.
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    }
    TzqColorPicker picker;
};

TEST_F(Picker, RedAndGreyPlaceTheMarkers)
{
    picker.SetPickColor(Web(0xFF0000));
    EXPECT_EQ(picker.SatLumPanel()->HSL(), (THSL{0, 255, 255}));
    EXPECT_EQ(picker.HuePanel()->MarkerPos(), QPoint(0, 4));
    // Full saturation and value would put the marker at 88, one past the last column, so it is
    // drawn at 87.
    EXPECT_EQ(picker.SatLumPanel()->MarkerPos(), QPoint(87, 0)); // top right, clamped into the field
    EXPECT_EQ(picker.PickColor(), Web(0xFF0000));

    picker.SetPickColor(Web(0x808080));
    EXPECT_EQ(picker.RGBEditPanel()->HSL(), (THSL{0, 0, 128}));
    EXPECT_EQ(picker.SatLumPanel()->MarkerPos().x(), 0);
}

TEST_F(Picker, StartsDarkRedWithEditsAndShrinksWithoutThem)
{
    EXPECT_EQ(picker.PickColor(), Web(0x800000));
    // Hiding the edits takes 17 pixels off the height; showing them again restores 130.
    EXPECT_EQ(picker.size(), QSize(100, 130));
    picker.SetEditVisible(false);
    EXPECT_EQ(picker.height(), 113);
    picker.SetEditVisible(true);
    EXPECT_EQ(picker.height(), 130);
}

TEST_F(Picker, DraggingBeyondTheFieldClampsAndReports)
{
    picker.SetPickColor(Web(0xFF0000));
    QSignalSpy spy(&picker, &TzqColorPicker::OnColorChange);
    TzqGraphicPanel *field = picker.SatLumPanel();
    // The press and the move each report a change, which gives two signals.
    Mouse(field, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton);
    // A point outside the field is clamped to its edge. (300, -50) gives full saturation and
    // value, which is pure red at hue 0.
    Mouse(field, QEvent::MouseMove, QPoint(300, -50), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(1).value<TColor>(), Web(0xFF0000)); // S and L held at 255
    EXPECT_EQ(field->MarkerPos(), QPoint(87, 0));
    // The opposite corner gives zero saturation and value, which is black, and the marker goes to
    // (0, 87).
    Mouse(field, QEvent::MouseMove, QPoint(-30, 500), Qt::LeftButton);
    EXPECT_EQ(spy.last().at(1).value<TColor>(), Web(0x000000));
    EXPECT_EQ(field->MarkerPos(), QPoint(0, 87));
    // The edits followed.
    EXPECT_EQ(picker.RGBEditPanel()->Edit(0)->text(), QStringLiteral("0"));
}

TEST_F(Picker, HueStripTurnsTheColourAndRendersTheField)
{
    picker.SetPickColor(Web(0xFF0000));
    QSignalSpy spy(&picker, &TzqColorPicker::OnColorChange);
    // On the 88-wide strip, x = 44 gives MulDiv(360, 44, 88) = 180, which is cyan.
    Mouse(picker.HuePanel(), QEvent::MouseButtonPress, QPoint(44, 3), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(1).value<TColor>(), Web(0x00FFFF));
    EXPECT_EQ(picker.SatLumPanel()->HSL().H, 180);
    // The field now shows cyan at its top right.
    EXPECT_EQ(picker.SatLumPanel()->Bitmap().pixelColor(87, 0), QColor(3, 255, 255));
}

TEST_F(Picker, EditsTakeDecimalOrHexAndDropOtherKeys)
{
    picker.SetPickColor(Web(0xFF8000));
    TzqRGBEditPanel *edits = picker.RGBEditPanel();
    EXPECT_EQ(edits->Edit(1)->text(), QStringLiteral("128"));
    // In hex mode the edits show uppercase digits without padding, so 0 stays "0", and accept at
    // most two characters.
    picker.SetHexEdit(true);
    EXPECT_EQ(edits->Edit(0)->text(), QStringLiteral("FF"));
    EXPECT_EQ(edits->Edit(1)->text(), QStringLiteral("80"));
    EXPECT_EQ(edits->Edit(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(edits->Edit(0)->maxLength(), 2);

    QSignalSpy spy(&picker, &TzqColorPicker::OnColorChange);
    QLineEdit *blue = edits->Edit(2);
    blue->setFocus();
    blue->selectAll();
    // Only hex digits are kept, so 0x40 is entered and the colour becomes FF8040 at once; the
    // field's HSL follows it.
    QTest::keyClicks(blue, QStringLiteral("x4g0")); // x and g dropped
    EXPECT_EQ(blue->text(), QStringLiteral("40"));
    EXPECT_EQ(spy.last().at(1).value<TColor>(), Web(0xFF8040));
    EXPECT_EQ(picker.SatLumPanel()->HSL(), RGBToHSV(0xFF, 0x80, 0x40));

    picker.SetHexEdit(false);
    // Back in decimal, 0x40 reads as 64. Typing "9a9" drops the a, which gives "99".
    EXPECT_EQ(blue->text(), QStringLiteral("64"));
    blue->selectAll();
    QTest::keyClicks(blue, QStringLiteral("9a9")); // a is no decimal digit
    EXPECT_EQ(blue->text(), QStringLiteral("99"));
    // 300 is reported as 255 at once, but the text is rewritten only when focus leaves the edit.
    blue->setText(QStringLiteral("300"));
    EXPECT_EQ(spy.last().at(1).value<TColor>(), Web(0xFF80FF)); // clamped to 255
    edits->Edit(0)->setFocus();
    EXPECT_EQ(blue->text(), QStringLiteral("255"));           // rewritten on leaving
}
