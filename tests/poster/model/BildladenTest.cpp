/*
 * Tests how TPoster loads pictures with Bildladen and checks them with Bildpruefen. The test files
 * come from three sources: Qt's image writers in the fixture's temporary folder, prepared files in
 * the data folder, and hand-forged byte strings. Successful loads are checked for sizes, pixel
 * colours, preview size and the calls recorded by RecordingProgress. Failed loads must leave the
 * earlier picture, file name, file size and preview exactly as they were. A checked JPEG must
 * match a fully loaded one in every number and tile, without holding any pixels until
 * BildVollstaendigLaden is called.
 */
#include "PosterTestSupport.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Folder holding the prepared halves.gif, .wmf and .emf pictures; its path comes from a macro the
// build defines.
const QString kData = QStringLiteral(TAFELIX_POSTER_DATA);

// CRC-32 of a PNG chunk, to forge a valid header.
quint32 pngCrc(const QByteArray &data)
{
    // Starts from zlib's initial value 0, so the result is the plain CRC-32 that PNG stores after
    // each chunk.
    return static_cast<quint32>(::crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), static_cast<uInt>(data.size())));
}

// Each test gets its own QTemporaryDir, so file names such as gut.png can repeat across tests
// without clashing.
class BildladenTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString pfad(const QString &name) const { return dir.filePath(name); }

    // Writes the red/blue picture with Qt's writer for the extension.
    QString schreibe(const QString &name, const char *format, QImage img = zweiHaelften(40, 30))
    {
        const QString p = pfad(name);
        QImageWriter w(p, format);
        // EXPECT rather than ASSERT: the path is still returned, so a failed write shows up again
        // when the test tries to load it.
        EXPECT_TRUE(w.write(img)) << qPrintable(w.errorString());
        return p;
    }

    QString schreibeBytes(const QString &name, const QByteArray &bytes)
    {
        // Writes the bytes as given, so any content can carry any extension; this is how the
        // cut-off and forged files below are made.
        const QString p = pfad(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }

    QByteArray lies(const QString &p)
    {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString svg(const QString &name)
    {
        // Draws the same red left half and blue right half at 40 x 30 as zweiHaelften, so the SVG
        // passes the same colour checks as the raster files.
        return schreibeBytes(name, "<?xml version=\"1.0\"?>\n"
                                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                                   "<rect x=\"0\" y=\"0\" width=\"20\" height=\"30\" fill=\"#ff0000\"/>"
                                   "<rect x=\"20\" y=\"0\" width=\"20\" height=\"30\" fill=\"#0000ff\"/>"
                                   "</svg>\n");
    }
};

TEST_F(BildladenTest, EveryFormatLoadsWithSizesAndColours)
{
    struct Fall {
        QString datei;
        bool progress;
    };
    // Cases with progress false (SVG, WMF, EMF) must still report a caption, the maximum and the
    // close, but are not required to report any position.
    const Fall faelle[] = {
        {schreibe("a.bmp", "bmp"), true},
        {schreibe("a.jpg", "jpeg"), true},
        {schreibe("a.jpeg", "jpeg"), true},
        {schreibe("a.png", "png"), true},
        {kData + "/halves.gif", true},
        {schreibe("a.ico", "ico"), true},
        {schreibe("a.tif", "tiff"), true},
        {schreibe("a.webp", "webp"), true},
        {svg("a.svg"), false},
        {kData + "/halves.wmf", false},
        {kData + "/halves.emf", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        TPoster p;
        RecordingProgress prog;
        ASSERT_NO_THROW(p.Bildladen(f.datei, &prog));
        EXPECT_EQ(p.BildFormatX(), 40);
        EXPECT_EQ(p.BildFormatY(), 30);
        EXPECT_EQ(p.BildGrX, 40);
        EXPECT_EQ(p.BildGrY, 30);
        EXPECT_EQ(p.Dateiname(), f.datei);
        EXPECT_EQ(p.Dateigroesse(), QFileInfo(f.datei).size());
        EXPECT_FALSE(p.Bild().Gedreht());
        const QImage &bild = p.Bild().Voll();
        EXPECT_TRUE(nahe(bild.pixelColor(5, 15), Qt::red)) << bild.pixelColor(5, 15).name().toStdString();
        EXPECT_TRUE(nahe(bild.pixelColor(34, 15), Qt::blue)) << bild.pixelColor(34, 15).name().toStdString();
        ASSERT_TRUE(p.Bild().Vorschau());
        EXPECT_EQ(p.Bild().Vorschau()->size(), QSize(226, 170)); // 226 / 40 * 30 = 169.5 -> 170
        // Progress: the path, 110 steps, the preview, closed at the end.
        ASSERT_GE(prog.captions.size(), 2);
        EXPECT_EQ(prog.captions.front(), f.datei);
        EXPECT_EQ(prog.captions.back(), "Erzeuge Vorschau...");
        EXPECT_EQ(prog.maxima, std::vector<std::int64_t>{110});
        if (f.progress) {
            ASSERT_FALSE(prog.positions.empty());
            EXPECT_EQ(prog.positions.back(), 100);
        }
        for (auto pos : prog.positions)
            EXPECT_LE(pos, 100);
        EXPECT_EQ(prog.closes, 1);
        EXPECT_FALSE(prog.visible);
    }
}

TEST_F(BildladenTest, DecoderProgressClimbsToHundred)
{
    // Grain makes the file large enough to be read in many pieces.
    QImage img(800, 800, QImage::Format_RGB32);
    quint32 zufall = 1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // A linear congruential step; shifting right by 8 keeps 24 bits as RGB, and the OR
            // sets alpha to opaque. Noise like this compresses badly.
            zufall = zufall * 1103515245u + 12345u;
            img.setPixel(x, y, 0xff000000u | (zufall >> 8));
        }
    for (const char *format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        TPoster p;
        RecordingProgress prog;
        p.Bildladen(schreibe(QStringLiteral("grain.") + format, format, img), &prog);
        // At least five positions, never decreasing, and ending at 100: the decoder reports as it
        // reads, not just once at the end.
        ASSERT_GE(prog.positions.size(), 5u);
        EXPECT_TRUE(std::is_sorted(prog.positions.begin(), prog.positions.end()));
        EXPECT_EQ(prog.positions.back(), 100);
    }
}

TEST_F(BildladenTest, JpegKeepsItsOwnDepthOthersAre32Bit)
{
    QImage grau(40, 30, QImage::Format_Grayscale8);
    grau.fill(128);
    TPoster p;
    p.Bildladen(schreibe("grau.jpg", "jpeg", grau), nullptr);
    // A grey JPEG keeps its one-byte format, while the same grey stored as PNG comes back as
    // RGB32.
    EXPECT_EQ(p.Bild().Voll().format(), QImage::Format_Grayscale8);
    p.Bildladen(schreibe("grau.png", "png", grau), nullptr);
    EXPECT_EQ(p.Bild().Voll().format(), QImage::Format_RGB32);
    p.Bildladen(schreibe("farbe.jpg", "jpeg"), nullptr);
    EXPECT_EQ(p.Bild().Voll().format(), QImage::Format_RGB32);
}

TEST_F(BildladenTest, TransparencyLandsOnWhitePaper)
{
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            img.setPixelColor(x, y, QColor(255, 0, 0, 255));
    for (int y = 0; y < 30; ++y)
        img.setPixelColor(30, y, QColor(0, 0, 0, 128));
    TPoster p;
    p.Bildladen(schreibe("t.png", "png", img), nullptr);
    EXPECT_EQ(p.Bild().Voll().format(), QImage::Format_RGB32);
    EXPECT_EQ(p.Bild().Voll().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(p.Bild().Voll().pixelColor(35, 5), QColor(255, 255, 255));
    EXPECT_NEAR(p.Bild().Voll().pixelColor(30, 5).red(), 127, 2);
}

TEST_F(BildladenTest, FailuresLeaveTheModelAlone)
{
    const QByteArray png = lies(schreibe("gut.png", "png", zweiHaelften(400, 300)));
    const QByteArray jpg = lies(schreibe("gut.jpg", "jpeg", zweiHaelften(400, 300)));
    const QByteArray gif = lies(kData + "/halves.gif");
    const QByteArray emf = lies(kData + "/halves.emf");
    const QByteArray wmf = lies(kData + "/halves.wmf");
    const QByteArray tif = lies(schreibe("gut.tif", "tiff", zweiHaelften(400, 300)));
    const QByteArray webp = lies(schreibe("gut.webp", "webp", zweiHaelften(400, 300)));
    const QByteArray bmp = lies(schreibe("gut.bmp", "bmp", zweiHaelften(400, 300)));
    QByteArray pngHuge = png; // IHDR claims 100000 x 100000 pixels
    // Bytes 16 to 23 are the IHDR width and height, after the 8-byte signature and the chunk's
    // 4-byte length and 4-byte type; 0x000186a0 is 100000.
    pngHuge.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
    // The CRC covers the chunk type and its 13 data bytes (offsets 12 to 28) and is stored
    // big-endian at offsets 29 to 32.
    const quint32 crc = pngCrc(pngHuge.mid(12, 17));
    pngHuge[29] = char(crc >> 24);
    pngHuge[30] = char(crc >> 16);
    pngHuge[31] = char(crc >> 8);
    pngHuge[32] = char(crc);

    struct Fall {
        QString datei;
        const char *meldung; // part of the German message
    };
    // An empty meldung always passes the contains check, so for those cases only a non-empty
    // message is required.
    const Fall faelle[] = {
        {pfad("fehlt.png"), "existiert nicht"},
        {schreibeBytes("bild.xyz", png), "\"xyz\" wird nicht unterstützt"},
        {schreibeBytes("bild", png), "keine Endung"},
        {dir.path(), "Ordner"},
        {schreibeBytes("leer.png", QByteArray()), "leer"},
        {schreibeBytes("text.png", "kein Bild, nur Text"), "beschädigt"},
        {schreibeBytes("text.jpg", "kein Bild, nur Text"), "beschädigt"},
        {schreibeBytes("halb.jpg", jpg.left(jpg.size() / 2)), "unvollständig"},
        {schreibeBytes("halb.png", png.left(png.size() / 2)), "unvollständig"},
        {schreibeBytes("halb.gif", gif.left(gif.size() / 2)), ""},
        {schreibeBytes("halb.tif", tif.left(tif.size() / 2)), ""},
        {schreibeBytes("halb.webp", webp.left(webp.size() / 2)), ""},
        {schreibeBytes("halb.bmp", bmp.left(bmp.size() / 2)), ""},
        {schreibeBytes("halb.emf", emf.left(60)), "beschädigt"},
        {schreibeBytes("halb.wmf", wmf.left(30)), "beschädigt"},
        {schreibeBytes("kaputt.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4"), "beschädigt"},
        // 10^10 pixels cannot live in a few kilobytes: damaged, whatever the memory.
        {schreibeBytes("riesig.png", pngHuge), "beschädigt"},
    };

    TPoster p;
    const QString gut = kData + "/halves.gif";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        // Each case starts by reloading the same good GIF. The cache key and the preview pointer
        // then identify that exact picture, so if they are unchanged after the failure, nothing
        // was replaced.
        p.Bildladen(gut, nullptr);
        const qint64 key = p.Bild().Voll().cacheKey();
        const QImage *vorschau = p.Bild().Vorschau();
        RecordingProgress prog;
        try {
            p.Bildladen(f.datei, &prog);
            ADD_FAILURE() << "loaded";
        } catch (const EPosterError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.meldung))) << e.what();
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(p.Bild().Voll().cacheKey(), key);
        EXPECT_EQ(p.Dateiname().toStdString(), gut.toStdString());
        EXPECT_EQ(p.Dateigroesse(), QFileInfo(gut).size());
        EXPECT_EQ(p.BildGrX, 40);
        EXPECT_EQ(p.Bild().Vorschau(), vorschau);
        // Progress is closed exactly once and hidden, even when the load throws.
        EXPECT_EQ(prog.closes, 1);
        EXPECT_FALSE(prog.visible);
    }
}

