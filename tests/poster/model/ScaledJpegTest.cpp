// Large photos are checked in full but decoded only as far as the previews
// need; every number of the poster stays that of the full picture.
#include "PosterTestSupport.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/TestJpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Mean absolute difference over the three channels, the largest of them.
double abweichung(const QImage &a, const QImage &b)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size() || a.isNull())
        return 255;
    const auto d = MittlereAbweichung(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    return std::max({d[0], d[1], d[2]});
}

void gleicheSeiten(const TPoster &a, const TPoster &b)
{
    ASSERT_EQ(a.Einzelbilder.size(), b.Einzelbilder.size());
    for (std::size_t i = 0; i < a.Einzelbilder.size(); ++i) {
        const TEinzelbild &s = a.Einzelbilder[i], &t = b.Einzelbilder[i];
        EXPECT_EQ(std::tie(s.Ausschnitt.Left, s.Ausschnitt.Top, s.Ausschnitt.Right, s.Ausschnitt.Bottom),
                  std::tie(t.Ausschnitt.Left, t.Ausschnitt.Top, t.Ausschnitt.Right, t.Ausschnitt.Bottom))
            << i;
        EXPECT_EQ(s.Gewaehlt, t.Gewaehlt) << i;
        EXPECT_LT(abweichung(s.Teilbild, t.Teilbild), 3.0) << "sheet preview " << i;
    }
}

class ScaledJpeg : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pfad(const QString &n) const { return dir.filePath(n); }
};

// 5600 x 4000 is above the size decoded in full at load.
TEST_F(ScaledJpeg, LargePhotoKeepsEveryNumberAndDecodesFinerOnlyWhenACutNeedsIt)
{
    const QString p = pfad("gross.jpg");
    ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(5600, 4000), TestJpegArt::Rgb, 1));

    TPoster gross, voll;
    gross.Bildladen(p, nullptr);
    voll.Bildpruefen(p, nullptr);
    voll.BildVollstaendigLaden(nullptr);
    voll.Vorschauerzeugen();

    // The format page's preview is 226 pixels wide: an eighth (700 x 500) is enough.
    EXPECT_TRUE(gross.Bild().Voll().isNull());
    EXPECT_EQ(gross.Bild().Teiler(), 8);
    EXPECT_EQ(gross.Bild().Verkleinert().size(), QSize(700, 500));
    EXPECT_EQ(gross.Bild().Verkleinert(), DjpegDekodieren(p, 8).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(gross.Bildgroesse(), QSize(5600, 4000));
    for (int f = 0; f < 8; ++f) {
        EXPECT_EQ(gross.DPI_h(f), voll.DPI_h(f)) << f;
        EXPECT_EQ(gross.Qualitaetsbewertung(f), voll.Qualitaetsbewertung(f)) << f;
    }
    ASSERT_TRUE(gross.Bild().Vorschau() && voll.Bild().Vorschau());
    EXPECT_LT(abweichung(*gross.Bild().Vorschau(), *voll.Bild().Vorschau()), 3.0);

    // DIN A2 in landscape: sheet previews of 0.09 of each side; the eighth serves.
    gross.Aufteilen(4, true, nullptr);
    voll.Aufteilen(4, true, nullptr);
    ASSERT_TRUE(gross.aufgeteilt);
    EXPECT_EQ(gross.Bild().Teiler(), 8);
    gleicheSeiten(gross, voll);

    // DIN A0 lying sideways needs 0.18 of each side, more than the eighth:
    // the half prepared on a second thread since the load serves.
    gross.Aufteilen(6, true, nullptr);
    voll.Aufteilen(6, true, nullptr);
    ASSERT_TRUE(gross.aufgeteilt);
    EXPECT_EQ(gross.Bild().Teiler(), 2);
    EXPECT_TRUE(gross.Bild().Voll().isNull());
    gleicheSeiten(gross, voll);

    // 128 sheets need more than half of each side: the full picture.
    gross.Aufteilen(9, true, nullptr);
    voll.Aufteilen(9, true, nullptr);
    ASSERT_TRUE(gross.aufgeteilt);
    EXPECT_EQ(gross.Bild().Voll(), voll.Bild().Voll());
    gleicheSeiten(gross, voll);
}

TEST_F(ScaledJpeg, FileReplacedBeforeAFinerDecodeIsNamed)
{
    const QString p = pfad("gross.jpg");
    ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(5600, 4000), TestJpegArt::Rgb, 1));
    TPoster gross;
    gross.Bildladen(p, nullptr);
    gross.VorbereitungAbwarten(); // what it read is still the loaded picture
    ASSERT_TRUE(QFile::remove(p));
    ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(4000, 5600), TestJpegArt::Rgb, 1));

    // 128 sheets need the full picture, read from the file again.
    TestDialogs dialogs;
    platform::showError(gross.Aufteilen(9, true, nullptr)); // as the window shows it
    EXPECT_FALSE(gross.aufgeteilt);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8("Die Bilddatei wurde seit dem Laden verändert."));
}

