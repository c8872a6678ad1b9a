#pragma once

#include <QByteArray>
#include <QString>

// Makes an SVG document safe to hand to Qt's renderer: a picture someone sent
// must not pull a picture from the user's disk into the poster, and must not
// send the renderer into recursion without end.
//
// The document is rewritten without external references: every href that
// points outside the document is dropped; data: URIs stay when they hold a
// raster picture (an embedded SVG would bring its own references). Processing
// instructions and the DTD go (entities are already expanded, within the
// reader's limit). Documents that reference themselves, nest deeper than the
// renderer's stack allows or expand to millions of elements are refused.
namespace svgbereinigung {

enum class TBefund {
    Ok,
    KeinXml,     // not well-formed
    Zirkel,      // refers to itself (through # links or its own file)
    ZuTief,      // nesting plus chains of references too deep
    ZuViele,     // too many elements once references are expanded
};

struct TErgebnis {
    TBefund Befund = TBefund::KeinXml;
    QByteArray Dokument;
    int Entfernt = 0;  // references dropped
    // Size the root element declares, in pixels (0: none); for messages about
    // absurd sizes that Qt's integer size cannot hold.
    double Breite = 0;
    double Hoehe = 0;
    // The size on paper in points, when width and height both carry an
    // absolute unit (mm, cm, in, pt, pc); 0 otherwise.
    double BreitePt = 0;
    double HoehePt = 0;
};

constexpr int MaxTiefe = 512;
constexpr qint64 MaxElemente = 4'000'000;

// eigeneDatei: the document's own path, to recognise a reference to itself
// (empty when the document has no file).
TErgebnis Bereinigen(const QByteArray &xml, const QString &eigeneDatei = QString());

} // namespace svgbereinigung