TEST_F(BildladenTest, PictureLargerThanTheMemoryIsRefused)
{
    const QString datei = schreibe("gross.png", "png", zweiHaelften(400, 300));
    // 400 × 300 pixels at 4 bytes each is 480000 bytes, so a limit of 479999 refuses the picture
    // and exactly 480000 accepts it.
    TPictureLoader::SetzeSpeichergrenze(400 * 300 * 4 - 1);
    TPoster p;
    try {
        p.Bildladen(datei, nullptr);
        ADD_FAILURE() << "loaded";
    } catch (const EPosterError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Bild ist mit 400 × 300 Bildpunkten zu groß für den "
                                              "verfügbaren Arbeitsspeicher."));
    }
    TPictureLoader::SetzeSpeichergrenze(400 * 300 * 4);
    EXPECT_NO_THROW(p.Bildladen(datei, nullptr));
    // The limit is set through a static call, not on p, so the test sets it back to 0 before it
    // ends.
    TPictureLoader::SetzeSpeichergrenze(0);
    EXPECT_TRUE(p.Bild().Vorschau());
    EXPECT_TRUE(p.Einzelbilder.empty());
}

TEST_F(BildladenTest, NewLoadKeepsTheOldTiles)
{
    TPoster p;
    p.Bildladen(kData + "/halves.gif", nullptr);
    p.Aufteilen(4, true, nullptr);
    ASSERT_TRUE(p.aufgeteilt);
    // Loading a new picture leaves the four tiles of the previous split in place, while BildGrX
    // and BildGrY take the new 80 × 60.
    p.Bildladen(schreibe("neu.png", "png", zweiHaelften(80, 60)), nullptr);
    EXPECT_EQ(p.Einzelbilder.size(), 4u);
    EXPECT_EQ(p.BildGrX, 80); // sizes follow the new picture
    EXPECT_EQ(p.BildGrY, 60);
}

