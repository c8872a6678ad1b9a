#pragma once

#include <QString>

class QIODevice;

// Qt's PDF writer stores a lossless picture's sheets Flate-compressed,
// pixel after pixel. Each such image is coded again as a PNG codes its
// rows (libpng's per-row filters, through Qt's PNG writer) and declared
// with PNG predictors, where that makes it smaller; everything else of
// the file stays as Qt wrote it (qpdf reads and writes it).
//
// Reads the finished PDF Entwurf and writes the result into Ziel. False
// when Entwurf cannot be read, with nothing written; a failure while
// writing throws.
bool PngPraediktorenEinsetzen(const QString &Entwurf, QIODevice &Ziel);
