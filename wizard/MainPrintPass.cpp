// The printer page and the passport-photo page: their controls hold settings
// that the window keeps across runs.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/mBild.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace wizard;

namespace {

// The range comes with the settings (ApplySettingRanges).
QSpinBox *upDown(const char *name, int maxChars, QWidget *parent)
{
    // No range is set here, so a new QSpinBox keeps Qt's 0 to 99 until ApplySettingRanges. The
    // width grows by 8 px per expected digit: 3 digits give 76 px, 2 digits give 68 px. With group
    // separators off, 1000 shows as "1000".
    auto *sb = new QSpinBox(parent);
    sb->setObjectName(QLatin1String(name));
    sb->setGroupSeparatorShown(false);
    sb->setMinimumWidth(52 + 8 * maxChars);
    return sb;
}

// "label  [spin] mm" row.
QWidget *mmRow(QSpinBox *sb, QWidget *parent, const QString &unit = QStringLiteral("mm"))
{
    // The row is a margin-free container so it lines up in form layouts. The stretch keeps the
    // spin box and its unit at the left. The default unit is "mm"; an empty unit gives an empty
    // label.
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(sb);
    h->addWidget(new QLabel(unit, w));
    h->addStretch(1);
    return w;
}

} // namespace

// Two groups side by side: printer, copies and the chosen size on the left (aligned to the top),
// glue and extra margins on the right. The right-hand stretch keeps both at the left edge.
// acPrinterSettings must already exist.
void TMainDlg::createPrintPage()
{
    auto *h = new QHBoxLayout(tsPrint);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(8);

    auto *gSet = new QGroupBox(QStringLiteral("Einstellungen"), tsPrint);
    gSet->setObjectName(QStringLiteral("gbEinstellungen"));
    gSet->setFixedWidth(251);
    auto *v = new QVBoxLayout(gSet);
    v->addWidget(new QLabel(QStringLiteral("Drucker"), gSet));
    Druckerliste = new QComboBox(gSet);
    Druckerliste->setObjectName(QStringLiteral("Druckerliste"));
    v->addWidget(Druckerliste);
    auto *btnPrinterSetup = new QPushButton(acPrinterSettings->icon(), acPrinterSettings->text(), gSet);
    btnPrinterSetup->setObjectName(QStringLiteral("btnPrinterSetup"));
    btnPrinterSetup->setEnabled(false);   // the printer's dialog comes with the print run
    v->addWidget(btnPrinterSetup, 0, Qt::AlignLeft);
    v->addWidget(new QLabel(QStringLiteral("Exemplare"), gSet));
    udCopies = upDown("udCopies", 3, gSet);
    // The copies box has no unit, but it goes through mmRow anyway so it keeps the same left
    // alignment as the margin rows.
    v->addWidget(mmRow(udCopies, gSet, QString()));
    v->addWidget(new QLabel(QStringLiteral("Gewählte Druckgröße:"), gSet));
    formatanzeige = new QLabel(gSet);
    formatanzeige->setObjectName(QStringLiteral("formatanzeige"));
    v->addWidget(formatanzeige);
    v->addStretch(1);
    h->addWidget(gSet, 0, Qt::AlignTop);

    auto *gBorders = new QGroupBox(QStringLiteral("Ränder"), tsPrint);
    gBorders->setObjectName(QStringLiteral("gbRaender"));
    gBorders->setFixedWidth(331);
    auto *vb = new QVBoxLayout(gBorders);
    cbPrintGlueBorder = new QCheckBox(QStringLiteral("Kleberänder rechts und unten"), gBorders);
    cbPrintGlueBorder->setObjectName(QStringLiteral("cbPrintGlueBorder"));
    vb->addWidget(cbPrintGlueBorder);
    udGlueBorderWidth = upDown("udGlueBorderWidth", 2, gBorders);
    // The glue width's unit text reads "mm Breite" instead of the plain default.
    vb->addWidget(mmRow(udGlueBorderWidth, gBorders, QStringLiteral("mm Breite")));
    cbPrintBorder = new QCheckBox(QStringLiteral("Zusätzliche Ränder"), gBorders);
    cbPrintBorder->setObjectName(QStringLiteral("cbPrintBorder"));
    vb->addWidget(cbPrintBorder);
    cbPrintHelpLines = new QCheckBox(QStringLiteral("Hilfslinen für Schnitte"), gBorders);
    cbPrintHelpLines->setObjectName(QStringLiteral("cbPrintHelpLines"));
    // The help lines sit 18 px in, under "Zusätzliche Ränder", which switches them on and off.
    auto *indent = new QHBoxLayout;
    indent->addSpacing(18);
    indent->addWidget(cbPrintHelpLines);
    vb->addLayout(indent);
    vb->addWidget(new QLabel(QStringLiteral("Druckrand + zusätzlicher Rand"), gBorders));
    auto *form = new QFormLayout;
    udBorderLeft = upDown("udBorderLeft", 2, gBorders);
    udBorderTop = upDown("udBorderTop", 2, gBorders);
    udBorderRight = upDown("udBorderRight", 2, gBorders);
    udBorderBottom = upDown("udBorderBottom", 2, gBorders);
    form->addRow(QStringLiteral("Rand links"), mmRow(udBorderLeft, gBorders));
    form->addRow(QStringLiteral("Rand oben"), mmRow(udBorderTop, gBorders));
    form->addRow(QStringLiteral("Rand rechts"), mmRow(udBorderRight, gBorders));
    form->addRow(QStringLiteral("Rand unten"), mmRow(udBorderBottom, gBorders));
    vb->addLayout(form);
    vb->addStretch(1);
    h->addWidget(gBorders);
    h->addStretch(1);

    connect(cbPrintBorder, &QCheckBox::toggled, this, [this] { cbPrintBorderClick(); });
    connect(cbPrintGlueBorder, &QCheckBox::toggled, this, [this] { cbPrintGlueBorderClick(); });
    // Running both handlers once after connecting them applies the initial unchecked state: the
    // help lines, the margins and the glue width start disabled. Every control they touch must
    // exist by this point.
    cbPrintBorderClick();
    cbPrintGlueBorderClick();
}

