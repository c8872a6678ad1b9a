// The colour dialog: its conversions, and the dialog driven like a user
// would (offscreen): typing, keys, copy buttons, palettes, strips, pictures,
// screen pick, settings, OK and Abbrechen.
#include "vxlib/colour/ColorPal.h"
#include "ColourTestSupport.h"
#include "vxlib/colour/VXColorCalc.h"
#include "vxlib/colour/VXColorDlg.h"
#include "vxlib/colour/VXColorParts.h"
#include "vxlib/colour/VXColorShot.h"
#include "vxlib/colour/zqColorPicker.h"
#include "vxlib/util/VxUtilErrors.h"
#include "tests/common/TestDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// ---------------------------------------------------------------- conversions

TEST(ColourDialogCalc, EditorsAndTextForms)
{
    // The expected values fit K = 255 minus the largest channel, and C, M, Y = 255 minus each
    // channel once K is taken out. For 0xFF8000 the largest channel is 255, so K is 0, M is 255 −
    // 128 = 127 and Y is 255 − 0 = 255.
    EXPECT_EQ(RgbToCmyk(Web(0xFF8000)), (TCmyk{0, 127, 255, 0}));
    // In a grey, all three channels are equal, so all the ink goes to K: 255 − 0x40 (64) = 191,
    // and C, M and Y stay 0.
    EXPECT_EQ(RgbToCmyk(Web(0x404040)), (TCmyk{0, 0, 0, 191}));
    EXPECT_EQ(CmykToColor(0, 0, 0, 255), Web(0x000000));
    EXPECT_EQ(CmykToColor(255, 0, 0, 0), Web(0x00FFFF));
    EXPECT_EQ(CmykToColor(0, 0, 0, 0), Web(0xFFFFFF));
    // Each channel fits 255 minus (its ink + K), floored at 0. Red: 200 + 54 = 254, which leaves
    // 1. Green and blue: 255 − 54 = 201 = 0xC9.
    EXPECT_EQ(CmykToColor(200, 0, 0, 54), Web(0x01C9C9)); // 254 still leaves 1
    // Red: 200 + 55 = 255, which leaves 0. Green and blue: 255 − 55 = 200 = 0xC8.
    EXPECT_EQ(CmykToColor(200, 0, 0, 55), Web(0x00C8C8)); // 255 gives 0
    // 511 mod 256 = 255 and −256 mod 256 = 0. So out-of-range inputs wrap around rather than
    // clamp.
    EXPECT_EQ(RgbToColor(256 + 255, 128, -256), Web(0xFF8000)); // modulo 256

    // One expectation: a web colour and the hue, saturation and lightness HslPercent should give
    // for it, all as percentages.
    struct Hsl {
        quint32 web;
        int h, s, l;
    };
    // Hue is a percentage of the colour circle, not degrees. Blue at 240° gives 240/360 = 0.667,
    // so 67. Orange at 30° gives 8.
    const Hsl hsl[] = {
        {0xFF0000, 0, 100, 50}, {0x0000FF, 67, 100, 50}, {0x808080, 0, 0, 50}, {0xFF8000, 8, 100, 50},
        {0xFF0004, 0, 100, 50}, // hue 0.9974 rounds to 100: the same place as 0
    };
    for (const Hsl &c : hsl) {
        int h, s, l;
        // HslPercent returns its three results through the reference arguments.
        HslPercent(Web(c.web), h, s, l);
        // Comparing tuples reports all three values in one failure. std::hex prints the colour
        // being tested in hex.
        EXPECT_EQ(std::tuple(h, s, l), std::tuple(c.h, c.s, c.l)) << std::hex << c.web;
    }
    EXPECT_EQ(HslPercentToColor(0, 100, 50), Web(0xFF0000));

    // Both hex forms use six upper-case digits. The BGR form reverses the byte order of the RGB
    // form.
    EXPECT_EQ(HexRGBText(Web(0xFF8000)), QStringLiteral("FF8000"));
    EXPECT_EQ(HexBGRText(Web(0xFF8000)), QStringLiteral("0080FF"));
    // The decimal form puts red in the low byte. Red is 255, and pure blue is 255 × 65536 =
    // 16711680.
    EXPECT_EQ(DecimalText(Web(0xFF0000)), QStringLiteral("255"));
    EXPECT_EQ(DecimalText(Web(0x0000FF)), QStringLiteral("16711680"));
}

