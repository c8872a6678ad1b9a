// The colour picker button and its popup as the user meets them: mouse,
// keyboard, placement on the screen and what is drawn.
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/colour/ColorPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace {

// Clicks aim at the rectangle the popup's own model reports, so the tests follow its layout
// instead of fixed coordinates.
QPoint entryCentre(TColorPopup *popup, int entry) { return popup->Model().EntryRect(entry).center(); }

// Mouse events straight to the popup, with the buttons held as given.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event carries both the local and the global position. sendEvent delivers it at once, and
    // held sets the buttons reported as pressed, which a drag's move event needs while its own
    // button is NoButton.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void clickAt(QWidget *w, QPoint pos)
{
    // The press reports the left button held; the release reports it with no buttons held.
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// The printer page's picker for the colour of the cut lines.
class ColorPickerTest : public ::testing::Test {
protected:
    // The button is 76 wide and its "..." part is 23 wide, so that part starts at x 53.
    // processEvents lets the shown window settle before tests read geometry or mapToGlobal.
    void SetUp() override
    {
        window.setGeometry(100, 100, 300, 200);
        button = new TColorPickerButton(&window);
        button->setGeometry(20, 20, 76, 23);
        button->SetCustomText(QString::fromUtf8("Weitere Farben..."));
        button->SetShowSystemColors(false);
        button->SetDefaultColor(clBlack);
        button->SetButtonWidth(23);
        popup = button->Popup();
        window.show();
        QCoreApplication::processEvents();
    }

    // The colour is set before opening because opening selects the entry that matches the current
    // colour.
    void open(TColor color)
    {
        button->SetSelectionColor(color);
        button->SetPopupOpen(true);
        ASSERT_TRUE(popup->isVisible());
    }

    QWidget window;
    TColorPickerButton *button = nullptr;
    TColorPopup *popup = nullptr;
};

} // namespace

// The popup opens one pixel left of the button, directly under its 23-pixel height. Its height is
// whatever the model computes. FinishPick(true) closes it and clears DroppedDown, and the "..."
// button opens it as well.
TEST_F(ColorPickerTest, ClickingTheSwatchOrTheDotsButtonOpensThePopupUnderIt)
{
    EXPECT_EQ(button->PaletteButton()->geometry(), QRect(53, 0, 23, 23));
    EXPECT_EQ(button->PaletteButton()->text(), QString("..."));
    EXPECT_EQ(button->CustomText(), QString("Weitere Farben..."));

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(button->DroppedDown());
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().topLeft(), button->mapToGlobal(QPoint(-1, 23)));
    EXPECT_EQ(popup->height(), popup->Model().PopupHeight());

    popup->FinishPick(true);
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_FALSE(popup->isVisible());

    QTest::mouseClick(button->PaletteButton(), Qt::LeftButton);
    EXPECT_TRUE(popup->isVisible());
}

// Entry 16 is "Red". OnChange passes the button itself, and picking an entry closes the popup.
TEST_F(ColorPickerTest, ClickOnAnEntrySetsTheColourAndFiresOnChangeOnce)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    QSignalSpy defaults(button, &TColorPickerButton::OnDefaultSelect);
    open(clWhite);
    clickAt(popup, entryCentre(popup, 16)); // "Red"
    EXPECT_EQ(button->SelectionColor(), clRed);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<TColorPickerButton *>(), button);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(button->DroppedDown());

    // The same colour again is still a choice.
    open(clRed);
    clickAt(popup, entryCentre(popup, 16));
    EXPECT_EQ(button->SelectionColor(), clRed);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(defaults.count(), 0);

    // Writing the colour fires nothing.
    button->SetSelectionColor(clBlue);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ColorPickerTest, OpeningSelectsTheEntryOfTheCurrentColour)
{
    // A colour that is not in the grid selects CustomEntry and marks its cell in the combs; clNone
    // selects no entry. Each round closes the popup so the next open starts from the new colour.
    struct {
        TColor color;
        int selected;
        int customIndex;
    } const cases[] = {
        {clRed, 16, 0},
        {clNone, NoEntry, 0},
        {0xE1E1E1, CustomEntry, -2}, // grey cell 1 of the grey comb
    };
    for (const auto &c : cases) {
        open(c.color);
        EXPECT_EQ(popup->Model().SelectedIndex(), c.selected) << std::hex << c.color;
        EXPECT_EQ(popup->Model().Combs().CustomIndex(), c.customIndex) << std::hex << c.color;
        popup->FinishPick(true);
    }

    // A colour written while open is matched at once.
    open(clRed);
    button->SetSelectionColor(clWhite);
    // Entry 39 is "White". Writing a colour while the popup is open moves the selection right
    // away.
    EXPECT_EQ(popup->Model().SelectedIndex(), 39);
}

