// The window's settings: read at creation, written at destruction.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/mBild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSpinBox>

#include "vxlib/app/RegMaster.h"
#include "vxlib/app/VxIniUtil.h"
#include "vxlib/app/VxUtil.h"
#include "vxlib/ini/VxIni.h"

using namespace wizard;

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kImgFile = QStringLiteral("ImgFile");

// The value lands in the up-down's range whatever the file says.
void readUpDown(TVxIni &ini, QSpinBox *ud, const QString &key, int def)
{
    UD_SetPosition(ud, ini.ReadInteger(kSettings, key, def));
}

// A check box restored from the file runs its click handler when its state
// changes, so that dependent controls follow (the toggled signal does that).
void readCheck(TVxIni &ini, QCheckBox *cb, const QString &key, bool def)
{
    cb->setChecked(ini.ReadBool(kSettings, key, def));
}

} // namespace

QString TMainDlg::iniName() const
{
    return AppMaster->GetIniName();
}

void TMainDlg::ReadSettings()
{
    TVxIni ini(iniName());
    {
        // Filling the history is no edit of the name.
        const QSignalBlocker block(cbFileName);
        CB_LoadHistory(cbFileName, ini, kImgFile, QString(), true);
    }
    const int filterIndex = ini.ReadInteger(kSettings, QStringLiteral("FilterIndex"), 1);
    const QStringList filters = OpenPicDlg->nameFilters();
    if (filterIndex >= 1 && filterIndex <= filters.size()) OpenPicDlg->selectNameFilter(filters.at(filterIndex - 1));
    const QString dir = ini.ReadString(kSettings, QStringLiteral("OpenPicDlgDir"), QString());
    if (!dir.isEmpty()) OD_SetInitialFile(OpenPicDlg, dir);

    {
        // An index outside the list would leave the format page without a
        // size to work with; such a value counts as the first size.
        int pagesFormat = ini.ReadInteger(kSettings, QStringLiteral("PagesFormat"), 0);
        if (pagesFormat < 0 || pagesFormat >= Formatbox->count()) pagesFormat = 0;
        const QSignalBlocker block(Formatbox);
        Formatbox->setCurrentIndex(pagesFormat);
    }
    IniPrinterIdx = qMax(0, ini.ReadInteger(kSettings, QStringLiteral("PrinterIndex"), deps::currentPrinterIndex()));
    readUpDown(ini, udCopies, QStringLiteral("Copies"), 1);
    readCheck(ini, cbPrintBorder, QStringLiteral("PrintBorder"), false);
    readCheck(ini, cbPrintGlueBorder, QStringLiteral("PrintGlueBorder"), true);
    readCheck(ini, cbPrintHelpLines, QStringLiteral("PrintHelpLines"), true);
    HelpLinesColor = HexToColor(ini.ReadString(kSettings, QStringLiteral("HelpLinesColor"), QStringLiteral("C0C0C0")), clNone);
    readUpDown(ini, udGlueBorderWidth, QStringLiteral("GlueBorderWidth"), 10);
    readUpDown(ini, udBorderLeft, QStringLiteral("BorderLeft"), 0);
    readUpDown(ini, udBorderTop, QStringLiteral("BorderTop"), 0);
    readUpDown(ini, udBorderRight, QStringLiteral("BorderRight"), 0);
    readUpDown(ini, udBorderBottom, QStringLiteral("BorderBottom"), 0);
    readUpDown(ini, udPassImgWidth, QStringLiteral("udPassImgWidth"), 50);
    readUpDown(ini, udPassImgDistance, QStringLiteral("udPassImgDistance"), 10);
    readUpDown(ini, udPassImgMaxCnt, QStringLiteral("udPassImgMaxCnt"), 9);
    readUpDown(ini, udPassImgBorderLeft, QStringLiteral("PassImgBorderLeft"), 15);
    readUpDown(ini, udPassImgBorderTop, QStringLiteral("PassImgBorderTop"), 15);
    readUpDown(ini, udPassImgBorderRight, QStringLiteral("PassImgBorderRight"), 15);
    readUpDown(ini, udPassImgBorderBottom, QStringLiteral("PassImgBorderBottom"), 15);
}

void TMainDlg::WriteSettings()
{
    TVxIni ini(iniName());
    CB_SaveHistory(cbFileName, ini, kImgFile);
    const int filterIndex = OpenPicDlg->nameFilters().indexOf(OpenPicDlg->selectedNameFilter()) + 1;
    ini.WriteInteger(kSettings, QStringLiteral("FilterIndex"), filterIndex > 0 ? filterIndex : 1);
    const QString chosen = OpenPicDlg->selectedFiles().value(0);
    if (!chosen.isEmpty())
        ini.WriteString(kSettings, QStringLiteral("OpenPicDlgDir"), QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
    ini.WriteInteger(kSettings, QStringLiteral("PagesFormat"), Formatbox->currentIndex());
    if (Druckerliste->currentIndex() >= 0)
        ini.WriteInteger(kSettings, QStringLiteral("PrinterIndex"), Druckerliste->currentIndex());
    ini.WriteInteger(kSettings, QStringLiteral("Copies"), udCopies->value());
    ini.WriteBool(kSettings, QStringLiteral("PrintBorder"), cbPrintBorder->isChecked());
    ini.WriteBool(kSettings, QStringLiteral("PrintGlueBorder"), cbPrintGlueBorder->isChecked());
    ini.WriteBool(kSettings, QStringLiteral("PrintHelpLines"), cbPrintHelpLines->isChecked());
    // clNone has no RGB value of its own; it is written as white.
    ini.WriteString(kSettings, QStringLiteral("HelpLinesColor"),
                    ColorToHex(HelpLinesColor == clNone ? 0xFFFFFF : HelpLinesColor));
    ini.WriteInteger(kSettings, QStringLiteral("GlueBorderWidth"), udGlueBorderWidth->value());
    ini.WriteInteger(kSettings, QStringLiteral("BorderLeft"), udBorderLeft->value());
    ini.WriteInteger(kSettings, QStringLiteral("BorderTop"), udBorderTop->value());
    ini.WriteInteger(kSettings, QStringLiteral("BorderRight"), udBorderRight->value());
    ini.WriteInteger(kSettings, QStringLiteral("BorderBottom"), udBorderBottom->value());
    ini.WriteInteger(kSettings, QStringLiteral("udPassImgWidth"), udPassImgWidth->value());
    ini.WriteInteger(kSettings, QStringLiteral("udPassImgDistance"), udPassImgDistance->value());
    ini.WriteInteger(kSettings, QStringLiteral("udPassImgMaxCnt"), udPassImgMaxCnt->value());
    ini.WriteInteger(kSettings, QStringLiteral("PassImgBorderLeft"), udPassImgBorderLeft->value());
    ini.WriteInteger(kSettings, QStringLiteral("PassImgBorderTop"), udPassImgBorderTop->value());
    ini.WriteInteger(kSettings, QStringLiteral("PassImgBorderRight"), udPassImgBorderRight->value());
    ini.WriteInteger(kSettings, QStringLiteral("PassImgBorderBottom"), udPassImgBorderBottom->value());
}
