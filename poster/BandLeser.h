#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>

namespace jpegleser { class TZeilenLeser; }
class QFile;

// A JPEG read for a print one part at a time, as the loader stands
// it (orientation tag applied, colour profile converted to sRGB) and turned
// as the user turned it: a job of several sheets decodes the band one row
// of sheets shows, not the whole picture. Parts below one another come
// from one pass over the file.
class TBandLeser {
public:
    // Null when the file cannot be read so (not an 8-bit JPEG, a
    // header that cannot be read, another size than Groesse): the print
    // decodes the picture whole then. Groesse: the picture as it stands
    // after Drehungen quarter turns clockwise of the loaded one. Bereich:
    // every part the print will ask for lies in it (its columns are the
    // ones decoded).
    static std::unique_ptr<TBandLeser> Fuer(const QString &Datei, QSize Groesse, const QRect &Bereich,
                                            int Drehungen = 0);
    ~TBandLeser();

    // Teil's pixels from top to bottom in strips: Streifen(y, bild) gets
    // Teil's columns of the rows y .. y + bild.height() - 1 (RGB32).
    // Throws EPosterError when the file cannot be read again or has
    // changed since the load, and when Abbruch answers true.
    using TStreifen = std::function<void(int Y, const QImage &Bild)>;
    void Lesen(const QRect &Teil, const TStreifen &Streifen, const std::function<bool()> &Abbruch = {});

    // Rows a strip has at most: the memory a part of an unturned picture
    // takes beside the sheets' compressed data. A turned one is read whole.
    static constexpr int StreifenZeilen = 64;

private:
    TBandLeser() = default;
    // The stored rectangle of a part of the picture as it stands.
    QRect gespeichert(const QRect &Teil) const;
    void oeffnen(int ab);
    [[noreturn]] void nichtLesbar() const;

    QString m_datei;
    QSize m_gespeichert;   // the file's stored size
    int m_tag = 1;         // orientation tag
    int m_drehungen = 0;   // quarter turns clockwise after it
    QTransform m_nachBild; // stored pixels to the picture as it stands
    QByteArray m_profil;   // colour profile
    QRect m_spalten;       // stored columns decoded (rows ignored)
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<jpegleser::TZeilenLeser> m_leser;
};
