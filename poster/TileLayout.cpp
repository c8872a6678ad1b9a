#include "poster/TileLayout.h"

#include "vxlib/util/VxRound.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

TDruckRaender DruckRaenderBerechnen(const TRect &pRaender, bool Randberuecksichtigen, bool Randzeichnen,
                                    bool Seitlich, int Druckformat, const Record_Kleberand &Kleberand,
                                    int W, int H)
{
    TDruckRaender r;
    if (Seitlich) {
        // Left and top trade places on a sideways sheet; right and bottom keep theirs.
        r.ml = pRaender.Top * 10;
        r.mt = pRaender.Left * 10;
    } else {
        // One tenth of a millimetre more on an upright sheet, as the sheets
        // have always been printed: the cut line drawn 0.1 mm outside the
        // picture then stays on the paper.
        r.ml = pRaender.Left * 10 + 1;
        r.mt = pRaender.Top * 10;
    }
    r.mr = pRaender.Right * 10;
    r.mb = pRaender.Bottom * 10;
    // Room for the glue strips; a one-sheet poster gets none here.
    if (Kleberand.Randan && Druckformat != 2) {
        r.mr += Kleberand.Dicke * 10;
        r.mb += Kleberand.Dicke * 10;
    }

    if (Randberuecksichtigen && Randzeichnen) {
        r.aw = W - r.ml - r.mr - 2;
        r.ah = H - r.mt - r.mb - 2;
        r.d = 1;
    } else if (Randberuecksichtigen) {
        r.aw = W - r.ml - r.mr;
        r.ah = H - r.mt - r.mb;
        r.d = 0;
    } else {
        r.ml = 0;
        r.mt = 0;
        if (Kleberand.Randan) {
            r.mr = r.mb = Kleberand.Dicke * 10;
            r.aw = W - r.mr;
            r.ah = H - r.mb;
            r.d = 1;
        } else {
            r.mr = r.mb = 0;
            r.aw = W;
            r.ah = H;
            r.d = 0;
        }
    }
    return r;
}

double DruckMassstab(const TEinzelbild &Kachel0, const TDruckRaender &R)
{
    const int w0 = Kachel0.Ausschnitt.Width();
    const int h0 = Kachel0.Ausschnitt.Height();
    if (w0 <= 0 || h0 <= 0 || R.aw <= 0 || R.ah <= 0) return 0.0;
    return std::min(static_cast<double>(R.aw) / w0, static_cast<double>(R.ah) / h0);
}

bool NachbarLeer(int Aktuell, int Tx, const TEinzelbildListe &Daten, bool Rechts)
{
    const int n = static_cast<int>(Daten.size());
    if (Rechts) {
        if (Tx == 0 || Aktuell + 1 >= n || (Aktuell + 1) % Tx == 0) return false;
        const TEinzelbild &t = Daten[static_cast<std::size_t>(Aktuell + 1)];
        return t.Leer();
    }
    if (Aktuell + Tx >= n || Aktuell + Tx < 0) return false;
    const TEinzelbild &t = Daten[static_cast<std::size_t>(Aktuell + Tx)];
    return t.Leer();
}

