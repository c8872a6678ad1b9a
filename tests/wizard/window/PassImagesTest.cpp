// The passport-photo page driven for real (offscreen): reached through the
// Extras menu, its labels and preview following the values, and one sheet
// printed into a PDF file and measured with poppler.
#include "wizard/Main.h"
#include "wizard/MainDeps.h"

#include "platform/Printers.h"
#include "poster/mBild.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/PrintTestSupport.h"
#include "vxlib/colour/VxColorTabs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The photos' colour; nothing else on the sheet is this blue.
const QColor kFotoFarbe(0, 0, 255);

bool istFoto(QRgb p)
{
    return qBlue(p) > 160 && qRed(p) < 100 && qGreen(p) < 100;
}

// Bounding boxes of the blue areas of a picture, in reading order of their
// top-left corners (each photo is one area: there is a gap between them).
std::vector<QRect> fotoFlaechen(const QImage &bild)
{
    const QImage img = bild.convertToFormat(QImage::Format_RGB32);
    std::vector<char> gesehen(size_t(img.width()) * size_t(img.height()), 0);
    std::vector<QRect> flaechen;
    std::vector<QPoint> stapel;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (gesehen[size_t(y) * size_t(img.width()) + size_t(x)] || !istFoto(img.pixel(x, y))) continue;
            QRect box(x, y, 1, 1);
            stapel.push_back({x, y});
            gesehen[size_t(y) * size_t(img.width()) + size_t(x)] = 1;
            while (!stapel.empty()) {
                const QPoint p = stapel.back();
                stapel.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= img.width() || q.y() >= img.height()) continue;
                    char &g = gesehen[size_t(q.y()) * size_t(img.width()) + size_t(q.x())];
                    if (g || !istFoto(img.pixel(q))) continue;
                    g = 1;
                    stapel.push_back(q);
                }
            }
            flaechen.push_back(box);
        }
    }
    return flaechen;
}

int fotoPixel(const QImage &bild)
{
    const QImage img = bild.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += istFoto(img.pixel(x, y));
    return n;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class PassImagesPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", tmp.path().toUtf8());
        wizard::savePdfDlgExecutor = [this](QWidget *, const QString &) {
            ++pdfGefragt;
            return pdfAntwort;
        };
    }
    void TearDown() override { wizard::savePdfDlgExecutor = nullptr; }

    // A window with a 320 x 240 picture loaded through the first page's Next.
    std::unique_ptr<TMainDlg> loaded()
    {
        const QString path = tmp.filePath(QStringLiteral("foto.png"));
        EXPECT_TRUE(TestBild(320, 240, kFotoFarbe).save(path));
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->cbFileName->setEditText(path);
        w->acNext->trigger();
        EXPECT_TRUE(w->PicLoaded);
        return w;
    }

    QList<int> visibleTabs(const TMainDlg &w) const
    {
        QList<int> out;
        for (int i = 0; i < w.pcMain->count(); ++i)
            if (w.stripTabVisible(i)) out << i;
        return out;
    }

    // The preview as painted, in its own pixels at any screen scaling.
    static QImage vorschau(const TMainDlg &w)
    {
        QImage img(w.pbPassImg->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        w.pbPassImg->render(&img);
        return img;
    }

    QStringList labels(const TMainDlg &w) const
    {
        return {w.lPassImgHeight->text(), w.lPassImgExistingCnt->text(), w.lPassImgOrder->text()};
    }

    // The printer page fills its list; the passport page prints on its choice.
    void choosePdf(TMainDlg &w)
    {
        w.ColorTabs->SetActivePageIndexFromPageControl(w.pcMain->indexOf(w.tsPrint));
        const int i = w.Druckerliste->findText(platform::TPrinter::PdfEintrag());
        ASSERT_GE(i, 0);
        w.Druckerliste->setCurrentIndex(i);
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    QString pdfAntwort;
    int pdfGefragt = 0;
};

TEST_F(PassImagesPage, ExtrasMenuOffersThePageWhileAPictureIsLoaded)
{
    auto w = std::make_unique<TMainDlg>();
    w->show();
    const QList<QAction *> menu = w->popExtras->actions();
    ASSERT_GE(menu.size(), 2);
    EXPECT_EQ(menu[0], w->acHelp);
    EXPECT_EQ(menu[1], w->acPassImages);
    EXPECT_EQ(w->acPassImages->text(), QStringLiteral("&Passbilder..."));
    EXPECT_FALSE(w->acPassImages->isEnabled());
    w.reset();

    w = loaded();
    ASSERT_TRUE(w->acPassImages->isEnabled());
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);   // Next loaded and went on

    w->acPassImages->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
    EXPECT_TRUE(w->tsPassImages->isVisible());
    // While the page is shown the strip offers its tab, active.
    EXPECT_EQ(visibleTabs(*w), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(w->stripActivePageIndex(), w->pcMain->indexOf(w->tsPassImages));
    EXPECT_EQ(w->btnNextX->text(), QStringLiteral("&Drucken"));
    EXPECT_EQ(w->btnPrevX->text(), QStringLiteral("&Zurück"));

    // The bottom "Drucken" prints the sheet, as the page's own button does:
    // it asks for the PDF file first (cancelled here).
    choosePdf(*w);
    w->acPassImages->trigger();
    pdfGefragt = 0;
    w->btnNextX->click();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
    EXPECT_EQ(pdfGefragt, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPageFormat));
    // Leaving the page takes its tab away again.
    EXPECT_EQ(visibleTabs(*w), (QList<int>{0, 1, 2, 3}));
    w->acPassImages->trigger();

    // Back returns to the page it was opened from.
    w->acPrev->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);
    EXPECT_EQ(w->stripActivePageIndex(), w->pcMain->indexOf(w->tsPageFormat));

    // Any tab of the strip leads away from the page, even the one it was opened from.
    w->acPassImages->trigger();
    w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPageFormat));
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPageFormat);

    // From the first page, Back leads there again and reads "Beenden".
    w->ColorTabs->SetActivePageIndexFromPageControl(0);
    w->acPassImages->trigger();
    w->acPrev->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsChoseFile);
    EXPECT_EQ(w->btnPrevX->text(), QStringLiteral("&Beenden"));

    // An edit of the file name: the picture no longer counts.
    w->cbFileName->setEditText(w->cbFileName->currentText() + QLatin1Char('x'));
    EXPECT_FALSE(w->acPassImages->isEnabled());
}