TEST(ColourDialogCalc, TextFieldsParseOrRefuse)
{
    // Picks which of the three parsers a case goes through.
    enum Kind { Rgb, Bgr, Dec };
    struct Case {
        Kind kind;
        const char *text;
        bool ok;
        quint32 web;
    };
    // Short hex is padded with zeros on the right and read in either case: "ff8" becomes FF8000,
    // and empty text gives black. A non-hex digit, a seventh digit or a leading '#' is refused.
    // Decimal accepts 0 to 16777215 and refuses 16777216 (2^24), a minus sign and letters.
    const Case cases[] = {
        {Rgb, "FF", true, 0xFF0000},       {Bgr, "FF", true, 0x0000FF},      {Rgb, "", true, 0x000000},
        {Rgb, "ff8", true, 0xFF8000},      {Rgb, "12AB9F", true, 0x12AB9F},  {Bgr, "12AB9F", true, 0x9FAB12},
        {Rgb, "GG", false, 0},             {Rgb, "1234567", false, 0},       {Bgr, "#FF", false, 0},
        {Dec, "255", true, 0xFF0000},      {Dec, "16711680", true, 0x0000FF}, {Dec, "16777215", true, 0xFFFFFF},
        {Dec, "", true, 0x000000},         {Dec, "16777216", false, 0},      {Dec, "-1", false, 0},
        {Dec, "12a", false, 0},
    };
    for (const Case &c : cases) {
        TColor out = 0;
        const QString t = QString::fromLatin1(c.text);
        // Sends the text to the parser that matches the case's kind.
        const bool ok = c.kind == Rgb ? ParseHexRGB(t, out) : c.kind == Bgr ? ParseHexBGR(t, out) : ParseDecimal(t, out);
        EXPECT_EQ(ok, c.ok) << c.kind << " " << c.text;
        // The parsed colour is only compared when parsing should succeed. Nothing is asserted
        // about out after a refusal.
        if (c.ok) {
            EXPECT_EQ(out, Web(c.web)) << c.kind << " " << c.text;
        }
    }
    // Copying pads short hex to six digits. The second argument adds the '#'.
    EXPECT_EQ(CopyHexText(QStringLiteral("FF8"), true), QStringLiteral("#FF8000"));
    EXPECT_EQ(CopyHexText(QStringLiteral("0080FF"), false), QStringLiteral("0080FF"));
    // Empty decimal text copies as "0", not as an empty string.
    EXPECT_EQ(CopyDecimalText(QString()), QStringLiteral("0"));
    EXPECT_EQ(CopyTripleText(QStringLiteral("255"), QStringLiteral("128"), QStringLiteral("0")),
              QStringLiteral("(255, 128, 0)"));
}

TEST(ColourDialogCalc, SpectrumAndStrips)
{
    // The spectrum is 256 × 256. The hue runs across the columns and the lightness down the rows.
    const QImage sp = SpectrumImage();
    ASSERT_EQ(sp.size(), QSize(256, 256));
    // Whatever the column, the top row is white and the bottom row is black.
    for (int x : {0, 100, 255}) {
        EXPECT_EQ(sp.pixelColor(x, 0), QColor(Qt::white)) << x;
        EXPECT_EQ(sp.pixelColor(x, 255), QColor(Qt::black)) << x;
    }
    // The middle rows hold the pure hues, red at both ends.
    auto dominant = [&](int x) {
        // Returns a letter only when one channel is above 240 and the other two are below 10.
        // Anything mixed counts as '?'.
        const QColor c = sp.pixelColor(x, 127);
        if (c.red() > 240 && c.green() < 10 && c.blue() < 10) return 'r';
        if (c.green() > 240 && c.red() < 10 && c.blue() < 10) return 'g';
        if (c.blue() > 240 && c.red() < 10 && c.green() < 10) return 'b';
        return '?';
    };
    // The pure hues sit about a third of the width apart (256 / 3 ≈ 85), and red returns at the
    // right edge.
    EXPECT_EQ(dominant(0), 'r');
    EXPECT_EQ(dominant(85), 'g');
    EXPECT_EQ(dominant(170), 'b');
    EXPECT_EQ(dominant(255), 'r');

    // White above, the colour in the middle (row 128), darker below.
    const QImage st = StripImage(clWhite, Web(0xFF8000), clBlack);
    EXPECT_EQ(st.pixelColor(13, 0), QColor(Qt::white));
    // The exact colour lands on row 128, with no rounding.
    EXPECT_EQ(st.pixelColor(13, 128), QColor(0xFF, 0x80, 0x00));
    // Green must never rise from one row to the next going down. Only the step into row 128, where
    // the exact colour is placed, is exempt.
    for (int y = 1; y < 256; ++y) {
        if (y == 128) continue;
        ASSERT_LE(st.pixelColor(0, y).green(), st.pixelColor(0, y - 1).green()) << y;
    }
    // The bottom row is allowed a little slack instead of pure black.
    EXPECT_LE(st.pixelColor(13, 255).red(), 2);
}

// ---------------------------------------------------------------- the dialog

