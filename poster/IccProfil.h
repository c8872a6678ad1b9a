#pragma once

#include <QByteArray>

class QImage;

// Checks an embedded ICC profile for what a PDF's ICCBased colour space
// needs: a complete header with the profile's signature, a device class a
// colour space can be (input, display, output or colour space) and the
// data colour space grey, RGB or CMYK. Returns the number of colour
// components (1, 3 or 4); 0 for anything else, which is then left out and
// the picture stays in the device's colours as before.
int IccKomponenten(const QByteArray &Profil);

// The profile's major version (2 or 4 in practice); 0 when it has no header.
int IccVersion(const QByteArray &Profil);

// Converts the rows [Ab, Ab + Zeilen) of Bild (Zeilen < 0: to the end) in
// place into sRGB, the colours of the screen and of a printer job, as
// Profil means them. lcms2 does the work, relative colorimetric with black
// point compensation: the intent a PDF reader applies to the file's own
// data with its profile, so a picture prints alike whether its bytes pass
// into the PDF or its sheets are drawn.
//
// Grey stays grey (8 or 16 bits), an RGB picture keeps its format and
// alpha; other formats are first made 32 or 64 bits. AdobeCmyk: Bild holds
// a CMYK JPEG's samples as libjpeg hands them out (Adobe's inverted inks,
// four bytes a pixel C, M, Y, K in memory order) in a 32-bit format; they
// always leave as RGB32, without a usable profile by the plain formula
// (no ink at 255) as before.
//
// Returns whether the profile was applied. A profile that lcms2 refuses,
// or whose colour space does not fit the picture, changes nothing else.
// One call makes one transform, so a picture converted band by band should
// come in few, large bands.
bool IccInSrgb(QImage &Bild, const QByteArray &Profil, bool AdobeCmyk = false, int Ab = 0, int Zeilen = -1);
