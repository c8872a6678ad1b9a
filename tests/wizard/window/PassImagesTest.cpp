// The passport-photo page driven for real (offscreen): reached through the
// Extras menu, its labels and preview following the values, and one sheet
// printed into a PDF file and measured with poppler.
#include "wizard/Main.h"
#include "wizard/MainDeps.h"

#include "platform/Printers.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "tests/common/TestDialogs.h"
#include "tests/poster/print/PrintTestSupport.h"
#include "vxlib/colour/VxColorTabs.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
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
    std::unique_ptr<TMainDlg> loaded(QSize bild = QSize(320, 240))
    {
        const QString path = tmp.filePath(QStringLiteral("foto.png"));
        EXPECT_TRUE(TestBild(bild.width(), bild.height(), kFotoFarbe).save(path));
        auto w = std::make_unique<TMainDlg>();
        w->show();
        w->tsChoseFile->fileNameBox()->setEditText(path);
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
        QImage img(w.tsPassImages->preview()->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        w.tsPassImages->preview()->render(&img);
        return img;
    }

    QStringList labels(const TMainDlg &w) const
    {
        return {w.tsPassImages->heightLabel()->text(), w.tsPassImages->countLabel()->text(), w.tsPassImages->orderLabel()->text()};
    }

    // The printer page fills its list; the passport page prints on its choice.
    void choosePdf(TMainDlg &w) { choose(w, platform::TPrinter::PdfEintrag()); }
    void choose(TMainDlg &w, const QString &drucker)
    {
        w.ColorTabs->SetActivePageIndexFromPageControl(w.pcMain->indexOf(w.tsPrint));
        const int i = w.tsPrint->printerList()->findText(drucker);
        ASSERT_GE(i, 0) << drucker.toStdString();
        w.tsPrint->printerList()->setCurrentIndex(i);
        w.tsPrint->DruckerlisteChange();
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
    w->tsChoseFile->fileNameBox()->setEditText(w->tsChoseFile->fileNameBox()->currentText() + QLatin1Char('x'));
    EXPECT_FALSE(w->acPassImages->isEnabled());
}

// Without a print server here the sheet is the whole A4 page (210 x 297 mm,
// as a PDF file or a borderless printer): 180 mm between the margins take 3
// columns of 50 mm, 267 mm take 5 rows of 37.5 mm; 9 photos fill three rows.
TEST_F(PassImagesPage, DefaultsLayNinePhotosThreeByFiveOnAWholeSheet)
{
    auto w = loaded();
    w->acPassImages->trigger();
    ASSERT_EQ(w->tsPassImages->printableAreaMm(), QSize(210, 297));
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("37 mm"), QStringLiteral("9"), QStringLiteral("3 x 5")}));
    // 193 pixels for 210 mm: 273 for 297 mm.
    EXPECT_EQ(w->tsPassImages->preview()->size(), QSize(193, 273));
    EXPECT_EQ(w->tsPassImages->sheetOutline()->size(), QSize(196, 274));
    EXPECT_EQ(w->tsPassImages->preview()->pos(), QPoint(1, 1));

    // The photos where the print puts them, at 193 / 2100 pixels per 0.1 mm.
    const double s = 193.0 / 2100.0;
    const std::vector<QRect> fotos = fotoFlaechen(vorschau(*w));
    ASSERT_EQ(fotos.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("photo " + std::to_string(i));
        const QRectF soll(s * (150 + (i % 3) * 600), s * (150 + (i / 3) * 475), s * 500, s * 375);
        EXPECT_NEAR(fotos[size_t(i)].left(), soll.left(), 1.5);
        EXPECT_NEAR(fotos[size_t(i)].top(), soll.top(), 1.5);
        EXPECT_NEAR(fotos[size_t(i)].width(), soll.width(), 1.5);
        EXPECT_NEAR(fotos[size_t(i)].height(), soll.height(), 1.5);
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
    w->tsChoseFile->fileNameBox()->setEditText(path);
    w->acNext->trigger();
    ASSERT_TRUE(w->PicLoaded);
    EXPECT_TRUE(w->Poster->Bild().Voll().isNull());

    w->acPassImages->trigger();
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
    EXPECT_EQ(w->Poster->Bild().Voll().size(), QSize(5000, 4000));
    // 50 mm wide at 4:5 -> 40 mm high.
    EXPECT_EQ(w->tsPassImages->heightLabel()->text(), QStringLiteral("40 mm"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PassImagesPage, EveryValueUpdatesLabelsAndPreviewAtOnce)
{
    // On the whole A4 sheet, area 180 x 267 mm with the 15 mm margins:
    // columns (area + gap) / (width + gap), rows (area + gap) / (height + gap).
    using Feld = std::function<QSpinBox *(const TPassPage &)>;
    const Feld breite = &TPassPage::widthBox, abstand = &TPassPage::distanceBox, anzahl = &TPassPage::maxCountBox;
    const auto rand = [](int edge) { return Feld([edge](const TPassPage &p) { return p.borderBox(edge); }); };
    struct Fall {
        Feld feld;
        int wert;
        QStringList erwartet; // "Höhe", "Anzahl vorhanden", "Aufteilung"
        QSizeF fotoMm;        // one photo
    };
    const std::vector<Fall> faelle = {
        {breite, 100, {"75 mm", "3", "1 x 3"}, {100, 75}},
        {breite, 190, {"142 mm", "0", "0 x 0"}, {190, 142.5}}, // wider than the area
        {abstand, 0, {"37 mm", "9", "3 x 7"}, {50, 37.5}},   // edge to edge
        {anzahl, 1, {"37 mm", "1", "3 x 5"}, {50, 37.5}},
        {anzahl, 20, {"37 mm", "15", "3 x 5"}, {50, 37.5}},
        {rand(0), 80, {"37 mm", "9", "2 x 5"}, {50, 37.5}},
        {rand(1), 80, {"37 mm", "9", "3 x 4"}, {50, 37.5}},
        {rand(2), 80, {"37 mm", "9", "2 x 5"}, {50, 37.5}},
        {rand(3), 80, {"37 mm", "9", "3 x 4"}, {50, 37.5}},
    };
    auto w = loaded();
    w->acPassImages->trigger();
    ASSERT_EQ(w->tsPassImages->printableAreaMm(), QSize(210, 297));
    const double pxProMm = 193.0 / 210.0;
    PaintCounter counter;
    w->tsPassImages->preview()->installEventFilter(&counter);
    for (const Fall &f : faelle) {
        QSpinBox *sb = f.feld(*w->tsPassImages);
        SCOPED_TRACE(sb->objectName().toStdString() + " = " + std::to_string(f.wert));
        const int vorher = sb->value();
        QApplication::processEvents();
        counter.paints = 0;
        sb->setValue(f.wert);
        EXPECT_EQ(labels(*w), f.erwartet);
        QApplication::processEvents();
        EXPECT_GE(counter.paints, 1);
        // The preview shows as many photos (their soft edges aside).
        const double soll = f.erwartet[1].toInt() * f.fotoMm.width() * f.fotoMm.height() * pxProMm * pxProMm;
        EXPECT_NEAR(fotoPixel(vorschau(*w)), soll, 0.12 * soll + 1);
        sb->setValue(vorher);
    }
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("37 mm"), QStringLiteral("9"), QStringLiteral("3 x 5")}));
}