TSeitenInhalt SeiteAnlegen(int i, const TEinzelbildListe &Daten, const TDruckRaender &R, double s,
                           bool Randzeichnen, bool Seitlich, bool Quer, const Record_Kleberand &Kleberand)
{
    const TEinzelbild &t = Daten[static_cast<std::size_t>(i)];
    TSeitenInhalt p;
    p.Kachel = i;
    p.Quelle = t.Ausschnitt;
    const int w = t.Ausschnitt.Width();
    const int h = t.Ausschnitt.Height();
    const int x0 = R.ml + R.d;
    const int y0 = R.mt + R.d;
    const int x1 = static_cast<int>(RoundHalfEven(x0 + w * s));
    const int y1 = static_cast<int>(RoundHalfEven(y0 + h * s));
    p.Bild = {x0, y0, x1, y1};
    p.MitBild = static_cast<std::int64_t>(w) * h > 0;

    if (Randzeichnen && p.MitBild) {
        p.MitSchnittlinie = true;
        // The dashed line runs 0.1 mm outside the picture so that it is not
        // cut away with the picture's edge.
        p.Schnittlinie = Seitlich ? TRect{x0 - 1, y0 - 1, x1 + 1, y1 - 1} : TRect{x0 + 1, y0 - 1, x1 + 1, y1 + 1};
    }

    if (Kleberand.Randan) {
        const int g = Kleberand.Dicke * 10;
        const int Tx = Kleberand.TeilseitenX;
        const bool rechtsBelegt = t.HatRechts && !NachbarLeer(i, Tx, Daten, true);
        const bool untenBelegt = t.HatUnten && !NachbarLeer(i, Tx, Daten, false);
        // A landscape poster shows the frame transposed: below on the paper
        // is to the right in the frame.
        const bool unterDemBild = Quer ? rechtsBelegt : untenBelegt;
        const bool rechtsVomBild = Quer ? untenBelegt : rechtsBelegt;
        // The strip overlaps the picture by 0.1 mm: no white gap between them.
        if (unterDemBild) p.Klebestreifen.push_back({x0, y1 - 1, x1, y1 - 1 + g});
        if (rechtsVomBild) p.Klebestreifen.push_back({x1 - 1, y0, x1 + g, y1});
    }
    return p;
}

QString KleberandText() { return QCoreApplication::translate("Poster", "<- Kleberand ->"); }

int KleberandSchriftgrad(int Dicke) { return Dicke >= 5 ? 8 : 5; }

