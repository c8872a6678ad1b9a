#pragma once

#include "poster/BildQuelle.h"
#include "poster/Vektorbild.h"
#include "vxlib/util/VxUtilErrors.h"

#include <QImage>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QFile;

// A failure of the poster engine (mostly: a picture that cannot be loaded).
// The message is German and ready for the user.
class EPosterError : public EVxError {
public:
    using EVxError::EVxError;
};

// The program's picture loader: chooses the decoder by the file's extension
// among the formats it knows (Qt's image readers, SVG, the Windows
// metafiles WMF and EMF through libwmf and libemf2svg, and PDF pages through
// qpdf and poppler) and decodes the file into a bitmap; a drawing comes
// with its form for the print (TVektorbild).
class TPictureLoader {
public:
    // Decoder progress in percent (0..100), reported when it changes.
    using TFortschritt = std::function<void(int)>;
    // Asked while a picture loads (at each read of the file, and every tenth
    // of a second while a child process draws): true ends the load with
    // the cancel message. It may pump the window's events.
    using TAbbruch = std::function<bool()>;

    struct TErgebnis {
        QImage Bild;          // null after Umfang::Pruefen of a JPEG
        bool IstJpeg = false; // JPEG keeps its own colour depth (RGB32 or 8-bit grey)
        // A JPEG or lossy WebP: its sheets may be stored as JPEG again;
        // everything else goes into a PDF without loss.
        bool Verlustbehaftet = false;
        QSize Groesse;        // the picture's size as the full decode stands it
        int Teiler = 1;       // Bild has 1/Teiler of Groesse along each side (rounded up)
        // A raster file's data a print may pass on as they are, read through
        // the load's own handle (LadenFuerVorschau and TUmfang::Pruefen only).
        std::optional<TBildQuelle> Quelle;
        // A drawing (SVG, metafile, PDF page) as the print carries it;
        // empty for raster pictures and when the form could not be made.
        std::shared_ptr<const TVektorbild> Vektor;
        // The load's file, still open, when LadenFuerVorschau decoded a JPEG
        // at a fraction: a finer decode of the same picture reads it again
        // through JpegLesen without opening its path a second time.
        std::shared_ptr<QFile> Offen;
        // A JPEG's marker header, as the load read it (once).
        std::optional<TJpegKopf> Jpeg;
    };

    // Ganz: the picture is decoded. Pruefen: every byte of a JPEG's
    // entropy-coded data is decoded (a damaged or truncated file is refused
    // as in Ganz) but no picture is built; a PDF page is taken apart and
    // drawn small, and comes back with its form but without pixels;
    // everything else is decoded in full. Verkleinert: a JPEG is decoded at 1/Teiler of each side (2, 4
    // or 8) by libjpeg's scaled IDCT; everything else in full.
    enum class TUmfang { Ganz, Pruefen, Verkleinert };

    // Known extensions, lower case, without the dot.
    static QStringList Endungen();

    // Filter for an open dialog: the entry for all picture formats first,
    // then one per format.
    static QString DateiFilter();

    // Loads the file. Everything but JPEG comes back as RGB32, transparent
    // parts on white paper. Throws EPosterError with a German message for a
    // missing file, an unknown extension, a damaged or truncated file, or a
    // picture too large for the memory.
    // Seite: the page of a PDF, from 1.
    static TErgebnis Laden(const QString &Datei, const TFortschritt &Fortschritt = {},
                           TUmfang Umfang = TUmfang::Ganz, int Teiler = 1, const TAbbruch &Abbruch = {},
                           int Seite = 1);

    // Laden for the window: a JPEG's divisor depends on its size. TeilerWahl
    // is asked with the size JpegGroesse would answer, read from the load's
    // own handle; above 1 the JPEG is loaded as TUmfang::Verkleinert at that
    // divisor, otherwise (and for every other file) as TUmfang::Ganz.
    using TTeilerWahl = std::function<int(QSize)>;
    static TErgebnis LadenFuerVorschau(const QString &Datei, const TFortschritt &Fortschritt,
                                       const TTeilerWahl &TeilerWahl, const TAbbruch &Abbruch = {},
                                       int Seite = 1);