class ColourDialog : public ::testing::Test {
protected:
    // Keeps the settings file in a fresh temporary folder for each test, and removes the delay
    // before a screen grab so screen-pick tests do not wait.
    void SetUp() override
    {
        // Fails the test at once if no temporary folder could be made.
        ASSERT_TRUE(dir.isValid());
        dlg.IniName = iniPath();
        dlg.PickerIcon = false;
        TVXColorShotDlg::GrabDelayMs = 0;
    }
    // The hooks are static, so they outlive the test. They are cleared here so that no later test
    // runs with this test's runners or grabber.
    void TearDown() override
    {
        TVXColorDlg::FormRunner = nullptr;
        TVXColorShotDlg::Grabber = nullptr;
        TVXColorShotDlg::Runner = nullptr;
        TVXColorShotDlg::GrabDelayMs = 500;
    }
    // The file sits two folders deep inside a folder that starts empty, so tests can check that
    // saving creates the path.
    QString iniPath() const { return dir.filePath(QStringLiteral("Lumora/ColorDlg/Settings.ini")); }

    // Runs the dialog modally; `drive` plays the user, then the dialog ends
    // with OK or Abbrechen (ByDrive: drive ends it itself).
    enum Finish { WithOK, WithCancel, ByDrive };
    // Installs FormRunner in place of the modal loop. The form is shown, drive acts on it, and the
    // chosen button is clicked. Execute's result is returned.
    bool run(const std::function<void(TVXColorForm &)> &drive, Finish finish = WithOK)
    {
        // The references to drive and finish are used while Execute is running inside this call.
        TVXColorDlg::FormRunner = [&](TVXColorForm &f) {
            f.activateWindow();
            // Waits until the form is active, so that focus and key events reach it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            drive(f);
            // ByDrive clicks nothing, so drive must close the form itself, for example with
            // Escape.
            if (finish == WithOK)
                QTest::mouseClick(f.btnOK, Qt::LeftButton);
            else if (finish == WithCancel)
                QTest::mouseClick(f.btnCancel, Qt::LeftButton);
            // After the click, result() tells whether the form ended with OK.
            return f.result();
        };
        return dlg.Execute(true);
    }

    QTemporaryDir dir;
    // The tests read the messages the dialog shows through its shown() and texts().
    TestDialogs dialogs;
    // Declared after dir, so it is destroyed before the temporary folder is removed.
    TVXColorDlg dlg;
};

// The keyboard starts on the page list, and one sees it there.
TEST_F(ColourDialog, OpensWithAVisibleFocusOnThePageList)
{
    run([](TVXColorForm &f) {
        // Keyboard focus starts on the page list, cbPalName.
        EXPECT_EQ(QApplication::focusWidget(), f.cbPalName);
        // The list's picture is taken with focus and again without it. A difference shows that
        // focus is drawn.
        const QImage mit = f.cbPalName->grab().toImage();
        f.btnOK->setFocus();
        EXPECT_NE(f.cbPalName->grab().toImage(), mit) << "the page list shows no focus";
    });
}

TEST_F(ColourDialog, OpensWithTheCallersColourInEveryView)
{
    dlg.Color = Web(0xFF8000);
    run([](TVXColorForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Farbauswahl"));
        EXPECT_EQ(f.size(), QSize(631, 340));
        EXPECT_EQ(f.pColorOld->Color(), Web(0xFF8000));
        EXPECT_EQ(f.pColorNew->Color(), Web(0xFF8000));
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("FF8000"));
        EXPECT_EQ(f.eColorBGR->text(), QStringLiteral("0080FF"));
        // 33023 = 0x80FF = 128 × 256 + 255. This is orange with red in the low byte, matching the
        // BGR field.
        EXPECT_EQ(f.eColorDec->text(), QStringLiteral("33023"));
        EXPECT_EQ(std::tuple(f.eRed->value(), f.eGreen->value(), f.eBlue->value()), std::tuple(255, 128, 0));
        EXPECT_EQ(std::tuple(f.editH->value(), f.editS->value(), f.editL->value()), std::tuple(8, 100, 50));
        EXPECT_EQ(std::tuple(f.editC->value(), f.editM->value(), f.editY->value(), f.editK->value()),
                  std::tuple(0, 127, 255, 0));
        EXPECT_EQ(f.PickerHarmonic->PickColor(), Web(0xFF8000));
        // The brightness strip is rebuilt around the colour, which sits on row 128.
        EXPECT_EQ(f.ImgBrightPalette->Image().pixelColor(13, 128), QColor(0xFF, 0x80, 0x00));
        // This value and the one in the drag test fit a cursor top two pixels above the chosen
        // row: row 128 gives 126, and row 0 gives −2.
        EXPECT_EQ(f.ImgBrightPalette->CursorTop(), 126);
        // No settings yet: the spectrum page, "mit #" ticked, the default swatch hidden.
        EXPECT_EQ(f.cbPalName->currentIndex(), 0);
        EXPECT_TRUE(f.cbColorRGBwithNumSign->isChecked());
        EXPECT_FALSE(f.pDefColor->isVisible());
        // The assign button only works on the user-palette page.
        EXPECT_FALSE(f.btnSetUserColor->isEnabled());
    }, WithCancel);
}