// The loader's scaled decode in the kinds of JPEG a photo comes in: the same
// pixels as djpeg's scaled decode, turned by the orientation tag, and close to
// the full decode made smaller.
TEST_F(ScaledJpeg, LoaderDecodesEveryKindAtAFraction)
{
    struct Fall {
        TestJpegArt art;
        int exif;
        int teiler;
    };
    for (const Fall f : {Fall{TestJpegArt::Rgb, 6, 4}, Fall{TestJpegArt::Grau, 1, 2},
                         Fall{TestJpegArt::Progressiv, 3, 8}, Fall{TestJpegArt::AdobeCmyk, 8, 2}}) {
        SCOPED_TRACE(testing::Message() << int(f.art) << " tag " << f.exif << " 1/" << f.teiler);
        const QString p = pfad(QStringLiteral("k%1.jpg").arg(int(f.art)));
        ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(403, 301), f.art, f.exif));
        const TPictureLoader::TErgebnis ganz = TPictureLoader::Laden(p);
        const TPictureLoader::TErgebnis klein = TPictureLoader::Laden(p, {}, TPictureLoader::TUmfang::Verkleinert, f.teiler);
        const bool quer = f.exif >= 5;
        EXPECT_EQ(klein.Groesse, quer ? QSize(301, 403) : QSize(403, 301));
        EXPECT_EQ(klein.Groesse, ganz.Groesse);
        EXPECT_EQ(klein.Teiler, f.teiler);
        const QSize gespeichert((403 + f.teiler - 1) / f.teiler, (301 + f.teiler - 1) / f.teiler);
        EXPECT_EQ(klein.Bild.size(), quer ? gespeichert.transposed() : gespeichert);
        EXPECT_EQ(klein.Bild.format(), f.art == TestJpegArt::Grau ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (f.art == TestJpegArt::Grau) {
            EXPECT_EQ(klein.Bild, DjpegDekodieren(p, f.teiler).convertToFormat(QImage::Format_Grayscale8));
        }
        EXPECT_LT(abweichung(klein.Bild, ganz.Bild.scaled(klein.Bild.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation)),
                  6.0);
    }
}

// The check and the full load agree on every kind of short file: a tail cut
// off, a scan cut short before a proper end marker, a header alone, and a
// complete file that lacks only its end marker (which both accept).
TEST_F(ScaledJpeg, CheckRefusesWhatTheFullLoadRefuses)
{
    const QString p = pfad("ganz.jpg");
    ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(640, 480), TestJpegArt::Progressiv, 1));
    const QString b = pfad("baseline.jpg");
    ASSERT_TRUE(TestJpegSchreiben(b, TestMotiv(640, 480), TestJpegArt::Rgb, 1));
    const QByteArray daten = DateiInhalt(p), basis = DateiInhalt(b);
    struct Fall {
        const char *name;
        QByteArray bytes;
        const char *meldung; // nullptr: any message; "": none
    };
    const char *kurzText = "Die Bilddatei ist unvollständig (vorzeitiges Dateiende).";
    for (const Fall &f : {Fall{"kurz.jpg", daten.left(daten.size() * 2 / 3), kurzText},
                          Fall{"halbscan.jpg", basis.left(basis.size() / 2) + QByteArray("\xFF\xD9", 2), kurzText},
                          Fall{"kopf.jpg", daten.left(20), nullptr},
                          Fall{"ohne-eoi.jpg", basis.left(basis.size() - 2), ""}}) {
        SCOPED_TRACE(f.name);
        const QString q = pfad(QString::fromLatin1(f.name));
        QFile d(q);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.bytes);
        d.close();
        QString ganz, geprueft;
        try {
            TPictureLoader::Laden(q);
        } catch (const EPosterError &e) {
            ganz = e.message();
        }
        try {
            TPictureLoader::Laden(q, {}, TPictureLoader::TUmfang::Pruefen);
        } catch (const EPosterError &e) {
            geprueft = e.message();
        }
        EXPECT_EQ(geprueft, ganz);
        if (f.meldung)
            EXPECT_EQ(geprueft, QString::fromUtf8(f.meldung));
        else
            EXPECT_FALSE(geprueft.isEmpty());
    }
}

// One reading of the orientation tag for every path, also when an XMP block
// stands before the EXIF block.
TEST_F(ScaledJpeg, EveryPathStandsThePhotoAlike)
{
    const QString p = pfad("xmp.jpg");
    ASSERT_TRUE(TestJpegSchreiben(p, TestMotiv(400, 300), TestJpegArt::Rgb, 6));
    QByteArray daten = DateiInhalt(p);
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    QByteArray segment("\xFF\xE1", 2);
    segment += char((xmp.size() + 2) >> 8);
    segment += char((xmp.size() + 2) & 0xFF);
    daten.insert(2, segment + xmp);
    QFile d(p);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(daten);
    d.close();

    const TPictureLoader::TErgebnis ganz = TPictureLoader::Laden(p);
    const TPictureLoader::TErgebnis klein = TPictureLoader::Laden(p, {}, TPictureLoader::TUmfang::Verkleinert, 2);
    const TPictureLoader::TErgebnis geprueft = TPictureLoader::Laden(p, {}, TPictureLoader::TUmfang::Pruefen);
    EXPECT_EQ(ganz.Groesse, QSize(300, 400));
    EXPECT_EQ(klein.Groesse, QSize(300, 400));
    EXPECT_EQ(geprueft.Groesse, QSize(300, 400));
    EXPECT_EQ(TPictureLoader::JpegGroesse(p), QSize(300, 400));
    EXPECT_LT(abweichung(klein.Bild, ganz.Bild.scaled(klein.Bild.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
              6.0);
}

} // namespace
