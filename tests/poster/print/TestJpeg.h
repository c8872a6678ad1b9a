#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>

// JPEG test pictures written with libjpeg, in the kinds a print meets.
enum class TestJpegArt {
    Rgb,          // baseline YCbCr (JFIF)
    Grau,         // one component
    Progressiv,   // progressive YCbCr
    AdobeCmyk,    // four components stored inverted, Adobe marker (as photo programs write CMYK)
    Arithmetisch  // arithmetic coding: no PDF reader has to decode it
};

// A picture with smooth light, sharp edges and a marked top-left corner, so
// that a shifted, turned or mirrored part shows. Variante changes it.
QImage TestMotiv(int W, int H, int Variante = 0);

// Writes Bild (quality 92) with an EXIF orientation tag when Exif is 1..8.
// For AdobeCmyk the picture's RGB becomes the inks C = 1 - R, M = 1 - G, Y = 1 - B, K = 0.
bool TestJpegSchreiben(const QString &Datei, const QImage &Bild, TestJpegArt Art, int Exif);

// djpeg's decode of a JPEG file (stored pixels, no orientation applied), at
// 1/Teiler of each side.
QImage DjpegDekodieren(const QString &Datei, int Teiler = 1);

// Mean absolute difference per channel (red, green, blue) of two equally
// large pictures, in levels, leaving out a border of Rand pixels.
std::array<double, 3> MittlereAbweichung(const QImage &a, const QImage &b, int Rand = 0);

// The data of the n-th image of a PDF as pdfimages extracts it (JPEG data unchanged).
QByteArray PdfBildDaten(const QString &pdf, int n);
QByteArray DateiInhalt(const QString &Datei);

// A colour profile Debian ships with Ghostscript (/usr/share/color/icc/ghostscript):
// "a98" Adobe RGB (1998) as cameras write it, "rommrgb" a wide-gamut
// stand-in for a phone's P3, "sgray", "default_cmyk".
QByteArray IccProfilLesen(const char *Name);
// A JPEG's bytes with the profile in APP2 segments of at most 60000 bytes.
QByteArray JpegMitIcc(const QByteArray &Jpeg, const QByteArray &Profil);