// Checking a JPEG keeps no pixels but every number of the full load; the
// pixels come when asked for.
TEST_F(BildladenTest, CheckedJpegHasTheNumbersOfTheLoadedOne)
{
    QImage img(1414, 1000, QImage::Format_RGB32);
    quint32 x = 3;
    for (int y = 0; y < img.height(); ++y)
        for (int i = 0; i < img.width(); ++i) img.setPixel(i, y, x = x * 1103515245u + 12345u);
    const QString p = schreibe("rauschen.jpg", "jpeg", img);

    TPoster geladen, geprueft;
    geladen.Bildladen(p, nullptr);
    geprueft.OhneVorschauen = true;
    geprueft.Bildpruefen(p, nullptr);
    EXPECT_TRUE(geprueft.Bild().Voll().isNull());
    EXPECT_EQ(geprueft.BildFormatX(), 1414);
    EXPECT_EQ(geprueft.BildFormatY(), 1000);
    EXPECT_EQ(geprueft.Dateigroesse(), geladen.Dateigroesse());
    ASSERT_TRUE(geprueft.Bild().Quelle().has_value());
    // Compares DPI and quality rating for each of the eight format indices 0 to 7.
    for (int f = 0; f < 8; ++f) {
        EXPECT_EQ(geprueft.DPI_h(f), geladen.DPI_h(f)) << f;
        EXPECT_EQ(geprueft.Qualitaetsbewertung(f), geladen.Qualitaetsbewertung(f)) << f;
    }
    // Both orientations must give tiles with the same cut-out, size and selection. Only the loaded
    // poster's tiles hold pixels.
    for (bool quer : {false, true}) {
        geladen.Aufteilen(5, quer, nullptr);
        geprueft.Aufteilen(5, quer, nullptr);
        ASSERT_TRUE(geprueft.aufgeteilt);
        ASSERT_EQ(geprueft.Einzelbilder.size(), geladen.Einzelbilder.size());
        for (std::size_t i = 0; i < geladen.Einzelbilder.size(); ++i) {
            const TEinzelbild &a = geladen.Einzelbilder[i], &b = geprueft.Einzelbilder[i];
            EXPECT_EQ(b.Ausschnitt.Left, a.Ausschnitt.Left);
            EXPECT_EQ(b.Ausschnitt.Top, a.Ausschnitt.Top);
            EXPECT_EQ(b.Ausschnitt.Right, a.Ausschnitt.Right);
            EXPECT_EQ(b.Ausschnitt.Bottom, a.Ausschnitt.Bottom);
            EXPECT_EQ(b.Breite, a.Breite);
            EXPECT_EQ(b.Hoehe, a.Hoehe);
            EXPECT_EQ(b.Gewaehlt, a.Gewaehlt);
            EXPECT_FALSE(a.Teilbild.isNull());
            EXPECT_TRUE(b.Teilbild.isNull());
        }
    }

    // Decoding later must produce exactly the pixels a direct load gives.
    geprueft.BildVollstaendigLaden(nullptr);
    EXPECT_EQ(geprueft.Bild().Voll(), geladen.Bild().Voll());
}

