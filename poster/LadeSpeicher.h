#pragma once

#include <QImage>
#include <QImageReader>
#include <functional>

// The loader's memory policy: how much one picture may fill, and the
// bitmaps it makes under that bound.
namespace ladung {

// The budget (TPictureLoader::Budget) and the bytes a picture may fill now:
// the bound a test set, else the budget but no more than the system has.
qint64 budget();
qint64 verfuegbarerSpeicher();
void setzeSpeichergrenze(qint64 bytes);
// Told the pixels of every drawing pruefeGroesse lets pass.
void setzeZeichenflaeche(std::function<void(qint64)> meldung);

// Refuses a picture whose decoding would not fit: bytesJePunkt is what the
// decoder's path holds at its peak per pixel (its own bitmap, a conversion,
// a turned copy).
void pruefeGroesse(qint64 breite, qint64 hoehe, qint64 bytesJePunkt = 4);

// A white RGB32 bitmap, checked against the bound first.
QImage leeresBild(int breite, int hoehe);

// Puts transparent parts on white paper and leaves 32 bits per pixel.
QImage aufWeiss(QImage bild);

// Qt's readers refuse pictures over 128 MB by default; the program sets its
// own bound (pruefeGroesse), so a read sets Qt's cap to it for its duration.
class Zuteilungsgrenze {
public:
    explicit Zuteilungsgrenze(int mb) : m_vorher(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~Zuteilungsgrenze() { QImageReader::setAllocationLimit(m_vorher); }
    Zuteilungsgrenze(const Zuteilungsgrenze &) = delete;
    Zuteilungsgrenze &operator=(const Zuteilungsgrenze &) = delete;

private:
    int m_vorher;
};

} // namespace ladung
