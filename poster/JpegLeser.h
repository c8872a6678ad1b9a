#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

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

// Reads an 8-bit JPEG's stored rows from top to bottom, only the columns
// asked for: libjpeg-turbo crops the inverse DCT to them and skips the rows
// in between without building them. A print decodes the part one band of
// sheets shows so and never holds the rest of the picture. Rows come as
// Lesen builds them: grey as Grayscale8, colour as RGB32, CMYK as its inks
// in RGB32 (AdobeCmyk).
class TZeilenLeser {
public:
    // Reads from the device's current position; nothing is read yet.
    TZeilenLeser(QIODevice &Datei, qint64 Speicher, const std::atomic<bool> *Abbruch = nullptr);
    ~TZeilenLeser();
    TZeilenLeser(const TZeilenLeser &) = delete;
    TZeilenLeser &operator=(const TZeilenLeser &) = delete;

    // Reads the header and starts decoding the columns [X, X + Breite).
    // False for anything but an 8-bit picture of one, three or four
    // components, and for a header that cannot be read (Fehler says why).
    bool Starten(int X, int Breite);
    QSize Gespeichert() const;
    // The format the rows come in, once started.
    QImage::Format Format() const;
    // The rows hold a CMYK picture's inks, for IccInSrgb(Bild, Profil, true).
    bool AdobeCmyk() const;
    // The next row that comes.
    int Zeile() const;
    // Rows Y .. Y + Anzahl - 1 (Y not above Zeile()) into Ziel's rows from
    // Ab, Ziel being of Format() and as wide as the columns started. False when
    // the data fail (Fehler).
    bool Lesen(int Y, int Anzahl, QImage &Ziel, int Ab);
    TFehler Fehler() const;

private:
    struct TZustand;
    std::unique_ptr<TZustand> d;
};

// The coarsest divisor (8, 4, 2 or 1) whose picture still has at least
// Dichte of the full picture's pixels along each side.
int TeilerFuer(double Dichte);

} // namespace jpegleser
