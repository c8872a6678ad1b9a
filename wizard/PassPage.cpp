// The passport-photo page: several copies of the picture on one sheet.
#include "wizard/PassPage.h"

#include "wizard/PaintBox.h"
#include "wizard/WizardControls.h"

#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/PdfPraediktoren.h"
#include "poster/Passbilder.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "vxlib/util/VxRound.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace wizard;

namespace {

constexpr int PreviewBoxWidth = 193;  // pbPassImg
// pbPassImg sits at (1, 1) inside this outline.
constexpr int SheetOutlineWidth = 196; // Shape2

// A read-only value in the settings form. Its object name makes it reachable by name.
QLabel *valueLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Picture, printer choice, print target and whether this page is shown all come from the host.
TPassPage::TPassPage(const std::unique_ptr<TPoster> &poster, THost host, QWidget *parent)
    : QWidget(parent), Poster(poster), m_host(std::move(host))
{
    setObjectName(QStringLiteral("tsPassImages"));
    setAutoFillBackground(true);
    auto *tsPassImages = this;
    auto *h = new QHBoxLayout(tsPassImages);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(8);
    auto *col = new QVBoxLayout;
    col->setSpacing(8);

    auto *gSet = new QGroupBox(tr("Einstellungen"), tsPassImages);
    gSet->setObjectName(QStringLiteral("gbPassEinstellungen"));
    gSet->setMinimumWidth(209);   // wider only where the font needs it
    auto *f1 = new QFormLayout(gSet);
    udPassImgWidth = upDown("udPassImgWidth", 3, gSet);
    udPassImgDistance = upDown("udPassImgDistance", 3, gSet);
    udPassImgMaxCnt = upDown("udPassImgMaxCnt", 3, gSet);
    lPassImgHeight = valueLabel("lPassImgHeight", QStringLiteral("0 mm"), gSet);
    lPassImgExistingCnt = valueLabel("lPassImgExistingCnt", QStringLiteral("0"), gSet);
    lPassImgOrder = valueLabel("lPassImgOrder", QStringLiteral("0 x 0"), gSet);
    f1->addRow(tr("Breite"), unitRow(udPassImgWidth, gSet));
    f1->addRow(tr("Höhe"), lPassImgHeight);
    f1->addRow(tr("Abstand"), unitRow(udPassImgDistance, gSet));
    f1->addRow(tr("Anzahl maximal"), unitRow(udPassImgMaxCnt, gSet, QString()));
    f1->addRow(tr("Anzahl vorhanden"), lPassImgExistingCnt);
    f1->addRow(tr("Aufteilung"), lPassImgOrder);
    col->addWidget(gSet);

    auto *gBorder = new QGroupBox(tr("Ränder"), tsPassImages);
    gBorder->setObjectName(QStringLiteral("gbPassRaender"));
    gBorder->setMinimumWidth(209);
    auto *f2 = new QFormLayout(gBorder);
    // Indexes 0 to 3 are left, top, right and bottom, as labelled below. passMasse passes them to
    // TRect in that order.
    udPassImgBorders = {upDown("udPassImgBorderLeft", 2, gBorder), upDown("udPassImgBorderTop", 2, gBorder),
                        upDown("udPassImgBorderRight", 2, gBorder), upDown("udPassImgBorderBottom", 2, gBorder)};
    f2->addRow(tr("Links"), unitRow(udPassImgBorders[0], gBorder));
    f2->addRow(tr("Oben"), unitRow(udPassImgBorders[1], gBorder));
    f2->addRow(tr("Rechts"), unitRow(udPassImgBorders[2], gBorder));
    f2->addRow(tr("Unten"), unitRow(udPassImgBorders[3], gBorder));
    col->addWidget(gBorder);
    col->addStretch(1);
    h->addLayout(col);

    Button1 = new QPushButton(tr("Drucken"), tsPassImages);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumSize(75, 25);
    h->addWidget(Button1, 0, Qt::AlignTop);

    gPreview = new QGroupBox(tr("Vorschau DIN A4"), tsPassImages);
    gPreview->setObjectName(QStringLiteral("gbPassVorschau"));
    auto *vp = new QVBoxLayout(gPreview);
    auto *outline = new QFrame(gPreview);
    outline->setObjectName(QStringLiteral("Shape2"));
    outline->setStyleSheet(QStringLiteral("QFrame#Shape2 { background: white; border: 1px solid black; }"));
    Shape2 = outline;
    auto *box = new TPaintBox(Shape2);
    box->setObjectName(QStringLiteral("pbPassImg"));
    box->move(1, 1);
    pbPassImg = box;
    // The box takes its height from its width and the printable area (an
    // A4 sheet until a printer is known); the outline is one pixel taller.
    const int boxHeight = PassbildVorschauHoehe(PreviewBoxWidth, 210, 297);
    pbPassImg->setFixedSize(PreviewBoxWidth, boxHeight);
    Shape2->setFixedSize(SheetOutlineWidth, boxHeight + 1);
    vp->addWidget(Shape2, 0, Qt::AlignHCenter | Qt::AlignTop);
    vp->addStretch(1);
    h->addWidget(gPreview);
    h->addStretch(1);

    // pbPassImgPaint runs inside the box's paint event. Every spin box change recomputes the
    // labels and the preview height.
    connect(box, &TPaintBox::OnPaint, this, [this] { pbPassImgPaint(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QSpinBox *sb : {udPassImgWidth, udPassImgDistance, udPassImgMaxCnt, udPassImgBorders[0],
                         udPassImgBorders[1], udPassImgBorders[2], udPassImgBorders[3]})
        connect(sb, &QSpinBox::valueChanged, this, [this] { UpdatePassImgPreview(); });
}

namespace {

// The page's values in mm.
TPassbildMasse passMasse(const QSpinBox *width, const QSpinBox *distance, const QSpinBox *maxCount,
                         const std::array<QSpinBox *, 4> &borders)
{
    // All sizes are whole mm, taken straight from the spin boxes.
    TPassbildMasse m;
    m.Breite = width->value();
    m.Abstand = distance->value();
    m.MaxAnzahl = maxCount->value();
    m.Raender = TRect{borders[0]->value(), borders[1]->value(), borders[2]->value(), borders[3]->value()};
    return m;
}

// The paper's whole sheet in whole mm, halves to even (Letter: 216 x 279).
QSize ganzesBlatt(const TPapier &p)
{
    return {static_cast<int>(RoundHalfEven(p.KurzMm())), static_cast<int>(RoundHalfEven(p.LangMm()))};
}

} // namespace

QWidget *TPassPage::firstControl() const
{
    return udPassImgWidth;
}

// While no job is running, the printer is set to the host's index and the poster's paper before
// its area is read. During a print its settings stay untouched. A landscape area such as 287 x 200
// mm becomes 200 x 287.
QSize TPassPage::PassImgPrintableMm()
{
    // The sheet goes to the printer chosen on the printer page, upright.
    const int drucker = m_host.printerIndex();
    platform::TPrinter &pr = *Poster->PrSet->Pr;
    try {
        if (!pr.Printing()) {
            pr.SetPrinterIndex(drucker);
            pr.SetPaper(Poster->Papier());
        }
        const platform::TPrinterCaps c = pr.Caps();
        QSize mm(c.HorzSizeMm, c.VertSizeMm);
        if (pr.Orientation() == platform::TPrinterOrientation::poLandscape) mm.transpose();
        return mm;
    } catch (const platform::EPrintError &) {
        // No printer to ask (the print will say why): the whole sheet.
        return ganzesBlatt(Poster->Papier());
    }
}

// Until the page is shown, the whole sheet stands for the printable area.
void TPassPage::setPaper(const TPapier &paper)
{
    gPreview->setTitle(tr("Vorschau %1").arg(paper.Bezeichnung()));
    PassImgFlaecheMm = ganzesBlatt(paper);
    UpdatePassImgPreview();
}

// The label values, the box height and the repaint all derive from one PassbildBogen layout on
// PassImgFlaecheMm.
void TPassPage::UpdatePassImgPreview()
{
    // Labels, preview and print come from the one layout on the printer's area.
    if (!Poster) return;
    // The printer is asked only for the page shown: the values also change
    // while the settings are read, long before any printer is chosen.
    if (m_host.isCurrent()) PassImgFlaecheMm = PassImgPrintableMm();
    const QImage bild = m_host.picture();
    const TPassbildBogen b = PassbildBogen(bild.size(), passMasse(udPassImgWidth, udPassImgDistance, udPassImgMaxCnt, udPassImgBorders), PassImgFlaecheMm.width(),
                                           PassImgFlaecheMm.height());
    // The box keeps its width. Its height follows the layout's mm proportions, and the outline is
    // one pixel taller so its border stays visible.
    const int hoehe = PassbildVorschauHoehe(pbPassImg->width(), b.BreiteMm, b.HoeheMm);
    pbPassImg->setFixedHeight(hoehe);
    Shape2->setFixedHeight(hoehe + 1);
    // The height shown follows from the chosen width and the picture's aspect ratio.
    lPassImgHeight->setText(QStringLiteral("%1 mm").arg(PassbildHoeheMm(udPassImgWidth->value(), bild.size())));
    lPassImgExistingCnt->setText(QString::number(b.Anordnung.Count));
    lPassImgOrder->setText(QStringLiteral("%1 x %2").arg(b.Anordnung.Cols).arg(b.Anordnung.Rows));
    pbPassImg->update();
}

void TPassPage::pbPassImgPaint()
{
    const QImage bild = m_host.picture();
    // Without a picture or an area, nothing is drawn and the outline stays white.
    if (bild.isNull() || PassImgFlaecheMm.isEmpty()) return;   // the empty sheet
    const TPassbildMasse m = passMasse(udPassImgWidth, udPassImgDistance, udPassImgMaxCnt, udPassImgBorders);
    const TPassbildBogen b = PassbildBogen(bild.size(), m, PassImgFlaecheMm.width(), PassImgFlaecheMm.height());
    // The print's own drawing in 0.1 mm, scaled onto the box.
    QPainter canvas(pbPassImg);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Drawing units are 0.1 mm. A 193-pixel box over a 200 mm wide layout spans 2000 units, so 193
    // / 2000 ≈ 0.0965 pixels per unit. This is also why width and distance are multiplied by 10.
    canvas.scale(pbPassImg->width() / (b.BreiteMm * 10.0), pbPassImg->height() / (b.HoeheMm * 10.0));
    DrawPassImages(bild, canvas, m.Breite * 10, m.Abstand * 10, b.Area, m.MaxAnzahl, +1);
}

void TPassPage::Button1Click()
{
    const QImage bild = m_host.picture();
    if (bild.isNull()) {
        platform::showInfo(tr(
            "Bitte wählen Sie zuerst auf der Seite \"Datei auswählen\" ein Bild für die Passbilder aus."));
        return;
    }
    int drucker = -1;
    QString pdfDatei;
    // drucker and pdfDatei are filled by the host. A non-empty file name sends the job into that
    // PDF file.
    if (!m_host.choosePrintTarget(drucker, pdfDatei)) return;   // the user cancelled the file choice

    const TPassbildMasse m = passMasse(udPassImgWidth, udPassImgDistance, udPassImgMaxCnt, udPassImgBorders);
    platform::TPrinter &pr = *Poster->PrSet->Pr;
    try {
        pr.SetPrinterIndex(drucker);
        if (!pdfDatei.isEmpty()) pr.SetPdfFileName(pdfDatei);
        pr.SetPaper(Poster->Papier());
        pr.SetCopies(1);
        pr.SetOrientation(platform::TPrinterOrientation::poPortrait);
        pr.SetTitle(platform::programTitle());
        // A lossless picture's photos stay lossless in the PDF or job.
        const bool verlustfrei = !Poster->Bild().Verlustbehaftet();
        pr.BeginDoc(verlustfrei ? platform::TPrinter::TNachbearbeitung(PngPraediktorenEinsetzen)
                                : platform::TPrinter::TNachbearbeitung());
        pr.Canvas().setRenderHint(QPainter::LosslessImageRendering, verlustfrei);
    } catch (const platform::EPrintError &e) {
        platform::showError(e.message());
        return;
    }
    try {
        // The printer's canvas runs in 0.1 mm with y downward.
        const platform::TPrinterCaps caps = pr.Caps();
        // The layout is recomputed from the printer's own area in the portrait orientation set
        // above, so it can differ from the preview's.
        const TPassbildBogen b = PassbildBogen(bild.size(), m, caps.HorzSizeMm, caps.VertSizeMm);
        const TPassbildAnordnung a =
            DrawPassImages(bild, pr.Canvas(), m.Breite * 10, m.Abstand * 10, b.Area, m.MaxAnzahl, +1);
        // No photo fitting the area means the job is aborted rather than ending as an empty page.
        if (a.Count == 0) {
            // No blank sheet.
            pr.Abort();
            platform::showInfo(tr("Mit diesen Maßen passt kein Passbild auf die Seite. "
                                              "Es wurde nichts gedruckt."));
            return;
        }
        pr.EndDoc();
    } catch (const platform::EPrintError &e) {
        // Any failure while drawing or finishing aborts the job. Unknown exceptions get a generic
        // translated message.
        pr.Abort();
        platform::showError(e.message());
    } catch (...) {
        pr.Abort();
        platform::showError(QCoreApplication::translate("Poster", kDruckFehler));
    }
}