TEST_F(ColourDialog, HexAndDecimalFieldsApplyWhatIsTyped)
{
    dlg.Color = Web(0x123456);
    const bool ok = run([](TVXColorForm &f) {
        // TypeInto selects everything first, so "FF" replaces the old text and is read as FF0000.
        TypeInto(f.eColorRGB, QStringLiteral("FF"));
        EXPECT_EQ(f.pColorNew->Color(), Web(0xFF0000));
        // The field being edited keeps the text as typed, while the other fields are rewritten.
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("FF")); // the typed text stays
        EXPECT_EQ(f.eColorBGR->text(), QStringLiteral("0000FF"));
        EXPECT_EQ(f.eColorDec->text(), QStringLiteral("255"));

        TypeInto(f.eColorBGR, QStringLiteral("FF"));
        EXPECT_EQ(f.pColorNew->Color(), Web(0x0000FF));
        // Once focus leaves the RGB field, it gets the full six-digit form.
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("0000FF")); // rewritten once left
        EXPECT_EQ(f.eColorDec->text(), QStringLiteral("16711680"));

        // 65280 = 0xFF00 puts 255 in the middle byte, which is green. Its hue of 120° is 33
        // percent.
        TypeInto(f.eColorDec, QStringLiteral("65280"));
        EXPECT_EQ(f.pColorNew->Color(), Web(0x00FF00));
        EXPECT_EQ(f.editH->value(), 33);
    });
    EXPECT_TRUE(ok);
    // Only OK copies the new colour back into dlg.Color.
    EXPECT_EQ(dlg.Color, Web(0x00FF00));
}

TEST_F(ColourDialog, KeysAreFilteredAndBadTextIsRefusedInGerman)
{
    dlg.Color = Web(0x123456);
    run([this](TVXColorForm &f) {
        // Keys that are not hex digits are dropped as typed. That leaves "12AB", which is padded
        // to 12AB00.
        TypeInto(f.eColorRGB, QStringLiteral("1g2h.ab"));
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("12AB")); // lower case turns upper
        EXPECT_EQ(f.pColorNew->Color(), Web(0x12AB00));
        TypeInto(f.eColorDec, QStringLiteral("12x3 4"));
        EXPECT_EQ(f.eColorDec->text(), QStringLiteral("1234"));
        // Keys filtered out as they are typed raise no message.
        EXPECT_TRUE(dialogs.shown().empty());

        // Pasted text is not filtered by keys: the field refuses it.
        const TColor before = f.GetUserColor();
        // setText bypasses the key filter. The field keeps the bad text, but each refusal leaves
        // the colour unchanged and shows a message.
        f.eColorRGB->setFocus();
        f.eColorRGB->setText(QStringLiteral("XY"));
        f.eColorBGR->setFocus();
        f.eColorBGR->setText(QStringLiteral("Z"));
        f.eColorDec->setFocus();
        // 99999999 is greater than 16777215, the largest 24-bit value.
        f.eColorDec->setText(QStringLiteral("99999999"));
        EXPECT_EQ(f.GetUserColor(), before);
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("XY"));
        const QString hexHelp = QStringLiteral("\r\nR=Rot, G=Grün, B=Blau. Werte hexadezimal von 0-9 und A-F.");
        const QStringList texts = dialogs.texts();
        // The messages come in the order the fields were edited: RGB, BGR, then decimal.
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts[0], QStringLiteral("Die angegebene Farbe ist ungültig. Bitte im Format RRGGBB angeben.") + hexHelp);
        EXPECT_EQ(texts[1], QStringLiteral("Die angegebene Farbe ist ungültig. Bitte im Format BBGGRR angeben.") + hexHelp);
        EXPECT_EQ(texts.last(),
                  QStringLiteral("Die angegebene Farbe ist ungültig. Bitte als Zahl zwischen 0 und 16777215 angeben."));
        EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Error);
    }, WithCancel);
}

