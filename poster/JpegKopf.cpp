#include "poster/JpegKopf.h"

#include "poster/IccProfil.h"
#include "poster/PictureHeader.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <map>

namespace {

quint32 be16(const uchar *p) { return qFromBigEndian<quint16>(p); }

// The pieces of an ICC profile, numbered 1..n, each once and all with the
// same count; anything else gives no profile.
QByteArray iccZusammensetzen(const std::map<int, QByteArray> &stuecke, int anzahl, bool stimmig, int komponenten)
{
    if (!stimmig || stuecke.empty() || int(stuecke.size()) != anzahl) return {};
    QByteArray profil;
    int erwartet = 1;
    for (const auto &[nr, daten] : stuecke) {
        if (nr != erwartet++) return {};
        profil += daten;
    }
    return IccKomponenten(profil) == komponenten ? profil : QByteArray();
}

} // namespace

bool TJpegKopf::Durchreichbar() const
{
    if (Breite <= 0 || Hoehe <= 0 || Bits != 8 || Arithmetisch) return false;
    // Baseline, extended sequential and progressive Huffman only: lossless
    // and hierarchical files are beyond what PDF readers decode.
    if (SofMarker != 0xC0 && SofMarker != 0xC1 && SofMarker != 0xC2) return false;
    // Several EXIF blocks: which tag the loader took is not certain.
    if (ExifBloecke > 1) return false;
    switch (Komponenten) {
    case 1: return true;
    case 3:
        // Without Adobe's marker, ids 'R','G','B' mean RGB to the decoder
        // but YCbCr to a PDF reader. With it, a PDF reader follows its
        // transform, while the decoder puts a JFIF marker first: JFIF with
        // transform 0 is YCbCr to the decoder and RGB to the reader.
        if (!Adobe) return !KomponentenRgb;
        return AdobeTransform == 1 || (AdobeTransform == 0 && !Jfif);
    case 4:
        // CMYK without Adobe's marker is stored either way round; the
        // loader's reading is the only safe one.
        return Adobe && (AdobeTransform == 0 || AdobeTransform == 2);
    default: return false;
    }
}

QSize TJpegKopf::Ausgerichtet() const
{
    return Orientierung >= 5 ? QSize(Hoehe, Breite) : QSize(Breite, Hoehe);
}