TEST_F(PassImagesPage, WithoutAPictureTheSheetStaysEmptyAndPrintingAsksForOne)
{
    auto w = std::make_unique<TMainDlg>();
    w->show();
    w->pcMain->setCurrentWidget(w->tsPassImages);
    EXPECT_EQ(labels(*w), (QStringList{QStringLiteral("0 mm"), QStringLiteral("0"), QStringLiteral("0 x 0")}));
    EXPECT_TRUE(fotoFlaechen(vorschau(*w)).empty());
    w->tsPassImages->printButton()->click();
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
    w->tsPassImages->printButton()->click();
    EXPECT_EQ(pdfGefragt, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Photos wider than the sheet: no blank sheet, no file, a word why.
    pdfAntwort = tmp.filePath(QStringLiteral("leer.pdf"));
    w->tsPassImages->widthBox()->setValue(999);
    w->tsPassImages->printButton()->click();
    EXPECT_FALSE(QFile::exists(pdfAntwort));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Mit diesen Maßen passt kein Passbild auf die Seite. Es wurde nichts gedruckt.")});
    dialogs.clear();

    // The defaults on a PDF page (A4 without unprintable margin, 210 x 297 mm):
    // 3 columns fit the 180 mm between the margins, so 9 photos fill three
    // rows of 50 x 37.5 mm, 10 mm apart, from 15 mm / 15 mm.
    w->tsPassImages->widthBox()->setValue(50);
    pdfAntwort = tmp.filePath(QStringLiteral("passbilder.pdf"));
    w->tsPassImages->printButton()->click();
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

// Preview, labels and sheet agree on every kind of printer: the layout
// uses the printable area of the printer the sheet goes to. A 3 : 4 photo
// 50 mm wide is 66.7 mm high; with 15 mm margins and 10 mm gaps a whole A4
// page takes 3 x 3 of them, the 199 x 276 mm of TafelixRand 2 x 3.
TEST_F(PassImagesPage, PreviewLabelsAndSheetAgreeOnEveryPrinter)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    const struct {
        const char *drucker;
        QSize flaeche;
        const char *aufteilung;
        int anzahl;
    } faelle[] = {
        {"TafelixVoll", {210, 297}, "3 x 3", 9},
        {"TafelixRand", {199, 276}, "2 x 3", 6},
        {"PDF-Datei", {210, 297}, "3 x 3", 9},
    };
    auto w = loaded(QSize(240, 320));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.drucker);
        choose(*w, QString::fromUtf8(f.drucker));
        w->acPassImages->trigger();
        ASSERT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
        EXPECT_EQ(w->tsPassImages->printableAreaMm(), f.flaeche);
        EXPECT_EQ(w->tsPassImages->orderLabel()->text(), QLatin1String(f.aufteilung));
        EXPECT_EQ(w->tsPassImages->countLabel()->text(), QString::number(f.anzahl));
        EXPECT_EQ(fotoFlaechen(vorschau(*w)).size(), size_t(f.anzahl));

        // Printed with the bottom button.
        pdfAntwort = tmp.filePath(QStringLiteral("pass-%1.pdf").arg(QLatin1String(f.drucker)));
        const int vorher = w->Poster->PrSet->Pr->LastJobId();
        dialogs.clear();
        w->btnNextX->click();
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        QString pdf = pdfAntwort;
        if (w->tsPrint->printerList()->currentText() != platform::TPrinter::PdfEintrag()) {
            const int job = w->Poster->PrSet->Pr->LastJobId();
            ASSERT_NE(job, vorher);
            pdf = WarteAufAuftrag(QString::fromUtf8(f.drucker), job);
        }
        ASSERT_TRUE(QFile::exists(pdf));
        const std::vector<QRect> fotos = fotoFlaechen(PdfSeiteRendern(pdf, 1, 50));
        ASSERT_EQ(fotos.size(), size_t(f.anzahl));
        // Columns and rows: the distinct left and top edges.
        QList<int> links, oben;
        for (const QRect &r : fotos) {
            if (!std::any_of(links.cbegin(), links.cend(), [&](int x) { return std::abs(x - r.left()) <= 2; }))
                links << r.left();
            if (!std::any_of(oben.cbegin(), oben.cend(), [&](int y) { return std::abs(y - r.top()) <= 2; }))
                oben << r.top();
        }
        EXPECT_EQ(QStringLiteral("%1 x %2").arg(links.size()).arg(oben.size()), QLatin1String(f.aufteilung));
    }
}

