#pragma once

#include "vxlib/colour/ColorPopupModel.h"

#include <QWidget>

class TColorPickerButton;
class QPainter;

// What the popup shows as a hint at a point: the text, the area the hint
// stays valid in (client coordinates), where it appears (screen point; null =
// at the cursor) and after how many milliseconds it hides (-1 = the default).
struct TPopupHint {
    QString Text;
    QRect Area;
    QPoint ScreenPos;
    int HideAfterMs = -1;
};

// The drop-down window of a TColorPickerButton: default entry, the 40 grid
// colours, optionally the system colours, the custom ("more colours") entry
// and the comb area. A Qt popup, so that it holds the mouse and the keyboard
// while it is open and a click elsewhere reaches it first (and closes it).
class TColorPopup : public QWidget {
    Q_OBJECT
public:
    explicit TColorPopup(TColorPickerButton *button);

    TColorPopupModel &Model() { return FModel; }
    const TColorPopupModel &Model() const { return FModel; }

    // Storing a colour selects the entry showing it.
    TColor SelectedColor() const { return FCurrentColor; }
    void SetSelectedColor(TColor value);
    TColor DefaultColor() const { return FModel.DefaultColor(); }
    void SetDefaultColor(TColor value);
    int Spacing() const { return FModel.Spacing(); }
    void SetSpacing(int value);
    bool ShowCombs() const { return FModel.ShowCombs(); }
    void SetShowCombs(bool value);
    TCpbColorPal ColorPal() const { return FModel.ColorPal(); }
    void SetColorPal(TCpbColorPal value);

    // Measures the texts in the popup's font and lays the entries out.
    void ComputeLayout();
    // Shows the popup under the button, or above it when there is no room below.
    void ShowAtButton();
    // Commits the selected entry to the button (unless cancelled), then closes.
    void FinishPick(bool cancel);

    TPopupHint HintAt(QPoint p) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void SetHover(int entry);
    void SelectEntry(int entry);
    void UpdateEntry(int entry);
    void DragCombs(QPoint p);
    bool AltAccelerator(QKeyEvent *event);

    void PaintEntry(QPainter &p, int index) const;
    void PaintDefaultEntry(QPainter &p) const;
    void PaintCustomEntry(QPainter &p) const;
    void PaintEntryBorder(QPainter &p, const QRect &r, int index) const;
    void PaintCombArea(QPainter &p) const;
    QRect CombAreaRect() const;

    TColorPickerButton *FButton;
    TColorPopupModel FModel;
    TColor FCurrentColor = 0;
    bool FLeftDown = false;
};