std::optional<TJpegKopf> JpegKopfLesen(QIODevice &datei, TJpegLesart Lesart)
{
    const bool streng = Lesart == TJpegLesart::Streng;
    uchar soi[2];
    if (datei.read(reinterpret_cast<char *>(soi), 2) != 2) return std::nullopt;
    // The nachsichtig caller knows the signature already.
    if (streng && (soi[0] != 0xFF || soi[1] != 0xD8)) return std::nullopt;
    TJpegKopf k;
    bool sof = false;
    std::map<int, QByteArray> icc;
    int iccAnzahl = 0;
    bool iccStimmig = true;
    for (int segmente = 0; segmente < 4096; ++segmente) {
        char c = 0;
        if (!datei.getChar(&c)) return std::nullopt;
        if (uchar(c) != 0xFF) return std::nullopt;
        // Fill bytes may precede a marker; the first look counts them
        // against its bound too.
        do {
            if (!datei.getChar(&c)) return std::nullopt;
            if (!streng && uchar(c) == 0xFF && ++segmente >= 4096) return std::nullopt;
        } while (uchar(c) == 0xFF);
        const int marker = uchar(c);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0xD8 && !streng) continue;
        if (marker == 0xD8 || marker == 0xD9 || (marker == 0x00 && streng)) return std::nullopt;
        uchar len[2];
        if (datei.read(reinterpret_cast<char *>(len), 2) != 2) return std::nullopt;
        const int laenge = int(be16(len)) - 2;
        if (laenge < 0) return std::nullopt;
        if (marker == 0xDA) {
            if (!sof) return std::nullopt;
            k.Icc = iccZusammensetzen(icc, iccAnzahl, iccStimmig, k.Komponenten);
            return k;
        }
        const bool sofMarker = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sofMarker && !streng) {
            // Precision, height and width, whatever length the segment claims.
            uchar f[5];
            if (datei.read(reinterpret_cast<char *>(f), 5) != 5) return std::nullopt;
            k.SofMarker = marker;
            k.Bits = f[0];
            k.Hoehe = int(be16(f + 1));
            k.Breite = int(be16(f + 3));
            k.Arithmetisch = marker >= 0xC9;
            return k;
        }
        const bool lesen = sofMarker || (streng && (marker == 0xE0 || marker == 0xE1 || marker == 0xE2 || marker == 0xEE));
        if (!lesen) {
            if (datei.skip(laenge) != laenge) return std::nullopt;
            continue;
        }
        const QByteArray d = datei.read(laenge);
        if (d.size() != laenge) return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(d.constData());
        if (sofMarker) {
            if (sof || laenge < 6) return std::nullopt;
            sof = true;
            k.SofMarker = marker;
            k.Bits = p[0];
            k.Hoehe = int(be16(p + 1));
            k.Breite = int(be16(p + 3));
            k.Komponenten = p[5];
            if (laenge < 6 + 3 * k.Komponenten) return std::nullopt;
            k.Progressiv = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            k.Arithmetisch = marker >= 0xC9;
            k.KomponentenRgb = k.Komponenten == 3 && p[6] == 'R' && p[9] == 'G' && p[12] == 'B';
        } else if (marker == 0xE1 && d.startsWith(QByteArray("Exif\0\0", 6))) {
            if (++k.ExifBloecke == 1) {
                const int tag = bildkopf::ExifOrientierung(d);
                k.Orientierung = tag ? tag : 1;   // no tag: as stored
            }
        } else if (marker == 0xE2 && laenge >= 14 && d.startsWith(QByteArray("ICC_PROFILE\0", 12))) {
            const int nr = p[12], anzahl = p[13];
            if (nr == 0 || (iccAnzahl != 0 && anzahl != iccAnzahl) || icc.count(nr)) iccStimmig = false;
            iccAnzahl = anzahl;
            icc[nr] = d.mid(14);
        } else if (marker == 0xE0 && laenge >= 14 && d.startsWith(QByteArray("JFIF\0", 5))) {
            // The decoder counts only a JFIF block of full length.
            k.Jfif = true;
        } else if (marker == 0xEE && laenge >= 12 && d.startsWith("Adobe")) {
            k.Adobe = true;
            k.AdobeTransform = p[11];
        }
    }
    return std::nullopt;
}

namespace {

// The device's bytes one at a time, read in large pieces.
class TByteLeser {
public:
    explicit TByteLeser(QIODevice &d) : m_d(d) {}
    bool naechstes(uchar &b)
    {
        if (m_pos == m_puffer.size()) {
            m_puffer = m_d.read(1 << 16);
            m_pos = 0;
            if (m_puffer.isEmpty()) return false;
        }
        b = uchar(m_puffer[m_pos++]);
        return true;
    }
    bool ueberspringen(qint64 n)
    {
        const qint64 imPuffer = std::min<qint64>(n, m_puffer.size() - m_pos);
        m_pos += imPuffer;
        n -= imPuffer;
        return n == 0 || m_d.skip(n) == n;
    }

private:
    QIODevice &m_d;
    QByteArray m_puffer;
    qsizetype m_pos = 0;
};

} // namespace

int JpegScansZaehlen(QIODevice &datei, int Grenze)
{
    int scans = 0;
    if (!datei.seek(0)) return scans;
    TByteLeser l(datei);
    uchar b = 0;
    if (!l.naechstes(b) || b != 0xFF || !l.naechstes(b) || b != 0xD8) return scans;
    for (;;) {
        // The next marker: entropy-coded data and stray bytes are passed
        // over (FF 00 is a data byte, FF D0..D7 a restart), fill bytes too.
        do {
            if (!l.naechstes(b)) return scans;
        } while (b != 0xFF);
        do {
            if (!l.naechstes(b)) return scans;
        } while (b == 0xFF);
        if (b == 0x00 || b == 0x01 || (b >= 0xD0 && b <= 0xD7)) continue;
        if (b == 0xD9 || b == 0xD8) return scans; // the end, or a second start the decoder refuses
        uchar hi = 0, lo = 0;
        if (!l.naechstes(hi) || !l.naechstes(lo)) return scans;
        const int laenge = (int(hi) << 8 | lo) - 2;
        if (laenge < 0) return scans;
        if (b == 0xDA && ++scans > Grenze) return scans;
        if (!l.ueberspringen(laenge)) return scans;
    }
}
