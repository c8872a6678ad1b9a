#pragma once

#include <QFile>
#include <QImage>

namespace ladung {

// The orientation tag of a WebP file's EXIF chunk (Qt's reader leaves it
// aside); 0 when there is none.
int webpOrientierung(QFile &f);
// The WebP file's picture is coded without loss (VP8L): its first image chunk says.
bool webpVerlustfrei(QFile &f);

// Quarter turns and mirrors as the orientation tag (1..8) says; no pixel is
// resampled.
QImage ausrichten(QImage bild, int tag);

} // namespace ladung
