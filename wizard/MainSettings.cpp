// The window's settings: read at creation, written at destruction, both by
// walking one table in the order of the settings file.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/Einstellungen.h"
#include "poster/mBild.h"
#include "i18n/Sprache.h"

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
    const char *upDown = nullptr;   // object names: the controls belong to the pages
    const char *check = nullptr;
    std::function<void(TMainDlg &, TVxIni &, const TEinstellung &)> read;
    std::function<void(TMainDlg &, TVxIni &, const TEinstellung &)> write;
};

TSetting upDown(const TEinstellung &e, const char *ud)
{
    return {e, ud, nullptr, {}, {}};
}

TSetting check(const TEinstellung &e, const char *cb)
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
             w.tsPageFormat->setFormatIndex(pagesFormat);
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             ini.WriteInteger(kSettings, e.Name(), w.tsPageFormat->storedFormatIndex());
         }},
        {einstellung::PrinterIndex, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             w.tsPrint->setStoredPrinterIndex(qMax(e.Min, ini.ReadInteger(kSettings, e.Name(), deps::currentPrinterIndex())));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             if (w.tsPrint->selectedPrinterIndex() >= 0)
                 ini.WriteInteger(kSettings, e.Name(), w.tsPrint->selectedPrinterIndex());
         }},
        {einstellung::Paper, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // Without a paper of its own the window proposes the printer's.
             const TPapier *papier = PapierZuKennung(ini.ReadString(kSettings, e.Name(), QString()));
             w.SetPaper(papier ? *papier
                               : PapierVon(deps::printerDefaultPaper(w.tsPrint->storedPrinterIndex())
                                               .value_or(TPapierart::A4)));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             ini.WriteString(kSettings, e.Name(), w.tsPrint->paper().Kennung());
         }},
        upDown(einstellung::Copies, "udCopies"),
        check(einstellung::PrintBorder, "cbPrintBorder"),
        check(einstellung::PrintGlueBorder, "cbPrintGlueBorder"),
        check(einstellung::PrintHelpLines, "cbPrintHelpLines"),
        {einstellung::HelpLinesColor, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             w.tsPrint->setHelpLinesColour(
                 HexToColor(ini.ReadString(kSettings, e.Name(), ColorToHex(e.VorgabeFarbe())), clNone));
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // clNone has no RGB value of its own; it is written as white.
             const TColor c = w.tsPrint->helpLinesColour();
             ini.WriteString(kSettings, e.Name(), ColorToHex(c == clNone ? 0xFFFFFF : ColorToRGB(c)));
         }},
        upDown(einstellung::GlueBorderWidth, "udGlueBorderWidth"),
        upDown(einstellung::BorderLeft, "udBorderLeft"),
        upDown(einstellung::BorderTop, "udBorderTop"),
        upDown(einstellung::BorderRight, "udBorderRight"),
        upDown(einstellung::BorderBottom, "udBorderBottom"),
        upDown(einstellung::PassImgWidth, "udPassImgWidth"),
        upDown(einstellung::PassImgDistance, "udPassImgDistance"),
        upDown(einstellung::PassImgMaxCnt, "udPassImgMaxCnt"),
        upDown(einstellung::PassImgBorderLeft, "udPassImgBorderLeft"),
        upDown(einstellung::PassImgBorderTop, "udPassImgBorderTop"),
        upDown(einstellung::PassImgBorderRight, "udPassImgBorderRight"),
        upDown(einstellung::PassImgBorderBottom, "udPassImgBorderBottom"),
        {einstellung::Language, nullptr, nullptr,
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // Anything but a language of the program counts as the system's.
             const auto s = sprache::AusKuerzel(ini.ReadString(kSettings, e.Name(), QString()));
             w.Sprachwahl = s ? sprache::Kuerzel(*s) : QString();
             w.tsChoseFile->setLanguageChoice(w.Sprachwahl);
         },
         [](TMainDlg &w, TVxIni &ini, const TEinstellung &e) {
             // The system's choice leaves no key behind.
             if (w.Sprachwahl.isEmpty())
                 ini.DeleteKey(kSettings, e.Name());
             else
                 ini.WriteString(kSettings, e.Name(), w.Sprachwahl);
         }},
    };
    return table;
}

} // namespace

template <class T>
T *TMainDlg::control(const char *name) const
{
    T *c = findChild<T *>(QLatin1String(name));
    Q_ASSERT(c);
    return c;
}

QString TMainDlg::iniName() const
{
    return AppMaster->GetIniName();
}

void TMainDlg::ApplySettingRanges()
{
    for (const TSetting &s : settingsTable())
        if (s.upDown) control<QSpinBox>(s.upDown)->setRange(s.e.Min, s.e.Max);
}

void TMainDlg::ReadSettings()
{
    TVxIni ini(iniName());
    tsChoseFile->loadHistory(ini, kImgFile);
    for (const TSetting &s : settingsTable()) {
        if (s.read) {
            s.read(*this, ini, s.e);
        } else if (s.upDown) {
            // The value lands in the up-down's range whatever the file says.
            UD_SetPosition(control<QSpinBox>(s.upDown), ini.ReadInteger(kSettings, s.e.Name(), s.e.Vorgabe));
        } else if (s.check) {
            // A changed state runs the box's click handler (through its
            // toggled signal), so that dependent controls follow.
            control<QCheckBox>(s.check)->setChecked(ini.ReadBool(kSettings, s.e.Name(), s.e.VorgabeSchalter()));
        }
    }
}

void TMainDlg::WriteSettings()
{
    TVxIni ini(iniName());
    tsChoseFile->saveHistory(ini, kImgFile);
    for (const TSetting &s : settingsTable()) {
        if (s.write)
            s.write(*this, ini, s.e);
        else if (s.upDown)
            ini.WriteInteger(kSettings, s.e.Name(), control<QSpinBox>(s.upDown)->value());
        else if (s.check)
            ini.WriteBool(kSettings, s.e.Name(), control<QCheckBox>(s.check)->isChecked());
    }
}
