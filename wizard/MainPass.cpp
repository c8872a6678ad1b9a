// The passport-photo page: several copies of the picture on one sheet.
#include "wizard/Main.h"

#include "wizard/WizardControls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace wizard;

// Stacks two groups of the same fixed width 209 in a left column, the settings and the margins.
// The right stretch and the bottom stretch keep the groups in the top-left corner. The spin boxes'
// ranges are set elsewhere, by ApplySettingRanges.
void TMainDlg::createPassPage()
{
    auto *h = new QHBoxLayout(tsPassImages);
    h->setContentsMargins(0, 8, 0, 8);
    auto *col = new QVBoxLayout;
    auto *gSet = new QGroupBox(QStringLiteral("Einstellungen"), tsPassImages);
    gSet->setFixedWidth(209);
    auto *f1 = new QFormLayout(gSet);
    // Width, distance and count get the 3-digit size; the four margins below get the 2-digit size.
    udPassImgWidth = upDown("udPassImgWidth", 3, gSet);
    udPassImgDistance = upDown("udPassImgDistance", 3, gSet);
    udPassImgMaxCnt = upDown("udPassImgMaxCnt", 3, gSet);
    f1->addRow(QStringLiteral("Breite"), unitRow(udPassImgWidth, gSet));
    f1->addRow(QStringLiteral("Abstand"), unitRow(udPassImgDistance, gSet));
    // The count is a plain number, so its row holds the bare spin box with no unit row.
    f1->addRow(QStringLiteral("Anzahl maximal"), udPassImgMaxCnt);
    col->addWidget(gSet);
    auto *gBorder = new QGroupBox(QStringLiteral("Ränder"), tsPassImages);
    gBorder->setFixedWidth(209);
    auto *f2 = new QFormLayout(gBorder);
    udPassImgBorderLeft = upDown("udPassImgBorderLeft", 2, gBorder);
    udPassImgBorderTop = upDown("udPassImgBorderTop", 2, gBorder);
    udPassImgBorderRight = upDown("udPassImgBorderRight", 2, gBorder);
    udPassImgBorderBottom = upDown("udPassImgBorderBottom", 2, gBorder);
    f2->addRow(QStringLiteral("Links"), unitRow(udPassImgBorderLeft, gBorder));
    f2->addRow(QStringLiteral("Oben"), unitRow(udPassImgBorderTop, gBorder));
    f2->addRow(QStringLiteral("Rechts"), unitRow(udPassImgBorderRight, gBorder));
    f2->addRow(QStringLiteral("Unten"), unitRow(udPassImgBorderBottom, gBorder));
    col->addWidget(gBorder);
    col->addStretch(1);
    h->addLayout(col);
    h->addStretch(1);
}