TEST_F(PassImagesPage, DefaultsLayNinePhotosTwoByFive)
{
    auto w = loaded();
    w->acPassImages->trigger();
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("37 mm"), QStringLiteral("9"), QStringLiteral("2 x 5")}));
    EXPECT_EQ(w->pbPassImg->size(), QSize(193, 278));
    EXPECT_EQ(w->Shape2->size(), QSize(196, 279));
    EXPECT_EQ(w->pbPassImg->pos(), QPoint(1, 1));

    // The area spans 163 x 248 pixels from (15, 15); photos 49 x 36, 10 apart.
    const std::vector<QRect> fotos = fotoFlaechen(vorschau(*w));
    ASSERT_EQ(fotos.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const int r = i / 2, c = i % 2;
        EXPECT_EQ(fotos[size_t(i)], QRect(15 + c * 59, 15 + r * 46, 49, 36)) << "photo " << i;
    }
}

// A large photo is loaded only as far as the previews need; the page
// works with the full picture.
TEST_F(PassImagesPage, ALargePhotoIsDecodedInFullForThePage)
{
    const QString path = tmp.filePath(QStringLiteral("gross.jpg"));
    ASSERT_TRUE(TestBild(5000, 4000, kFotoFarbe).save(path, "JPEG"));
    auto w = std::make_unique<TMainDlg>();
    w->show();
    w->cbFileName->setEditText(path);
    w->acNext->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_TRUE(w->Poster->Bild.isNull());

    w->acPassImages->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
    EXPECT_EQ(w->Poster->Bild.size(), QSize(5000, 4000));
    // 50 mm wide at 4:5 -> 40 mm high.
    EXPECT_EQ(w->lPassImgHeight->text(), QStringLiteral("40 mm"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PassImagesPage, EveryValueUpdatesLabelsAndPreviewAtOnce)
{
    // Preview scale: 193 pixels for 198 mm, 278 for 285 mm. A 50 mm photo is
    // 49 x 36 pixels, a 100 mm one 97 x 72; 80 mm of margin take 78 pixels.
    struct Fall {
        QSpinBox *TMainDlg::*feld;
        int wert;
        QStringList erwartet; // "Höhe", "Anzahl vorhanden", "Aufteilung"
        int fotoPixel;        // pixels of one photo in the preview
    };
    const std::vector<Fall> faelle = {
        {&TMainDlg::udPassImgWidth, 100, {"75 mm", "3", "1 x 3"}, 97 * 72},
        {&TMainDlg::udPassImgWidth, 170, {"127 mm", "0", "0 x 0"}, 0}, // wider than the area
        {&TMainDlg::udPassImgDistance, 0, {"37 mm", "9", "3 x 6"}, 49 * 36}, // edge to edge
        {&TMainDlg::udPassImgMaxCnt, 1, {"37 mm", "1", "2 x 5"}, 49 * 36},
        {&TMainDlg::udPassImgMaxCnt, 20, {"37 mm", "10", "2 x 5"}, 49 * 36},
        {&TMainDlg::udPassImgBorderLeft, 80, {"37 mm", "5", "1 x 5"}, 49 * 36},
        {&TMainDlg::udPassImgBorderTop, 80, {"37 mm", "8", "2 x 4"}, 49 * 36},
        {&TMainDlg::udPassImgBorderRight, 80, {"37 mm", "5", "1 x 5"}, 49 * 36},
        {&TMainDlg::udPassImgBorderBottom, 80, {"37 mm", "8", "2 x 4"}, 49 * 36},
    };
    auto w = loaded();
    w->acPassImages->trigger();
    PaintCounter counter;
    w->pbPassImg->installEventFilter(&counter);
    for (const Fall &f : faelle) {
        QSpinBox *sb = w.get()->*f.feld;
        SCOPED_TRACE(sb->objectName().toStdString() + " = " + std::to_string(f.wert));
        const int vorher = sb->value();
        QApplication::processEvents();
        counter.paints = 0;
        sb->setValue(f.wert);
        EXPECT_EQ(labels(*w), f.erwartet);
        QApplication::processEvents();
        EXPECT_GE(counter.paints, 1);
        EXPECT_EQ(fotoPixel(vorschau(*w)), f.erwartet[1].toInt() * f.fotoPixel);
        sb->setValue(vorher);
    }
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("37 mm"), QStringLiteral("9"), QStringLiteral("2 x 5")}));
}