TEST_F(BildladenTest, CheckingATruncatedJpegFailsAsLoadingIt)
{
    QImage img(600, 400, QImage::Format_RGB32);
    quint32 x = 5;
    for (int y = 0; y < img.height(); ++y)
        for (int i = 0; i < img.width(); ++i) img.setPixel(i, y, x = x * 1103515245u + 12345u);
    const QByteArray ganz = lies(schreibe("ganz.jpg", "jpeg", img));
    const QString kurz = schreibeBytes("kurz.jpg", ganz.left(ganz.size() / 2));
    TPoster p;
    try {
        p.Bildpruefen(kurz, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EPosterError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Die Bilddatei ist unvollständig (vorzeitiges Dateiende)."));
    }
    // The failed check leaves the fresh poster's width at 0.
    EXPECT_EQ(p.BildFormatX(), 0);
}

TEST(PictureLoader, FilterListsAllFormatsFirst)
{
    const QString filter = TPictureLoader::DateiFilter();
    // The first section, before ";;", is the combined entry listing every supported extension.
    EXPECT_TRUE(filter.startsWith("Alle Bilddateien ("));
    for (const char *e : {"*.bmp", "*.jpg", "*.png", "*.gif", "*.ico", "*.tif", "*.webp", "*.svg",
                          "*.wmf", "*.emf"})
        EXPECT_TRUE(filter.section(";;", 0, 0).contains(QLatin1String(e))) << e;
    EXPECT_TRUE(TPictureLoader::Endungen().contains("jpeg"));
}

} // namespace
