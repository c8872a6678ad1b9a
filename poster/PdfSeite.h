#pragma once

#include "poster/Vektorbild.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

class QFile;

// One page of a PDF taken apart with qpdf into the print's form (see
// TVektorbild): the page's content and resources become the form XObject
// /Fm0, its visible box (the crop box, turned as /Rotate says) the page of
// the form's own one-page PDF. Runs in the child process that draws vector
// pictures: a file made against readers is refused here (a damaged xref is
// not repaired, a page tree that loops, shares nodes, nests too deep or
// says another page count than it has is damaged), never in the window.
//
// Throws EPosterError with the German message.
namespace pdfseite {

// Pages beyond this are no picture anyone prints as a poster.
constexpr int MaxSeiten = 100'000;

// Seite counts from 1. The file is read through the open handle Offen.
TVektorbild AusDatei(QFile &Offen, int Seite);
TVektorbild AusSpeicher(const QByteArray &Pdf, int Seite);

// A drawing QPdfWriter put on the first page of Pdf (whole points), in
// the box of GroessePt from the page's top-left corner.
TVektorbild AusZeichnung(const QByteArray &Pdf, QSizeF GroessePt);

} // namespace pdfseite
