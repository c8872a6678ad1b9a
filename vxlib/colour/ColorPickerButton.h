#pragma once

#include "vxlib/colour/ColorPopupModel.h"

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class QShortcut;
class TColorPopup;
class TColorPickerButton;

// Supplies the hint of the default entry (Cell -3), the custom entry (-2)
// and places without an entry (-1).
using THintEvent = std::function<void(TColorPickerButton *Sender, int Cell, QString &Hint)>;

// A compact colour chooser: a framed swatch of SelectionColor with a small
// "..." push button at its right end. Clicking either drops down a
// TColorPopup with the named colours, optional system colours, default and
// "more colours" entries and a free comb chooser.
//
// Writing SelectionColor never fires a signal; OnChange fires after the user
// chose a colour (also the same one again).
//
// The "more colours" entry (CustomText): choosing it closes the popup and
// emits OnClick when a slot is connected to it, otherwise OnMoreColors. The
// slot runs the colour dialog and writes SelectionColor; OnChange follows
// when the colour changed. With CustomEnabled false the entry is shown
// disabled and cannot be chosen.
class TColorPickerButton : public QWidget {
    Q_OBJECT
public:
    explicit TColorPickerButton(QWidget *parent = nullptr);
    ~TColorPickerButton() override;

    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value);
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor value) { FDefaultColor = value; }
    // SelectionColor := DefaultColor, without a signal.
    void SelectDefaultColor();
    // What the popup's default entry does: SelectionColor := DefaultColor, then OnDefaultSelect.
    virtual void ApplyDefaultColor();

    QString CustomText() const;
    void SetCustomText(const QString &value);
    bool CustomEnabled() const;
    void SetCustomEnabled(bool value);
    QString DefaultText() const;
    void SetDefaultText(const QString &value);
    bool ShowSystemColors() const;
    void SetShowSystemColors(bool value);

    // False: a click only emits OnClick (and OnChange if that changed the colour).
    bool PopUpPicker() const { return FPopUpPicker; }
    void SetPopUpPicker(bool value) { FPopUpPicker = value; }
    // Caption of the push button; empty shows "...".
    QString ButtonCaption() const { return FButtonCaption; }
    void SetButtonCaption(const QString &value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    bool ShowCombs() const { return FShowCombs; }
    void SetShowCombs(bool value) { FShowCombs = value; }
    TCpbColorPal ColorPal() const { return FColorPal; }
    void SetColorPal(TCpbColorPal value) { FColorPal = value; }
    // The popup shows hints only while this is on.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    // Not drawn; an accelerator in it (Alt + letter) emits OnClick.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    void SetOnHint(THintEvent handler) { FOnHint = std::move(handler); }

    bool DroppedDown() const { return FDroppedDown; }
    void SetPopupOpen(bool open);
    TColorPopup *Popup() const { return FColorPopup; }
    QPushButton *PaletteButton() const { return BtnShowPal; }

    QSize sizeHint() const override { return QSize(55, 21); }

signals:
    void OnChange(TColorPickerButton *Sender);
    void OnDefaultSelect(TColorPickerButton *Sender);
    void OnClick(TColorPickerButton *Sender);
    void OnDblClick(TColorPickerButton *Sender);
    // The custom entry was chosen and no OnClick slot takes it: run the colour dialog.
    void OnMoreColors(TColorPickerButton *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TColorPopup;
    void OpenMoreColors();
    QString HintForCell(int cell);
    void PlaceButton();
    void UpdateCursor(QPoint p);
    int SwatchWidth() const;
    void TextSettingsChanged();

    bool FDroppedDown = false;
    TColor FSelectionColor = 0;
    TColorPopup *FColorPopup = nullptr;
    THintEvent FOnHint;
    TColor FDefaultColor = clBlack;
    bool FPopUpPicker = true;
    QString FButtonCaption;
    int FButtonWidth = 23;
    bool FShowCombs = true;
    TCpbColorPal FColorPal = cpOffice;
    bool FShowHint = false;
    QString FCaption;
    QShortcut *FCaptionShortcut = nullptr;
    QPushButton *BtnShowPal = nullptr;
};