    // The size a JPEG file declares, turned as its orientation tag says;
    // invalid for any other file or a header that cannot be read. Nothing
    // is decoded.
    static QSize JpegGroesse(const QString &Datei);
    // Laden of a file JpegGroesse has read, with TUmfang::Pruefen (Teiler 0)
    // or TUmfang::Verkleinert (Teiler 2, 4, 8), through our own libjpeg
    // reader alone: no Qt plugin asked and nothing process-wide touched, so
    // it may run on a second thread. Abbruch, set from any thread, ends it
    // early with an EPosterError. Throws as Laden does.
    static TErgebnis JpegLesen(const QString &Datei, int Teiler, const TFortschritt &Fortschritt,
                               const std::atomic<bool> *Abbruch = nullptr);
    // The same from Offen, the file Datei opened for reading (JpegOeffnen,
    // TErgebnis::Offen), read from its start. Nothing else may read Offen
    // meanwhile. Kopf: its marker header when the caller has read it
    // through Offen already (JpegOeffnen).
    static TErgebnis JpegLesen(QFile &Offen, const QString &Datei, int Teiler, const TFortschritt &Fortschritt,
                               const std::atomic<bool> *Abbruch = nullptr, const TJpegKopf *Kopf = nullptr);
    // A JPEG opened once for what follows its header: the size JpegGroesse
    // answers and the file still open for JpegLesen. Both empty when
    // JpegGroesse's size would be invalid.
    struct TJpegDatei {
        std::shared_ptr<QFile> Offen;
        QSize Groesse;
        TJpegKopf Kopf; // its marker header
    };
    static TJpegDatei JpegOeffnen(const QString &Datei);

    // Bytes of memory the loader is willing to fill with one picture (its
    // decoding's peak): the budget, but never more than the system reports
    // as available. A small file may declare a picture of gigabytes; the
    // budget refuses it before anything is allocated. Tests may set it.
    static void SetzeSpeichergrenze(qint64 bytes); // 0: budget and the system
    static qint64 Speichergrenze();
    // The budget: StandardBudget (some 250 megapixels in 32-bit colour,
    // more than a 128-sheet poster shows at 150 dpi), or the megabytes in
    // the environment variable TAFELIX_PICTURE_MEMORY_MB.
    static constexpr qint64 StandardBudget = Q_INT64_C(1) << 30;
    static qint64 Budget();

    // SVG, the Windows metafiles and PDF are drawn by code we cannot mend
    // (it may crash, recurse or spin on a crafted file). The program installs
    // a function that draws them in a child process with limits (TDecodeBox);
    // without one they are drawn in this process. It returns the picture as
    // RGB32 on white, with its form when there is one, or throws EPosterError.
    // Klein: see vektorbildZeichnen (TUmfang::Pruefen).
    using TAuslagerung = std::function<TGezeichnet(const QString &Datei, const QString &Endung, int Seite, bool Klein,
                                                   const TFortschritt &, const TAbbruch &)>;
    static void SetzeAuslagerung(TAuslagerung Auslagerung);
    // Told the pixels of a drawing before it is drawn (the child raises its
    // processor-time limit for large drawings with it).
    static void SetzeZeichenflaeche(std::function<void(qint64 Punkte)> Meldung);
    static bool IstVektorformat(const QString &Endung);

    // Draws an SVG, metafile or PDF page in this process: what the child
    // runs. The file must be a regular one (checked again here); SVGs are
    // drawn without external references.
    static TGezeichnet VektorbildZeichnen(const QString &Datei, const QString &Endung, int Seite = 1,
                                          bool Klein = false);

    // A picture with its own colour profile converted to sRGB, as every
    // load does it; any part of a picture may be converted on its own.
    // AdobeCmyk: Bild holds a CMYK JPEG's inks, made colours with or
    // without a profile.
    static void FarbenInSrgb(QImage &Bild, const QByteArray &Profil, bool AdobeCmyk = false);

    // The loader's messages, for the child process's parent.
    [[noreturn]] static void Beschaedigt(const QString &Endung);
    // Throws "zu groß" unless Breite x Hoehe pixels at BytesJePunkt fit.
    static void PruefeGroesse(qint64 Breite, qint64 Hoehe, qint64 BytesJePunkt);
    [[noreturn]] static void ZuGross(qint64 Breite, qint64 Hoehe);
    [[noreturn]] static void SpeicherFehlt();
    [[noreturn]] static void Abgebrochen();
    // The picture's file can no longer be read as it was when it was loaded.
    static EPosterError NichtMehrLesbar(const QString &Datei);

private:
    static TErgebnis laden(const QString &Datei, const TFortschritt &Fortschritt, TUmfang Umfang, int Teiler,
                           const TAbbruch &Abbruch, const TTeilerWahl &TeilerWahl, int Seite);
};
