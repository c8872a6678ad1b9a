/*
 * Writes a PDF that carries a JPEG's bytes, or a PNG's compressed image data, unchanged as one
 * image object, and draws each page by clipping and transforming that object. Beginnen must run
 * first: it starts the file, writes the optional ICC profile object, then streams the picture into
 * the fixed object kBild. After that, Inhalt turns each page drawing into its own content stream,
 * and Seite adds a page that shows that stream with kBild bound to /Im0. Abschliessen completes
 * the file. Every number passes through zahl, so all streams format numbers the same way.
 */
#include "poster/DurchreichPdf.h"

#include "poster/IccProfil.h"
#include "poster/PictureLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Fixed object numbers; pages and their drawings follow.
constexpr int kBild = 4;
constexpr int kInfo = 5;

// 0.1 mm in points.
constexpr double kPunkteJeEinheit = 72.0 / 254.0;

// Formats a number with five fixed decimals, then strips trailing zeros and the dot: 0.5 gives
// "0.50000" and then "0.5", and 2.0 gives "2". Any magnitude below 5e-6 becomes "0", so rounding
// residues never print as "-0".
QByteArray zahl(double v)
{
    if (std::abs(v) < 5e-6) return "0";
    QByteArray s = QByteArray::number(v, 'f', 5);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

// Joins the values with single spaces and no leading or trailing space, as operands of one
// operator.
QByteArray zahlen(std::initializer_list<double> werte)
{
    QByteArray s;
    for (double v : werte) {
        if (!s.isEmpty()) s += ' ';
        s += zahl(v);
    }
    return s;
}

QByteArray farbe(const QColor &c) { return zahlen({c.redF(), c.greenF(), c.blueF()}); }

// Gives x, y, width and height for the re operator: Left 100 and Right 50 give x 50 and width 50.
QByteArray rechteck(const TRect &r)
{
    // As the painter takes it: normalised, Right and Bottom on the edge.
    const int x = std::min(r.Left, r.Right), y = std::min(r.Top, r.Bottom);
    return zahlen({double(x), double(y), double(std::abs(r.Right - r.Left)), double(std::abs(r.Bottom - r.Top))});
}

// Builds a PDF literal string, escaping parentheses and backslashes; toLatin1 turns characters
// outside Latin-1 into '?'.
QByteArray textString(const QString &t)
{
    QByteArray s = "(";
    for (char c : t.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\') s += '\\';
        s += c;
    }
    return s + ')';
}

// From the picture's stored pixels (before the orientation tag) to the
// picture as the loader turned it, both with y downward.
QTransform ausrichtung(int tag, double w, double h)
{
    // QTransform arguments are m11, m12, m21, m22, dx, dy, and a point maps to (m11·x + m21·y +
    // dx, m12·x + m22·y + dy). For tag 6, (x, y) goes to (h − y, x), so the stored top-left corner
    // lands at the top-right. Tag 1 and any unknown tag give the identity.
    switch (tag) {
    case 2: return QTransform(-1, 0, 0, 1, w, 0);   // mirrored left to right
    case 3: return QTransform(-1, 0, 0, -1, w, h);  // half turn
    case 4: return QTransform(1, 0, 0, -1, 0, h);   // mirrored top to bottom
    case 5: return QTransform(0, 1, 1, 0, 0, 0);    // transposed
    case 6: return QTransform(0, 1, -1, 0, h, 0);   // quarter turn clockwise
    case 7: return QTransform(0, -1, -1, 0, h, w);  // transversed
    case 8: return QTransform(0, -1, 1, 0, 0, w);   // quarter turn counter-clockwise
    default: return QTransform();
    }
}

} // namespace

// Exposes the same number formatting to the other PDF writers.
QByteArray PdfZahlen(std::initializer_list<double> Werte) { return zahlen(Werte); }

TDurchreichPdf::TDurchreichPdf(QIODevice &Ziel, TBildQuelle Quelle, QSizeF SeitePt, QPointF UrsprungPt, QString Titel,
                   QString Ersteller)
    : m_quelle(std::move(Quelle)), m_seitePt(SeitePt), m_ursprungPt(UrsprungPt),
      m_titel(std::move(Titel)), m_ersteller(std::move(Ersteller)), m_datei(Ziel, SeitePt, kInfo)
{
}

