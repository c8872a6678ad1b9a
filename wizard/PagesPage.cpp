// The page selection page: the list of sheets and which of them to print.
#include "wizard/PagesPage.h"

#include "wizard/WizardControls.h"
#include "platform/DialogService.h"
#include "poster/mBild.h"
#include "vxlib/progress/ProgressDlg.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace wizard;

namespace {
// Each row keeps the index of its tile in Poster->Einzelbilder under this role. Empty tiles get no
// row, so row and tile index can differ: with tiles 0 to 3 and tile 1 empty, rows 0, 1 and 2 hold
// 0, 2 and 3. Code that reaches a tile from a row goes through rowTileIndex, never through the row
// number.
constexpr int TileRole = Qt::UserRole + 1;

// The button takes its object name for lookups by name and is handed to bindButton together with
// the action that drives it.
QPushButton *actionButton(QAction *action, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    bindButton(b, action);
    return b;
}
} // namespace

// Poster is a reference to the owner's unique_ptr, so the page always sees the poster the owner
// holds now, which may be none. Most methods return early while it is empty.
TPagesPage::TPagesPage(const std::unique_ptr<TPoster> &poster, TProgressDlg *progress, QAction *selectAll,
                       QAction *selectNone, QAction *selectInvert, QWidget *parent)
    : QWidget(parent), Poster(poster), ProgressDlg(progress)
{
    setObjectName(QStringLiteral("tsPagesToPrint"));
    setAutoFillBackground(true);
    auto *tsPagesToPrint = this;
    auto *h = new QHBoxLayout(tsPagesToPrint);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(8);

    auto *gPages = new QGroupBox(tr("Druckseiten"), tsPagesToPrint);
    gPages->setObjectName(QStringLiteral("gbDruckseiten"));
    gPages->setFixedWidth(317);
    auto *v = new QVBoxLayout(gPages);
    auto *intro = new QLabel(tr("Wählen Sie die Seiten aus, die Sie drucken möchten. "), gPages);
    intro->setWordWrap(true);
    v->addWidget(intro);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(tr("Ausgewählt: "), gPages));
    label_gewaehlt = new QLabel(gPages);
    label_gewaehlt->setObjectName(QStringLiteral("label_gewaehlt"));
    countRow->addWidget(label_gewaehlt, 1);
    v->addLayout(countRow);
    auto *listRow = new QHBoxLayout;
    Checklist = new QListWidget(gPages);
    Checklist->setObjectName(QStringLiteral("Checklist"));
    Checklist->setFixedSize(197, 261);
    Checklist->setUniformItemSizes(true);
    listRow->addWidget(Checklist, 0, Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(new QLabel(tr("Auswählen"), gPages));
    btnPrintAll = actionButton(selectAll, "btnPrintAll", gPages);
    btnPrintNone = actionButton(selectNone, "btnPrintNone", gPages);
    btnPrintInvert = actionButton(selectInvert, "btnPrintInvert", gPages);
    buttons->addWidget(btnPrintAll);
    buttons->addWidget(btnPrintNone);
    buttons->addWidget(btnPrintInvert);
    buttons->addStretch(1);
    listRow->addLayout(buttons, 1);
    v->addLayout(listRow);
    v->addStretch(1);
    h->addWidget(gPages);

    gPreview = new QGroupBox(tr("Vorschau DIN A4"), tsPagesToPrint);
    gPreview->setObjectName(QStringLiteral("gbVorschau"));
    gPreview->setFixedWidth(265);
    auto *vp = new QVBoxLayout(gPreview);
    auto *sheet = new QFrame(gPreview);
    shpSheet = sheet;
    sheet->setObjectName(QStringLiteral("shpSheet"));
    sheet->setFixedSize(196, 276);
    sheet->setFrameShape(QFrame::Box);
    sheet->setStyleSheet(QStringLiteral("QFrame#shpSheet { background: white; border: 1px solid #a0a0a0; }"));
    auto *stack = new QStackedLayout(sheet);
    // StackAll shows the hint and the tile picture one over the other. ChecklistClick hides the
    // hint once a tile is shown, and SeiteninAuswahlbox shows it again when the list is refilled.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *hint = new QWidget(sheet);
    auto *hv = new QVBoxLayout(hint);
    auto *hintBig = new QLabel(tr("Vorschau"), hint);
    QFont f = hintBig->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    hintBig->setFont(f);
    hintBig->setAlignment(Qt::AlignCenter);
    auto *hintSmall = new QLabel(tr("Wählen Sie links eine Seite aus"), hint);
    hintSmall->setAlignment(Qt::AlignCenter);
    hintSmall->setWordWrap(true);
    for (QLabel *l : {hintBig, hintSmall}) l->setStyleSheet(QStringLiteral("color: grey"));
    hv->addStretch(1);
    hv->addWidget(hintBig);
    hv->addWidget(hintSmall);
    hv->addStretch(1);
    teilseitenHint = hint;
    teilseiten = new QLabel(sheet);
    teilseiten->setObjectName(QStringLiteral("teilseiten"));
    teilseiten->setFixedSize(182, 263);
    teilseiten->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    teilseiten->setContentsMargins(0, 0, 0, 0);
    auto *holder = new QWidget(sheet);
    auto *hl = new QVBoxLayout(holder);
    // These margins centre the 182-pixel picture in the 196-pixel sheet: 7 + 182 + 7 = 196.
    hl->setContentsMargins(7, 6, 7, 7);
    hl->addWidget(teilseiten, 0, Qt::AlignLeft | Qt::AlignTop);
    stack->addWidget(hint);
    stack->addWidget(holder);
    vp->addWidget(sheet, 0, Qt::AlignHCenter | Qt::AlignTop);
    vp->addStretch(1);
    h->addWidget(gPreview);
    h->addStretch(1);

    connect(Checklist, &QListWidget::currentRowChanged, this, [this] { ChecklistClick(); });
    // itemChanged fires for every row added and every check set. While the program sets checks in
    // bulk, m_settingChecks drops these signals, so the model is updated once afterwards and not
    // once per row.
    connect(Checklist, &QListWidget::itemChanged, this, [this] {
        if (!m_settingChecks) ChecklistClickCheck();
    });
    // The three actions differ only in the rule that maps a row's current check to its new one.
    connect(selectAll, &QAction::triggered, this, [this] { setChecks([](bool) { return true; }); });
    connect(selectNone, &QAction::triggered, this, [this] { setChecks([](bool) { return false; }); });
    connect(selectInvert, &QAction::triggered, this, [this] { setChecks([](bool checked) { return !checked; }); });
}

