// The window's settings: read at creation, written at destruction, both by
// walking one table in the order of the settings file.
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

// One key of the section "Settings". Up-downs and check boxes need only
// their control, default and range; the others read and write themselves.
struct TSetting {
    const char *key;
    QSpinBox *TMainDlg::*upDown = nullptr;
    QCheckBox *TMainDlg::*check = nullptr;
    int def = 0;
    int min = 0;
    int max = 0;
    std::function<void(TMainDlg &, TVxIni &, const QString &)> read;
    std::function<void(TMainDlg &, TVxIni &, const QString &)> write;
};

TSetting upDown(const char *key, QSpinBox *TMainDlg::*ud, int def, int min, int max)
{
    return {key, ud, nullptr, def, min, max, {}, {}};
}

TSetting check(const char *key, QCheckBox *TMainDlg::*cb, bool def)
{
    return {key, nullptr, cb, def ? 1 : 0, 0, 1, {}, {}};
}

const std::vector<TSetting> &settingsTable()
{
    static const std::vector<TSetting> table = {
        {"FilterIndex", nullptr, nullptr, 1, 0, 0,
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             const int filterIndex = ini.ReadInteger(kSettings, key, 1);
             const QStringList filters = w.OpenPicDlg->nameFilters();
             if (filterIndex >= 1 && filterIndex <= filters.size())
                 w.OpenPicDlg->selectNameFilter(filters.at(filterIndex - 1));
         },
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             const int filterIndex = w.OpenPicDlg->nameFilters().indexOf(w.OpenPicDlg->selectedNameFilter()) + 1;
             ini.WriteInteger(kSettings, key, filterIndex > 0 ? filterIndex : 1);
         }},
        {"OpenPicDlgDir", nullptr, nullptr, 0, 0, 0,
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             const QString dir = ini.ReadString(kSettings, key, QString());
             if (!dir.isEmpty()) OD_SetInitialFile(w.OpenPicDlg, dir);
         },
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             const QString chosen = w.OpenPicDlg->selectedFiles().value(0);
             if (!chosen.isEmpty())
                 ini.WriteString(kSettings, key, QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
         }},
        {"PagesFormat", nullptr, nullptr, 0, 0, FormatAnzahl - 1,
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             // An index outside the list would leave the format page without a
             // size to work with; such a value counts as the first size.
             int pagesFormat = ini.ReadInteger(kSettings, key, 0);
             if (!IstListenIndex(pagesFormat)) pagesFormat = 0;
             const QSignalBlocker block(w.Formatbox);
             w.Formatbox->setCurrentIndex(pagesFormat);
         },
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             ini.WriteInteger(kSettings, key, w.Formatbox->currentIndex());
         }},
        {"PrinterIndex", nullptr, nullptr, 0, 0, 0,
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             w.IniPrinterIdx = qMax(0, ini.ReadInteger(kSettings, key, deps::currentPrinterIndex()));
         },
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             if (w.Druckerliste->currentIndex() >= 0)
                 ini.WriteInteger(kSettings, key, w.Druckerliste->currentIndex());
         }},
        upDown("Copies", &TMainDlg::udCopies, 1, 1, 999),
        check("PrintBorder", &TMainDlg::cbPrintBorder, false),
        check("PrintGlueBorder", &TMainDlg::cbPrintGlueBorder, true),
        check("PrintHelpLines", &TMainDlg::cbPrintHelpLines, true),
        {"HelpLinesColor", nullptr, nullptr, 0xC0C0C0, 0, 0,
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             w.cpbHelpLines->SetSelectionColor(
                 HexToColor(ini.ReadString(kSettings, key, QStringLiteral("C0C0C0")), clNone));
         },
         [](TMainDlg &w, TVxIni &ini, const QString &key) {
             // clNone has no RGB value of its own; it is written as white.
             const TColor c = w.cpbHelpLines->SelectionColor();
             ini.WriteString(kSettings, key, ColorToHex(c == clNone ? 0xFFFFFF : ColorToRGB(c)));
         }},
        upDown("GlueBorderWidth", &TMainDlg::udGlueBorderWidth, 10, 5, 50),
        upDown("BorderLeft", &TMainDlg::udBorderLeft, 0, 0, 99),
        upDown("BorderTop", &TMainDlg::udBorderTop, 0, 0, 99),
        upDown("BorderRight", &TMainDlg::udBorderRight, 0, 0, 99),
        upDown("BorderBottom", &TMainDlg::udBorderBottom, 0, 0, 99),
        upDown("udPassImgWidth", &TMainDlg::udPassImgWidth, 50, 1, 999),
        upDown("udPassImgDistance", &TMainDlg::udPassImgDistance, 10, 0, 999),
        upDown("udPassImgMaxCnt", &TMainDlg::udPassImgMaxCnt, 9, 1, 999),
        upDown("PassImgBorderLeft", &TMainDlg::udPassImgBorderLeft, 15, 0, 99),
        upDown("PassImgBorderTop", &TMainDlg::udPassImgBorderTop, 15, 0, 99),
        upDown("PassImgBorderRight", &TMainDlg::udPassImgBorderRight, 15, 0, 99),
        upDown("PassImgBorderBottom", &TMainDlg::udPassImgBorderBottom, 15, 0, 99),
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
        if (s.upDown) (this->*s.upDown)->setRange(s.min, s.max);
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
        const QString key = QString::fromLatin1(s.key);
        if (s.read) {
            s.read(*this, ini, key);
        } else if (s.upDown) {
            // The value lands in the up-down's range whatever the file says.
            UD_SetPosition(this->*s.upDown, ini.ReadInteger(kSettings, key, s.def));
        } else if (s.check) {
            // A changed state runs the box's click handler (through its
            // toggled signal), so that dependent controls follow.
            (this->*s.check)->setChecked(ini.ReadBool(kSettings, key, s.def != 0));
        }
    }
}

void TMainDlg::WriteSettings()
{
    TVxIni ini(iniName());
    CB_SaveHistory(cbFileName, ini, kImgFile);
    for (const TSetting &s : settingsTable()) {
        const QString key = QString::fromLatin1(s.key);
        if (s.write)
            s.write(*this, ini, key);
        else if (s.upDown)
            ini.WriteInteger(kSettings, key, (this->*s.upDown)->value());
        else if (s.check)
            ini.WriteBool(kSettings, key, (this->*s.check)->isChecked());
    }
}