namespace {

QRectF alsRechteck(const TRect &r)
{
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized();
}

QPen linienStift(const QColor &Farbe, const QVector<qreal> &Muster)
{
    // Width 1 = 0.1 mm; the pattern counts in pen widths.
    QPen pen(Farbe, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setDashPattern(Muster);
    return pen;
}

} // namespace

QFont KleberandSchrift(int Dicke)
{
    QFont font(QStringLiteral("Arial"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // Points on paper in the canvas's 0.1 mm units (1 pt = 254/72 units).
    font.setPixelSize(static_cast<int>(RoundHalfEven(KleberandSchriftgrad(Dicke) * 254.0 / 72.0)));
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

TKleberandLage KleberandLage(const TRect &Streifen, int Dicke)
{
    const QFontMetricsF fm(KleberandSchrift(Dicke));
    const QString text = KleberandText();
    const int tw = static_cast<int>(std::ceil(fm.horizontalAdvance(text)));
    const int th = static_cast<int>(std::ceil(fm.height()));
    const int w = std::abs(Streifen.Right - Streifen.Left);
    const int h = std::abs(Streifen.Bottom - Streifen.Top);
    const int left = std::min(Streifen.Left, Streifen.Right);
    const int top = std::min(Streifen.Top, Streifen.Bottom);
    TKleberandLage l;
    if (w > h) {
        l.Sichtbar = w > tw;
        l.Grundlinie = QPointF(left + (w - tw) / 2, top + (h - th) / 2 + fm.ascent());
    } else {
        // Turned by 90 degrees; the text runs downward, so the top-left of
        // the turned text lies on the strip's right-hand side and the label
        // sits centred in the strip.
        l.Sichtbar = tw < h;
        l.Gedreht = true;
        const int rx = left + (w - th) / 2 + th + 5;
        const int ry = top + (h - tw) / 2;
        l.Grundlinie = QPointF(rx - fm.ascent(), ry);
    }
    return l;
}

QVector<qreal> SchnittlinienMuster() { return {8, 4}; }
QVector<qreal> KlebestreifenMuster() { return {2, 2}; }

void KleberandBeschriften(QPainter &p, const TRect &Streifen, int Dicke, const QColor &Farbe)
{
    const TKleberandLage l = KleberandLage(Streifen, Dicke);
    if (!l.Sichtbar) return;
    p.save();
    p.setFont(KleberandSchrift(Dicke));
    p.setPen(QPen(Farbe));
    p.setBrush(Qt::NoBrush);
    p.translate(l.Grundlinie);
    if (l.Gedreht) p.rotate(90.0);
    p.drawText(QPointF(0, 0), KleberandText());
    p.restore();
}

QImage SeitenAusschnitt(const TSeitenInhalt &Seite, const QImage &Bilddaten)
{
    if (!Seite.MitBild) return QImage();
    const TRect &q = Seite.Quelle;
    return Bilddaten.copy(QRect(q.Left, q.Top, q.Width(), q.Height()));
}

void SeiteZeichnen(QPainter &p, const TSeitenInhalt &Seite, const QImage &Bilddaten, const QColor &Farbe,
                   int Dicke, const QImage *Ausschnitt)
{
    if (Seite.MitBild) {
        // The part is drawn at the picture's own pixels: a PDF embeds it at
        // that size, a printer scales it at its resolution.
        if (Ausschnitt && !Ausschnitt->isNull()) {
            p.drawImage(alsRechteck(Seite.Bild), *Ausschnitt);
        } else {
            const TRect &q = Seite.Quelle;
            p.drawImage(alsRechteck(Seite.Bild), Bilddaten, QRectF(q.Left, q.Top, q.Width(), q.Height()));
        }
    }
    if (Seite.MitSchnittlinie) {
        p.save();
        p.setPen(linienStift(Farbe, SchnittlinienMuster()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(alsRechteck(Seite.Schnittlinie));
        p.restore();
    }
    for (const TRect &streifen : Seite.Klebestreifen) {
        p.save();
        p.setPen(linienStift(Farbe, KlebestreifenMuster()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(alsRechteck(streifen));
        p.restore();
        KleberandBeschriften(p, streifen, Dicke, Farbe);
    }
}

QString MassstabText()
{
    return QCoreApplication::translate("Poster", "10 cm \u00B7 Bitte nachmessen: Dieser Balken muss genau 10 cm lang sein.");
}

QFont MassstabSchrift()
{
    QFont font = KleberandSchrift(5);
    font.setPixelSize(static_cast<int>(RoundHalfEven(6 * 254.0 / 72.0)));
    return font;
}

TMassstabLage MassstabLage(const TSeitenInhalt &Seite, int W, int H)
{
    // In the band: the bar 1.5 mm from the picture's edge, 3 mm in from
    // its start; the text beyond the bar, away from the picture.
    constexpr int vonKante = 15, einzug = 30, mindestens = 50;
    const QFontMetricsF fm(MassstabSchrift());
    const double textAbstand = 12;
    TMassstabLage l;
    if (!Seite.MitBild)
        return l;
    const TRect &b = Seite.Bild;
    const bool untenPasst = H - b.Bottom >= mindestens && b.Left + einzug + MassstabLaenge + einzug <= W;
    const bool rechtsPasst = W - b.Right >= mindestens && b.Top + einzug + MassstabLaenge + einzug <= H;
    // Along the long edge the glue strip's label sits far from the bar.
    const bool unten = W >= H ? (untenPasst || !rechtsPasst) : (untenPasst && !rechtsPasst);
    if (unten && untenPasst) {
        l.Sichtbar = true;
        l.Anfang = QPointF(b.Left + einzug, b.Bottom + vonKante);
        l.Grundlinie = QPointF(b.Left + einzug, b.Bottom + vonKante + textAbstand + fm.ascent());
    } else if (rechtsPasst) {
        l.Sichtbar = true;
        l.Gedreht = true;
        l.Anfang = QPointF(b.Right + vonKante, b.Top + einzug);
        l.Grundlinie = QPointF(b.Right + vonKante + textAbstand, b.Top + einzug);
    }
    return l;
}
