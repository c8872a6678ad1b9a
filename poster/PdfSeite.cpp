#include "poster/PdfSeite.h"

#include "poster/LadeRegeln.h"
#include "poster/PictureLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <unistd.h>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/FileInputSource.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace pdfseite {

namespace {

const QString kEndung = QStringLiteral("pdf");

// Deeper page trees than this exist only to exhaust a reader's stack.
constexpr int MaxTiefe = 64;
// A page larger than this in points (some 35 m) is no page.
constexpr double MaxSeitePt = 100'000;
// The drawing operators of one page, unpacked: a detailed map has tens of
// megabytes; a few kilobytes of a crafted stream can unpack to gigabytes.
constexpr qint64 MaxInhalt = Q_INT64_C(256) << 20;

[[noreturn]] void beschaedigt() { ladung::beschaedigt(kEndung); }

// Counts the pages below a node of the page tree; every node may appear
// once only (a tree, not a graph that multiplies its pages).
int seitenZaehlen(QPDFObjectHandle knoten, std::set<QPDFObjGen> &gesehen, int tiefe)
{
    if (tiefe > MaxTiefe || !knoten.isDictionary())
        beschaedigt();
    if (knoten.isIndirect() && !gesehen.insert(knoten.getObjGen()).second)
        beschaedigt();
    QPDFObjectHandle kinder = knoten.getKey("/Kids");
    if (!kinder.isArray())
        return 1; // a page
    int n = 0;
    for (int i = 0; i < kinder.getArrayNItems(); ++i) {
        n += seitenZaehlen(kinder.getArrayItem(i), gesehen, tiefe + 1);
        if (n > MaxSeiten)
            beschaedigt();
    }
    return n;
}

QPDFObjectHandle::Rectangle normiert(QPDFObjectHandle box)
{
    if (!box.isRectangle())
        beschaedigt();
    QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    const double werte[] = {r.llx, r.lly, r.urx, r.ury};
    for (double v : werte)
        if (!std::isfinite(v) || std::abs(v) > 10 * MaxSeitePt)
            beschaedigt();
    if (r.llx > r.urx) std::swap(r.llx, r.urx);
    if (r.lly > r.ury) std::swap(r.lly, r.ury);
    const double w = r.urx - r.llx, h = r.ury - r.lly;
    if (!(w >= 1) || !(h >= 1) || w > MaxSeitePt || h > MaxSeitePt)
        beschaedigt();
    return r;
}

QByteArray geschrieben(QPDF &pdf)
{
    QPDFWriter w(pdf);
    w.setOutputMemory();
    // The same bytes for the same page; streams keep their own coding.
    w.setStaticID(true);
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(true);
    w.write();
    const std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(b->getBuffer()), qsizetype(b->getSize()));
}

// The part of a page that becomes the form, from the page's media box.
using TSichtbar = std::function<QPDFObjectHandle::Rectangle(const QPDFObjectHandle::Rectangle &)>;