TEST_F(ColorPickerTest, ArrowsAndEnterChooseEscapeLeavesEverything)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    // Escape closes the popup, keeps the colour and fires no OnChange.
    open(clRed);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(button->SelectionColor(), clRed);
    EXPECT_EQ(changes.count(), 0);

    // From "Red" (row 2, column 0): down to "Pink", right to "Gold".
    open(clRed);
    // Red is entry 16 = row 2 * 8, so rows hold 8 entries. Down gives entry 24 and Right gives 25
    // ("Gold"). Gold's web colour FFCC00 compares as 0x00CCFF in BBGGRR order.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->Model().HoverIndex(), 24);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(button->SelectionColor(), 0x00CCFFu); // #FFCC00
    EXPECT_EQ(changes.count(), 1);

    // The hover is kept for the next opening; Space chooses as well.
    open(clBlack);
    // The hover is still on 25 from the last opening, so Left goes to 24.
    QTest::keyClick(popup, Qt::Key_Left);
    QTest::keyClick(popup, Qt::Key_Space);
    EXPECT_EQ(button->SelectionColor(), clFuchsia); // "Pink", left of "Gold"
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ColorPickerTest, EnterWithNothingHoveredAppliesTheDefaultColour)
{
    QStringList order;
    QObject::connect(button, &TColorPickerButton::OnDefaultSelect, [&] { order << "default"; });
    QObject::connect(button, &TColorPickerButton::OnChange, [&] { order << "change"; });
    button->SetDefaultColor(clMaroon);
    open(clRed);
    // With nothing hovered in this first opening, Enter applies the default colour, and
    // OnDefaultSelect comes before OnChange.
    QTest::keyClick(popup, Qt::Key_Enter);
    EXPECT_EQ(button->SelectionColor(), clMaroon);
    EXPECT_EQ(order, QStringList({"default", "change"}));
}

TEST_F(ColorPickerTest, ClickOutsideCancels)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    open(clRed);
    // (-5, -5) lies outside the popup's own area. A click there closes the popup like Escape and
    // leaves the colour alone.
    clickAt(popup, QPoint(-5, -5));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_EQ(button->SelectionColor(), clRed);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ColorPickerTest, MoreColoursAsksTheOwnerAndReportsOnlyAChange)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    TColor dialogAnswer = clTeal;
    int asked = 0;
    // The handler plays the colour dialog. It checks that the popup is already closed and then
    // writes the answer.
    QObject::connect(button, &TColorPickerButton::OnMoreColors, [&](TColorPickerButton *sender) {
        ++asked;
        EXPECT_FALSE(sender->DroppedDown()); // the popup is gone before the dialog shows
        sender->SetSelectionColor(dialogAnswer);
    });

    open(clRed);
    clickAt(popup, popup->Model().CustomTextRect().center());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(button->SelectionColor(), clTeal);
    // Red becomes teal, so one OnChange is reported even though SetSelectionColor fires nothing by
    // itself.
    EXPECT_EQ(changes.count(), 1);

    dialogAnswer = clTeal; // the dialog was cancelled: the colour stays
    open(clTeal);
    // Entry 39 is in the last row (40 entries, 5 rows of 8), so Down from it reaches the custom
    // entry. This time the answer equals the current teal, so OnMoreColors runs again but OnChange
    // does not.
    popup->Model().SetHoverIndex(39);
    QTest::keyClick(popup, Qt::Key_Down); // from "White" down to "Weitere Farben..."
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ColorPickerTest, ADisabledCustomEntryCannotBeChosen)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    QSignalSpy more(button, &TColorPickerButton::OnMoreColors);
    button->SetCustomEnabled(false);
    open(clRed);

    // A disabled custom entry ignores the click, the popup stays open and neither signal fires.
    clickAt(popup, popup->Model().CustomTextRect().center());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(more.count(), 0);
    EXPECT_EQ(changes.count(), 0);

    // Down from 36 in the last row skips the disabled custom entry and wraps to entry 0.
    popup->Model().SetHoverIndex(36);
    QTest::keyClick(popup, Qt::Key_Down); // steps over it to the first colour
    EXPECT_EQ(popup->Model().HoverIndex(), 0);

    // Drawn in the disabled text colour, left of the entry's middle.
    const QImage image = popup->grab().toImage();
    const QRect r = popup->Model().CustomTextRect();
    const QColor grayText = TColorToQColor(clGrayText);
    const QColor windowText = TColorToQColor(clWindowText);
    bool sawGray = false;
    bool sawWindowText = false;
    // The scan keeps 2 pixels inside the top, bottom and left edges and stops at the middle, where
    // the text is drawn.
    for (int y = r.top() + 2; y < ExclusiveBottom(r) - 2; ++y)
        for (int x = r.left() + 2; x < r.center().x(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sawGray = sawGray || c == grayText;
            sawWindowText = sawWindowText || c == windowText;
        }
    EXPECT_TRUE(sawGray);
    EXPECT_FALSE(sawWindowText);
}

