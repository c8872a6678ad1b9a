#pragma once

#include "poster/JpegKopf.h"
#include "poster/PngKopf.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <optional>

class QFile;

// A picture file as it was when loaded, whose compressed data a PDF can
// carry as they are: a JPEG (DCTDecode) or a PNG (FlateDecode with its
// predictors). The print passes its bytes on only while the file is unchanged.
struct TBildQuelle {
    QString Datei;
    qint64 Groesse = 0;
    QDateTime Geaendert;
    std::optional<TJpegKopf> Jpeg; // exactly one of the two
    std::optional<TPngKopf> Png;
    // A JPEG whose data end without the end marker FF D9: the decoder takes
    // it as complete, a PDF reader does not, so the marker is added.
    bool JpegEndeFehlt = false;

    // Stored pixels, before any orientation tag.
    int Breite() const;
    int Hoehe() const;
    // The EXIF orientation tag the loader applied (1 for a PNG).
    int Orientierung() const;
    // The picture as the loader stands it.
    QSize Ausgerichtet() const;
    // The file is still the one loaded and its data fits a picture of Bild's size.
    bool Unveraendert(QSize Bild) const;
};

// The source of a loaded picture whose data can be passed on; empty
// otherwise (another format, arithmetic coding, 12 bits, a CMYK JPEG without
// Adobe's marker, a PNG with transparency or interlacing, ...), and then the
// print draws the decoded picture.
std::optional<TBildQuelle> BildQuelleErmitteln(const QString &Datei, QSize Bild);
// The same from the loader's file Offen (opened for reading as Datei), so
// that a load reads the picture file through one handle. Jpeg: the file's
// marker header when the load has read it already.
std::optional<TBildQuelle> BildQuelleErmitteln(QFile &Offen, const QString &Datei, QSize Bild,
                                               const TJpegKopf *Jpeg = nullptr);