TEST_F(PassImagesPage, WithoutAPictureTheSheetStaysEmptyAndPrintingAsksForOne)
{
    auto w = std::make_unique<TMainDlg>();
    w->show();
    w->pcMain->setCurrentWidget(w->tsPassImages);
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("0 mm"), QStringLiteral("0"), QStringLiteral("0 x 0")}));
    EXPECT_TRUE(fotoFlaechen(vorschau(*w)).empty());
    w->Button1->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Bitte wählen Sie zuerst auf der Seite \"Datei auswählen\" ein Bild für die Passbilder aus."));
    EXPECT_EQ(pdfGefragt, 0);
}

TEST_F(PassImagesPage, PrintsOneA4SheetIntoAPdfFile)
{
    auto w = loaded();
    choosePdf(*w);
    w->acPassImages->trigger();
    ASSERT_EQ(w->pcMain->currentWidget(), w->tsPassImages);

    // Cancelled in the save dialog: nothing happens.
    pdfAntwort.clear();
    w->Button1->click();
    EXPECT_EQ(pdfGefragt, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Photos wider than the sheet: no blank sheet, no file, a word why.
    pdfAntwort = tmp.filePath(QStringLiteral("leer.pdf"));
    w->udPassImgWidth->setValue(999);
    w->Button1->click();
    EXPECT_FALSE(QFile::exists(pdfAntwort));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Mit diesen Maßen passt kein Passbild auf die Seite. Es wurde nichts gedruckt.")});
    dialogs.clear();

    // The defaults on a PDF page (A4 without unprintable margin, 210 x 297 mm):
    // 3 columns fit the 180 mm between the margins, so 9 photos fill three
    // rows of 50 x 37.5 mm, 10 mm apart, from 15 mm / 15 mm.
    w->udPassImgWidth->setValue(50);
    pdfAntwort = tmp.filePath(QStringLiteral("passbilder.pdf"));
    w->Button1->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(pdfAntwort));
    EXPECT_EQ(PdfSeiten(pdfAntwort), 1);
    const auto seiten = PdfSeitenGroessen(pdfAntwort);
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_NEAR(seiten[0].width(), 595.3, 1.0);
    EXPECT_NEAR(seiten[0].height(), 841.9, 1.0);
    // The picture goes in at its own resolution, once per photo.
    const std::vector<QSize> bilder = PdfBilder(pdfAntwort);
    ASSERT_FALSE(bilder.empty());
    for (const QSize &s : bilder) EXPECT_EQ(s, QSize(320, 240));

    // Rendered at 254 dpi one pixel is 0.1 mm.
    const QImage seite = PdfSeiteRendern(pdfAntwort, 1, 254);
    ASSERT_FALSE(seite.isNull());
    EXPECT_NEAR(seite.width(), 2100, 1);
    const std::vector<QRect> fotos = fotoFlaechen(seite);
    ASSERT_EQ(fotos.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("photo " + std::to_string(i));
        const QRect soll(150 + (i % 3) * 600, 150 + (i / 3) * 475, 500, 375);
        EXPECT_NEAR(fotos[size_t(i)].left(), soll.left(), 2);
        EXPECT_NEAR(fotos[size_t(i)].top(), soll.top(), 2);
        EXPECT_NEAR(fotos[size_t(i)].width(), soll.width(), 2);
        EXPECT_NEAR(fotos[size_t(i)].height(), soll.height(), 2);
    }
}

} // namespace
