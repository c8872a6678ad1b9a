// Feeds arbitrary bytes to the loader's own parsers: the format sniffing and
// header reading (with the size plausibility check), the EXIF orientation
// reader, the JPEG and PNG headers the print passes data by (with the JPEG
// scan count and the PNG palette-index check), our own use of libjpeg
// (check and eighth-size decode, within 64 MB, with its scan bound), and
// the SVG sanitiser, and qpdf's taking apart of a PDF page into the print's
// form. Besides crashes it checks that a sanitised document passes the
// sanitiser again unchanged in its verdict and with nothing left to drop,
// that the scan count stays within its bound, and that a form made from a
// page is itself a PDF page of the same size.
#include "poster/JpegKopf.h"
#include "poster/JpegLeser.h"
#include "poster/PdfSeite.h"
#include "poster/PictureHeader.h"
#include "poster/PictureLoader.h"
#include "poster/PngKopf.h"
#include "poster/SvgSanitiser.h"

#include <QBuffer>
#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const bildkopf::TKopf kopf = bildkopf::KopfLesen(buffer);
    if (kopf.Breite < 0 || kopf.Hoehe < 0 || kopf.PunkteJeByte < 0 || kopf.Datenbytes > qint64(size))
        std::abort();
    (void)bildkopf::Plausibel(kopf);
    (void)bildkopf::IstRaster(bildkopf::ArtVon(bytes));

    // What passes on must lie inside the file.
    buffer.seek(0);
    if (const auto jpeg = JpegKopfLesen(buffer); jpeg && jpeg->Durchreichbar() && (jpeg->Breite <= 0 || jpeg->Hoehe <= 0))
        std::abort();
    if (auto png = PngKopfLesen(buffer)) {
        for (const auto &[ab, laenge] : png->Daten)
            if (ab < 0 || laenge < 0 || ab + laenge > qint64(size))
                std::abort();
        // Only a short palette is checked; a full one never reaches past.
        if (png->Breite <= 4096 && png->Hoehe <= 4096) {
            png->IndizesPruefen(buffer);
            if (png->IndexAusserhalb
                && (png->Farbtyp != 3 || png->Bits < 1 || png->Bits > 8 || png->Palette.size() / 3 >= (1 << png->Bits)))
                std::abort();
        }
    }
    const int scans = JpegScansZaehlen(buffer, 8);
    if (scans < 0 || scans > 9)
        std::abort();

    if (bildkopf::ArtVon(bytes) == bildkopf::TArt::Jpeg) {
        for (int teiler : {0, 8}) {
            buffer.seek(0);
            const jpegleser::TErgebnis j = jpegleser::Lesen(buffer, teiler, qint64(64) << 20, {});
            if (j.Fehler == jpegleser::TFehler::Keiner && teiler != 0 && j.Bild.isNull())
                std::abort();
        }
    }

    const int tag = bildkopf::ExifOrientierung(bytes);
    if (tag < 0 || tag > 8)
        std::abort();

    if (bytes.startsWith("%PDF")) {
        try {
            const TVektorbild v = pdfseite::AusSpeicher(bytes, 1);
            if (v.Vorlage.isEmpty() || !(v.GroessePt.width() >= 1) || !(v.GroessePt.height() >= 1) || v.Seiten < 1)
                std::abort();
            const TVektorbild wieder = pdfseite::AusSpeicher(v.Vorlage, 1);
            if (wieder.Seiten != 1 || std::abs(wieder.GroessePt.width() - v.GroessePt.width()) > 1e-3
                || std::abs(wieder.GroessePt.height() - v.GroessePt.height()) > 1e-3)
                std::abort();
        } catch (const EPosterError &) {
            // refused with its message: what a hostile file gets
        }
    }

    const svgbereinigung::TErgebnis e = svgbereinigung::Bereinigen(bytes);
    if (e.Befund == svgbereinigung::TBefund::Ok) {
        const svgbereinigung::TErgebnis wieder = svgbereinigung::Bereinigen(e.Dokument);
        if (wieder.Befund != svgbereinigung::TBefund::Ok || wieder.Entfernt != 0)
            std::abort();
    }
    return 0;
}