int TPagesPage::rowTileIndex(const QListWidgetItem *item)
{
    return item ? item->data(TileRole).toInt() : -1;
}

// When the poster is already cut, nothing changes. Aufteilen returns an error text, and an empty
// text means success. The list is refilled even after an error, from whatever tiles the model then
// holds.
void TPagesPage::Cut(int formatNumber, bool landscape)
{
    if (!Poster || Poster->aufgeteilt) return;   // tiles and checks from the last visit stand
    const QString f = Poster->Aufteilen(formatNumber, landscape, ProgressDlg);
    if (!f.isEmpty()) platform::showError(f);
    // FillingChecklist keeps ChecklistClickCheck from copying checks back into the model while the
    // rows are being rebuilt.
    FillingChecklist = true;
    SeiteninAuswahlbox();
    FillingChecklist = false;
    label_gewaehlt->setText(QString::number(Poster->Gesamtseiten()));
}

// Refills the list without cutting, so a poster must exist here: Gesamtseiten is called without a
// check.
void TPagesPage::TilesChanged()
{
    FillingChecklist = true;
    SeiteninAuswahlbox();
    FillingChecklist = false;
    label_gewaehlt->setText(QString::number(Poster->Gesamtseiten()));
}

void TPagesPage::setPaper(const TPapier &paper)
{
    gPreview->setTitle(tr("Vorschau %1").arg(paper.Bezeichnung()));
    // The sheet and the preview's room are as large as on A4 (196 x 276
    // around 182 x 259) less what the paper's preview is smaller.
    const QSize v = TPoster::VorschauGroesse(paper);
    // The sheet and the picture shrink by the same amount as the paper's preview falls short of
    // the A4 one. For a preview 10 pixels narrower, the sheet becomes 186 and the picture 172
    // pixels wide.
    const int dw = TPoster::VorschauBreite - v.width(), dh = TPoster::VorschauHoehe - v.height();
    shpSheet->setFixedSize(196 - dw, 276 - dh);
    teilseiten->setFixedSize(182 - dw, 263 - dh);
}