// The page becomes the form of a one-page PDF of its visible box; Wahl,
// when given, replaces its crop box (a drawing's part of a larger page).
TVektorbild vorlage(QPDF &quelle, int seite, const TSichtbar &wahl)
{
    QPDFObjectHandle wurzel = quelle.getRoot().getKey("/Pages");
    std::set<QPDFObjGen> gesehen;
    const int seiten = seitenZaehlen(wurzel, gesehen, 0);
    QPDFObjectHandle anzahl = wurzel.getKey("/Count");
    if (seiten < 1 || !anzahl.isInteger() || anzahl.getIntValue() != seiten)
        beschaedigt();
    if (seite < 1 || seite > seiten)
        throw EPosterError(QCoreApplication::translate("Poster", "Die PDF-Datei hat %1 Seite(n); eine Seite %2 gibt es darin nicht.")
                               .arg(seiten)
                               .arg(seite));

    QPDFPageDocumentHelper dokument(quelle);
    dokument.pushInheritedAttributesToPage();
    std::vector<QPDFPageObjectHelper> alle = dokument.getAllPages();
    if (int(alle.size()) != seiten)
        beschaedigt();
    QPDFPageObjectHelper p = alle[std::size_t(seite - 1)];
    QPDFObjectHandle seitenObjekt = p.getObjectHandle();

    // Every content stream is unpacked once, counting, before anything
    // draws or copies it.
    qint64 ausgepackt = 0;
    const auto zaehlen = [&](QPDFObjectHandle strom) {
        if (!strom.isStream())
            beschaedigt();
        bool zuViel = false;
        Pl_Function zaehler("Inhalt", nullptr, [&](unsigned char const *, size_t n) {
            ausgepackt += qint64(n);
            if (ausgepackt > MaxInhalt) {
                zuViel = true;
                throw std::length_error("content too large");
            }
        });
        bool ok = false;
        try {
            ok = strom.pipeStreamData(&zaehler, 0, qpdf_dl_generalized, true);
        } catch (const std::length_error &) {
        }
        if (!ok || zuViel)
            beschaedigt();
    };
    for (QPDFObjectHandle &inhalt : p.getPageContents())
        zaehlen(inhalt);
    p.forEachFormXObject(true, [&](QPDFObjectHandle &form, QPDFObjectHandle &, std::string const &) { zaehlen(form); });

    // What a viewer shows is the crop box; the form is cut to it.
    QPDFObjectHandle::Rectangle sichtbar =
        wahl ? wahl(normiert(p.getMediaBox())) : normiert(p.getCropBox(false, false));
    QPDFObjectHandle boxObjekt = QPDFObjectHandle::newArray(sichtbar);
    seitenObjekt.replaceKey("/CropBox", boxObjekt);
    seitenObjekt.replaceKey("/TrimBox", boxObjekt);
    seitenObjekt.removeKey("/UserUnit");
    long long drehung = 0;
    if (QPDFObjectHandle r = seitenObjekt.getKey("/Rotate"); r.isInteger())
        drehung = ((r.getIntValue() % 360) + 360) % 360;
    if (drehung % 90 != 0) {
        drehung = 0;
        seitenObjekt.removeKey("/Rotate");
    }
    double w = sichtbar.urx - sichtbar.llx, h = sichtbar.ury - sichtbar.lly;
    if (drehung == 90 || drehung == 270)
        std::swap(w, h);

    TVektorbild v;
    v.Seiten = seiten;
    v.Seite = seite;
    v.GroessePt = QSizeF(w, h);
    v.MitMass = true;

    // One picture and nothing else: rated by its pixels.
    std::map<std::string, QPDFObjectHandle> bilder = p.getImages();
    QPDFObjectHandle ressourcen = seitenObjekt.getKey("/Resources");
    QPDFObjectHandle schriften = ressourcen.isDictionary() ? ressourcen.getKey("/Font") : QPDFObjectHandle();
    const bool mitText = schriften.isDictionary() && !schriften.getKeys().empty();
    if (bilder.size() == 1 && p.getFormXObjects().empty() && !mitText) {
        QPDFObjectHandle d = bilder.begin()->second.getDict();
        QPDFObjectHandle bw = d.getKey("/Width"), bh = d.getKey("/Height");
        if (bw.isInteger() && bh.isInteger() && bw.getIntValue() > 0 && bh.getIntValue() > 0
            && bw.getIntValue() < (1 << 30) && bh.getIntValue() < (1 << 30))
            v.Rasterbild = QSize(int(bw.getIntValue()), int(bh.getIntValue()));
    }

    QPDFObjectHandle form = p.getFormXObjectForPage(true);
    QPDF ziel;
    ziel.emptyPDF();
    QPDFObjectHandle kopie = ziel.copyForeignObject(form);
    QPDFObjectHandle neu = QPDFObjectHandle::newDictionary();
    neu.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    neu.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, w, h)));
    QPDFObjectHandle xobjekte = QPDFObjectHandle::newDictionary();
    xobjekte.replaceKey("/Fm0", kopie);
    QPDFObjectHandle res = QPDFObjectHandle::newDictionary();
    res.replaceKey("/XObject", xobjekte);
    neu.replaceKey("/Resources", res);
    QPDFPageObjectHelper neueSeite(ziel.makeIndirectObject(neu));
    const std::string platz =
        neueSeite.placeFormXObject(kopie, "/Fm0", QPDFObjectHandle::Rectangle(0, 0, w, h), true, true, true);
    neu.replaceKey("/Contents", ziel.newStream(platz));
    QPDFPageDocumentHelper(ziel).addPage(neueSeite, false);
    v.Vorlage = geschrieben(ziel);
    return v;
}

template <typename Oeffnen>
TVektorbild lesen(Oeffnen oeffnen, int seite, const TSichtbar &sichtbar = {})
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // A damaged file is refused, not guessed at.
        pdf.setAttemptRecovery(false);
        oeffnen(pdf);
        return vorlage(pdf, seite, sichtbar);
    } catch (const QPDFExc &e) {
        if (e.getErrorCode() == qpdf_e_password)
            throw EPosterError(QCoreApplication::translate("Poster", "Die PDF-Datei ist mit einem Kennwort geschützt und kann nicht "
                                              "geöffnet werden."));
        beschaedigt();
    } catch (const EVxError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        beschaedigt();
    }
}

} // namespace

TVektorbild AusDatei(QFile &Offen, int Seite)
{
    // qpdf reads through its own stream of the same, already checked file.
    const int fd = ::dup(Offen.handle());
    FILE *f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0)
            ::close(fd);
        throw EPosterError(QCoreApplication::translate("Poster", "Die PDF-Datei kann nicht gelesen werden."));
    }
    const QByteArray name = QFile::encodeName(Offen.fileName());
    auto quelle = std::make_shared<FileInputSource>(name.constData(), f, true);
    return lesen([&](QPDF &pdf) { pdf.processInputSource(quelle); }, Seite);
}

TVektorbild AusSpeicher(const QByteArray &Pdf, int Seite)
{
    return lesen(
        [&](QPDF &pdf) { pdf.processMemoryFile("PDF", Pdf.constData(), std::size_t(Pdf.size())); }, Seite);
}

TVektorbild AusZeichnung(const QByteArray &Pdf, QSizeF GroessePt)
{
    // The drawing lies at the page's top-left corner; PDF counts y upward.
    const auto zeichnung = [&](const QPDFObjectHandle::Rectangle &m) {
        return QPDFObjectHandle::Rectangle(0, m.ury - GroessePt.height(), GroessePt.width(), m.ury);
    };
    TVektorbild v = lesen(
        [&](QPDF &pdf) { pdf.processMemoryFile("Zeichnung", Pdf.constData(), std::size_t(Pdf.size())); }, 1,
        zeichnung);
    v.GroessePt = GroessePt;
    v.MitMass = false; // the caller knows whether the drawing has a size on paper
    v.Rasterbild = QSize();
    return v;
}

} // namespace pdfseite