void TDurchreichPdf::Beginnen()
{
    QFile bild(m_quelle.Datei);
    // A file whose size differs from the size recorded when it was loaded counts as changed and
    // throws before any byte is written.
    if (!bild.open(QIODevice::ReadOnly) || bild.size() != m_quelle.Groesse) throw nichtLesbar();

    // Version 4 profiles need a newer PDF than 1.4.
    m_datei.Anfangen(IccVersion(profil()) >= 4 ? "1.7" : "1.4", m_titel, m_ersteller);

    // Without a profile, m_profilNr stays 0 and farbraum falls back to device colour spaces. This
    // step must come before bildObjekt, which reads m_profilNr.
    if (!profil().isEmpty()) {
        // The picture's own colour profile: a reader shows its colours as
        // the camera or program meant them, not as sRGB.
        m_profilNr = m_datei.NeuesObjekt();
        // /N is the component count that IccKomponenten reads from the profile header.
        m_datei.ObjektSchreiben(m_profilNr, "<< /N " + QByteArray::number(IccKomponenten(profil())) + " /Length "
                                        + QByteArray::number(profil().size()) + " >>\nstream\n" + profil()
                                        + "\nendstream");
    }

    // The image object is written in pieces, so its /Length must be known in advance: bildObjekt
    // computes it from the source sizes.
    m_datei.ObjektBeginnen(kBild);
    m_datei.Schreiben(bildObjekt());
    if (m_quelle.Jpeg) {
        kopieren(bild, 0, m_quelle.Groesse);
        // Appends the missing end-of-image marker; bildObjekt adds these 2 bytes to /Length to
        // match.
        if (m_quelle.JpegEndeFehlt) m_datei.Schreiben("\xFF\xD9", 2);
    } else {
        // The zlib stream of the IDAT chunks, without their framing.
        for (const auto &[ab, laenge] : m_quelle.Png->Daten) kopieren(bild, ab, laenge);
    }
    m_datei.Schreiben("\nendstream\nendobj\n");
}

const QByteArray &TDurchreichPdf::profil() const
{
    static const QByteArray keins;
    // A source with neither JPEG nor PNG header gets the static empty array, so callers can always
    // take a reference.
    return m_quelle.Jpeg ? m_quelle.Jpeg->Icc : m_quelle.Png ? m_quelle.Png->Icc : keins;
}

QByteArray TDurchreichPdf::farbraum(const char *geraet) const
{
    // Returns the device space the caller names when there is no profile; otherwise returns a
    // reference to the profile object.
    if (m_profilNr == 0) return geraet;
    return "[/ICCBased " + QByteArray::number(m_profilNr) + " 0 R]";
}

