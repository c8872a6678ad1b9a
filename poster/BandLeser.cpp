/*
 * Decodes parts of an 8-bit JPEG with one, three or four components, given in the picture's
 * oriented and user-turned coordinates. Fuer checks the header against the expected size, builds
 * m_nachBild from stored pixels to the picture as it stands, and fixes the stored columns
 * m_spalten that every read decodes. Lesen maps a part back to stored rows and columns and reuses
 * one line reader while parts move downward. An unturned picture goes out in strips of up to
 * StreifenZeilen rows, a turned part whole after its turns. Every failure leaves Lesen as a throw
 * from TPictureLoader's helpers.
 */
#include "poster/BandLeser.h"

#include "platform/ReadableFile.h"
#include "poster/Ausrichtung.h"
#include "poster/JpegKopf.h"
#include "poster/JpegLeser.h"
#include "poster/PictureLoader.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

// From the stored pixels to the picture as the loader turns it, y downward.
QTransform ausrichtung(int tag, double w, double h)
{
    // QTransform(m11, m12, m21, m22, dx, dy) maps x to m11·x + m21·y + dx and y to m12·x + m22·y +
    // dy. Tag 6 sends (x, y) to (h − y, x): the stored top left corner ends at the top right of a
    // picture h wide.
    switch (tag) {
    case 2: return QTransform(-1, 0, 0, 1, w, 0);
    case 3: return QTransform(-1, 0, 0, -1, w, h);
    case 4: return QTransform(1, 0, 0, -1, 0, h);
    case 5: return QTransform(0, 1, 1, 0, 0, 0);
    case 6: return QTransform(0, 1, -1, 0, h, 0);
    case 7: return QTransform(0, -1, -1, 0, h, w);
    case 8: return QTransform(0, -1, 1, 0, 0, w);
    default: return QTransform();
    }
}

} // namespace

TBandLeser::~TBandLeser() = default;

std::unique_ptr<TBandLeser> TBandLeser::Fuer(const QString &Datei, QSize Groesse, const QRect &Bereich,
                                             int Drehungen)
{
    QFile file;
    if (Datei.isEmpty() || platform::OpenRegularFile(file, Datei) != platform::ReadOpen::Ok)
        return {};
    const std::optional<TJpegKopf> k = JpegKopfLesen(file);
    // Any count becomes 0..3: -1 gives 3, 5 gives 1.
    const int drehungen = ((Drehungen % 4) + 4) % 4;
    // An odd number of turns swaps width and height, so the oriented size is transposed before it
    // is compared with Groesse.
    if (!k || (k->Komponenten != 1 && k->Komponenten != 3 && k->Komponenten != 4) || k->Bits != 8 || Bereich.isEmpty()
        || (drehungen % 2 ? k->Ausgerichtet().transposed() : k->Ausgerichtet()) != Groesse
        || !QRect(QPoint(0, 0), Groesse).contains(Bereich))
        return {};
    std::unique_ptr<TBandLeser> b(new TBandLeser);
    b->m_datei = Datei;
    b->m_gespeichert = QSize(k->Breite, k->Hoehe);
    b->m_tag = k->Orientierung;
    b->m_drehungen = drehungen;
    b->m_profil = k->Icc;
    b->m_nachBild = ausrichtung(b->m_tag, k->Breite, k->Hoehe);
    QSize g = k->Ausgerichtet();
    // QTransform products apply the left factor first, so each turn follows the tag and the
    // earlier turns; g follows the size after each step, so each turn's offset is the height at
    // that point.
    for (int i = 0; i < drehungen; ++i) {
        // A quarter turn clockwise of a picture g.height() high.
        b->m_nachBild *= QTransform(0, 1, -1, 0, g.height(), 0);
        g.transpose();
    }
    // Only the columns of Bereich's stored rectangle are kept; rows are chosen per part.
    b->m_spalten = b->gespeichert(Bereich);
    return b;
}

QRect TBandLeser::gespeichert(const QRect &Teil) const
{
    // The inverse maps the part back; mapRect takes the bounding box, and toAlignedRect rounds it
    // outward to whole pixels.
    return m_nachBild.inverted().mapRect(QRectF(Teil)).toAlignedRect();
}

void TBandLeser::nichtLesbar() const
{
    throw TPictureLoader::NichtMehrLesbar(m_datei);
}

