#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>

// A picture that is a drawing (a PDF page, an SVG, a Windows metafile) as
// the print carries it: one PDF page whose whole content is the form
// XObject /Fm0, filling the page [0 0 GroessePt]. Made by the child process
// that draws the picture; the poster's PDF takes the form once and shows a
// part of it on every sheet, so lines and text stay what they are.
struct TVektorbild {
    QByteArray Vorlage;   // the one-page PDF
    QSizeF GroessePt;     // its page, points (1/72 in)
    // The picture says how large it is on paper (a PDF page, an SVG with
    // width and height in mm, cm, in, pt or pc, a metafile's frame):
    // GroessePt is that size, and "Originalgröße (1:1)" prints it.
    bool MitMass = false;
    // A PDF page whose content is one embedded picture: its pixels (the
    // print is as sharp as they are). Invalid for a drawing.
    QSize Rasterbild;
    int Seiten = 1;       // pages of the file
    int Seite = 1;        // the page shown, from 1
    // The picture's pixels, which the form spans: the sheets count in them.
    QSize Bildpunkte;

    // The size on paper in millimetres.
    QSizeF GroesseMm() const { return GroessePt * (25.4 / 72.0); }
    // Whether the print is rated as a drawing (no pixels to count).
    bool IstZeichnung() const { return !Rasterbild.isValid(); }
};

#include <QImage>
#include <functional>
#include <memory>

// What the child process draws: the picture's pixels (previews, and the
// print when there is no form) and, when it could be made, the form.
struct TGezeichnet {
    QImage Bild;
    std::shared_ptr<const TVektorbild> Vektor;
    // Makes the form of a drawing whose pixels came first: the child hands
    // the pixels on before, so that a converter failing on the form (it
    // may crash or spin) costs the form only, never the picture.
    std::function<std::shared_ptr<const TVektorbild>()> FormSpaeter;
};