QByteArray TDurchreichPdf::bildObjekt() const
{
    QByteArray dict = "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(m_quelle.Breite())
                      + " /Height " + QByteArray::number(m_quelle.Hoehe());
    if (m_quelle.Jpeg) {
        const TJpegKopf &k = *m_quelle.Jpeg;
        dict += " /BitsPerComponent 8 /Filter /DCTDecode";
        if (k.Komponenten == 1) {
            dict += " /ColorSpace " + farbraum("/DeviceGray");
        } else if (k.Komponenten == 3) {
            dict += " /ColorSpace " + farbraum("/DeviceRGB");
            // An Adobe marker with transform 0 means the three channels are stored as RGB, so the
            // reader is told not to convert from YCbCr.
            if (k.Adobe && k.AdobeTransform == 0) dict += " /DecodeParms << /ColorTransform 0 >>";
        } else {
            // Adobe's CMYK JPEGs store the inks inverted.
            dict += " /ColorSpace " + farbraum("/DeviceCMYK") + " /Decode [1 0 1 0 1 0 1 0]";
            // Adobe transform 2 marks YCCK data, which needs conversion; any other value is read
            // as plain CMYK.
            dict += k.AdobeTransform == 2 ? " /DecodeParms << /ColorTransform 1 >>"
                                          : " /DecodeParms << /ColorTransform 0 >>";
        }
        const qint64 laenge = m_quelle.Groesse + (m_quelle.JpegEndeFehlt ? 2 : 0);
        return dict + " /Length " + QByteArray::number(laenge) + " >>\nstream\n";
    }
    const TPngKopf &k = *m_quelle.Png;
    const QByteArray bits = QByteArray::number(k.Bits);
    // Grey and palette pictures have one sample per pixel; only RGB has three. Every colour type
    // other than 0 and 2 takes the palette branch.
    int farben = 1;
    if (k.Farbtyp == 0) {
        dict += " /ColorSpace " + farbraum("/DeviceGray");
    } else if (k.Farbtyp == 2) {
        dict += " /ColorSpace " + farbraum("/DeviceRGB");
        farben = 3;
    } else {
        // The palette holds three bytes per entry and the highest index is entries − 1, so a
        // 768-byte palette gives 255.
        dict += " /ColorSpace [/Indexed " + farbraum("/DeviceRGB") + " " + QByteArray::number(k.Palette.size() / 3 - 1) + " <"
                + k.Palette.toHex() + ">]";
    }
    // Predictor 15 tells the reader to undo the per-row PNG filter bytes; Colors, bits and Columns
    // must describe the rows exactly as the PNG encoder filtered them.
    dict += " /BitsPerComponent " + bits + " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors "
            + QByteArray::number(farben) + " /BitsPerComponent " + bits + " /Columns "
            + QByteArray::number(k.Breite) + " >>";
    // k.Datenlaenge() must equal the number of bytes the loop in Beginnen copies, or the stream's
    // end will not match /Length.
    return dict + " /Length " + QByteArray::number(k.Datenlaenge()) + " >>\nstream\n";
}

EPosterError TDurchreichPdf::nichtLesbar() const
{
    return TPictureLoader::NichtMehrLesbar(m_quelle.Datei);
}

void TDurchreichPdf::kopieren(QIODevice &bild, qint64 ab, qint64 laenge)
{
    // In pieces: the picture's data are never held whole.
    if (!bild.seek(ab)) throw nichtLesbar();
    // The buffer is at most 4 << 20 = 4 MiB, or smaller when less data remains.
    QByteArray stueck(static_cast<int>(std::min<qint64>(laenge, 4 << 20)), Qt::Uninitialized);
    while (laenge > 0) {
        const qint64 n = bild.read(stueck.data(), std::min<qint64>(laenge, stueck.size()));
        // A short read simply loops again; only a read of zero bytes or an error throws.
        if (n <= 0) throw nichtLesbar();
        m_datei.Schreiben(stueck.constData(), n);
        laenge -= n;
    }
}