TEST_F(ColourDialog, NumericEditorsKeepWhatIsTypedAndUpdateTheRest)
{
    dlg.Color = Web(0x000000);
    run([](TVXColorForm &f) {
        // Setting red and green changes the colour, and the CMYK editors follow, giving the same
        // values as the conversion test.
        f.eRed->setValue(255);
        f.eGreen->setValue(128);
        EXPECT_EQ(f.pColorNew->Color(), Web(0xFF8000));
        EXPECT_EQ(std::tuple(f.editC->value(), f.editM->value(), f.editY->value(), f.editK->value()),
                  std::tuple(0, 127, 255, 0));

        // M and Y are cleared before C is raised, so the result is pure cyan. The C editor keeps
        // the typed 255.
        f.editM->setValue(0);
        f.editY->setValue(0);
        f.editC->setValue(255);
        EXPECT_EQ(f.pColorNew->Color(), Web(0x00FFFF));
        EXPECT_EQ(f.editC->value(), 255);
        EXPECT_EQ(f.eColorRGB->text(), QStringLiteral("00FFFF"));

        // S and L are set before H. With H at 0, the result is red.
        f.editS->setValue(100);
        f.editL->setValue(50);
        f.editH->setValue(0);
        EXPECT_EQ(f.pColorNew->Color(), Web(0xFF0000));
        // Lightness 25 gives 255 × 0.5 = 127.5 for red, rounded to 128 = 0x80. K then becomes 255
        // − 128 = 127, while L keeps 25.
        f.editL->setValue(25);
        EXPECT_EQ(f.pColorNew->Color(), Web(0x800000)); // Round(127.5) = 128
        EXPECT_EQ(f.editL->value(), 25);
        EXPECT_EQ(f.editK->value(), 127);
    }, WithCancel);
}

TEST_F(ColourDialog, CopyButtonsPutPlainText)
{
    dlg.Color = Web(0xFF8000);
    run([](TVXColorForm &f) {
        QClipboard *cb = QGuiApplication::clipboard();
        struct Case {
            QToolButton *button;
            bool numSign;
            QString text;
        };
        const Case cases[] = {
            {f.btnCopyRGB, true, QStringLiteral("#FF8000")},   {f.btnCopyRGB, false, QStringLiteral("FF8000")},
            {f.btnCopyBGR, true, QStringLiteral("0080FF")},    {f.btnCopyDec, true, QStringLiteral("33023")},
            {f.btnCopyRgbPlain, true, QStringLiteral("(255, 128, 0)")},
            {f.btnCopyHslPlain, true, QStringLiteral("(8, 100, 50)")},
        };
        for (const Case &c : cases) {
            f.cbColorRGBwithNumSign->setChecked(c.numSign);
            // Clearing first makes sure each expected text comes from this click.
            cb->clear();
            QTest::mouseClick(c.button, Qt::LeftButton);
            EXPECT_EQ(cb->text(), c.text) << c.button->objectName().toStdString();
        }
        EXPECT_EQ(f.btnCopyDec->toolTip(), QStringLiteral("Farbe in Zwischenablage kopieren"));
    }, WithCancel);
}

TEST_F(ColourDialog, AbbrechenKeepsEverythingOkStoresPageAndOption)
{
    dlg.Color = Web(0x123456);
    EXPECT_FALSE(run([](TVXColorForm &f) {
        // A page change and a new colour are both thrown away by Abbrechen, and no settings file
        // is written.
        f.cbPalName->setCurrentIndex(3);
        TypeInto(f.eColorRGB, QStringLiteral("FF"));
    }, WithCancel));
    EXPECT_EQ(dlg.Color, Web(0x123456));
    EXPECT_FALSE(QFile::exists(iniPath()));

    // Escape is Abbrechen too.
    EXPECT_FALSE(run([](TVXColorForm &f) { QTest::keyClick(&f, Qt::Key_Escape); }, ByDrive));

    // OK keeps the page, the unticked box and the typed colour. "00FF" is padded to 00FF00.
    EXPECT_TRUE(run([](TVXColorForm &f) {
        f.cbPalName->setCurrentIndex(3);
        // The page combo and the stacked notebook move together.
        EXPECT_EQ(f.Notebook1->currentIndex(), 3);
        f.cbColorRGBwithNumSign->setChecked(false);
        TypeInto(f.eColorRGB, QStringLiteral("00FF"));
    }));
    EXPECT_EQ(dlg.Color, Web(0x00FF00));
    ASSERT_TRUE(QFile::exists(iniPath())); // the folder was made
    TVxIni ini(iniPath());
    // The page is stored as its index under ColorPal, next to the unticked option.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ColorPal"), QStringLiteral("ActivePal"), -1), 3);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("ColorPal"), QStringLiteral("RGBwithNumSign"), true));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("ColorPalUser"))); // user palette unchanged
}

