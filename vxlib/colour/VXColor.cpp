/*
 * Builds and drives a colour-selection dialog: a page list switches nine picking pages (spectrum,
 * palettes, user palette, user picture, harmonic picker), beside brightness and saturation strips,
 * swatches and RGB, HSL, CMYK, hex and decimal editors. Each pick or edit ends in ApplyColor,
 * which stores the colour and rewrites every other view while ChangeAllow is false, so the
 * editors' change signals do not re-enter. The hex and decimal fields only drive changes while
 * focused, tracked by flags the event filter sets. On first show the stored page, "#" option, user
 * palette and user picture are read back; only OK writes them again.
 */
#include "VXColor.h"

#include <QCoreApplication>

#include "vxlib/colour/ColorGlyphs.h"
#include "vxlib/colour/ColorPal.h"
#include "vxlib/colour/VXColorCalc.h"
#include "vxlib/colour/VXColorParts.h"
#include "vxlib/colour/VXColorShot.h"
#include "vxlib/colour/zqColorPicker.h"
#include "vxlib/util/HSLUtils.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilForms.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {

// The page index and the "#" option are stored under the first section; the user palette loads
// from and saves to the second.
const QString SettingsSection = QStringLiteral("ColorPal");
const QString UserPaletteSection = QStringLiteral("ColorPalUser");

// Runs a block and undoes a flag at its end, also when an exception passes.
class TFlagScope {
public:
    // The flag takes `during` now and `after` when the scope ends, so early returns and exceptions
    // still reset it; the end value is fixed by the caller, e.g. (ChangeAllow, false, true) always
    // leaves ChangeAllow true.
    TFlagScope(bool &flag, bool during, bool after) : m_flag(flag), m_after(after) { m_flag = during; }
    ~TFlagScope() { m_flag = m_after; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &m_flag;
    bool m_after;
};

// The default height of 22 matches the spin boxes and text fields, so labels line up with them.
QLabel *MakeLabel(const QString &text, QWidget *parent, int x, int y, int w, int h = 22)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// The C locale keeps the shown digits independent of the user's locale, which matters because the
// copy buttons read the spin boxes' text().
QSpinBox *MakeSpin(QWidget *parent, const char *name, int x, int y, int w, int max, const QString &hint = QString())
{
    auto *sb = new QSpinBox(parent);
    sb->setObjectName(QString::fromLatin1(name));
    sb->setGeometry(x, y, w, 22);
    sb->setRange(0, max);
    sb->setLocale(QLocale::c());
    sb->setToolTip(hint);
    return sb;
}

// A fixed 22×22 button with the shared copy glyph; callers may replace the tooltip afterwards.
QToolButton *MakeCopyButton(QWidget *parent, const char *name, int x, int y)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 22, 22);
    b->setIcon(CopyGlyph());
    b->setToolTip(QCoreApplication::translate("VXColor", "Farbe in Zwischenablage kopieren"));
    b->setAutoRaise(false);
    return b;
}

// The length cap is 6 for the hex fields and 8 for the decimal one, enough for 16777215.
QLineEdit *MakeTextField(QWidget *parent, const char *name, int x, int y, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, 64, 22);
    e->setMaxLength(maxLength);
    return e;
}

// autoDefault is off so a focused button does not take over Enter; only OK is made the default
// button.
QPushButton *MakeButton(const QString &text, QWidget *parent, int x, int y, int w, int h, const QString &hint)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Cell size and palette are set before GridSize is asked, so the widget is sized for the given
// column count with these cells.
TColorPal *MakePal(QWidget *page, TVXPalette palette, int x, int y, int columns, int cw, int ch)
{
    auto *p = new TColorPal(page);
    p->SetColorWidth(cw);
    p->SetColorHeight(ch);
    p->SetPalette(palette);
    const QSize s = p->GridSize(columns);
    p->setGeometry(x, y, s.width(), s.height());
    return p;
}

// toLatin1 gives 0 for characters outside Latin-1, so they fail every range and count as non-hex.
bool IsHexDigit(QChar ch)
{
    const char c = ch.toLatin1();
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

// Load reads the file with its stored orientation applied and throws EVxError naming the file when
// nothing could be read; the filter lists every format the image reader supports as "*.ext" joined
// by spaces, plus an all-files entry.
TColorDlgPictures DefaultColorDlgPictures()
{
    TColorDlgPictures p;
    p.Load = [](const QString &file) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        QImage img = reader.read();
        if (img.isNull())
            throw EVxError(QCoreApplication::translate("VXColor", "Das Bild \"%1\" konnte nicht geladen werden. Die Datei ist kein "
                                          "lesbares Bild oder beschädigt.")
                               .arg(QDir::toNativeSeparators(file)));
        return img;
    };
    QStringList patterns;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    p.Filter = QCoreApplication::translate("VXColor", "Alle Bilddateien (%1);;Alle Dateien (*)").arg(patterns.join(QLatin1Char(' ')));
    return p;
}

