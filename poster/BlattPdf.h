#pragma once

#include "poster/PdfDatei.h"
#include "poster/TileLayout.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

// One sheet's part of the picture compressed as a JPEG while its rows come
// in, at the quality Qt's PDF engine stores pictures with (94): a band of
// sheets is decoded once and each sheet keeps only its compressed data.
class TBlattJpeg {
public:
    TBlattJpeg(int Breite, int Hoehe);
    ~TBlattJpeg();
    TBlattJpeg(const TBlattJpeg &) = delete;
    TBlattJpeg &operator=(const TBlattJpeg &) = delete;

    // Anzahl rows of Bild (RGB32) from row Ab, the columns from X on.
    // Throws std::bad_alloc when libjpeg fails.
    void Zeilen(const QImage &Bild, int X, int Ab, int Anzahl);
    // The JPEG data once every row has come.
    QByteArray Fertig();

    static constexpr int Qualitaet = 94;

private:
    struct TZustand;
    std::unique_ptr<TZustand> d;
};

// Writes a print's pages as a PDF whose every sheet carries its own part of
// the picture as a JPEG made by TBlattJpeg, with the cut line, glue strips
// and labels of SeiteZeichnen at the same places. Page units as in
// TSeitenInhalt (0.1 mm from the printable area's top-left corner, y downward).
class TBlattPdf {
public:
    TBlattPdf(QIODevice &Ziel, QSizeF SeitePt, QPointF UrsprungPt, QString Titel, QString Ersteller);

    void Beginnen();
    // A sheet's picture of Groesse pixels; returns its object number.
    int Bild(QSize Groesse, const QByteArray &Jpeg);
    // One page's drawing with the picture Bild (0: none); the copies share it.
    int Inhalt(const TSeitenInhalt &Seite, int Bild, const QColor &Farbe, int Dicke);
    void Seite(int Inhalt, int Bild);
    void Abschliessen();

private:
    TPdfDatei m_datei;
    QSizeF m_seitePt;
    QPointF m_ursprungPt;
    QString m_titel;
    QString m_ersteller;
};