TEST_F(ColourDialog, SettingsAreReadAtShowAndDamagedOnesFallBack)
{
    // User-palette cells are stored as BGR hex, so cell 1's "0000FF" is red. Only two entries are
    // given.
    WriteText(iniPath(), "[ColorPal]\r\nActivePal=5\r\nRGBwithNumSign=0\r\n"
                         "[ColorPalUser]\r\ncount=2\r\n1=0000FF\r\n");
    dlg.Color = Web(0x123456);
    run([](TVXColorForm &f) {
        EXPECT_EQ(f.cbPalName->currentIndex(), 5);
        EXPECT_EQ(f.Notebook1->currentIndex(), 5);
        EXPECT_FALSE(f.cbColorRGBwithNumSign->isChecked());
        EXPECT_EQ(f.ColorPalUser->Model().Pal()[1], Web(0xFF0000));
        // The palette still has 256 cells when the file lists fewer.
        EXPECT_EQ(f.ColorPalUser->Model().CellCount(), 256);
        // Loading the palette does not replace the caller's colour.
        EXPECT_EQ(f.pColorNew->Color(), Web(0x123456));
    }, WithCancel);

    // An index that is too large, one that is negative, and an unreadable file all fall back to
    // the spectrum page.
    for (const QByteArray &bad : {QByteArray("[ColorPal]\r\nActivePal=99\r\n"), QByteArray("[ColorPal]\r\nActivePal=-2\r\n"),
                                  QByteArray("\x00\x01\xFF\xFE garbage \x80\x81", 12)}) {
        WriteText(iniPath(), bad);
        run([](TVXColorForm &f) {
            EXPECT_EQ(f.cbPalName->currentIndex(), 0);
            EXPECT_EQ(f.Notebook1->currentIndex(), 0);
        }, WithCancel);
    }
}

TEST_F(ColourDialog, UserPaletteTakesTheNewColourWithZuweisen)
{
    dlg.Color = Web(0x123456);
    EXPECT_TRUE(run([](TVXColorForm &f) {
        // Switching to the user palette enables the assign button.
        f.cbPalName->setCurrentIndex(TVXColorForm::PageUserPal);
        ASSERT_TRUE(f.btnSetUserColor->isEnabled());
        // Cell 2 (white) becomes active and its colour the new one.
        Press(f.ColorPalUser, f.ColorPalUser->Model().CellRect(2, f.ColorPalUser->width()).center());
        // An unset cell is white. Pressing it makes white the new colour.
        EXPECT_EQ(f.pColorNew->Color(), clWhite);
        TypeInto(f.eColorRGB, QStringLiteral("FF8000"));
        // The assign button writes the new colour into the active cell, cell 2.
        QTest::mouseClick(f.btnSetUserColor, Qt::LeftButton);
        EXPECT_EQ(f.ColorPalUser->Model().Pal()[2], Web(0xFF8000));
        f.cbPalName->setCurrentIndex(TVXColorForm::PageOffice);
        EXPECT_FALSE(f.btnSetUserColor->isEnabled());
    }));
    TVxIni ini(iniPath());
    // All 256 cells are counted. Cell 2 is stored in BGR as "0080FF", and only non-white cells get
    // their own key.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ColorPalUser"), QStringLiteral("count"), 0), 256);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ColorPalUser"), QStringLiteral("2"), {}), QStringLiteral("0080FF"));
    QStringList keys;
    ini.ReadSection(QStringLiteral("ColorPalUser"), keys);
    EXPECT_EQ(keys.size(), 2); // count and the one coloured cell: the white cells stay out

    // The next dialog shows it.
    run([](TVXColorForm &f) { EXPECT_EQ(f.ColorPalUser->Model().Pal()[2], Web(0xFF8000)); }, WithCancel);
}

