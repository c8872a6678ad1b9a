#pragma once

#include "poster/Vektorbild.h"

#include <QImage>
#include <QString>

// The decoders of SVG, the Windows metafiles (libwmf, libemf2svg) and PDF
// (qpdf, poppler). Old code we cannot mend draws these, and PDFs are made
// against readers; the program runs this part in a child process with
// limits (see TPictureLoader::SetzeAuslagerung).
namespace ladung {

// Draws an SVG (without external references), a metafile or page Seite
// (from 1) of a PDF in this process: RGB32 on white, with the form the
// print carries when it could be made, or throws EPosterError. Klein: a
// PDF page is drawn only as small as a check of its drawing needs (what
// the command line loads); its form still spans Bildpunkte.
TGezeichnet vektorbildZeichnen(const QString &Datei, const QString &Endung, int Seite = 1, bool Klein = false);

} // namespace ladung
