#include "poster/PdfPraediktoren.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace {

// What a PNG needs to know of an image stream Qt wrote.
struct TBildStrom {
    int Breite = 0;
    int Hoehe = 0;
    int Farben = 0; // 1 grey, 3 RGB
};

// Flate-compressed 8-bit grey or RGB pixels without predictors; all else
// (JPEG sheets, masks of one bit, images already predicted) stays.
bool eignetSich(QPDFObjectHandle strom, TBildStrom &b)
{
    QPDFObjectHandle d = strom.getDict();
    if (!d.getKey("/Subtype").isNameAndEquals("/Image") || d.hasKey("/DecodeParms") || d.hasKey("/Decode")) return false;
    QPDFObjectHandle filter = d.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    if (!filter.isNameAndEquals("/FlateDecode")) return false;
    QPDFObjectHandle maske = d.getKey("/ImageMask");
    if (maske.isBool() && maske.getBoolValue()) return false;
    QPDFObjectHandle bits = d.getKey("/BitsPerComponent"), w = d.getKey("/Width"), h = d.getKey("/Height");
    if (!bits.isInteger() || bits.getIntValue() != 8 || !w.isInteger() || !h.isInteger()) return false;
    QPDFObjectHandle raum = d.getKey("/ColorSpace");
    b.Farben = raum.isNameAndEquals("/DeviceRGB") ? 3 : raum.isNameAndEquals("/DeviceGray") ? 1 : 0;
    if (b.Farben == 0) return false;
    const long long breite = w.getIntValue(), hoehe = h.getIntValue();
    if (breite <= 0 || hoehe <= 0 || breite > 1 << 20 || hoehe > 1 << 20) return false;
    b.Breite = int(breite);
    b.Hoehe = int(hoehe);
    return true;
}

QByteArray pngDaten(const QImage &bild, const TBildStrom &b);

// Coding a whole sheet as PNG costs seconds; where predictors do not pay
// (line art, noise) a sample tells so first: slices spread over the
// image, coded as PNG and as the plain zlib data Qt writes.
bool lohntSich(const QImage &bild, const TBildStrom &b)
{
    constexpr int kScheiben = 8, kZeilen = 32;
    if (b.Hoehe <= 2 * kScheiben * kZeilen) return true;
    QImage probe(b.Breite, kScheiben * kZeilen, bild.format());
    if (probe.isNull()) return true;
    const qsizetype zeile = qsizetype(b.Breite) * b.Farben;
    for (int s = 0; s < kScheiben; ++s) {
        const int ab = int(qint64(b.Hoehe - kZeilen) * s / (kScheiben - 1));
        for (int i = 0; i < kZeilen; ++i)
            std::memcpy(probe.scanLine(s * kZeilen + i), bild.constScanLine(ab + i), size_t(zeile));
    }
    QByteArray roh;
    roh.reserve(zeile * probe.height());
    for (int y = 0; y < probe.height(); ++y) roh.append(reinterpret_cast<const char *>(probe.constScanLine(y)), zeile);
    TBildStrom pb = b;
    pb.Hoehe = probe.height();
    const QByteArray png = pngDaten(probe, pb);
    // A margin, so a sample that only just wins does not cost a whole trial.
    return !png.isEmpty() && png.size() < qCompress(roh).size() * 9 / 10;
}

