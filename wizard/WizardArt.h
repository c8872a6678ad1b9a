#pragma once

#include <QIcon>
#include <QPixmap>

// The window's pictures, drawn at run time so that they stay sharp at any
// screen scale: the 13 images of the action list and the small drawings of
// the format page.
namespace wizard::art {

// Indexes of the action images, as the actions refer to them.
enum ImageIndex {
    imgExit = 0,
    imgPrint = 1,
    imgPrintOptions = 2,
    imgAbout = 3,
    imgOpen = 4,
    imgArrowLeft = 5,
    imgArrowRight = 6,
    imgUser = 7,
    imgShoppingCart = 8,
    imgDownload = 9,
    imgSelectAll = 10,
    imgSelectNone = 11,
    imgSelectInvert = 12,
    imageCount = 13
};

// One image of the list, 16 x 16 logical pixels (with larger renderings for
// high-resolution screens).
QIcon actionIcon(int index);

// Division picture of a sheet grid (columns x rows of portrait sheets, the
// red "A" spread over the grid, turned on its side when `sideways`).
QPixmap divisionPicture(int cols, int rows, bool sideways, qreal dpr);

// The sheet symbol over the division picture: a grey-framed white sheet with
// a large red bold "A" (41 x 57).
QPixmap sheetSymbol(qreal dpr);

// Small blue arrow pointing down (under the sheet symbol).
QPixmap downArrow(qreal dpr);

// Small arrows beside the size labels: horizontal (width) or vertical (height).
QPixmap sizeArrow(bool vertical, qreal dpr);

} // namespace wizard::art
