// The window's settings: read at creation, written at destruction.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSpinBox>

#if defined(TAFELIX_HAVE_VXINIUTIL)
#include "vxlib/app/VxIniUtil.h"
#include "vxlib/ini/VxIni.h"
#endif

using namespace wizard;

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kImgFile = QStringLiteral("ImgFile");
constexpr quint32 kClNone = 0x1FFFFFFF;

// The settings file for one block of reads or writes; without the library's
// settings file every value reads as its default and nothing is written.
class SettingsFile {
public:
    explicit SettingsFile(const QString &path)
#if defined(TAFELIX_HAVE_VXINIUTIL)
        : m_ini(path)
#endif
    {
        Q_UNUSED(path);
    }
    int readInteger(const QString &key, int def)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        return m_ini.ReadInteger(kSettings, key, def);
#else
        Q_UNUSED(key);
        return def;
#endif
    }
    QString readString(const QString &key, const QString &def)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        return m_ini.ReadString(kSettings, key, def);
#else
        Q_UNUSED(key);
        return def;
#endif
    }
    bool readBool(const QString &key, bool def)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        return m_ini.ReadBool(kSettings, key, def);
#else
        Q_UNUSED(key);
        return def;
#endif
    }
    void writeInteger(const QString &key, int v)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        m_ini.WriteInteger(kSettings, key, v);
#else
        Q_UNUSED(key);
        Q_UNUSED(v);
#endif
    }
    void writeString(const QString &key, const QString &v)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        m_ini.WriteString(kSettings, key, v);
#else
        Q_UNUSED(key);
        Q_UNUSED(v);
#endif
    }
    void writeBool(const QString &key, bool v)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        m_ini.WriteBool(kSettings, key, v);
#else
        Q_UNUSED(key);
        Q_UNUSED(v);
#endif
    }
    void loadHistory(QComboBox *box)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        CB_LoadHistory(box, m_ini, kImgFile, QString(), true);
#else
        box->clear();
#endif
    }
    void saveHistory(QComboBox *box)
    {
#if defined(TAFELIX_HAVE_VXINIUTIL)
        CB_SaveHistory(box, m_ini, kImgFile);
#else
        Q_UNUSED(box);
#endif
    }

private:
#if defined(TAFELIX_HAVE_VXINIUTIL)
    TVxIni m_ini;
#endif
};

// The value lands in the up-down's range whatever the file says.
void readUpDown(SettingsFile &ini, QSpinBox *ud, const QString &key, int def)
{
    deps::udSetPosition(ud, ini.readInteger(key, def));
}

// A check box restored from the file runs its click handler when its state
// changes, so that dependent controls follow (the toggled signal does that).
void readCheck(SettingsFile &ini, QCheckBox *cb, const QString &key, bool def)
{
    cb->setChecked(ini.readBool(key, def));
}

} // namespace

QString TMainDlg::iniName() const
{
    return deps::iniName(this);
}

void TMainDlg::ReadSettings()
{
    SettingsFile ini(iniName());
    {
        // Filling the history is no edit of the name.
        const QSignalBlocker block(cbFileName);
        ini.loadHistory(cbFileName);
    }
    const int filterIndex = ini.readInteger(QStringLiteral("FilterIndex"), 1);
    const QStringList filters = OpenPicDlg->nameFilters();
    if (filterIndex >= 1 && filterIndex <= filters.size()) OpenPicDlg->selectNameFilter(filters.at(filterIndex - 1));
    const QString dir = ini.readString(QStringLiteral("OpenPicDlgDir"), QString());
    if (!dir.isEmpty()) deps::odSetInitialFile(OpenPicDlg, dir);

    {
        // An index outside the list would leave the format page without a
        // size to work with; such a value counts as the first size.
        int pagesFormat = ini.readInteger(QStringLiteral("PagesFormat"), 0);
        if (pagesFormat < 0 || pagesFormat >= Formatbox->count()) pagesFormat = 0;
        const QSignalBlocker block(Formatbox);
        Formatbox->setCurrentIndex(pagesFormat);
    }
    IniPrinterIdx = qMax(0, ini.readInteger(QStringLiteral("PrinterIndex"), deps::currentPrinterIndex()));
    readUpDown(ini, udCopies, QStringLiteral("Copies"), 1);
    readCheck(ini, cbPrintBorder, QStringLiteral("PrintBorder"), false);
    readCheck(ini, cbPrintGlueBorder, QStringLiteral("PrintGlueBorder"), true);
    readCheck(ini, cbPrintHelpLines, QStringLiteral("PrintHelpLines"), true);
    HelpLinesColor = deps::hexToColor(ini.readString(QStringLiteral("HelpLinesColor"), QStringLiteral("C0C0C0")), kClNone);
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
    SettingsFile ini(iniName());
    ini.saveHistory(cbFileName);
    const int filterIndex = OpenPicDlg->nameFilters().indexOf(OpenPicDlg->selectedNameFilter()) + 1;
    ini.writeInteger(QStringLiteral("FilterIndex"), filterIndex > 0 ? filterIndex : 1);
    const QString chosen = OpenPicDlg->selectedFiles().value(0);
    if (!chosen.isEmpty())
        ini.writeString(QStringLiteral("OpenPicDlgDir"), QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
    ini.writeInteger(QStringLiteral("PagesFormat"), Formatbox->currentIndex());
    if (Druckerliste->currentIndex() >= 0)
        ini.writeInteger(QStringLiteral("PrinterIndex"), Druckerliste->currentIndex());
    ini.writeInteger(QStringLiteral("Copies"), udCopies->value());
    ini.writeBool(QStringLiteral("PrintBorder"), cbPrintBorder->isChecked());
    ini.writeBool(QStringLiteral("PrintGlueBorder"), cbPrintGlueBorder->isChecked());
    ini.writeBool(QStringLiteral("PrintHelpLines"), cbPrintHelpLines->isChecked());
    // clNone has no RGB value of its own; it is written as white.
    ini.writeString(QStringLiteral("HelpLinesColor"),
                    deps::colorToHex(HelpLinesColor == kClNone ? 0xFFFFFF : HelpLinesColor));
    ini.writeInteger(QStringLiteral("GlueBorderWidth"), udGlueBorderWidth->value());
    ini.writeInteger(QStringLiteral("BorderLeft"), udBorderLeft->value());
    ini.writeInteger(QStringLiteral("BorderTop"), udBorderTop->value());
    ini.writeInteger(QStringLiteral("BorderRight"), udBorderRight->value());
    ini.writeInteger(QStringLiteral("BorderBottom"), udBorderBottom->value());
    ini.writeInteger(QStringLiteral("udPassImgWidth"), udPassImgWidth->value());
    ini.writeInteger(QStringLiteral("udPassImgDistance"), udPassImgDistance->value());
    ini.writeInteger(QStringLiteral("udPassImgMaxCnt"), udPassImgMaxCnt->value());
    ini.writeInteger(QStringLiteral("PassImgBorderLeft"), udPassImgBorderLeft->value());
    ini.writeInteger(QStringLiteral("PassImgBorderTop"), udPassImgBorderTop->value());
    ini.writeInteger(QStringLiteral("PassImgBorderRight"), udPassImgBorderRight->value());
    ini.writeInteger(QStringLiteral("PassImgBorderBottom"), udPassImgBorderBottom->value());
}