// The list is rebuilt from scratch. The preview is cleared and the hint comes back until a tile is
// shown again.
void TPagesPage::SeiteninAuswahlbox()
{
    if (!Poster) return;
    m_settingChecks = true;
    Checklist->clear();
    teilseiten->clear();
    teilseitenHint->setVisible(true);
    // Rows 15 pixels high, or as high as the font needs.
    const QSize rowSize(0, qMax(15, Checklist->fontMetrics().height() + 1));
    for (size_t i = 0; i < Poster->Einzelbilder.size(); ++i) {
        const TEinzelbild &tile = Poster->Einzelbilder[i];
        if (tile.Leer()) continue;   // no area, no row
        auto *item = new QListWidgetItem(tr("Teilseite %1  (%2x%3)")
                                             .arg(i + 1).arg(tile.Breite).arg(tile.Hoehe));
        // The tile index is stored because skipped empty tiles make row numbers useless for
        // reaching a tile.
        item->setData(TileRole, int(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(tile.Gewaehlt ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(rowSize);
        Checklist->addItem(item);
    }
    m_settingChecks = false;
    if (Checklist->count() > 0) {
        // The row change is made silently and ChecklistClick is called directly, so the first tile
        // is shown exactly once either way.
        const QSignalBlocker block(Checklist);
        Checklist->setCurrentRow(0);
    }
    if (Checklist->count() > 0) ChecklistClick();
}

// Copies each row's check into its tile's Gewaehlt. A row whose stored index lies outside the
// current tile vector is skipped, then the count label is refreshed from the model.
void TPagesPage::Auswahlseiten()
{
    if (!Poster) return;
    for (int r = 0; r < Checklist->count(); ++r) {
        const int i = rowTileIndex(Checklist->item(r));
        if (i >= 0 && size_t(i) < Poster->Einzelbilder.size())
            Poster->Einzelbilder[size_t(i)].Gewaehlt = Checklist->item(r)->checkState() == Qt::Checked;
    }
    label_gewaehlt->setText(QString::number(Poster->Gesamtseiten()));
}

// Shows the current row's tile. With no current row, or an index out of range, the preview and
// hint stay as they were and only the count is refreshed.
void TPagesPage::ChecklistClick()
{
    if (!Poster) return;
    if (QListWidgetItem *item = Checklist->currentItem()) {
        const int i = rowTileIndex(item);
        if (i >= 0 && size_t(i) < Poster->Einzelbilder.size()) {
            teilseiten->setPixmap(QPixmap::fromImage(Poster->Einzelbilder[size_t(i)].Teilbild));
            teilseitenHint->setVisible(false);
        }
    }
    label_gewaehlt->setText(QString::number(Poster->Gesamtseiten()));
}

void TPagesPage::ChecklistClickCheck()
{
    if (!FillingChecklist) Auswahlseiten();
}

// Inverting rows that are checked and unchecked gives unchecked and checked. itemChanged is muted
// for the loop, and the model is updated once at the end.
void TPagesPage::setChecks(const std::function<bool(bool)> &rule)
{
    m_settingChecks = true;
    for (int r = 0; r < Checklist->count(); ++r) {
        QListWidgetItem *item = Checklist->item(r);
        item->setCheckState(rule(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
    m_settingChecks = false;
    Auswahlseiten();
}