void TBandLeser::oeffnen(int ab)
{
    // One pass goes on downward; a part above where it stands starts another.
    if (m_leser && m_leser->Zeile() <= ab)
        return;
    m_leser.reset();
    m_file = std::make_unique<QFile>();
    if (platform::OpenRegularFile(*m_file, m_datei) != platform::ReadOpen::Ok)
        nichtLesbar();
    m_leser = std::make_unique<jpegleser::TZeilenLeser>(*m_file, TPictureLoader::Speichergrenze());
    // The reader decodes only the columns m_spalten. A stored size other than the one Fuer read
    // means the file has changed, which counts as not readable.
    if (!m_leser->Starten(m_spalten.x(), m_spalten.width()) || m_leser->Gespeichert() != m_gespeichert)
        nichtLesbar();
}

void TBandLeser::Lesen(const QRect &Teil, const TStreifen &Streifen, const std::function<bool()> &Abbruch)
{
    const QRect s = gespeichert(Teil);
    // The stored part must lie within the decoded columns and the file's rows.
    if (Teil.isEmpty() || s.left() < m_spalten.left() || s.right() > m_spalten.right() || s.top() < 0
        || s.bottom() >= m_gespeichert.height())
        nichtLesbar();
    oeffnen(s.top());
    // With m_spalten at x 100 and the part at x 160, the part's pixels start at column 60 of each
    // decoded row.
    const int dx = s.x() - m_spalten.x();
    // Grey comes as grey and CMYK as its inks, converted as the loader
    // converts the whole picture; the sheets take RGB32.
    const QImage::Format format = m_leser->Format();
    const bool cmyk = m_leser->AdobeCmyk();
    const auto farbig = [&](QImage &bild) {
        TPictureLoader::FarbenInSrgb(bild, m_profil, cmyk);
        if (bild.format() != QImage::Format_RGB32) bild.convertTo(QImage::Format_RGB32);
        if (bild.isNull())
            TPictureLoader::SpeicherFehlt();
    };
    // Rows y .. y + n - 1 of the stored part.
    const auto zeilen = [&](int y, int n) {
        QImage z(m_spalten.width(), n, format);
        if (z.isNull())
            TPictureLoader::SpeicherFehlt();
        // A cancelled read and one too large for memory are passed on as such; any other failure
        // counts as not readable.
        if (!m_leser->Lesen(y, n, z, 0)) {
            if (m_leser->Fehler() == jpegleser::TFehler::Abgebrochen)
                TPictureLoader::Abgebrochen();
            if (m_leser->Fehler() == jpegleser::TFehler::ZuGross)
                TPictureLoader::SpeicherFehlt();
            nichtLesbar();
        }
        // A part that spans all decoded columns is taken without a copy.
        return dx == 0 && s.width() == z.width() ? z : z.copy(dx, 0, s.width(), n);
    };
    if (m_nachBild.isIdentity()) {
        // Without any turn, stored rows are the picture's rows: a part of rows 0..149 comes as
        // strips of 64, 64 and 22 rows at y 0, 64 and 128.
        for (int y = s.top(); y <= s.bottom(); y += StreifenZeilen) {
            if (Abbruch && Abbruch())
                TPictureLoader::Abgebrochen();
            QImage z = zeilen(y, std::min(StreifenZeilen, s.bottom() + 1 - y));
            farbig(z);
            Streifen(y, z);
        }
        return;
    }
    // A turned or mirrored picture: the stored part whole, then turned as
    // the loader and the user turned it.
    QImage teil(s.width(), s.height(), format);
    if (teil.isNull())
        TPictureLoader::SpeicherFehlt();
    for (int y = s.top(); y <= s.bottom(); y += StreifenZeilen) {
        if (Abbruch && Abbruch())
            TPictureLoader::Abgebrochen();
        const int n = std::min(StreifenZeilen, s.bottom() + 1 - y);
        const QImage z = zeilen(y, n);
        // Each row copies s.width() pixels of depth/8 bytes from the strip into the whole part.
        for (int i = 0; i < n; ++i)
            std::memcpy(teil.scanLine(y - s.top() + i), z.constScanLine(i), std::size_t(s.width()) * (teil.depth() / 8));
    }
    farbig(teil);
    teil = ladung::ausrichten(std::move(teil), m_tag);
    // A null picture stops the turns, and the check below reports it as missing memory.
    for (int i = 0; i < m_drehungen && !teil.isNull(); ++i)
        teil = teil.transformed(QTransform().rotate(90));
    if (teil.isNull())
        TPictureLoader::SpeicherFehlt();
    // The turned part goes out as one strip at the part's top row.
    Streifen(Teil.top(), teil);
}