// The rows as a PNG codes them: the zlib data of its IDAT chunks. Empty
// when the pixels do not fill the image or predictors promise nothing.
QByteArray alsPng(QPDFObjectHandle strom, const TBildStrom &b, bool proben)
{
    const std::shared_ptr<Buffer> pixel = strom.getStreamData(qpdf_dl_generalized);
    const qsizetype zeile = qsizetype(b.Breite) * b.Farben;
    if (!pixel || qint64(pixel->getSize()) < qint64(zeile) * b.Hoehe) return {};
    const QImage bild(pixel->getBuffer(), b.Breite, b.Hoehe, zeile,
                      b.Farben == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    if (proben && !lohntSich(bild, b)) return {};
    return pngDaten(bild, b);
}

QByteArray pngDaten(const QImage &bild, const TBildStrom &b)
{
    QByteArray png;
    {
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "png");
        if (!schreiber.write(bild)) return {};
    }
    // The chunks after the signature: length, type, data, CRC.
    QByteArray daten;
    qsizetype ab = 8;
    bool kopfPasst = false;
    while (ab + 12 <= png.size()) {
        const qint64 laenge = qFromBigEndian<quint32>(png.constData() + ab);
        if (ab + 12 + laenge > png.size()) return {};
        const QByteArray typ = png.mid(ab + 4, 4);
        if (typ == "IHDR" && laenge >= 13) {
            // Eight bits, no alpha, the same colours, not interlaced: the
            // rows are the PDF's rows.
            const char *k = png.constData() + ab + 8;
            kopfPasst = qFromBigEndian<quint32>(k) == quint32(b.Breite) && qFromBigEndian<quint32>(k + 4) == quint32(b.Hoehe)
                        && k[8] == 8 && k[9] == (b.Farben == 3 ? 2 : 0) && k[12] == 0;
        } else if (typ == "IDAT") {
            daten += png.mid(ab + 8, laenge);
        }
        ab += 12 + laenge;
    }
    return kopfPasst ? daten : QByteArray();
}

// The coded data for the writer: kept from the trial while they fit a
// budget, beyond it coded again when the writer asks, so that a job of
// many sheets holds no more than one image's data at a time.
class TPngDaten final : public QPDFObjectHandle::StreamDataProvider {
public:
    TPngDaten(QPDFObjectHandle alt, TBildStrom b, QByteArray daten)
        : m_alt(std::move(alt)), m_b(b), m_daten(std::move(daten))
    {
    }
    void provideStreamData(QPDFObjGen const &, Pipeline *ziel) override
    {
        const QByteArray d = m_daten.isEmpty() ? alsPng(m_alt, m_b, false) : m_daten;
        if (d.isEmpty()) throw std::runtime_error("PNG-Daten fehlen");
        ziel->write(reinterpret_cast<const unsigned char *>(d.constData()), size_t(d.size()));
        ziel->finish();
    }

private:
    QPDFObjectHandle m_alt;
    TBildStrom m_b;
    QByteArray m_daten;
};

constexpr qint64 kBehalten = qint64(64) << 20;

} // namespace

bool PngPraediktorenEinsetzen(const QString &Entwurf, QIODevice &Ziel)
{
    QPDF pdf;
    try {
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(Entwurf).constData());
        qint64 behaltenBytes = 0;
        for (QPDFObjectHandle strom : pdf.getAllObjects()) {
            TBildStrom b;
            if (!strom.isStream() || !eignetSich(strom, b)) continue;
            QPDFObjectHandle laenge = strom.getDict().getKey("/Length");
            const QByteArray png = alsPng(strom, b, true);
            if (png.isEmpty() || !laenge.isInteger() || png.size() >= laenge.getIntValue()) continue;
            QPDFObjectHandle parameter = QPDFObjectHandle::newDictionary();
            parameter.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15));
            parameter.replaceKey("/Colors", QPDFObjectHandle::newInteger(b.Farben));
            parameter.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            parameter.replaceKey("/Columns", QPDFObjectHandle::newInteger(b.Breite));
            // The copy keeps Qt's data for a second coding at write time.
            const bool behalten = behaltenBytes + png.size() <= kBehalten;
            if (behalten) behaltenBytes += png.size();
            strom.replaceStreamData(std::make_shared<TPngDaten>(strom.copyStream(), b, behalten ? png : QByteArray()),
                                    QPDFObjectHandle::newName("/FlateDecode"), parameter);
        }
    } catch (const std::exception &) {
        return false;
    }
    Pl_Function ausgabe("Ziel", nullptr, [&Ziel](const unsigned char *d, size_t n) {
        if (Ziel.write(reinterpret_cast<const char *>(d), qint64(n)) != qint64(n))
            throw std::runtime_error("Schreibfehler");
    });
    QPDFWriter w(pdf);
    w.setOutputPipeline(&ausgabe);
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(false);
    // The same picture gives the same file.
    w.setDeterministicID(true);
    w.write();
    return true;
}