TEST_F(ColorPickerTest, ACombDragCommitsThePickedCellOnRelease)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    open(clRed);
    const TColorCombs &combs = popup->Model().Combs();
    const QPoint first = combs.ColorCellCentre(5);
    const QPoint second = combs.ColorCellCentre(60);
    // The press on comb cell 5 and the move to cell 60 with the button held commit nothing. Only
    // the release applies cell 60's colour and closes the popup.
    sendMouse(popup, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    sendMouse(popup, QEvent::MouseMove, second, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0);
    sendMouse(popup, QEvent::MouseButtonRelease, second, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(button->SelectionColor(), combs.ColorCombs()[60].Color);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(popup->isVisible());

    // A slider drag only changes the intensity; the popup stays open.
    open(clRed);
    const QRect slider = combs.SliderRect();
    // A click on the slider's middle sets the comb intensity to about half, keeps the popup open
    // and leaves the change count at 1.
    sendMouse(popup, QEvent::MouseButtonPress, slider.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(popup, QEvent::MouseButtonRelease, slider.center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NEAR(combs.CenterIntensity(), 0.5, 0.01);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ColorPickerTest, WithoutPopUpPickerAClickOnlyAsksTheOwner)
{
    QSignalSpy changes(button, &TColorPickerButton::OnChange);
    TColor newColor = clRed;
    QObject::connect(button, &TColorPickerButton::OnClick,
                     [&](TColorPickerButton *sender) { sender->SetSelectionColor(newColor); });
    // With PopUpPicker off, clicks on either part raise OnClick instead of opening the popup. The
    // first handler call writes red over red, so no OnChange follows.
    button->SetPopUpPicker(false);
    button->SetSelectionColor(clRed);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(changes.count(), 0);

    newColor = clBlue;
    QTest::mouseClick(button->PaletteButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    // Blue differs from red after OnClick, so this click reports one change.
    EXPECT_EQ(button->SelectionColor(), clBlue);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ColorPickerTest, ThePopupStaysOnTheScreen)
{
    const QRect screen = button->screen()->geometry();
    const int popupWidth = popup->Model().WindowRect().width();
    const int popupHeight = popup->Model().PopupHeight();

    // Room below: under the button, one pixel to its left.
    window.move(screen.left() + 100, screen.top() + 10);
    QCoreApplication::processEvents();
    button->SetPopupOpen(true);
    EXPECT_EQ(popup->geometry(), QRect(button->mapToGlobal(QPoint(-1, 23)), QSize(popupWidth, popupHeight)));
    button->SetPopupOpen(false);

    // At the bottom edge: the popup opens upwards, its bottom on the button's top.
    window.move(screen.left() + 100, ExclusiveBottom(screen) - 80);
    QCoreApplication::processEvents();
    button->SetPopupOpen(true);
    EXPECT_EQ(ExclusiveBottom(popup->geometry()), button->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(popup->x(), button->mapToGlobal(QPoint(-1, 0)).x());
    button->SetPopupOpen(false);

    // At the right edge: shifted left to end at the screen's edge.
    button->move(window.width() - button->width(), 20);
    window.move(ExclusiveRight(screen) - window.width() + 10, screen.top() + 10);
    QCoreApplication::processEvents();
    button->SetPopupOpen(true);
    EXPECT_EQ(ExclusiveRight(popup->geometry()), ExclusiveRight(screen));
    button->SetPopupOpen(false);

    // At the left edge: never left of the screen.
    // (The window's frame keeps its client area off x = 0, so the button sticks out of it.)
    button->move(-10, 20);
    window.move(screen.left(), screen.top() + 10);
    QCoreApplication::processEvents();
    button->SetPopupOpen(true);
    // The assert proves the unclamped position would start left of the screen, so the check below
    // tests clamping and not a coincidence.
    ASSERT_LT(button->mapToGlobal(QPoint(-1, 0)).x(), screen.left());
    EXPECT_EQ(popup->x(), screen.left());
    button->SetPopupOpen(false);
}

TEST_F(ColorPickerTest, HintsNameTheColoursOnlyWhileShowHintIsOn)
{
    open(clRed);
    const TColorCombs &combs = popup->Model().Combs();
    // Without ShowHint the entries give no hint text.
    EXPECT_TRUE(popup->HintAt(entryCentre(popup, 16)).Text.isEmpty());

    button->SetShowHint(true);
    button->setToolTip("Farbe der Hilfslinien");
    // The handler only rewrites the hint for NoEntry, so every other area keeps its default text.
    button->SetOnHint([](TColorPickerButton *, int cell, QString &hint) {
        if (cell == NoEntry)
            hint = "nirgends";
    });
    const TPopupHint red = popup->HintAt(entryCentre(popup, 16));
    EXPECT_EQ(red.Text, QString("Red"));
    EXPECT_EQ(red.Area, popup->Model().EntryRect(16));
    // The custom entry's hint is the button's tooltip.
    EXPECT_EQ(popup->HintAt(popup->Model().CustomTextRect().center()).Text, QString("Farbe der Hilfslinien"));
    EXPECT_EQ(popup->HintAt(combs.SliderRect().center()).Text, QString("Intensity: 100%"));
    // Grey comb cell 1 and colour cell 0 report their channels in decimal. The comb area's
    // top-left corner is no cell, so its hint comes from the handler.
    EXPECT_EQ(popup->HintAt(combs.BWCellCentre(1)).Text, QString("red: 225, green: 225, blue: 225"));
    EXPECT_EQ(popup->HintAt(combs.ColorCellCentre(0)).Text, QString("red: 255, green: 255, blue: 255"));
    EXPECT_EQ(popup->HintAt(combs.ColorCombRect().topLeft()).Text, QString("nirgends"));
    popup->FinishPick(true);

    // With cpSwpCmyk, entry 16 again gives no hint even though ShowHint is still on.
    button->SetColorPal(cpSwpCmyk);
    open(clRed);
    EXPECT_TRUE(popup->HintAt(entryCentre(popup, 16)).Text.isEmpty());
}

TEST_F(ColorPickerTest, DrawsTheSwatchTheGridAndTheCombs)
{
    button->SetSelectionColor(clTeal);
    const QImage swatch = button->grab().toImage();
    // The swatch fills the face 3 pixels in from the left, so x 3 is teal and x 2 is not.
    EXPECT_EQ(swatch.pixelColor(25, 11), TColorToQColor(clTeal));
    EXPECT_EQ(swatch.pixelColor(3, 11), TColorToQColor(clTeal)); // 3-pixel inset
    EXPECT_NE(swatch.pixelColor(2, 11), TColorToQColor(clTeal));

    open(clRed);
    const QImage image = popup->grab().toImage();
    const TColorCombs &combs = popup->Model().Combs();
    // Entries 16 and 26 are drawn pure red and yellow. Comb colour cell 0 is white, cell 16 is
    // magenta, grey cell 16 is black and grey cell 1 is 225 grey.
    EXPECT_EQ(image.pixelColor(entryCentre(popup, 16)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(entryCentre(popup, 26)), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(combs.ColorCellCentre(0)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(combs.ColorCellCentre(16)), QColor(255, 0, 255)); // magenta corner
    EXPECT_EQ(image.pixelColor(combs.BWCellCentre(16)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(combs.BWCellCentre(1)), QColor(225, 225, 225));
    const QRect slider = combs.SliderRect();
    // The slider is white at its top and black at its bottom.
    EXPECT_EQ(image.pixelColor(slider.left() + 2, slider.top()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(slider.left() + 2, slider.bottom()), QColor(Qt::black));
}
