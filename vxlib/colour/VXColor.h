#pragma once

#include "vxlib/ini/VxIni.h"
#include "vxlib/util/VxUtilColor.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QSystemTrayIcon;
class QToolButton;
class TColorPal;
class TColorSwatch;
class TPickImage;
class TzqColorPicker;

// How the dialog reads a picture for its page "Benutzer-Bild". Load throws
// EVxError with a German message for a file it cannot read. The program
// hands in its own picture loader so that the dialog opens every format the
// poster does; by default Qt's image readers do the work.
struct TColorDlgPictures {
    std::function<QImage(const QString &file)> Load;
    QString Filter;
};
TColorDlgPictures DefaultColorDlgPictures();

// The colour dialog "Farbauswahl": one colour in many views at once. Palette
// pages, a brightness and a saturation strip, RGB, HSL and CMYK editors,
// three text forms with copy buttons, swatches for the new, the current and
// the default colour, and a pick from anywhere on the screen.
//
// ApplyColor is the one place where the new colour changes; every view
// reports to it and is updated by it.
class TVXColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TVXColorForm(QWidget *parent = nullptr);
    ~TVXColorForm() override;

    const QString &IniName() const { return FIniName; }
    void SetIniName(const QString &value) { FIniName = value; }
    TVxIniFormat IniFormat() const { return FIniFormat; }
    void SetIniFormat(TVxIniFormat value) { FIniFormat = value; }
    bool PickerIcon() const { return FPickerIcon; }
    void SetPickerIcon(bool value) { FPickerIcon = value; }
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor value) { FDefaultColor = value; }
    const QString &UserImage() const { return FUserImage; }
    void SetUserImage(const QString &value) { FUserImage = value; }
    void SetPictures(const TColorDlgPictures &value) { FPictures = value; }

    TColor GetUserColor() const { return FUserColor; }
    // The colour the dialog starts with: also the "Aktuell" swatch. System
    // colours are turned into their RGB value.
    void SetUserColor(TColor value);

    // Makes Value the new colour and brings every view in line with it.
    // LeaveTextFields takes the focus from a text field the user typed in.
    void ApplyColor(TColor value, bool leaveTextFields);
    // Shows a picture on the page "Benutzer-Bild" and switches to it. A file
    // that cannot be read gets a German message; the page keeps its picture.
    bool LoadUserImage(const QString &file);
    // "Einfangen...": hides the dialog, picks from the screen, shows it again.
    void PickScreenColor();
    // Switches the page book to the list entry (and the list to it).
    void SelectPage(int index);

    // The form's controls (the edits with their up-downs are spin boxes).
    QComboBox *cbPalName = nullptr;
    QFrame *Panel1 = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    TPickImage *ImgColorPalette = nullptr;
    TColorPal *ColorPal256 = nullptr;
    TColorPal *ColorPal8 = nullptr;
    TColorPal *ColorPal16 = nullptr;
    TColorPal *ColorPalWin = nullptr;
    TColorPal *ColorPalWeb216 = nullptr;
    TColorPal *ColorPalWeb120 = nullptr;
    TColorPal *ColorPalCreme = nullptr;
    TColorPal *ColorPalWordVista = nullptr;
    TColorPal *ColorPalUser = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TPickImage *ImgCustomPalette = nullptr;
    TzqColorPicker *PickerHarmonic = nullptr;
    QFrame *Panel3 = nullptr;
    TPickImage *ImgBrightPalette = nullptr;
    QFrame *Panel2 = nullptr;
    TPickImage *ImgSatPalette = nullptr;
    TColorSwatch *pColorNew = nullptr;
    TColorSwatch *pColorOld = nullptr;
    TColorSwatch *pDefColor = nullptr;
    QLabel *lDefColor = nullptr;
    QFrame *Panel6 = nullptr;
    QSpinBox *eRed = nullptr;
    QSpinBox *eGreen = nullptr;
    QSpinBox *eBlue = nullptr;
    QSpinBox *editH = nullptr;
    QSpinBox *editS = nullptr;
    QSpinBox *editL = nullptr;
    QSpinBox *editC = nullptr;
    QSpinBox *editM = nullptr;
    QSpinBox *editY = nullptr;
    QSpinBox *editK = nullptr;
    QToolButton *btnCopyRgbPlain = nullptr;
    QToolButton *btnCopyHslPlain = nullptr;
    QLabel *lRGBText = nullptr;
    QLineEdit *eColorRGB = nullptr;
    QLineEdit *eColorBGR = nullptr;
    QLineEdit *eColorDec = nullptr;
    QToolButton *btnCopyRGB = nullptr;
    QToolButton *btnCopyBGR = nullptr;
    QToolButton *btnCopyDec = nullptr;
    QCheckBox *cbColorRGBwithNumSign = nullptr;
    QPushButton *btnColCapture = nullptr;
    QPushButton *btnLoadImg = nullptr;
    QPushButton *btnSetUserColor = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QSystemTrayIcon *TrayIcon = nullptr;

    // Page indexes of the list and the page book.
    enum { PageSpectrum, Page256, PageWinPal, PageWeb, PageAddPal, PageOffice, PageUserPal, PageUserImage,
           PageHarmonic, PageCount };

signals:
    void OnBeforePickColor();
    void OnAfterPickColor();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void ConnectControls();
    void FirstShow();
    void ReadSettings();
    void WriteSettings();
    void RedrawStrips();
    void PickStripColor(TPickImage *strip, int y);
    void PickImageColor(TPickImage *image, QPoint p);
    void RgbEdited();
    void HslEdited();
    void CmykEdited();
    void HexRGBEdited();
    void HexBGREdited();
    void DecimalEdited();
    void PaletteClicked(TColorPal *pal);
    void LoadImageClicked();
    void OkClicked();
    bool FilterTextFieldKey(QLineEdit *edit, QKeyEvent *event);

    bool Down = false;
    bool ExtraPaletteIsChangeing = false;
    bool ChangeAllow = false;
    TColor FUserColor = 0;
    bool FPickerIcon = true;
    TColor FDefaultColor = clNone;
    bool ChangeByUserRGB = false;
    bool ChangeByUserBGR = false;
    bool ChangeByUserDec = false;
    QString FIniName;
    TVxIniFormat FIniFormat = vifUnicode;
    bool AllowSetCMYK = true;
    bool AllowSetHSL = true;
    QString FUserImage;

    TColorDlgPictures FPictures;
    bool FShown = false;
    bool FPicking = false;
    // The harmonic picker reported the colour: it is not told back.
    bool FFromHarmonic = false;
    // The user palette reports its stored cell while loading; that is no
    // choice of the user.
    bool FLoadingSettings = false;
};