// One checkbox governs the help lines and all four margin boxes; disabling them leaves their
// values in place.
void TMainDlg::cbPrintBorderClick()
{
    const bool c = cbPrintBorder->isChecked();
    cbPrintHelpLines->setEnabled(c);
    for (QSpinBox *sb : {udBorderLeft, udBorderTop, udBorderRight, udBorderBottom}) sb->setEnabled(c);
}

// The glue width is editable only while glue margins are checked.
void TMainDlg::cbPrintGlueBorderClick()
{
    udGlueBorderWidth->setEnabled(cbPrintGlueBorder->isChecked());
}

// Builds the passport page as one left column: a settings group (width, distance, maximum count)
// over a margins group, both 209 px wide. Stretches to the right and below keep the column in the
// top-left corner.
void TMainDlg::createPassPage()
{
    auto *h = new QHBoxLayout(tsPassImages);
    h->setContentsMargins(0, 8, 0, 8);
    auto *col = new QVBoxLayout;
    auto *gSet = new QGroupBox(QStringLiteral("Einstellungen"), tsPassImages);
    gSet->setFixedWidth(209);
    auto *f1 = new QFormLayout(gSet);
    udPassImgWidth = upDown("udPassImgWidth", 3, gSet);
    udPassImgDistance = upDown("udPassImgDistance", 3, gSet);
    udPassImgMaxCnt = upDown("udPassImgMaxCnt", 3, gSet);
    f1->addRow(QStringLiteral("Breite"), mmRow(udPassImgWidth, gSet));
    f1->addRow(QStringLiteral("Abstand"), mmRow(udPassImgDistance, gSet));
    // The maximum count is a number of pictures, not a length, so it goes in without an "mm" row.
    f1->addRow(QStringLiteral("Anzahl maximal"), udPassImgMaxCnt);
    col->addWidget(gSet);
    auto *gBorder = new QGroupBox(QStringLiteral("Ränder"), tsPassImages);
    gBorder->setFixedWidth(209);
    auto *f2 = new QFormLayout(gBorder);
    udPassImgBorderLeft = upDown("udPassImgBorderLeft", 2, gBorder);
    udPassImgBorderTop = upDown("udPassImgBorderTop", 2, gBorder);
    udPassImgBorderRight = upDown("udPassImgBorderRight", 2, gBorder);
    udPassImgBorderBottom = upDown("udPassImgBorderBottom", 2, gBorder);
    f2->addRow(QStringLiteral("Links"), mmRow(udPassImgBorderLeft, gBorder));
    f2->addRow(QStringLiteral("Oben"), mmRow(udPassImgBorderTop, gBorder));
    f2->addRow(QStringLiteral("Rechts"), mmRow(udPassImgBorderRight, gBorder));
    f2->addRow(QStringLiteral("Unten"), mmRow(udPassImgBorderBottom, gBorder));
    col->addWidget(gBorder);
    col->addStretch(1);
    h->addLayout(col);
    h->addStretch(1);
}