// Controls are created, given the system font and only then connected, so no handler runs while
// the widgets are still being built.
TVXColorForm::TVXColorForm(QWidget *parent) : QDialog(parent), FPictures(DefaultColorDlgPictures())
{
    setObjectName(QStringLiteral("VXColorForm"));
    setWindowTitle(QCoreApplication::translate("VXColor", "Farbauswahl"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(631, 340);
    CreateControls();
    UseSystemFont(this);
    ConnectControls();
    // With ChangeAllow false every editor handler returns at once until the first ApplyColor,
    // whose flag scope leaves ChangeAllow true.
    ChangeAllow = false;
    ExtraPaletteIsChangeing = false;
    Down = false;
    AllowSetCMYK = true;
    AllowSetHSL = true;
}

TVXColorForm::~TVXColorForm() = default;

// All widgets sit at fixed pixel positions in the 631×340 window; the pages must be added in the
// same order as the combo entries, because a combo index is used directly as a page index.
void TVXColorForm::CreateControls()
{
    const QCursor eyedrop = EyedropCursor();

    // The entry order here is the page order used by SelectPage and the combo's index handler.
    cbPalName = new QComboBox(this);
    cbPalName->setObjectName(QStringLiteral("cbPalName"));
    cbPalName->setGeometry(8, 8, 260, 23);
    cbPalName->setMaxVisibleItems(9);
    cbPalName->addItems({QCoreApplication::translate("VXColor", "16,7 Mio. Farben"), QCoreApplication::translate("VXColor", "256 Farben"),
                         QCoreApplication::translate("VXColor", "Windows-Paletten"), QCoreApplication::translate("VXColor", "216 Webfarben"),
                         QCoreApplication::translate("VXColor", "Zusätzliche Paletten"), QStringLiteral("Office"),
                         QCoreApplication::translate("VXColor", "Benutzer-Palette"), QCoreApplication::translate("VXColor", "Benutzer-Bild"),
                         QCoreApplication::translate("VXColor", "Harmonische Farbwahl")});

    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 34, 260, 260);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Notebook1 = new QStackedWidget(Panel1);
    Notebook1->setGeometry(2, 2, 256, 256);

    // Each call appends a page, so a page's number is the order of its call.
    auto page = [this](const char *name) {
        auto *w = new QWidget(Notebook1);
        w->setObjectName(QString::fromLatin1(name));
        Notebook1->addWidget(w);
        return w;
    };
    // A full-width, 16-pixel-high heading at the given y on a page.
    auto caption = [](const QString &text, QWidget *p, int y) { return MakeLabel(text, p, 4, y, 248, 16); };

    // 0: the spectrum.
    QWidget *p0 = page("16,7 Mio");
    // Presses and drags on this image pick its pixels (see ConnectControls).
    ImgColorPalette = new TPickImage(p0);
    ImgColorPalette->setGeometry(0, 0, 256, 256);
    ImgColorPalette->SetImage(SpectrumImage());
    ImgColorPalette->setCursor(eyedrop);

    // 1: 256 colours, 21 columns.
    QWidget *p1 = page("256");
    ColorPal256 = MakePal(p1, vxPal256, 2, 2, 21, 10, 12);

    // 2: the window palettes.
    QWidget *p2 = page("WinPal");
    caption(QCoreApplication::translate("VXColor", "8 Farben"), p2, 2);
    ColorPal8 = MakePal(p2, vxPal8, 4, 19, 8, 18, 16);
    caption(QCoreApplication::translate("VXColor", "16 Farben"), p2, 44);
    ColorPal16 = MakePal(p2, vxPal16, 4, 61, 8, 18, 16);
    caption(QCoreApplication::translate("VXColor", "Grundfarben"), p2, 104);
    ColorPalWin = MakePal(p2, vxPalWin, 4, 121, 8, 18, 16);

    // 3: web colours, 18 columns.
    QWidget *p3 = page("Web");
    caption(QCoreApplication::translate("VXColor", "216 Webfarben (Browser-Safe)"), p3, 2);
    ColorPalWeb216 = MakePal(p3, vxPalWeb216, 4, 19, 18, 10, 12);

    // 4: further palettes.
    QWidget *p4 = page("AddPal");
    caption(QCoreApplication::translate("VXColor", "120 Webfarben Namen"), p4, 2);
    ColorPalWeb120 = MakePal(p4, vxPalWeb120, 4, 19, 20, 10, 12);
    caption(QCoreApplication::translate("VXColor", "Cremefarben"), p4, 110);
    ColorPalCreme = MakePal(p4, vxPalCreme, 4, 127, 8, 18, 16);

    // 5: the office theme colours, ten per row.
    QWidget *p5 = page("Office");
    ColorPalWordVista = MakePal(p5, vxPalWordVista, 4, 4, 10, 22, 18);

    // 6: the user's palette.
    QWidget *p6 = page("UserPal");
    // Built by hand rather than with MakePal because the list palette needs its extra options set
    // before it is sized for 21 columns.
    ColorPalUser = new TColorPal(p6);
    ColorPalUser->SetColorWidth(10);
    ColorPalUser->SetColorHeight(12);
    ColorPalUser->SetPalette(vxPalList);
    ColorPalUser->SetPalListFillAll(true);
    ColorPalUser->SetSelNoneIfNotFound(false);
    // ReadSettings later runs LoadFormIni on this palette from the ini file.
    ColorPalUser->SetColors({QStringLiteral("AFFE01")});
    {
        const QSize s = ColorPalUser->GridSize(21);
        ColorPalUser->setGeometry(2, 2, s.width(), s.height());
    }

    // 7: the user's picture.
    QWidget *p7 = page("UserBild");
    ScrollBox1 = new QScrollArea(p7);
    ScrollBox1->setGeometry(0, 0, 256, 256);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setBackgroundRole(QPalette::Mid);
    // Created without a parent because setWidget reparents it into the scroll area; it stays
    // hidden until LoadUserImage sets a picture and shows it.
    ImgCustomPalette = new TPickImage;
    ImgCustomPalette->setCursor(eyedrop);
    ImgCustomPalette->hide();
    ScrollBox1->setWidget(ImgCustomPalette);
    // Not resizable, so the widget keeps the picture's size and the area scrolls instead of
    // shrinking it.
    ScrollBox1->setWidgetResizable(false);

    // 8: the harmonic picker, without its edits.
    QWidget *p8 = page("Harmonic");
    PickerHarmonic = new TzqColorPicker(p8);
    PickerHarmonic->SetEditVisible(false);
    // Centred in the 256×256 page using the picker's own size.
    PickerHarmonic->move((256 - PickerHarmonic->width()) / 2, (256 - PickerHarmonic->height()) / 2);

    // The strips.
    MakeLabel(QCoreApplication::translate("VXColor", "Hell."), this, 280, 12, 40, 20);
    Panel3 = new QFrame(this);
    Panel3->setGeometry(280, 34, 30, 260);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3->setLineWidth(2);
    // 26×256 inside the 2-pixel frame; RedrawStrips fills it and PickStripColor reads from it.
    ImgBrightPalette = new TPickImage(Panel3);
    ImgBrightPalette->setObjectName(QStringLiteral("ImgBrightPalette"));
    ImgBrightPalette->setGeometry(2, 2, 26, 256);
    ImgBrightPalette->setCursor(eyedrop);
    MakeLabel(QCoreApplication::translate("VXColor", "Sätt."), this, 320, 12, 40, 20);
    Panel2 = new QFrame(this);
    Panel2->setGeometry(320, 34, 30, 260);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(2);
    ImgSatPalette = new TPickImage(Panel2);
    ImgSatPalette->setObjectName(QStringLiteral("ImgSatPalette"));
    ImgSatPalette->setGeometry(2, 2, 26, 256);
    ImgSatPalette->setCursor(eyedrop);

    // The swatches.
    MakeLabel(QCoreApplication::translate("VXColor", "Neu"), this, 361, 12, 52, 20);
    pColorNew = new TColorSwatch(this);
    pColorNew->setObjectName(QStringLiteral("pColorNew"));
    pColorNew->setGeometry(361, 34, 49, 49);
    MakeLabel(QCoreApplication::translate("VXColor", "Aktuell"), this, 416, 12, 54, 20);
    pColorOld = new TColorSwatch(this);
    pColorOld->setObjectName(QStringLiteral("pColorOld"));
    pColorOld->setGeometry(416, 34, 49, 49);
    // Clicking this swatch makes the current colour the new one again.
    pColorOld->setCursor(Qt::PointingHandCursor);
    pColorOld->setToolTip(QCoreApplication::translate("VXColor", "Aktuelle Farbe als neue Farbe festlegen"));
    lDefColor = MakeLabel(QCoreApplication::translate("VXColor", "Standard"), this, 472, 12, 60, 20);
    pDefColor = new TColorSwatch(this);
    pDefColor->setObjectName(QStringLiteral("pDefColor"));
    pDefColor->setGeometry(472, 34, 49, 49);
    pDefColor->setCursor(Qt::PointingHandCursor);
    pDefColor->setToolTip(QCoreApplication::translate("VXColor", "Standardfarbe als neue Farbe festlegen"));

    // The editors.
    Panel6 = new QFrame(this);
    Panel6->setGeometry(360, 91, 263, 203);
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A longer name (another language's) takes room from the margin on its left.
    for (QLabel *l : {MakeLabel(QCoreApplication::translate("VXColor", "Rot"), Panel6, 8, 10, 32),
                      MakeLabel(QCoreApplication::translate("VXColor", "Grün"), Panel6, 8, 36, 32),
                      MakeLabel(QCoreApplication::translate("VXColor", "Blau"), Panel6, 8, 62, 32)}) {
        // Example: a translated name 45 pixels wide gives min(45 - 32, 8 - 2) = 6, so the label
        // moves to x = 2 and widens to 38; it never grows left of x = 2.
        const int more = qMin(l->fontMetrics().horizontalAdvance(l->text()) - l->width(), l->x() - 2);
        if (more > 0)
            l->setGeometry(l->x() - more, l->y(), l->width() + more, l->height());
    }
    eRed = MakeSpin(Panel6, "eRed", 40, 10, 48, 255);
    eGreen = MakeSpin(Panel6, "eGreen", 40, 36, 48, 255);
    eBlue = MakeSpin(Panel6, "eBlue", 40, 62, 48, 255);
    btnCopyRgbPlain = MakeCopyButton(Panel6, "btnCopyRgbPlain", 66, 88);

    MakeLabel(QStringLiteral("H"), Panel6, 98, 10, 12);
    MakeLabel(QStringLiteral("S"), Panel6, 98, 36, 12);
    MakeLabel(QStringLiteral("L"), Panel6, 98, 62, 12);
    editH = MakeSpin(Panel6, "editH", 110, 10, 44, 99, QCoreApplication::translate("VXColor", "Hue/Farbton"));
    editS = MakeSpin(Panel6, "editS", 110, 36, 44, 100, QCoreApplication::translate("VXColor", "Saturation/Sättigung"));
    editL = MakeSpin(Panel6, "editL", 110, 62, 44, 100, QCoreApplication::translate("VXColor", "Luminance/Helligkeit"));
    MakeLabel(QStringLiteral("%"), Panel6, 156, 36, 12);
    MakeLabel(QStringLiteral("%"), Panel6, 156, 62, 12);
    btnCopyHslPlain = MakeCopyButton(Panel6, "btnCopyHslPlain", 132, 88);

    MakeLabel(QStringLiteral("C"), Panel6, 176, 10, 12);
    MakeLabel(QStringLiteral("M"), Panel6, 176, 36, 12);
    MakeLabel(QStringLiteral("Y"), Panel6, 176, 62, 12);
    MakeLabel(QStringLiteral("K"), Panel6, 176, 88, 12);
    // The CMYK spin boxes run 0..255, unlike the percentage spins for H, S and L.
    editC = MakeSpin(Panel6, "editC", 190, 10, 48, 255, QStringLiteral("Cyan"));
    editM = MakeSpin(Panel6, "editM", 190, 36, 48, 255, QStringLiteral("Magenta"));
    editY = MakeSpin(Panel6, "editY", 190, 62, 48, 255, QCoreApplication::translate("VXColor", "Yellow/Gelb"));
    editK = MakeSpin(Panel6, "editK", 190, 88, 48, 255, QCoreApplication::translate("VXColor", "Key plate / Schwarz"));

    lRGBText = MakeLabel(QStringLiteral("Hex (RGB)"), Panel6, 8, 116, 76);
    MakeLabel(QStringLiteral("Hex (BGR)"), Panel6, 8, 142, 76);
    MakeLabel(QCoreApplication::translate("VXColor", "Dezimal"), Panel6, 8, 168, 76);
    eColorRGB = MakeTextField(Panel6, "eColorRGB", 86, 116, 6);
    eColorBGR = MakeTextField(Panel6, "eColorBGR", 86, 142, 6);
    eColorDec = MakeTextField(Panel6, "eColorDec", 86, 168, 8);
    btnCopyRGB = MakeCopyButton(Panel6, "btnCopyRGB", 154, 116);
    btnCopyBGR = MakeCopyButton(Panel6, "btnCopyBGR", 154, 142);
    btnCopyDec = MakeCopyButton(Panel6, "btnCopyDec", 154, 168);
    // The plain RGB copy button reuses the hex copy button's tooltip.
    btnCopyRgbPlain->setToolTip(btnCopyRGB->toolTip());
    cbColorRGBwithNumSign = new QCheckBox(QCoreApplication::translate("VXColor", "mit #"), Panel6);
    cbColorRGBwithNumSign->setObjectName(QStringLiteral("cbColorRGBwithNumSign"));
    cbColorRGBwithNumSign->setGeometry(182, 116, 74, 22);
    cbColorRGBwithNumSign->setToolTip(QCoreApplication::translate("VXColor", "Farbwert mit vorangestellten #-Zeichen kopieren"));

    btnColCapture = MakeButton(QCoreApplication::translate("VXColor", "&Einfangen..."), this, 8, 306, 82, 25,
                               QCoreApplication::translate("VXColor", "Farbe vom Bildschirm per Mausklick einfangen"));
    btnLoadImg = MakeButton(QCoreApplication::translate("VXColor", "Bild &laden..."), this, 96, 306, 82, 25,
                            QCoreApplication::translate("VXColor", "Bilddatei laden, um aus dieser eine Farbe auszuwählen"));
    btnSetUserColor = MakeButton(QCoreApplication::translate("VXColor", "Zuweisen"), this, 184, 306, 82, 25,
                                 QCoreApplication::translate("VXColor", "Ausgewählte Farbe in Benutzer-Palette einfügen"));
    // A longer caption (another language's) widens its button; the row keeps its gaps.
    int left = btnColCapture->x();
    for (QPushButton *b : {btnColCapture, btnLoadImg, btnSetUserColor}) {
        // The '&' mnemonic marker is not drawn, so it is removed before measuring; 16 pixels leave
        // room for the button frame.
        const int need = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 16;
        b->setGeometry(left, b->y(), qMax(b->width(), need), b->height());
        left = b->x() + b->width() + 6;
    }
    btnOK = MakeButton(QStringLiteral("OK"), this, 467, 307, 75, 25, QString());
    // Enter in any field reaches this button, since the key filter passes Return and Enter on to
    // the dialog.
    btnOK->setDefault(true);
    btnCancel = MakeButton(QCoreApplication::translate("VXColor", "Abbrechen"), this, 548, 307, 75, 25, QString());
}

// Wires every control to the dialog; all pick paths end in ApplyColor, and the editor handlers
// rely on ChangeAllow to ignore the changes ApplyColor itself makes.
void TVXColorForm::ConnectControls()
{
    connect(cbPalName, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        // The combo reports -1 when it has no current item; that index is not passed to the page
        // stack.
        if (i >= 0)
            Notebook1->setCurrentIndex(i);
        // Only the user-palette page enables the button that writes the current colour into that
        // palette.
        btnSetUserColor->setEnabled(i == PageUserPal);
    });

    // The spectrum and the user's picture.
    for (TPickImage *img : {ImgColorPalette, ImgCustomPalette}) {
        // A press starts a drag pick and moves keep picking while Down is set; Down is shared by
        // all four pickable images and cleared on release.
        connect(img, &TPickImage::Pressed, this, [this, img](QPoint p) {
            Down = true;
            PickImageColor(img, p);
        });
        connect(img, &TPickImage::Moved, this, [this, img](QPoint p) {
            if (Down)
                PickImageColor(img, p);
        });
        connect(img, &TPickImage::Released, this, [this] { Down = false; });
    }
    // The strips.
    for (TPickImage *strip : {ImgBrightPalette, ImgSatPalette}) {
        connect(strip, &TPickImage::Pressed, this, [this, strip](QPoint p) {
            Down = true;
            // While a strip is dragged ApplyColor skips RedrawStrips, so the strip being sampled
            // is not rebuilt around its own pick and its gradient stays put under the mouse.
            ExtraPaletteIsChangeing = true;
            PickStripColor(strip, p.y());
        });
        connect(strip, &TPickImage::Moved, this, [this, strip](QPoint p) {
            if (Down)
                PickStripColor(strip, p.y());
        });
        connect(strip, &TPickImage::Released, this, [this] {
            Down = false;
            ExtraPaletteIsChangeing = false;
        });
    }

    // Every palette, the user palette included, reports a chosen cell through PaletteClicked.
    for (TColorPal *pal : {ColorPal256, ColorPal8, ColorPal16, ColorPalWin, ColorPalWeb216, ColorPalWeb120,
                           ColorPalCreme, ColorPalWordVista, ColorPalUser})
        connect(pal, &TColorPal::OnColorChanged, this, [this](TColorPal *p) { PaletteClicked(p); });
    // The user palette only accepts a change when its active colour differs from the current
    // colour FUserColor.
    ColorPalUser->OnAllowColorChanged = [this](TColorPal *p, bool &doIt) { doIt = p->ActiveColor() != FUserColor; };
    connect(btnSetUserColor, &QPushButton::clicked, this, [this] { ColorPalUser->ReplaceColor(FUserColor); });

    connect(PickerHarmonic, &TzqColorPicker::OnColorChange, this, [this](TzqColorPicker *, TColor c) {
        // While FFromHarmonic is set ApplyColor does not pass the colour back to the picker that
        // just produced it.
        TFlagScope source(FFromHarmonic, true, false);
        ApplyColor(c, true);
    });
    connect(pColorOld, &TColorSwatch::Clicked, this, [this] { ApplyColor(pColorOld->Color(), true); });
    connect(pDefColor, &TColorSwatch::Clicked, this, [this] { ApplyColor(FDefaultColor, true); });

    // These handlers return unless ChangeAllow is set, so the setValue calls inside ApplyColor do
    // not trigger another ApplyColor.
    for (QSpinBox *sb : {eRed, eGreen, eBlue})
        connect(sb, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RgbEdited(); });
    for (QSpinBox *sb : {editH, editS, editL})
        connect(sb, qOverload<int>(&QSpinBox::valueChanged), this, [this] { HslEdited(); });
    for (QSpinBox *sb : {editC, editM, editY, editK})
        connect(sb, qOverload<int>(&QSpinBox::valueChanged), this, [this] { CmykEdited(); });

    for (QLineEdit *e : {eColorRGB, eColorBGR}) {
        // The filter tracks focus for the ChangeByUser flags and screens typed keys.
        e->installEventFilter(this);
        // Upper case also for pasted text.
        connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
            const QString up = t.toUpper();
            if (up != t) {
                const int pos = e->cursorPosition();
                e->setText(up);
                e->setCursorPosition(pos);
            }
        });
    }
    eColorDec->installEventFilter(this);
    // textChanged also fires for ApplyColor's setText, so the handlers check ChangeByUser to react
    // only to the field the user is in.
    connect(eColorRGB, &QLineEdit::textChanged, this, [this] { HexRGBEdited(); });
    connect(eColorBGR, &QLineEdit::textChanged, this, [this] { HexBGREdited(); });
    connect(eColorDec, &QLineEdit::textChanged, this, [this] { DecimalEdited(); });

    auto copy = [](const QString &text) { QGuiApplication::clipboard()->setText(text); };
    // The checkbox is passed as CopyHexText's second argument for RGB; the BGR copy always passes
    // false.
    connect(btnCopyRGB, &QToolButton::clicked, this, [this, copy] {
        copy(CopyHexText(eColorRGB->text(), cbColorRGBwithNumSign->isChecked()));
    });
    connect(btnCopyBGR, &QToolButton::clicked, this, [this, copy] { copy(CopyHexText(eColorBGR->text(), false)); });
    connect(btnCopyDec, &QToolButton::clicked, this, [this, copy] { copy(CopyDecimalText(eColorDec->text())); });
    connect(btnCopyRgbPlain, &QToolButton::clicked, this, [this, copy] {
        copy(CopyTripleText(eRed->text(), eGreen->text(), eBlue->text()));
    });
    connect(btnCopyHslPlain, &QToolButton::clicked, this, [this, copy] {
        copy(CopyTripleText(editH->text(), editS->text(), editL->text()));
    });

    connect(btnColCapture, &QPushButton::clicked, this, [this] { PickScreenColor(); });
    connect(btnLoadImg, &QPushButton::clicked, this, [this] { LoadImageClicked(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// ------------------------------------------------------------ colour

void TVXColorForm::SetUserColor(TColor value)
{
    FUserColor = ColorToRGB(value);
    pColorOld->SetColor(FUserColor);
}

// Central update: stores the colour and rewrites the new swatch, all editors, the palettes, the
// strips and the harmonic picker. leaveTextFields is false when a text field is the source, so
// that field keeps its focus and its typed text.
void TVXColorForm::ApplyColor(TColor value, bool leaveTextFields)
{
    TFlagScope quiet(ChangeAllow, false, true);
    if (leaveTextFields) {
        // Clearing focus sends FocusOut through the event filter, which drops that field's
        // ChangeByUser flag, so the field receives the new text below.
        QWidget *f = focusWidget();
        if (f && (f == eColorRGB || f == eColorBGR || f == eColorDec))
            f->clearFocus();
    }
    // The value is stored and shown as given; its RGB form c feeds the numeric editors.
    const TColor c = ColorToRGB(value);
    FUserColor = value;
    pColorNew->SetColor(value);

    eRed->setValue(RedOf(c));
    eGreen->setValue(GreenOf(c));
    eBlue->setValue(BlueOf(c));

    // A field whose ChangeByUser flag is set, i.e. the one being typed in, is not overwritten.
    if (!ChangeByUserRGB)
        eColorRGB->setText(HexRGBText(c));
    if (!ChangeByUserBGR)
        eColorBGR->setText(HexBGRText(c));
    if (!ChangeByUserDec)
        eColorDec->setText(DecimalText(c));

    // AllowSetHSL is false while the HSL spins are the source, so the round trip through RGB does
    // not replace the numbers just typed; AllowSetCMYK works the same way.
    if (AllowSetHSL) {
        int h, s, l;
        HslPercent(c, h, s, l);
        editH->setValue(h);
        editS->setValue(s);
        editL->setValue(l);
    }
    if (AllowSetCMYK) {
        const TCmyk k = RgbToCmyk(c);
        editC->setValue(k.C);
        editM->setValue(k.M);
        editY->setValue(k.Y);
        editK->setValue(k.K);
    }

    // The user palette is not in this list, so picks from elsewhere do not move its selection.
    for (TColorPal *pal : {ColorPal256, ColorPal16, ColorPal8, ColorPalWin, ColorPalWeb216, ColorPalWeb120,
                           ColorPalCreme, ColorPalWordVista})
        pal->SetActiveColor(value);

    // Skipped during a strip drag; the strips are rebuilt on the next pick made elsewhere.
    if (!ExtraPaletteIsChangeing)
        RedrawStrips();
    if (!FFromHarmonic)
        PickerHarmonic->SetPickColor(value);
}

// The brightness strip runs from white through the colour to black; the saturation strip from full
// to zero saturation at the colour's hue and lightness. Both cursors return to 126, the value
// PickStripColor sets for the middle row 128.
void TVXColorForm::RedrawStrips()
{
    const TColor c = ColorToRGB(FUserColor);
    ImgBrightPalette->SetImage(StripImage(clWhite, c, clBlack, 26, 256));
    double h, s, l;
    ColorToHSL(c, h, s, l);
    ImgSatPalette->SetImage(StripImage(HSLToColor(h, 1, l), c, HSLToColor(h, 0, l), 26, 256));
    ImgBrightPalette->SetCursorTop(126);
    ImgSatPalette->SetCursorTop(126);
}

void TVXColorForm::PickStripColor(TPickImage *strip, int y)
{
    // Dragging past the ends still picks: at a height of 256, y = -10 becomes 0 and y = 300
    // becomes 255; the colour is read from the middle column, x = 13 for a 26-pixel strip.
    y = std::clamp(y, 0, strip->height() - 1);
    strip->SetCursorTop(y - 2);
    ApplyColor(ImagePixel(strip->Image(), strip->width() / 2, y), true);
}

void TVXColorForm::PickImageColor(TPickImage *image, QPoint p)
{
    // The user-picture page has no image until one is loaded; clicks there do nothing.
    if (image->Image().isNull())
        return;
    ApplyColor(ImagePixel(image->Image(), p.x(), p.y()), true);
}

void TVXColorForm::PaletteClicked(TColorPal *pal)
{
    // The stored palette reports its cell while it loads; an unreadable
    // user entry has no colour to give.
    if (FLoadingSettings || pal->ActiveColor() == clNone)
        return;
    ApplyColor(pal->ActiveColor(), true);
}

// ------------------------------------------------------------ editors

void TVXColorForm::RgbEdited()
{
    // Builds the colour from the three spins; the text fields get rewritten because none of them
    // has focus.
    if (!ChangeAllow)
        return;
    ApplyColor(RgbToColor(eRed->value(), eGreen->value(), eBlue->value()), true);
}

void TVXColorForm::HslEdited()
{
    if (!ChangeAllow)
        return;
    // Keeps the H, S and L spins as typed while the colour they give is applied.
    TFlagScope keep(AllowSetHSL, false, true);
    ApplyColor(HslPercentToColor(editH->value(), editS->value(), editL->value()), true);
}

void TVXColorForm::CmykEdited()
{
    if (!ChangeAllow)
        return;
    TFlagScope keep(AllowSetCMYK, false, true);
    ApplyColor(CmykToColor(editC->value(), editM->value(), editY->value(), editK->value()), true);
}

void TVXColorForm::HexRGBEdited()
{
    // Reacts only while the field has focus and ApplyColor is not running; text that does not
    // parse shows the format message instead of changing the colour.
    if (!ChangeAllow || !ChangeByUserRGB)
        return;
    TColor c;
    if (ParseHexRGB(eColorRGB->text(), c))
        ApplyColor(c, false);
    else
        platform::showError(QCoreApplication::translate("VXColor", "Die angegebene Farbe ist ungültig. Bitte im Format RRGGBB angeben.\r\n"
                                           "R=Rot, G=Grün, B=Blau. Werte hexadezimal von 0-9 und A-F."));
}

void TVXColorForm::HexBGREdited()
{
    if (!ChangeAllow || !ChangeByUserBGR)
        return;
    TColor c;
    if (ParseHexBGR(eColorBGR->text(), c))
        ApplyColor(c, false);
    else
        platform::showError(QCoreApplication::translate("VXColor", "Die angegebene Farbe ist ungültig. Bitte im Format BBGGRR angeben.\r\n"
                                           "R=Rot, G=Grün, B=Blau. Werte hexadezimal von 0-9 und A-F."));
}

void TVXColorForm::DecimalEdited()
{
    // The accepted range 0..16777215 is the one the error message names.
    if (!ChangeAllow || !ChangeByUserDec)
        return;
    TColor c;
    if (ParseDecimal(eColorDec->text(), c))
        ApplyColor(c, false);
    else
        platform::showError(QCoreApplication::translate("VXColor", "Die angegebene Farbe ist ungültig. Bitte als Zahl zwischen 0 und "
                                           "16777215 angeben."));
}

// Returns true when the key is swallowed. The decimal field takes only digits; the hex fields take
// 0-9 and A-F, with a lower-case letter inserted as its upper case, e.g. 'a' becomes 'A'; any
// other character beeps and is dropped.
bool TVXColorForm::FilterTextFieldKey(QLineEdit *edit, QKeyEvent *event)
{
    const QString t = event->text();
    const int key = event->key();
    // Keys without a character (cursor movement, Delete) and the dialog's
    // own keys pass.
    if (t.isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
        || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return false;
    const QChar ch = t.at(0);
    // Backspace and the clipboard and undo shortcuts carry control characters as text, which the
    // digit checks below would otherwise reject.
    if (ch == QLatin1Char('\b') || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo))
        return false;
    if (edit == eColorDec)
        return !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    if (IsHexDigit(ch)) {
        if (ch.isLower()) {
            edit->insert(QString(ch.toUpper()));
            return true;
        }
        return false;
    }
    QApplication::beep();
    return true;
}

// For the three text fields, focus-in sets and focus-out clears that field's ChangeByUser flag;
// key presses go through FilterTextFieldKey. Everything else goes to the base filter.
bool TVXColorForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && (edit == eColorRGB || edit == eColorBGR || edit == eColorDec)) {
        bool *flag = edit == eColorRGB ? &ChangeByUserRGB : edit == eColorBGR ? &ChangeByUserBGR : &ChangeByUserDec;
        if (event->type() == QEvent::FocusIn)
            *flag = true;
        else if (event->type() == QEvent::FocusOut)
            *flag = false;
        else if (event->type() == QEvent::KeyPress)
            return FilterTextFieldKey(edit, static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ pages, pictures, screen

void TVXColorForm::SelectPage(int index)
{
    if (index < 0 || index >= PageCount)
        index = PageSpectrum;
    cbPalName->setCurrentIndex(index);
    Notebook1->setCurrentIndex(index);
    btnSetUserColor->setEnabled(index == PageUserPal);
}

// A loader's EVxError shows its own message; any other std::exception or a null picture shows the
// generic message. Either way it returns false and the current picture stays.
bool TVXColorForm::LoadUserImage(const QString &file)
{
    QImage img;
    try {
        img = FPictures.Load ? FPictures.Load(file) : QImage();
    } catch (const EVxError &e) {
        platform::showError(e.message());
        return false;
    } catch (const std::exception &) {
        img = QImage();
    }
    if (img.isNull()) {
        platform::showError(QCoreApplication::translate("VXColor", "Das Bild \"%1\" konnte nicht geladen werden.")
                                .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    // Converted to RGB32 and sized to the picture so the scroll area scrolls over it; the
    // user-picture page is then shown.
    ImgCustomPalette->SetImage(img.convertToFormat(QImage::Format_RGB32));
    ImgCustomPalette->resize(img.size());
    ImgCustomPalette->show();
    SelectPage(PageUserImage);
    return true;
}

// Opens a file dialog filtered by the picture patterns; a chosen file is loaded with
// LoadUserImage.
void TVXColorForm::LoadImageClicked()
{
    QFileDialog dlg(this, QCoreApplication::translate("VXColor", "Bild laden"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilter(FPictures.Filter);
    dlg.setSizeGripEnabled(true);
    if (!FUserImage.isEmpty())
        OD_SetInitialFile(&dlg, FUserImage);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        LoadUserImage(dlg.selectedFiles().constFirst());
    // Down is cleared so no drag pick stays active after the modal file dialog.
    Down = false;
}

// FPicking stops a second pick starting while one runs, e.g. from the tray icon. The dialog hides
// so it does not cover the screen; TAfter's destructor runs on every exit, exceptions included,
// emitting OnAfterPickColor and bringing the dialog back to the front.
void TVXColorForm::PickScreenColor()
{
    if (FPicking)
        return;
    TFlagScope picking(FPicking, true, false);
    TVXColorShotDlg shot;
    hide();
    struct TAfter {
        TVXColorForm *form;
        ~TAfter()
        {
            emit form->OnAfterPickColor();
            form->showNormal();
            form->raise();
            form->activateWindow();
        }
    } after{this};
    emit OnBeforePickColor();
    // Only a completed pick changes the colour.
    if (shot.Execute())
        ApplyColor(shot.PickColor(), true);
}

// ------------------------------------------------------------ show and settings

void TVXColorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown again after a screen pick: nothing to read.
    if (FShown)
        return;
    FShown = true;
    FirstShow();
}

// Centres the dialog on the primary screen's free area, reads settings before filling the editors
// from FUserColor, adds the tray icon when wanted and available, and reloads the stored picture if
// its file still exists.
void TVXColorForm::FirstShow()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    ReadSettings();
    ApplyColor(FUserColor, true);
    if (FPickerIcon && QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(PickerTrayIcon(), this);
        TrayIcon->setToolTip(QCoreApplication::translate("VXColor", "Farbe vom Bildschirm einfangen"));
        connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // A plain click on the tray icon starts a screen pick.
            if (r == QSystemTrayIcon::Trigger)
                PickScreenColor();
        });
        TrayIcon->show();
    }
    pDefColor->SetColor(FDefaultColor);
    // With no default colour set, the default swatch and its label are hidden.
    pDefColor->setVisible(FDefaultColor != clNone);
    lDefColor->setVisible(FDefaultColor != clNone);
    if (!FUserImage.isEmpty() && QFileInfo(FUserImage).isFile())
        LoadUserImage(FUserImage);
    // The keyboard starts where reading starts, on the page list, and shows
    // itself there (a text field the first focus would land in has just been
    // left by ApplyColor). The style draws the focus frame of a list only
    // once the window's focus has moved by keyboard.
    setAttribute(Qt::WA_KeyboardFocusChange, true);
    cbPalName->setFocus(Qt::TabFocusReason);
}

// Without an ini name the spectrum page and the "#" option are used. FLoadingSettings is set while
// the user palette loads so its reported cell is not applied as the colour.
void TVXColorForm::ReadSettings()
{
    int page = PageSpectrum;
    bool numSign = true;
    if (!FIniName.isEmpty()) {
        TVxIni ini(FIniName, FIniFormat);
        page = ini.ReadInteger(SettingsSection, QStringLiteral("ActivePal"), PageSpectrum);
        numSign = ini.ReadBool(SettingsSection, QStringLiteral("RGBwithNumSign"), true);
        TFlagScope loading(FLoadingSettings, true, false);
        ColorPalUser->LoadFormIni(ini, UserPaletteSection);
    }
    SelectPage(page); // a stored page outside the list shows the spectrum
    cbColorRGBwithNumSign->setChecked(numSign);
}

// Nothing is written without an ini name; the page index, "#" option and user palette are stored.
void TVXColorForm::WriteSettings()
{
    if (FIniName.isEmpty())
        return;
    // The settings folder may not exist yet on a first run.
    if (FIniFormat == vifUnicode || FIniFormat == vifANSI || FIniFormat == vifXML)
        QDir().mkpath(QFileInfo(FIniName).absolutePath());
    TVxIni ini(FIniName, FIniFormat);
    ini.WriteInteger(SettingsSection, QStringLiteral("ActivePal"), cbPalName->currentIndex());
    ini.WriteBool(SettingsSection, QStringLiteral("RGBwithNumSign"), cbColorRGBwithNumSign->isChecked());
    ColorPalUser->SaveToIni(ini, UserPaletteSection);
}

// Settings are saved only on OK; Cancel rejects without writing them.
void TVXColorForm::OkClicked()
{
    WriteSettings();
    accept();
}
