// The format page: output size, resolution, quality and the sheet drawing.
#include "wizard/FormatPage.h"

#include "wizard/MainDeps.h"
#include "poster/mBild.h"
#include "wizard/WizardArt.h"

#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/PictureLoader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

using namespace wizard;

// The size names for the given paper; the original-size entry is not among them but is appended by
// OriginalEintragAnbieten when the picture has a size on paper.
QStringList wizard::formatListTexts(const TPapier &paper)
{
    return FormatBezeichnungen(paper);
}

namespace {

// The label is fixed to the pixmap's size in device-independent pixels, so art drawn at a higher
// pixel ratio shows at its intended size instead of stretching.
QLabel *pictureLabel(const QPixmap &pm, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(pm);
    l->setFixedSize(pm.deviceIndependentSize().toSize());
    return l;
}

} // namespace

TFormatPage::TFormatPage(const std::unique_ptr<TPoster> &poster, QWidget *parent)
    : QWidget(parent), Poster(poster)
{
    setObjectName(QStringLiteral("tsPageFormat"));
    setAutoFillBackground(true);
    auto *tsPageFormat = this;
    // Art is drawn for a pixel ratio of at least 2, so the pixmaps stay sharp on plain screens,
    // and on screens scaled beyond 2 the real ratio is used.
    const qreal dpr = devicePixelRatioF() < 2 ? 2.0 : devicePixelRatioF();
    auto *h = new QHBoxLayout(tsPageFormat);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(6);

    // The picture.
    auto *gOrig = new QGroupBox(tr("Originalbild"), tsPageFormat);
    gOrig->setObjectName(QStringLiteral("gbOriginalbild"));
    gOrig->setFixedWidth(249);
    auto *vo = new QVBoxLayout(gOrig);
    vo->setContentsMargins(2, 8, 2, 8);   // the preview (at most 226 wide) sits centred
    vorschau = new QLabel(gOrig);
    vorschau->setObjectName(QStringLiteral("vorschau"));
    vorschau->setAlignment(Qt::AlignCenter);
    vorschau->setMinimumHeight(258);
    vo->addWidget(vorschau, 1);
    h->addWidget(gOrig);

    // The output size.
    auto *gFmt = new QGroupBox(tr("Druck-Ausgabeformat"), tsPageFormat);
    gFmt->setObjectName(QStringLiteral("gbFormat"));
    auto *vf = new QVBoxLayout(gFmt);
    Formatbox = new QComboBox(gFmt);
    Formatbox->setObjectName(QStringLiteral("Formatbox"));
    Formatbox->addItems(formatListTexts());
    Formatbox->setMaxVisibleItems(8);
    // The closed box shows every size in full; the window widens for a font
    // that needs it (see the window's constructor).
    Formatbox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    vf->addWidget(Formatbox);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->addWidget(new QLabel(tr("Qualitätsbewertung:"), gFmt), 0, 0);
    label_quali = new QLabel(gFmt);
    label_quali->setObjectName(QStringLiteral("label_quali"));
    QFont bold = label_quali->font();
    bold.setBold(true);
    label_quali->setFont(bold);
    grid->addWidget(label_quali, 0, 1);
    grid->addWidget(new QLabel(tr(" Auflösung:"), gFmt), 1, 0);
    Label_Auflh = new QLabel(gFmt);
    Label_Auflh->setObjectName(QStringLiteral("Label_Auflh"));
    Label_Auflh->setFont(bold);
    grid->addWidget(Label_Auflh, 1, 1);
    grid->setColumnStretch(1, 1);
    vf->addLayout(grid);
    // For a picture with a size on paper: the scale of the chosen size.
    label_masstab = new QLabel(gFmt);
    label_masstab->setObjectName(QStringLiteral("label_masstab"));
    label_masstab->setWordWrap(true);
    label_masstab->setVisible(false);
    vf->addWidget(label_masstab);
    vf->addSpacing(6);
    vf->addWidget(new QLabel(tr("Aufteilung der Seiten"), gFmt));
    auto *drawing = new QVBoxLayout;
    drawing->setSpacing(4);
    drawing->addWidget(pictureLabel(art::sheetSymbol(dpr), gFmt), 0, Qt::AlignHCenter);
    drawing->addWidget(pictureLabel(art::downArrow(dpr), gFmt), 0, Qt::AlignHCenter);
    struct Grid { int cols, rows; bool sideways; };
    // Five drawings of the sheet division; Aufteilungsvorschau shows drawing i for list entries 0
    // to 3 and the last one, 4 × 4, for every other entry.
    const Grid grids[5] = {{1, 1, false}, {2, 1, true}, {2, 2, false}, {4, 2, true}, {4, 4, false}};
    for (int i = 0; i < 5; ++i) {
        DivisionImages[size_t(i)] = pictureLabel(art::divisionPicture(grids[i].cols, grids[i].rows, grids[i].sideways, dpr), gFmt);
        DivisionImages[size_t(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 4));
        drawing->addWidget(DivisionImages[size_t(i)], 0, Qt::AlignHCenter);
        // Only the first drawing shows until a format is chosen.
        DivisionImages[size_t(i)]->setVisible(i == 0);
    }
    vf->addLayout(drawing);
    vf->addStretch(1);
    h->addWidget(gFmt, 1);

    // The picture's own data.
    auto *gData = new QGroupBox(tr("Originaldaten"), tsPageFormat);
    gData->setObjectName(QStringLiteral("gbOriginaldaten"));
    gData->setFixedWidth(129);
    auto *vd = new QVBoxLayout(gData);
    vd->addWidget(new QLabel(tr("Größe"), gData));
    auto sizeRow = [&](bool vertical, QLabel *&label, const char *name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(pictureLabel(art::sizeArrow(vertical, dpr), gData));
        label = new QLabel(gData);
        label->setObjectName(QLatin1String(name));
        row->addWidget(label, 1);
        vd->addLayout(row);
    };
    sizeRow(false, Label_ResH, "Label_ResH");
    sizeRow(true, Label_ResV, "Label_ResV");
    vd->addSpacing(8);
    vd->addWidget(new QLabel(tr("Verhältnis"), gData));
    Label_verhaeltnis = new QLabel(gData);
    Label_verhaeltnis->setObjectName(QStringLiteral("Label_verhaeltnis"));
    vd->addWidget(Label_verhaeltnis);
    vd->addSpacing(8);
    // The orientation follows the picture; the choice is kept out of sight.
    auto *lOrient = new QLabel(tr("Orientierung der Grafik"), gData);
    lOrient->setVisible(false);
    RadioButton1 = new QRadioButton(tr("Hochformat"), gData);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(tr("Querformat"), gData);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setVisible(false);
    RadioButton2->setVisible(false);
    vd->addWidget(lOrient);
    vd->addWidget(RadioButton1);
    vd->addWidget(RadioButton2);
    vd->addStretch(1);
    h->addWidget(gData);

    // Programmatic selections (the settings) block the signal; user choices, by
    // mouse or keyboard, come through here.
    connect(Formatbox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FormatboxChange(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

// Keeps the original-size entry in step with the poster: appended after the table entries when the
// picture has a size on paper, removed when it has not. The signal is blocked, so when the removed
// entry was the chosen one, this method itself returns to the last table entry, marks the poster
// as not split and redraws the division.
void TFormatPage::OriginalEintragAnbieten()
{
    const bool anbieten = Poster && Poster->HatOriginalgroesse();
    const QSignalBlocker block(Formatbox);
    if (anbieten && Formatbox->count() == FormatAnzahl) {
        Formatbox->addItem(OriginalBezeichnung());
    } else if (!anbieten && Formatbox->count() > FormatAnzahl) {
        const bool gewaehlt = Formatbox->currentIndex() == OriginalListenIndex;
        Formatbox->removeItem(OriginalListenIndex);
        if (gewaehlt) {
            Formatbox->setCurrentIndex(m_letzterTabelleneintrag);
            if (Poster) Poster->aufgeteilt = false;
            Aufteilungsvorschau();
        }
    }
}

// The list entry is settled first so CalcFormat sees the right index, then preview and figures
// follow; a std::exception from either is reported in a message box.
void TFormatPage::Show()
{
    if (!Poster) return;
    OriginalEintragAnbieten();
    try {
        const QImage *bild = Poster->Bild().Vorschau();
        vorschau->setPixmap(bild ? QPixmap::fromImage(*bild) : QPixmap());
        CalcFormat();
    } catch (const std::exception &) {
        platform::dialogs().message(tr("Fehler beim Laden der Vorschau."), platform::MsgIcon::None,
                                    platform::MsgButtons::Ok);
    }
}

void TFormatPage::FormatboxChange()
{
    // Only table entries are remembered, giving the fallback for OriginalEintragAnbieten and
    // storedFormatIndex.
    if (IstListenIndex(Formatbox->currentIndex())) m_letzterTabelleneintrag = Formatbox->currentIndex();
    if (!Poster) return;
    CalcFormat();
    // Any new size makes the former split stale, so the poster must be cut again.
    Poster->aufgeteilt = false;
    Aufteilungsvorschau();
}

void TFormatPage::CalcFormat()
{
    if (!Poster) return;
    const int p = Formatbox->currentIndex();
    // With an empty list the index is -1, and rating and resolution keep their old text.
    if (p >= 0) {
        label_quali->setText(Poster->Qualitaetsbewertung(p));
        Label_Auflh->setText(Poster->IstZeichnung() ? TPoster::VektorgrafikText()
                                                    : QString::number(Poster->DPI_h(p)) + QStringLiteral(" dpi"));
    }
    const QString masstab = p >= 0 ? MasstabText(p) : QString();
    label_masstab->setText(masstab);
    label_masstab->setVisible(!masstab.isEmpty());
    const int w = Poster->BildFormatX();
    const int hgt = Poster->BildFormatY();
    // A vector drawing that carries a size in mm shows that size; every other picture shows pixel
    // counts.
    if (Poster->IstZeichnung() && Poster->Vektor()->MitMass) {
        // A drawing's size is the one on paper.
        Label_ResH->setText(QString::number(std::lround(Poster->Vektor()->GroesseMm().width())) + QStringLiteral(" mm"));
        Label_ResV->setText(QString::number(std::lround(Poster->Vektor()->GroesseMm().height())) + QStringLiteral(" mm"));
    } else {
        Label_ResH->setText(tr("%1 Pixel").arg(w));
        Label_ResV->setText(tr("%1 Pixel").arg(hgt));
    }
    // Guards against division by zero; the ratio is height over width, so 3000 × 2000 pixels
    // passes 2000 / 3000.
    if (w > 0)
        Label_verhaeltnis->setText(deps::formatRatio(double(hgt) / w));
    else
        Label_verhaeltnis->setText(tr("k/A"));
}

// Returns the scale line for list entry p, or an empty text that hides the label: for pictures
// without a size on paper and when MassstabProzent gives no positive value.
QString TFormatPage::MasstabText(int p)
{
    if (!Poster->HatOriginalgroesse()) return {};
    const QSizeF mm = Poster->Vektor()->GroesseMm();
    if (p == OriginalListenIndex) {
        const auto breite = std::lround(mm.width()), hoehe = std::lround(mm.height());
        // The original entry's sheet count depends on orientation and paper; if the cut cannot be
        // worked out, its error text stands in place of the count.
        try {
            const TPoster::TOriginalSchnitt o = Poster->OriginalSchnitt(landscape());
            return tr("Maßstab 1:1: %1 × %2 mm auf %3 × %4 Seiten").arg(breite).arg(hoehe).arg(o.Spalten).arg(o.Zeilen);
        } catch (const EVxError &e) {
            return tr("Maßstab 1:1: %1 × %2 mm. %3").arg(breite).arg(hoehe).arg(e.message());
        } catch (const platform::EPrintError &e) {
            return tr("Maßstab 1:1: %1 × %2 mm. %3").arg(breite).arg(hoehe).arg(e.message());
        }
    }
    const double prozent = Poster->MassstabProzent(p, landscape());
    if (prozent <= 0) return {};
    const int ganz = int(std::lround(prozent));
    // Entries other than the original's own DIN size give only the rounded percentage.
    if (p != Poster->DinEintragDesOriginals())
        return tr("Maßstab: %1 % der Originalgröße").arg(ganz);
    // The original's own DIN size: 1:1 as far as the sheets' margins allow.
    const QString din =
        Formattabelle[std::size_t(p)].Bezeichnung(Poster->Papier()).section(QStringLiteral(" ("), 0, 0);
    // 99.5 and more rounds to 100, so the line says 1:1; 97.3, for example, shows 97 % and points
    // to the exact original-size entry.
    if (prozent >= 99.5)
        return tr("Maßstab 1:1: %1 wie das Original").arg(din);
    return tr("%1 wie das Original, wegen der Ränder %2 % groß; genau 1:1 mit „%3“")
        .arg(din)
        .arg(ganz)
        .arg(OriginalBezeichnung());
}

void TFormatPage::Aufteilungsvorschau()
{
    const int p = Formatbox->currentIndex();
    // Entries 0 to 3 each have their own drawing; every other index, including -1 and the original
    // entry, shows the fifth.
    const int shown = (p >= 0 && p <= 3) ? p : 4;
    for (int i = 0; i < 5; ++i) DivisionImages[size_t(i)]->setVisible(i == shown);
}

void TFormatPage::ShowFirstTime()
{
    // The first showing runs a full FormatboxChange once; FormatboxChanged also tells setPaper
    // that the labels have been filled.
    if (FormatboxChanged) return;
    FormatboxChanged = true;
    FormatboxChange();
}

int TFormatPage::formatIndex() const
{
    return Formatbox->currentIndex();
}

int TFormatPage::storedFormatIndex() const
{
    // The original entry is not stored, since whether it exists depends on the picture; the last
    // table entry is returned in its place.
    return IstListenIndex(Formatbox->currentIndex()) ? Formatbox->currentIndex() : m_letzterTabelleneintrag;
}

QString TFormatPage::formatText() const
{
    return Formatbox->currentText();
}

void TFormatPage::setFormatIndex(int index)
{
    // Blocked, so FormatboxChange does not run: setting an index neither recalculates the labels
    // nor invalidates the split.
    const QSignalBlocker block(Formatbox);
    Formatbox->setCurrentIndex(index);
    if (IstListenIndex(index)) m_letzterTabelleneintrag = index;
}

void TFormatPage::setPaper(const TPapier &paper)
{
    const QStringList texte = formatListTexts(paper);
    {
        const QSignalBlocker block(Formatbox);
        // Bounded by both counts: entries beyond the new texts keep their own text.
        for (int i = 0; i < Formatbox->count() && i < texte.size(); ++i) Formatbox->setItemText(i, texte.at(i));
    }
    // The closed box shows the longest name in full.
    Formatbox->updateGeometry();
    // Resolution and rating change with the paper; before the page was first
    // shown there is nothing to update.
    if (FormatboxChanged) CalcFormat();
}

bool TFormatPage::landscape() const
{
    return RadioButton2->isChecked();
}

void TFormatPage::setLandscape(bool landscape)
{
    // setChecked does not emit clicked, so the click handler is called directly to mark the split
    // stale.
    if (landscape)
        RadioButton2->setChecked(true), RadioButton2Click();
    else
        RadioButton1->setChecked(true), RadioButton1Click();
}

void TFormatPage::reserveQualityRoom()
{
    // The label gets room for its widest possible rating, so the layout does not shift as the
    // rating changes.
    int longest = 0;
    for (const QString &word : TPoster::Bewertungen())
        longest = qMax(longest, label_quali->fontMetrics().horizontalAdvance(word));
    label_quali->setMinimumWidth(longest + 2);
}

int TFormatPage::visibleDivisionPicture() const
{
    // isHidden reflects the explicit setVisible calls even while the page is not on screen, unlike
    // isVisible.
    for (int i = 0; i < 5; ++i)
        if (!DivisionImages[size_t(i)]->isHidden()) return i;
    return -1;
}

// Either orientation change makes the current split stale.
void TFormatPage::RadioButton1Click()
{
    if (Poster) Poster->aufgeteilt = false;
}

void TFormatPage::RadioButton2Click()
{
    if (Poster) Poster->aufgeteilt = false;
}
