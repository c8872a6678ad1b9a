/*
 * Records a picture file's path, size and modification time together with its JPEG or PNG header,
 * so that a print can tell whether the file's compressed data still fit the loaded picture.
 * BildQuelleErmitteln reads the header, or copies a given JPEG one, and keeps the record only when
 * Unveraendert already holds. Unveraendert compares the file's size and time with the record, asks
 * the header whether its data can be passed through, and compares the oriented size with the
 * loaded picture.
 */
#include "poster/BildQuelle.h"

#include <QFile>
#include <QFileInfo>

// Without either header the sizes are 0 and the orientation is 1.
int TBildQuelle::Breite() const { return Jpeg ? Jpeg->Breite : Png ? Png->Breite : 0; }
int TBildQuelle::Hoehe() const { return Jpeg ? Jpeg->Hoehe : Png ? Png->Hoehe : 0; }
int TBildQuelle::Orientierung() const { return Jpeg ? Jpeg->Orientierung : 1; }

QSize TBildQuelle::Ausgerichtet() const
{
    return Jpeg ? Jpeg->Ausgerichtet() : QSize(Breite(), Hoehe());
}

bool TBildQuelle::Unveraendert(QSize Bild) const
{
    const QFileInfo info(Datei);
    // Without a JPEG or PNG header nothing can be passed on.
    const bool durchreichbar = Jpeg ? Jpeg->Durchreichbar() : Png && Png->Durchreichbar();
    return info.isFile() && info.size() == Groesse && info.lastModified() == Geaendert && durchreichbar
           && Ausgerichtet() == Bild;
}

std::optional<TBildQuelle> BildQuelleErmitteln(const QString &Datei, QSize Bild)
{
    if (!QFileInfo(Datei).isFile()) return std::nullopt;
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return BildQuelleErmitteln(f, Datei, Bild);
}

std::optional<TBildQuelle> BildQuelleErmitteln(QFile &f, const QString &Datei, QSize Bild, const TJpegKopf *Jpeg)
{
    const QFileInfo info(Datei);
    // The loader may have read the handle already, so the header is read from the start.
    if (!info.isFile() || !f.isOpen() || !f.seek(0)) return std::nullopt;
    TBildQuelle q;
    q.Datei = Datei;
    q.Groesse = info.size();
    q.Geaendert = info.lastModified();
    q.Jpeg = Jpeg ? std::optional<TJpegKopf>(*Jpeg) : JpegKopfLesen(f);
    if (q.Jpeg) {
        if (!f.seek(q.Groesse - 2)) return std::nullopt;
        // The file's last two bytes are compared with the end marker FF D9.
        q.JpegEndeFehlt = f.read(2) != QByteArray("\xFF\xD9", 2);
    } else {
        q.Png = PngKopfLesen(f);
        if (q.Png) q.Png->IndizesPruefen(f);
    }
    // The same check as later prints make, so a size other than Bild's also gives no source.
    if (!q.Unveraendert(Bild)) return std::nullopt;
    return q;
}
