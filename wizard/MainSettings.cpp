// The window's settings: read at creation, written at destruction, both by
// walking one table in the order of the settings file.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/Einstellungen.h"
#include "poster/mBild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <functional>
#include <vector>

#include "vxlib/app/RegMaster.h"
#include "vxlib/colour/ColorPickerButton.h"
#include "vxlib/app/VxIniUtil.h"
#include "vxlib/util/VxUtil.h"
#include "vxlib/ini/VxIni.h"

using namespace wizard;

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kImgFile = QStringLiteral("ImgFile");

// One key of the section "Settings" and the control that shows it; key,
// default and range come from the settings table. Up-downs and check boxes
// need nothing more; the others read and write themselves.
struct TSetting {
    const TEinstellung &e;
    QSpinBox *TMainDlg::*upDown = nullptr;
    QCheckBox *TMainDlg::*check = nullptr;
    std::function<void(TMainDlg &, TVxIni &, const TEinstellung &)> read;
    std::function<void(TMainDlg &, TVxIni &, const TEinstellung &)> write;
};

TSetting upDown(const TEinstellung &e, QSpinBox *TMainDlg::*ud)
{
    return {e, ud, nullptr, {}, {}};
}

TSetting check(const TEinstellung &e, QCheckBox *TMainDlg::*cb)
{
    return {e, nullptr, cb, {}, {}};
}

const std::vector<TSetting> &settingsTable()
{
    static const std::vector<TSetting> table = {
        {einstellung::FilterIndex, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             const int filterIndex = ini.ReadInteger(kSettings, e.Name(), e.Vorgabe);
             const QStringList filters = w.OpenPicDlg->nameFilters();
             if (filterIndex >= 1 && filterIndex <= filters.size())
                 w.OpenPicDlg->selectNameFilter(filters.at(filterIndex - 1));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             const int filterIndex = w.OpenPicDlg->nameFilters().indexOf(w.OpenPicDlg->selectedNameFilter()) + 1;
             ini.WriteInteger(kSettings, e.Name(), filterIndex > 0 ? filterIndex : e.Vorgabe);
         }},
        {einstellung::OpenPicDlgDir, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             const QString dir = ini.ReadString(kSettings, e.Name(), QString());
             if (!dir.isEmpty()) OD_SetInitialFile(w.OpenPicDlg, dir);
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             const QString chosen = w.OpenPicDlg->selectedFiles().value(0);
             if (!chosen.isEmpty())
                 ini.WriteString(kSettings, e.Name(), QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
         }},
        {einstellung::PagesFormat, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // An index outside the list would leave the format page without a
             // size to work with; such a value counts as the first size.
             int pagesFormat = ini.ReadInteger(kSettings, e.Name(), e.Vorgabe);
             if (!e.ImBereich(pagesFormat)) pagesFormat = e.Vorgabe;
             const QSignalBlocker block(w.Formatbox);
             w.Formatbox->setCurrentIndex(pagesFormat);
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             ini.WriteInteger(kSettings, e.Name(), w.Formatbox->currentIndex());
         }},
        {einstellung::PrinterIndex, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             w.IniPrinterIdx = qMax(e.Min, ini.ReadInteger(kSettings, e.Name(), deps::currentPrinterIndex()));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             if (w.Druckerliste->currentIndex() >= 0)
                 ini.WriteInteger(kSettings, e.Name(), w.Druckerliste->currentIndex());
         }},
        upDown(einstellung::Copies, &TMainDlg::udCopies),
        check(einstellung::PrintBorder, &TMainDlg::cbPrintBorder),
        check(einstellung::PrintGlueBorder, &TMainDlg::cbPrintGlueBorder),
        check(einstellung::PrintHelpLines, &TMainDlg::cbPrintHelpLines),
        {einstellung::HelpLinesColor, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             w.cpbHelpLines->SetSelectionColor(
                 HexToColor(ini.ReadString(kSettings, e.Name(), ColorToHex(e.VorgabeFarbe())), clNone));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // clNone has no RGB value of its own; it is written as white.
             const TColor c = w.cpbHelpLines->SelectionColor();
             ini.WriteString(kSettings, e.Name(), ColorToHex(c == clNone ? 0xFFFFFF : ColorToRGB(c)));
         }},
        upDown(einstellung::GlueBorderWidth, &TMainDlg::udGlueBorderWidth),
        upDown(einstellung::BorderLeft, &TMainDlg::udBorderLeft),
        upDown(einstellung::BorderTop, &TMainDlg::udBorderTop),
        upDown(einstellung::BorderRight, &TMainDlg::udBorderRight),
        upDown(einstellung::BorderBottom, &TMainDlg::udBorderBottom),
        upDown(einstellung::PassImgWidth, &TMainDlg::udPassImgWidth),
        upDown(einstellung::PassImgDistance, &TMainDlg::udPassImgDistance),
        upDown(einstellung::PassImgMaxCnt, &TMainDlg::udPassImgMaxCnt),
        upDown(einstellung::PassImgBorderLeft, &TMainDlg::udPassImgBorderLeft),
        upDown(einstellung::PassImgBorderTop, &TMainDlg::udPassImgBorderTop),
        upDown(einstellung::PassImgBorderRight, &TMainDlg::udPassImgBorderRight),
        upDown(einstellung::PassImgBorderBottom, &TMainDlg::udPassImgBorderBottom),
    };
    return table;
}

} // namespace

QString TMainDlg::iniName() const
{
    return AppMaster->GetIniName();
}

void TMainDlg::ApplySettingRanges()
{
    for (const TSetting &s : settingsTable())
        if (s.upDown) (this->*s.upDown)->setRange(s.e.Min, s.e.Max);
}

void TMainDlg::ReadSettings()
{
    TVxIni ini(iniName());
    {
        // Filling the history is no edit of the name.
        const QSignalBlocker block(cbFileName);
        CB_LoadHistory(cbFileName, ini, kImgFile, QString(), true);
    }
    for (const TSetting &s : settingsTable()) {
        if (s.read) {
            s.read(*this, ini, s.e);
        } else if (s.upDown) {
            // The value lands in the up-down's range whatever the file says.
            UD_SetPosition(this->*s.upDown, ini.ReadInteger(kSettings, s.e.Name(), s.e.Vorgabe));
        } else if (s.check) {
            // A changed state runs the box's click handler (through its
            // toggled signal), so that dependent controls follow.
            (this->*s.check)->setChecked(ini.ReadBool(kSettings, s.e.Name(), s.e.VorgabeSchalter()));
        }
    }
}

void TMainDlg::WriteSettings()
{
    TVxIni ini(iniName());
    CB_SaveHistory(cbFileName, ini, kImgFile);
    for (const TSetting &s : settingsTable()) {
        if (s.write)
            s.write(*this, ini, s.e);
        else if (s.upDown)
            ini.WriteInteger(kSettings, s.e.Name(), (this->*s.upDown)->value());
        else if (s.check)
            ini.WriteBool(kSettings, s.e.Name(), (this->*s.check)->isChecked());
    }
}
