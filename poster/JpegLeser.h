#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>

class QIODevice;

// libjpeg-turbo used directly where Qt's reader would do more than needed:
// reading every entropy-coded byte without building a picture (the check the
// command line makes before it passes the file's bytes to the print), and
// decoding at 1/2, 1/4 or 1/8 of each side through libjpeg's scaled IDCT
// (previews of large photos). Full-size decoding stays with Qt's reader.
namespace jpegleser {

// Unvollstaendig: the data end in the middle of a scan. Datenfehler: a scan
// breaks off where the file goes on (damaged data inside the picture).
enum class TFehler { Keiner, Beschaedigt, Unvollstaendig, Datenfehler, ZuGross, Abgebrochen };

struct TErgebnis {
    TFehler Fehler = TFehler::Keiner;
    QImage Bild;         // as stored, orientation tag not applied; null when only checked
    QSize Gespeichert;   // the full stored size
    // Bild holds a CMYK picture's inks as libjpeg hands them out, for
    // IccInSrgb(Bild, Profil, true) to turn into colours.
    bool AdobeCmyk = false;
};

// Reads the JPEG from the device's current position. Teiler 0: every byte
// of the entropy-coded data is decoded, no picture is built; 1, 2, 4 or 8:
// the picture at that fraction of each side (rounded up, as libjpeg scales).
// Grey stays 8-bit grey; colour comes as RGB32, CMYK as its inks (see
// AdobeCmyk). Speicher bounds what the picture and libjpeg's own buffers may take.
// Fortschritt gets the share of the device read, in percent. Abbruch, when
// set, ends the reading early (Abgebrochen); it may be set from any thread.
TErgebnis Lesen(QIODevice &Datei, int Teiler, qint64 Speicher, const std::function<void(int)> &Fortschritt,
                const std::atomic<bool> *Abbruch = nullptr);

// The coarsest divisor (8, 4, 2 or 1) whose picture still has at least
// Dichte of the full picture's pixels along each side.
int TeilerFuer(double Dichte);

} // namespace jpegleser