TEST_F(ColourDialog, PalettesSwatchesStripsAndTheHarmonicPickerAllApply)
{
    dlg.Color = Web(0x123456);
    dlg.DefaultColor = clBlack;
    run([](TVXColorForm &f) {
        f.cbPalName->setCurrentIndex(TVXColorForm::PageWinPal);
        // Red in the 16 colours: the other palettes mark it too.
        Press(f.ColorPal16, f.ColorPal16->Model().CellRect(9, f.ColorPal16->width()).center());
        // In the 16-colour palette, cell 9 is red.
        EXPECT_EQ(f.pColorNew->Color(), Web(0xFF0000));
        // Choosing a colour marks it in every palette that holds it, at that palette's own cell
        // index.
        EXPECT_EQ(f.ColorPal8->Model().ActiveCell(), 1);
        EXPECT_EQ(f.ColorPalWin->Model().ActiveCell(), 8);
        EXPECT_EQ(f.ColorPal256->Model().ActiveColor(), Web(0xFF0000));

        // The default swatch is shown because DefaultColor is set. Clicking either swatch makes
        // its colour the new one.
        ASSERT_TRUE(f.pDefColor->isVisible());
        QTest::mouseClick(f.pDefColor, Qt::LeftButton);
        EXPECT_EQ(f.pColorNew->Color(), clBlack);
        QTest::mouseClick(f.pColorOld, Qt::LeftButton);
        EXPECT_EQ(f.pColorNew->Color(), Web(0x123456));

        // Brightness strip: white at the top; the strip keeps its picture
        // while dragged and the colour follows the cursor.
        Mouse(f.ImgBrightPalette, QEvent::MouseButtonPress, QPoint(5, -40), Qt::LeftButton);
        // A press above the strip takes the top row, which is white.
        EXPECT_EQ(f.pColorNew->Color(), clWhite);
        EXPECT_EQ(f.ImgBrightPalette->CursorTop(), -2);
        Mouse(f.ImgBrightPalette, QEvent::MouseMove, QPoint(5, 128), Qt::LeftButton);
        // Dragging to row 128 brings back the colour the strip was built from.
        EXPECT_EQ(f.pColorNew->Color(), Web(0x123456));
        Mouse(f.ImgBrightPalette, QEvent::MouseButtonRelease, QPoint(5, 128), Qt::NoButton);
        // The saturation strip of a grey-free colour: grey at the bottom.
        Mouse(f.ImgSatPalette, QEvent::MouseButtonPress, QPoint(5, 300), Qt::LeftButton);
        // The bottom of the saturation strip is grey: red and blue differ by at most 3.
        Mouse(f.ImgSatPalette, QEvent::MouseButtonRelease, QPoint(5, 300), Qt::NoButton);
        const TColor grey = f.pColorNew->Color();
        EXPECT_LE(std::abs(RedOf(grey) - BlueOf(grey)), 3);

        // The spectrum: the top row is white.
        f.cbPalName->setCurrentIndex(TVXColorForm::PageSpectrum);
        // The spectrum's top row is white at any column.
        Press(f.ImgColorPalette, QPoint(40, 0));
        EXPECT_EQ(f.pColorNew->Color(), clWhite);

        // The harmonic picker's hue strip: cyan for red's value and saturation.
        f.ApplyColor(Web(0xFF0000), true);
        f.cbPalName->setCurrentIndex(TVXColorForm::PageHarmonic);
        // The press lands on the hue strip and changes only the hue, so red becomes cyan.
        Press(f.PickerHarmonic->HuePanel(), QPoint(44, 3));
        EXPECT_EQ(f.pColorNew->Color(), Web(0x00FFFF));
    }, WithCancel);
}

TEST_F(ColourDialog, OnlyOneDialogAndNoneWithoutSettingsFile)
{
    run([this](TVXColorForm &f) {
        // OpenForm returns the form that is currently shown.
        EXPECT_EQ(TVXColorDlg::OpenForm(), &f);
        TVXColorDlg second;
        second.IniName = iniPath();
        second.Color = Web(0x00FF00);
        // While a form is open, a second Execute returns false at once and changes neither its own
        // colour nor the open form.
        EXPECT_FALSE(second.Execute(true));
        EXPECT_EQ(second.Color, Web(0x00FF00));
        EXPECT_EQ(f.pColorNew->Color(), dlg.Color);
    }, WithCancel);
    EXPECT_EQ(TVXColorDlg::OpenForm(), nullptr);

    // Without IniName, Execute throws EVxError with a message built from the object name.
    // ADD_FAILURE catches the case where no error is thrown.
    TVXColorDlg noFile;
    noFile.setObjectName(QStringLiteral("cdHilfslinien"));
    try {
        noFile.Execute(true);
        ADD_FAILURE() << "no error";
    } catch (const EVxError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("cdHilfslinien.IniName darf nicht leer sein"));
    }
    // A refused Execute leaves no form open.
    EXPECT_EQ(TVXColorDlg::OpenForm(), nullptr);
}

TEST_F(ColourDialog, CloseOnlyButtonAndOwnHexLabel)
{
    dlg.OnlyCloseBtn = true;
    dlg.RGBText = QStringLiteral("HTML");
    dlg.Color = Web(0x00FF00);
    EXPECT_TRUE(run([](TVXColorForm &f) {
        // OnlyCloseBtn hides Abbrechen, relabels OK and moves it to x = 548.
        EXPECT_FALSE(f.btnCancel->isVisible());
        EXPECT_EQ(f.btnOK->text(), QStringLiteral("Schließen"));
        EXPECT_EQ(f.btnOK->x(), 548);
        // RGBText replaces the start of the hex label, and " (RGB)" is kept.
        EXPECT_EQ(f.lRGBText->text(), QStringLiteral("HTML (RGB)"));
    }));
}

