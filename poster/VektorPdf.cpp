#include "poster/VektorPdf.h"

#include "poster/DurchreichPdf.h"
#include "poster/PictureLoader.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// 0.1 mm in points.
constexpr double kPunkteJeEinheit = 72.0 / 254.0;

EPosterError vorlageFehlt()
{
    return EPosterError(QCoreApplication::translate("Poster", "Die Zeichnung lässt sich nicht in die PDF-Datei übernehmen. Bitte laden Sie "
                                       "das Bild erneut."));
}

QPDFObjectHandle text(const QString &t) { return QPDFObjectHandle::newUnicodeString(t.toStdString()); }

} // namespace

struct TVektorPdf::TDaten {
    QPDF quelle; // the drawing's own PDF; read while the file is written
    QPDF ziel;
    QPDFObjectHandle form;
    QPDFObjectHandle schrift;
    std::vector<QPDFObjectHandle> inhalte;
    int seiten = 0;
};

TVektorPdf::TVektorPdf(QIODevice &Ziel, std::shared_ptr<const TVektorbild> Vorlage, QSize Bildpunkte,
                       QSizeF SeitePt, QPointF UrsprungPt, QString Titel, QString Ersteller)
    : m_ziel(Ziel), m_vorlage(std::move(Vorlage)), m_bildpunkte(Bildpunkte), m_seitePt(SeitePt),
      m_ursprungPt(UrsprungPt), m_titel(std::move(Titel)), m_ersteller(std::move(Ersteller)),
      m_d(std::make_unique<TDaten>())
{
}

TVektorPdf::~TVektorPdf() = default;

int TVektorPdf::Seiten() const { return m_d->seiten; }

void TVektorPdf::Beginnen()
{
    if (!m_vorlage || m_vorlage->Vorlage.isEmpty() || m_bildpunkte.isEmpty())
        throw vorlageFehlt();
    try {
        m_d->quelle.setSuppressWarnings(true);
        // The bytes stay with m_vorlage for as long as this object lives.
        m_d->quelle.processMemoryFile("Zeichnung", m_vorlage->Vorlage.constData(),
                                      std::size_t(m_vorlage->Vorlage.size()));
        std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(m_d->quelle).getAllPages();
        if (seiten.size() != 1)
            throw vorlageFehlt();
        m_d->ziel.emptyPDF();
        // The drawing's page as one form: taken once, shown by every page.
        m_d->form = m_d->ziel.copyForeignObject(seiten.front().getFormXObjectForPage(false));
        m_d->schrift = m_d->ziel.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        info.replaceKey("/Title", text(m_titel));
        info.replaceKey("/Creator", text(m_ersteller));
        info.replaceKey("/Producer", text(m_ersteller));
        m_d->ziel.getTrailer().replaceKey("/Info", m_d->ziel.makeIndirectObject(info));
    } catch (const EPosterError &) {
        throw;
    } catch (const std::exception &) {
        throw vorlageFehlt();
    }
}

QByteArray TVektorPdf::Zeichnung(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke,
                                 const TMassstabLage &Massstab) const
{
    QByteArray s;
    // 0.1 mm units, y downward, origin at the printable area.
    s += "q " + PdfZahlen({kPunkteJeEinheit, 0, 0, -kPunkteJeEinheit, m_ursprungPt.x(),
                           m_seitePt.height() - m_ursprungPt.y()})
         + " cm\n";
    if (Seite.MitBild && m_vorlage) {
        const double w = m_bildpunkte.width();
        const QSizeF pt = m_vorlage->GroessePt;
        const TRect &q = Seite.Quelle;
        const TRect &b = Seite.Bild;
        // The source rectangle onto the picture's rectangle, as the painter
        // maps the pixels; the rest of the drawing lies outside the clip.
        const double sx = double(b.Right - b.Left) / q.Width();
        const double sy = double(b.Bottom - b.Top) / q.Height();
        // The form's points (y upward) at one scale for both axes: the
        // picture's whole pixels may stretch the drawing by a fraction of
        // a pixel, the print does not.
        const double k = w / pt.width();
        const QTransform bildraum(k, 0, 0, -k, 0, pt.height() * k);
        const QTransform seite(sx, 0, 0, sy, b.Left - q.Left * sx, b.Top - q.Top * sy);
        const QTransform m = bildraum * seite;
        const int x = std::min(b.Left, b.Right), y = std::min(b.Top, b.Bottom);
        s += "q " + PdfZahlen({double(x), double(y), double(std::abs(b.Right - b.Left)), double(std::abs(b.Bottom - b.Top))})
             + " re W n " + PdfZahlen({m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) + " cm /Fm0 Do Q\n";
    }
    s += SeitenLinienPdf(Seite, Farbe, Dicke);
    s += MassstabPdf(Massstab);
    s += "Q\n";
    return s;
}

int TVektorPdf::Inhalt(const TSeitenInhalt &Seite, const QColor &Farbe, int Dicke, const TMassstabLage &Massstab)
{
    const QByteArray z = Zeichnung(Seite, Farbe, Dicke, Massstab);
    m_d->inhalte.push_back(m_d->ziel.newStream(z.toStdString()));
    return int(m_d->inhalte.size()) - 1;
}

void TVektorPdf::Seite(int Inhalt)
{
    QPDFObjectHandle seite = QPDFObjectHandle::newDictionary();
    seite.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    seite.replaceKey("/MediaBox", QPDFObjectHandle::newArray(
                                      QPDFObjectHandle::Rectangle(0, 0, m_seitePt.width(), m_seitePt.height())));
    QPDFObjectHandle xobjekte = QPDFObjectHandle::newDictionary();
    xobjekte.replaceKey("/Fm0", m_d->form);
    QPDFObjectHandle schriften = QPDFObjectHandle::newDictionary();
    schriften.replaceKey("/F1", m_d->schrift);
    QPDFObjectHandle res = QPDFObjectHandle::newDictionary();
    res.replaceKey("/XObject", xobjekte);
    res.replaceKey("/Font", schriften);
    seite.replaceKey("/Resources", res);
    seite.replaceKey("/Contents", m_d->inhalte.at(std::size_t(Inhalt)));
    QPDFPageDocumentHelper(m_d->ziel).addPage(QPDFPageObjectHelper(m_d->ziel.makeIndirectObject(seite)), false);
    ++m_d->seiten;
}

void TVektorPdf::Abschliessen()
{
    try {
        // A short write is noticed by the device's guard and fails the job at its end.
        Pl_Function ausgabe("Poster", nullptr, [this](unsigned char const *daten, size_t n) {
            m_ziel.write(reinterpret_cast<const char *>(daten), qint64(n));
        });
        QPDFWriter w(m_d->ziel);
        w.setOutputPipeline(&ausgabe);
        // The form's streams go in as they came: nothing is decoded.
        w.setDecodeLevel(qpdf_dl_none);
        w.setCompressStreams(true);
        w.setDeterministicID(true);
        w.write();
    } catch (const std::exception &) {
        throw vorlageFehlt();
    }
}