QByteArray TDurchreichPdf::Zeichnung(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke) const
{
    QByteArray s;
    // 0.1 mm units, y downward, origin at the printable area.
    s += "q " + zahlen({kPunkteJeEinheit, 0, 0, -kPunkteJeEinheit, m_ursprungPt.x(),
                        m_seitePt.height() - m_ursprungPt.y()})
         + " cm\n";
    if (Seite.MitBild) {
        const double w = m_quelle.Breite(), h = m_quelle.Hoehe();
        const TRect &q = Seite.Quelle;
        const TRect &b = Seite.Bild;
        // The source rectangle onto the picture's rectangle, as the painter
        // maps it; the rest of the picture lies outside the clip.
        const double sx = double(b.Right - b.Left) / q.Width();
        const double sy = double(b.Bottom - b.Top) / q.Height();
        // PDF draws an image into the unit square with y upward; this maps (0,1), the image's
        // top-left, to (0,0) and (1,0) to (w,h).
        const QTransform bildraum(w, 0, 0, -h, 0, h); // unit square, y upward
        const QTransform seite(sx, 0, 0, sy, b.Left - q.Left * sx, b.Top - q.Top * sy);
        // Qt multiplies row vectors, so bildraum applies first, then the orientation, then the
        // page placement.
        const QTransform m = bildraum * ausrichtung(m_quelle.Orientierung(), w, h) * seite;
        s += "q " + rechteck(b) + " re W n " + zahlen({m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
             + " cm /Im0 Do Q\n";
    }
    s += SeitenLinienPdf(Seite, Farbe, Dicke);
    s += "Q\n";
    return s;
}

QByteArray SeitenLinienPdf(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke)
{
    QByteArray s;
    // The line width 1 is one page unit (0.1 mm), with butt caps and miter joins; each caller
    // appends its dash pattern.
    const QByteArray stift = farbe(Farbe) + " RG 1 w 0 J 0 j [";
    const auto muster = [](const QVector<qreal> &m) {
        QByteArray s;
        for (qreal v : m) s += (s.isEmpty() ? "" : " ") + zahl(v);
        return s;
    };
    if (Seite.MitSchnittlinie)
        s += "q " + stift + muster(SchnittlinienMuster()) + "] 0 d " + rechteck(Seite.Schnittlinie) + " re S Q\n";
    for (const TRect &streifen : Seite.Klebestreifen) {
        s += "q " + stift + muster(KlebestreifenMuster()) + "] 0 d " + rechteck(streifen) + " re S Q\n";
        const TKleberandLage l = KleberandLage(streifen, Dicke);
        // A label that KleberandLage marks as not visible is left out, while its strip is still
        // drawn.
        if (!l.Sichtbar) continue;
        const double groesse = KleberandSchrift(Dicke).pixelSize();
        // y downward on the page: the text matrix turns it up again; a
        // turned label runs downward with its top to the right.
        const QByteArray tm = l.Gedreht ? zahlen({0, 1, 1, 0, l.Grundlinie.x(), l.Grundlinie.y()})
                                        : zahlen({1, 0, 0, -1, l.Grundlinie.x(), l.Grundlinie.y()});
        s += "BT /F1 " + zahl(groesse) + " Tf " + farbe(Farbe) + " rg " + tm + " Tm " + textString(KleberandText())
             + " Tj ET\n";
    }
    return s;
}

QByteArray MassstabPdf(const TMassstabLage &Lage)
{
    if (!Lage.Sichtbar) return {};
    // A black bar 0.5 mm thick and 2 mm ticks at its ends, all within the 10 cm.
    const double x = Lage.Anfang.x(), y = Lage.Anfang.y(), l = MassstabLaenge;
    QByteArray s = "q 0 g ";
    if (Lage.Gedreht)
        s += zahlen({x - 2.5, y, 5, l}) + " re " + zahlen({x - 10, y, 20, 3}) + " re " + zahlen({x - 10, y + l - 3, 20, 3})
             + " re f\n";
    else
        s += zahlen({x, y - 2.5, l, 5}) + " re " + zahlen({x, y - 10, 3, 20}) + " re " + zahlen({x + l - 3, y - 10, 3, 20})
             + " re f\n";
    const QByteArray tm = Lage.Gedreht ? zahlen({0, 1, 1, 0, Lage.Grundlinie.x(), Lage.Grundlinie.y()})
                                       : zahlen({1, 0, 0, -1, Lage.Grundlinie.x(), Lage.Grundlinie.y()});
    s += "BT /F1 " + zahl(MassstabSchrift().pixelSize()) + " Tf " + tm + " Tm " + textString(MassstabText())
         + " Tj ET Q\n";
    return s;
}

int TDurchreichPdf::Inhalt(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke)
{
    // The content object is separate from the page, so copies of a page can share it through
    // repeated calls to Seite.
    const QByteArray z = Zeichnung(Seite, Farbe, Dicke);
    const int nr = m_datei.NeuesObjekt();
    m_datei.ObjektSchreiben(nr, "<< /Length " + QByteArray::number(z.size()) + " >>\nstream\n" + z + "endstream");
    return nr;
}

// Binds /Im0, the name Zeichnung draws with, to the picture object kBild.
void TDurchreichPdf::Seite(int Inhalt) { m_datei.Seite("/Im0 " + QByteArray::number(kBild) + " 0 R", Inhalt); }

void TDurchreichPdf::Abschliessen() { m_datei.Abschliessen(); }
