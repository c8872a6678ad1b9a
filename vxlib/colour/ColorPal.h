#pragma once

#include "vxlib/colour/ColorPalModel.h"

#include <QWidget>
#include <functional>

class TVxIni;

// A palette shown as a grid of coloured cells on a black ground (the
// control's Color). The active cell wears a white frame. A click (and a drag
// with the button held) makes a cell active and emits OnColorChanged; a user
// palette (vxPalList) can take new colours cell by cell and be stored in a
// settings file.
class TColorPal : public QWidget {
    Q_OBJECT
public:
    explicit TColorPal(QWidget *parent = nullptr);

    TColorPalModel &Model() { return FModel; }

    // The colour of the gaps and of the space beyond the cells.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int FrameWidth() const { return FModel.FrameWidth; }
    void SetFrameWidth(int value);
    int ColorWidth() const { return FModel.ColorWidth; }
    void SetColorWidth(int value);
    int ColorHeight() const { return FModel.ColorHeight; }
    void SetColorHeight(int value);
    TColor ActiveColorFrame() const { return FActiveColorFrame; }
    void SetActiveColorFrame(TColor value);
    TColor ActiveColor() const { return FModel.ActiveColor(); }
    void SetActiveColor(TColor value);
    TVXPalette Palette() const { return FModel.Palette(); }
    void SetPalette(TVXPalette value);
    const QStringList &Colors() const { return FModel.Colors(); }
    void SetColors(const QStringList &value);
    bool SelNoneIfNotFound() const { return FModel.SelNoneIfNotFound; }
    void SetSelNoneIfNotFound(bool value) { FModel.SelNoneIfNotFound = value; }
    bool PalListFillAll() const { return FModel.PalListFillAll(); }
    void SetPalListFillAll(bool value);
    // Kept for the settings of older forms; it changes nothing.
    bool ChangeAlways() const { return FChangeAlways; }
    void SetChangeAlways(bool value) { FChangeAlways = value; }

    // Asked before a click reports its cell: DoIt arrives False; True lets a
    // click on the already active cell report it again.
    std::function<void(TColorPal *Sender, bool &DoIt)> OnAllowColorChanged;

    // The user palette's active cell takes the colour; any other palette, or
    // no selected cell, gets a German error message and stays as it is.
    void ReplaceColor(TColor newColor);
    // Section empty: "ColorPal".
    void LoadFormIni(TVxIni &ini, const QString &section = QString());
    void SaveToIni(TVxIni &ini, const QString &section = QString());
    void LoadColorsCmykFloat(const std::vector<std::array<double, 4>> &cmyk);

    // Width and height that hold every cell with one frame around.
    QSize GridSize(int columns);

signals:
    void OnColorChanged(TColorPal *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SelectCellAt(QPoint p);

    TColorPalModel FModel;
    TColor FColor = clBlack;
    TColor FActiveColorFrame = clWhite;
    bool FDown = false;
    bool FChangeAlways = false;
};
