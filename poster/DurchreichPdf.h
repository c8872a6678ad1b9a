#pragma once

#include "poster/BildQuelle.h"
#include "poster/PictureLoader.h"
#include "poster/PdfDatei.h"
#include "poster/TileLayout.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <initializer_list>
#include <vector>

class QIODevice;

// The cut line, glue strips and their labels of a page as content-stream
// operators, in the page units of TSeitenInhalt (0.1 mm, y downward); the
// labels use the font resource /F1 (Helvetica). Every PDF of the print
// draws them so.
QByteArray SeitenLinienPdf(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke);
// The scale check of a poster at its original size, in the same units and font.
QByteArray MassstabPdf(const TMassstabLage &Lage);
// Numbers for content streams, as every PDF of the print writes them.
QByteArray PdfZahlen(std::initializer_list<double> Werte);

// Writes a poster's pages as a PDF around the picture's own compressed data:
// a JPEG file goes in once and unchanged (DCTDecode), a PNG file's image
// data once as they are (FlateDecode with the PNG predictors), and each page
// shows its part of the picture through a clip and the page transform, with
// the cut line, glue strips and labels of SeiteZeichnen at the same places.
// Qt's PDF engine cannot do this (it re-encodes every image it is given),
// and no library of the system embeds foreign image data into a page; the
// PDF needed here is small.
//
// Page units are those of TSeitenInhalt: 0.1 mm from the printable area's
// top-left corner, y downward. The labels use the standard font Helvetica
// (not embedded), which has the widths of the screen's Arial.
class TDurchreichPdf {
public:
    // SeitePt: the page in points; UrsprungPt: the printable area's
    // top-left corner, in points from the page's top-left corner.
    TDurchreichPdf(QIODevice &Ziel, TBildQuelle Quelle, QSizeF SeitePt, QPointF UrsprungPt, QString Titel,
                   QString Ersteller);

    // Header, font and the picture, read from its file. Throws EPosterError
    // (German) when the file cannot be read or has changed.
    void Beginnen();
    // One page's drawing; the pages of its copies share it. Returns its object number.
    int Inhalt(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke);
    // A page showing the drawing Inhalt.
    void Seite(int Inhalt);
    // Page tree, cross-reference table and trailer: the file is complete.
    void Abschliessen();

    int Seiten() const { return m_datei.Seiten(); }

    // The drawing of one page as content-stream operators (for tests of the geometry).
    QByteArray Zeichnung(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke) const;

private:
    QByteArray bildObjekt() const;
    QByteArray farbraum(const char *geraet) const;
    const QByteArray &profil() const;
    EPosterError nichtLesbar() const;
    void kopieren(QIODevice &bild, qint64 ab, qint64 laenge);

    TBildQuelle m_quelle;
    QSizeF m_seitePt;
    QPointF m_ursprungPt;
    QString m_titel;
    QString m_ersteller;
    TPdfDatei m_datei;
    int m_profilNr = 0;            // the picture's colour profile; 0 without one
};
