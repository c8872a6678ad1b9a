/*
 * Decides by file extension which picture formats the loader offers and how it names them, and
 * holds the German messages it refuses a file with. bekannteFormate is the table the lookups
 * search. bekannt accepts metafiles, SVG and PDF without asking Qt and checks the rest against
 * Qt's installed readers. qtFormat maps an extension to the name Qt's reader expects. Each message
 * function throws EPosterError and never returns.
 */
#include "poster/LadeRegeln.h"

#include "poster/PictureLoader.h"

#include <QCoreApplication>
#include <QImageReader>

namespace ladung {

const std::vector<TFormat> &bekannteFormate()
{
    // Built once, on the first call. Names wrapped in QT_TRANSLATE_NOOP are only marked for
    // translation here and are translated in formatName; the others read the same in every
    // language.
    static const std::vector<TFormat> formate = {
        {"Bitmap", {"bmp", "dib"}},
        {"JPEG", {"jpg", "jpeg", "jpe", "jfif"}},
        {"PNG", {"png"}},
        {"GIF", {"gif"}},
        {"TIFF", {"tif", "tiff"}},
        {"WebP", {"webp"}},
        {"Symbol", {"ico", "cur"}},
        {"SVG", {"svg", "svgz"}},
        {QT_TRANSLATE_NOOP("Poster", "Windows-Metadatei"), {"wmf"}},
        {QT_TRANSLATE_NOOP("Poster", "Erweiterte Windows-Metadatei"), {"emf"}},
        {"PDF", {"pdf"}},
        {"Targa", {"tga"}},
        {"Portable Anymap", {"pbm", "pgm", "ppm"}},
        {"X-Bitmap", {"xbm", "xpm"}},
        {"WBMP", {"wbmp"}},
        {"ICNS", {"icns"}},
    };
    return formate;
}

bool istMetafile(const QString &e) { return e == u"wmf" || e == u"emf"; }
bool istSvg(const QString &e) { return e == u"svg" || e == u"svgz"; }
bool istPdf(const QString &e) { return e == u"pdf"; }
bool istJpeg(const QString &e)
{
    return e == u"jpg" || e == u"jpeg" || e == u"jpe" || e == u"jfif";
}

namespace {

bool qtLiest(const QString &endung)
{
    // Queried on the first call only, so every later answer rests on the formats Qt reported then.
    static const QList<QByteArray> qt = QImageReader::supportedImageFormats();
    // For dib and jpe, which this check looks up under no name of their own, the test passes when
    // Qt lists bmp or jpeg.
    if (endung == u"dib" || endung == u"jpe")
        return qt.contains("bmp") || qt.contains("jpeg");
    return qt.contains(endung.toLatin1());
}

} // namespace

bool bekannt(const QString &e)
{
    if (istMetafile(e) || istSvg(e) || istPdf(e))
        return true;
    // An extension of the table counts only when Qt reads it. One outside the table is refused,
    // even if a plugin offers it.
    for (const auto &f : bekannteFormate())
        if (f.endungen.contains(e))
            return qtLiest(e);
    return false;
}

QString formatName(const QString &e)
{
    // An extension outside the table is named by itself in capitals, e.g. "xyz" gives "XYZ".
    for (const auto &f : bekannteFormate())
        if (f.endungen.contains(e))
            return QCoreApplication::translate("Poster", f.name);
    return e.toUpper();
}

QByteArray qtFormat(const QString &e)
{
    // Maps the table's aliases to Qt's reader names: dib to bmp, every JPEG spelling to jpeg, tif
    // to tiff. Any other extension passes unchanged, e.g. png gives png.
    if (e == u"dib") return "bmp";
    if (istJpeg(e)) return "jpeg";
    if (e == u"tif") return "tiff";
    return e.toLatin1();
}

[[noreturn]] void beschaedigt(const QString &endung)
{
    // The format is named through formatName, so an extension outside the table appears in
    // capitals.
    throw EPosterError(QCoreApplication::translate("Poster", "Die Datei ist beschädigt oder kein gültiges Bild im Format %1.")
                           .arg(formatName(endung)));
}

[[noreturn]] void unvollstaendig()
{
    throw EPosterError(QCoreApplication::translate("Poster", "Die Bilddatei ist unvollständig (vorzeitiges Dateiende)."));
}

[[noreturn]] void datenfehler()
{
    throw EPosterError(QCoreApplication::translate("Poster", "Die Bilddaten sind mitten im Bild beschädigt; das Bild lässt sich nicht "
                                      "vollständig lesen."));
}

[[noreturn]] void zuGross(qint64 breite, qint64 hoehe)
{
    throw EPosterError(QCoreApplication::translate("Poster", "Das Bild ist mit %1 × %2 Bildpunkten zu groß für den "
                                      "verfügbaren Arbeitsspeicher.")
                           .arg(breite)
                           .arg(hoehe));
}

[[noreturn]] void abgebrochen()
{
    throw EPosterError(QCoreApplication::translate("Poster", "Das Lesen der Bilddatei wurde abgebrochen."));
}

[[noreturn]] void speicherFehlt()
{
    throw EPosterError(QCoreApplication::translate("Poster", "Nicht ausreichend Speicher zum Laden des Bildes."));
}

} // namespace ladung
