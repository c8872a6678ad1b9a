/*
 * A widget that draws a TColorPalModel and turns mouse input into cell selections. Setters store
 * the value in the model or a field and schedule a repaint. A press, or a drag with the left
 * button, goes through SelectCellAt: it asks the model for the cell under the mouse, selects it
 * and emits OnColorChanged. The model refills its cells lazily, so drawing and hit tests always
 * read them through the model.
 */
#include "ColorPal.h"

#include <QCoreApplication>

#include "platform/DialogService.h"

#include <QMouseEvent>
#include <QPainter>

TColorPal::TColorPal(QWidget *parent) : QWidget(parent)
{
    resize(50, 50);
    // paintEvent fills its whole rect first, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorPal::SetColor(TColor value)
{
    FColor = value;
    update();
}

void TColorPal::SetFrameWidth(int value)
{
    FModel.FrameWidth = value;
    update();
}

void TColorPal::SetColorWidth(int value)
{
    FModel.ColorWidth = value;
    update();
}

void TColorPal::SetColorHeight(int value)
{
    FModel.ColorHeight = value;
    update();
}

void TColorPal::SetActiveColorFrame(TColor value)
{
    FActiveColorFrame = value;
    update();
}

void TColorPal::SetActiveColor(TColor value)
{
    // Repaints only when the model reports that the active cell moved.
    if (FModel.SetActiveColor(value))
        update();
}

void TColorPal::SetPalette(TVXPalette value)
{
    FModel.SetPalette(value);
    update();
}

void TColorPal::SetColors(const QStringList &value)
{
    FModel.SetColors(value);
    update();
}

void TColorPal::SetPalListFillAll(bool value)
{
    FModel.SetPalListFillAll(value);
    update();
}

QSize TColorPal::GridSize(int columns)
{
    const int cells = FModel.CellCount();
    // Rows round up: 20 cells in 8 columns give 3 rows. With the default geometry the grid is 2 +
    // 8 * 12 = 98 wide and 2 + 3 * 14 = 44 high. Zero columns give no rows and just one frame
    // width.
    const int rows = columns > 0 ? (cells + columns - 1) / columns : 0;
    return QSize(FModel.FrameWidth + columns * (FModel.FrameWidth + FModel.ColorWidth),
                 FModel.FrameWidth + rows * (FModel.FrameWidth + FModel.ColorHeight));
}

void TColorPal::ReplaceColor(TColor newColor)
{
    switch (FModel.ReplaceColor(newColor)) {
    case TReplaceResult::Done:
        update();
        break;
    case TReplaceResult::NotUserPalette:
        platform::showError(QCoreApplication::translate("ColorPal", "Farbe konnte nicht zugewiesen werden. Nur Benutzer-Paletten können "
                                           "geändert werden."));
        break;
    case TReplaceResult::NoCell:
        platform::showError(QCoreApplication::translate("ColorPal", "Farbe konnte nicht zugewiesen werden. Bitte wählen Sie zuerst eine "
                                           "Farbe aus der Palette aus, die Sie ersetzen möchten."));
        break;
    }
}

void TColorPal::LoadFormIni(TVxIni &ini, const QString &section)
{
    const bool report = FModel.LoadFormIni(ini, section);
    update();
    if (report)
        emit OnColorChanged(this);
}

void TColorPal::SaveToIni(TVxIni &ini, const QString &section)
{
    FModel.SaveToIni(ini, section);
}

void TColorPal::LoadColorsCmykFloat(const std::vector<std::array<double, 4>> &cmyk)
{
    FModel.LoadColorsCmykFloat(cmyk);
    update();
}

void TColorPal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const std::vector<TColor> &pal = FModel.Pal();
    p.fillRect(rect(), TColorToQColor(FColor));
    for (int i = 0; i < int(pal.size()); ++i) {
        const QRect r = FModel.CellRect(i, width());
        if (pal[size_t(i)] == clNone) {
            // An unreadable entry of the user's list: an empty cell.
            p.fillRect(r, Qt::white);
            p.setPen(QColor(160, 160, 160));
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
        } else {
            p.fillRect(r, TColorToQColor(pal[size_t(i)]));
        }
    }
    const int active = FModel.ActiveCell();
    if (active >= 0 && active < int(pal.size())) {
        // The frame rectangle reaches FrameWidth beyond the cell into the gaps. The cell is then
        // painted again over it, so only a border remains. A clNone active cell shows plain white
        // without the cross.
        p.fillRect(FModel.FrameRect(active, width()), TColorToQColor(FActiveColorFrame));
        const TColor c = pal[size_t(active)];
        p.fillRect(FModel.CellRect(active, width()), c == clNone ? QColor(Qt::white) : TColorToQColor(c));
    }
}

void TColorPal::SelectCellAt(QPoint p)
{
    // This is set even when the press hits a gap, so a drag that starts there still selects the
    // cells it reaches.
    FDown = true;
    const int cell = FModel.CellAt(p, width());
    bool doIt = false;
    if (OnAllowColorChanged)
        OnAllowColorChanged(this, doIt);
    // A drag over the active cell emits again only when OnAllowColorChanged sets DoIt. repaint
    // draws the new frame at once, before the signal's handlers run.
    if (cell >= 0 && (cell != FModel.ActiveCell() || doIt)) {
        FModel.SelectCell(cell);
        repaint();
        emit OnColorChanged(this);
    }
}

void TColorPal::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        SelectCellAt(event->position().toPoint());
}

void TColorPal::mouseMoveEvent(QMouseEvent *event)
{
    // A move while only another button is held never selects, even with FDown set.
    if (FDown && (event->buttons() & Qt::LeftButton))
        SelectCellAt(event->position().toPoint());
}

void TColorPal::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FDown = false;
}