// The passport sheet is the paper chosen on the printer page: the printable
// area of the printer on that paper, the preview's caption naming it and
// the job asking for it. TafelixZoll's areas (tests/cups/tafelix-zoll.ppd):
// Letter 582 x 738 pt (205 x 260 mm), Legal 570 x 950 pt (201 x 335 mm), A3
// 794 x 1143 pt (280 x 403 mm). Photos 50 x 66.6 mm, gaps 10, margins 15.
TEST_F(PassImagesPage, TheSheetIsThePaperChosen)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "CUPS_SERVER is not set: no test print server (scripts/test starts one)";
    const struct {
        const char *papier; // nullptr: what the printer brings
        QSize flaeche;
        const char *titel, *aufteilung, *medium;
        QSize seitePt;
    } faelle[] = {
        {nullptr, {205, 260}, "Vorschau Letter", "3 x 3", "media=Letter", {612, 792}},
        {"Legal", {201, 335}, "Vorschau Legal", "3 x 4", "media=Legal", {612, 1008}},
        {"DIN A3", {280, 403}, "Vorschau DIN A3", "4 x 5", "media=A3", {842, 1191}},
    };
    auto w = loaded(QSize(240, 320));
    choose(*w, QStringLiteral("TafelixZoll"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.titel);
        if (f.papier) {
            w->ColorTabs->SetActivePageIndexFromPageControl(w->pcMain->indexOf(w->tsPrint));
            w->tsPrint->paperList()->setCurrentIndex(w->tsPrint->paperList()->findText(QString::fromUtf8(f.papier)));
            w->tsPrint->PapierChange();
        }
        w->acPassImages->trigger();
        ASSERT_EQ(w->pcMain->currentWidget(), w->tsPassImages);
        EXPECT_EQ(w->tsPassImages->printableAreaMm(), f.flaeche);
        EXPECT_EQ(w->tsPassImages->findChild<QGroupBox *>(QStringLiteral("gbPassVorschau"))->title(),
                  QString::fromUtf8(f.titel));
        EXPECT_EQ(w->tsPassImages->orderLabel()->text(), QLatin1String(f.aufteilung));
        EXPECT_EQ(w->tsPassImages->countLabel()->text(), QStringLiteral("9"));

        const int vorher = w->Poster->PrSet->Pr->LastJobId();
        dialogs.clear();
        w->btnNextX->click();
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        const int job = w->Poster->PrSet->Pr->LastJobId();
        ASSERT_NE(job, vorher);
        const QString pdf = WarteAufAuftrag(QStringLiteral("TafelixZoll"), job);
        ASSERT_FALSE(pdf.isEmpty());
        QFile opts(pdf.chopped(4) + QStringLiteral(".opts"));
        ASSERT_TRUE(opts.open(QIODevice::ReadOnly));
        EXPECT_TRUE(opts.readAll().contains(f.medium));
        const auto seiten = PdfSeitenGroessen(pdf);
        ASSERT_EQ(seiten.size(), 1u);
        EXPECT_EQ(seiten[0].toSize(), f.seitePt);
        EXPECT_EQ(fotoFlaechen(PdfSeiteRendern(pdf, 1, 50)).size(), 9u);
    }
}

} // namespace
