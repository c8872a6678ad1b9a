#pragma once

#include "vxlib/util/VxUtilErrors.h"

#include <QImage>
#include <QStringList>
#include <functional>

// A failure of the poster engine (mostly: a picture that cannot be loaded).
// The message is German and ready for the user.
class EPosterError : public EVxError {
public:
    using EVxError::EVxError;
};

// The program's picture loader: chooses the decoder by the file's extension
// among the formats it knows (Qt's image readers, SVG, and the Windows
// metafiles WMF and EMF through libwmf and libemf2svg) and decodes the file
// into a bitmap.
class TPictureLoader {
public:
    // Decoder progress in percent (0..100), reported when it changes.
    using TFortschritt = std::function<void(int)>;

    struct TErgebnis {
        QImage Bild;          // null after Umfang::Pruefen of a JPEG
        bool IstJpeg = false; // JPEG keeps its own colour depth (RGB32 or 8-bit grey)
        QSize Groesse;        // the picture's size as the full decode stands it
    };

    // Ganz: the picture is decoded. Pruefen: a JPEG is decoded at 1/8 of its
    // size (libjpeg still reads every coefficient, so a damaged or truncated
    // file is refused as in Ganz) and no picture is kept; everything else is
    // decoded in full.
    enum class TUmfang { Ganz, Pruefen };

    // Known extensions, lower case, without the dot.
    static QStringList Endungen();

    // Filter for an open dialog: the entry for all picture formats first,
    // then one per format.
    static QString DateiFilter();

    // Loads the file. Everything but JPEG comes back as RGB32, transparent
    // parts on white paper. Throws EPosterError with a German message for a
    // missing file, an unknown extension, a damaged or truncated file, or a
    // picture too large for the memory.
    static TErgebnis Laden(const QString &Datei, const TFortschritt &Fortschritt = {},
                           TUmfang Umfang = TUmfang::Ganz);

    // Bytes of memory the loader is willing to fill with one picture: what
    // the system reports as available. Tests may lower it.
    static void SetzeSpeichergrenze(qint64 bytes); // 0: ask the system
    static qint64 Speichergrenze();

    // SVG and the Windows metafiles are drawn by code we cannot mend (it may
    // crash, recurse or spin on a crafted file). The program installs a
    // function that draws them in a child process with limits (TDecodeBox);
    // without one they are drawn in this process. It returns the picture as
    // RGB32 on white or throws EPosterError.
    using TAuslagerung = std::function<QImage(const QString &Datei, const QString &Endung, const TFortschritt &)>;
    static void SetzeAuslagerung(TAuslagerung Auslagerung);
    static bool IstVektorformat(const QString &Endung);

    // Draws an SVG or metafile in this process: what the child runs. The
    // file must be a regular one (checked again here); SVGs are drawn without
    // external references.
    static QImage VektorbildZeichnen(const QString &Datei, const QString &Endung);

    // The loader's messages, for the child process's parent.
    [[noreturn]] static void Beschaedigt(const QString &Endung);
    // Throws "zu groß" unless Breite x Hoehe pixels at BytesJePunkt fit.
    static void PruefeGroesse(qint64 Breite, qint64 Hoehe, qint64 BytesJePunkt);
    [[noreturn]] static void ZuGross(qint64 Breite, qint64 Hoehe);
    [[noreturn]] static void SpeicherFehlt();
};
