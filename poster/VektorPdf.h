#pragma once

#include "poster/TileLayout.h"
#include "poster/Vektorbild.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QIODevice;

// Writes a poster's pages as a PDF around a drawing (TVektorbild): the
// drawing's form goes into the file once, and each page shows its part of
// it through a clip and the page transform, with the cut line, glue strips
// and labels of SeiteZeichnen at the same places. Lines stay lines and text
// stays text at any size. The vector analogue of TDurchreichPdf; qpdf
// takes the form from the drawing's own PDF and writes the file.
//
// Page units are those of TSeitenInhalt: 0.1 mm from the printable area's
// top-left corner, y downward. The sheets' Quelle rectangles count in
// Bildpunkte, the picture's pixels, which span the whole drawing.
class TVektorPdf {
public:
    // SeitePt: the page in points; UrsprungPt: the printable area's
    // top-left corner, in points from the page's top-left corner.
    TVektorPdf(QIODevice &Ziel, std::shared_ptr<const TVektorbild> Vorlage, QSize Bildpunkte, QSizeF SeitePt,
               QPointF UrsprungPt, QString Titel, QString Ersteller);
    ~TVektorPdf();

    // Takes the drawing's form. Throws EPosterError (German) when it
    // cannot be read.
    void Beginnen();
    // One page's drawing; the pages of its copies share it. Massstab: the
    // scale check of a poster at its original size (not drawn when not
    // Sichtbar). Returns its number for Seite.
    int Inhalt(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke, const TMassstabLage &Massstab = {});
    // A page showing the drawing Inhalt.
    void Seite(int Inhalt);
    // Writes the file. Throws EPosterError when qpdf cannot.
    void Abschliessen();

    int Seiten() const;

    // The drawing of one page as content-stream operators (for tests of the geometry).
    QByteArray Zeichnung(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke,
                         const TMassstabLage &Massstab = {}) const;

private:
    struct TDaten;
    QIODevice &m_ziel;
    std::shared_ptr<const TVektorbild> m_vorlage;
    QSize m_bildpunkte;
    QSizeF m_seitePt;
    QPointF m_ursprungPt;
    QString m_titel;
    QString m_ersteller;
    std::unique_ptr<TDaten> m_d;
};