TEST_F(ColourDialog, NonModalRunReportsItsEnd)
{
    dlg.Color = Web(0x123456);
    QSignalSpy closed(&dlg, &TVXColorDlg::OnClosed);
    // A non-modal Execute returns true at once and leaves the form open.
    ASSERT_TRUE(dlg.Execute(false));
    TVXColorForm *f = TVXColorDlg::OpenForm();
    ASSERT_NE(f, nullptr);
    f->ApplyColor(Web(0xFF0000), true);
    QTest::mouseClick(f->btnCancel, Qt::LeftButton);
    // OnClosed fires once per closing. Its second argument is true for OK and false for Abbrechen.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_FALSE(closed.last().at(1).toBool());
    EXPECT_EQ(dlg.Color, Web(0x123456)); // Abbrechen keeps the colour
    EXPECT_EQ(TVXColorDlg::OpenForm(), nullptr);

    ASSERT_TRUE(dlg.Execute(false));
    f = TVXColorDlg::OpenForm();
    f->ApplyColor(Web(0xFF0000), true);
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    ASSERT_EQ(closed.count(), 2);
    // Closing with OK stores the colour and writes the settings file, just as in a modal run.
    EXPECT_TRUE(closed.last().at(1).toBool());
    EXPECT_EQ(dlg.Color, Web(0xFF0000));
    EXPECT_TRUE(QFile::exists(iniPath()));
    // Handles pending deferred deletions before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ColourDialog, UserImageIsLoadedOrRefusedWithoutLosingTheOldOne)
{
    // The picture is a single fill with one different pixel in the bottom-right corner, which the
    // press below must pick.
    QImage pic(30, 20, QImage::Format_RGB32);
    pic.fill(QColor(0x20, 0x40, 0x60));
    pic.setPixel(29, 19, qRgb(0xAA, 0xBB, 0xCC));
    const QString good = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(pic.save(good));
    const QString bad = dir.filePath(QStringLiteral("kaputt.png"));
    // This file is not a complete picture, so loading it must fail.
    WriteText(bad, QByteArray("\x89PNG\r\n\x1a\n nothing more", 22));

    // With UserImage set, the dialog opens on the user-image page, showing the picture at its own
    // size.
    dlg.UserImage = good; // shown at once
    run([&](TVXColorForm &f) {
        EXPECT_EQ(f.cbPalName->currentIndex(), TVXColorForm::PageUserImage);
        ASSERT_TRUE(f.ImgCustomPalette->isVisibleTo(&f));
        EXPECT_EQ(f.ImgCustomPalette->size(), QSize(30, 20));
        Press(f.ImgCustomPalette, QPoint(29, 19));
        EXPECT_EQ(f.pColorNew->Color(), Web(0xAABBCC));

        f.cbPalName->setCurrentIndex(TVXColorForm::PageWeb);
        // A failed load leaves the page and the previous picture as they were, and shows one
        // message.
        EXPECT_FALSE(f.LoadUserImage(bad));
        EXPECT_EQ(f.cbPalName->currentIndex(), TVXColorForm::PageWeb);
        EXPECT_EQ(f.ImgCustomPalette->Image().size(), QSize(30, 20));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Das Bild \"")));
    }, WithCancel);
}

TEST_F(ColourDialog, ScreenPickHidesTheDialogAndAppliesThePixel)
{
    QImage desktop(200, 100, QImage::Format_RGB32);
    desktop.fill(QColor(0x33, 0x66, 0x99));
    // The grabber returns a fixed desktop, so the picked pixel is known.
    TVXColorShotDlg::Grabber = [&] { return desktop; };
    bool hiddenDuringPick = false;
    TVXColorShotDlg::Runner = [&](TVXColorShotDlg &shot) {
        // Records whether the colour form was hidden while the pick was running.
        hiddenDuringPick = !TVXColorDlg::OpenForm()->isVisible();
        Press(&shot, QPoint(10, 10));
        return shot.result();
    };
    // Both signals fire on every pick, including the one that fails, which is why each count is
    // two.
    QSignalSpy before(&dlg, &TVXColorDlg::OnBeforePickColor);
    QSignalSpy after(&dlg, &TVXColorDlg::OnAfterPickColor);
    dlg.Color = Web(0x123456);
    EXPECT_TRUE(run([&](TVXColorForm &f) {
        QTest::mouseClick(f.btnColCapture, Qt::LeftButton);
        // The form is shown again after the pick, and the new colour is the grabbed pixel.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.pColorNew->Color(), Web(0x336699));

        // Where the desktop refuses, the user hears why; nothing changes.
        TVXColorShotDlg::Grabber = [] { return QImage(); };
        // The empty grab leads to a message, and the colour from the first pick stays.
        QTest::mouseClick(f.btnColCapture, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.pColorNew->Color(), Web(0x336699));
    }));
    EXPECT_TRUE(hiddenDuringPick);
    EXPECT_EQ(before.count(), 2);
    EXPECT_EQ(after.count(), 2);
    EXPECT_EQ(dlg.Color, Web(0x336699));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("keine Bildschirmaufnahme")));
}
