#pragma once

#include "poster/Einzelbild.h"

#include <QImage>

class QPainter;

// Raster helpers shared by the poster model and the tile printer. Bitmaps are
// QImage; a canvas is a QPainter on any device (image, printer, PDF page).

// Forces 32 bits per pixel and turns the picture 90 degrees clockwise: the new
// pixel (x, y) is the old pixel (y, H - 1 - x).
void BitmapDrehen90(QImage &Bitmap);

// Exchanges x and y of a rectangle (landscape frame <-> picture coordinates).
void RechteckTauschen(const TRect &Quelle, TRect &Ziel);

// Halftone stretch copy: QuellRect of Quelle is scaled with area averaging
// onto ZielRect of Ziel (plain source copy, no blending). Only the source
// rectangle is read; the picture is never copied whole.
void BitmapTeilKopieren(QImage &Ziel, const QImage &Quelle, const TRect &ZielRect,
                        const TRect &QuellRect);

// The same onto a painter (printer, PDF, widget). Where the destination has
// fewer device pixels than the source rectangle the part is scaled down
// first with area averaging; otherwise the part goes to the device unscaled
// and the device (printer driver, PDF viewer) enlarges it.
void CanvasTeilKopieren(QPainter &Ziel, const QImage &Quelle, const TRect &ZielRect,
                        const TRect &QuellRect);

// A part of a picture scaled to the given size with area averaging, read
// straight from the picture's memory. Null image when a size is not positive.
QImage TeilSkaliert(const QImage &Quelle, const TRect &QuellRect, int Breite, int Hoehe);
