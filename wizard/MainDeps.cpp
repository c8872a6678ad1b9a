#include "wizard/MainDeps.h"

#include "wizard/Main.h"

#include "platform/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QStandardPaths>

#if defined(TAFELIX_HAVE_VXUTIL)
#include "vxlib/app/VxUtil.h"
#endif
#if defined(TAFELIX_HAVE_POSTER)
#include "poster/PictureLoader.h"
#endif
#if defined(TAFELIX_HAVE_REGMASTER)
#include "vxlib/app/RegMaster.h"
#endif
#if defined(TAFELIX_HAVE_VXINIUTIL)
#include "vxlib/app/VxIniUtil.h"
#endif

namespace wizard::deps {

namespace {
const QString kAppTitle = QStringLiteral("Lumora Tafelix 1.5");
}

void useSystemFont(QWidget *form)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    UseSystemFont(form);
#else
    form->setFont(QApplication::font("QMessageBox"));
#endif
}

void createAppMaster(TMainDlg *w)
{
#if defined(TAFELIX_HAVE_REGMASTER)
    auto *m = new TRegMasterDlg(w);
    m->setObjectName(QStringLiteral("AppMaster"));
    m->ProductName = QStringLiteral("Tafelix");
    m->ProductPrefix = QStringLiteral("Lumora");
    m->ProgID = QStringLiteral("QVR");
    m->VendorID = QStringLiteral("Lumora");
    m->Loaded();
    m->Version = QStringLiteral("1.5");
#else
    Q_UNUSED(w);
#endif
}

#if defined(TAFELIX_HAVE_REGMASTER)
static TRegMasterDlg *master(const TMainDlg *w)
{
    return w->findChild<TRegMasterDlg *>(QStringLiteral("AppMaster"));
}
#endif

QString appTitle(TMainDlg *w)
{
#if defined(TAFELIX_HAVE_REGMASTER)
    if (auto *m = master(w)) return m->AppAndVerFull();
#else
    Q_UNUSED(w);
#endif
    return kAppTitle;
}

QString iniName(const TMainDlg *w)
{
#if defined(TAFELIX_HAVE_REGMASTER)
    if (auto *m = master(w)) return m->GetIniName();
#else
    Q_UNUSED(w);
#endif
    return settingsFolder() + QStringLiteral("/Settings.ini");
}

QString settingsFolder()
{
#if defined(TAFELIX_HAVE_REGMASTER)
    TRegMasterDlg m;
    m.ProductName = QStringLiteral("Tafelix");
    m.ProductPrefix = QStringLiteral("Lumora");
    m.ProgID = QStringLiteral("QVR");
    m.VendorID = QStringLiteral("Lumora");
    m.Loaded();
    return QFileInfo(m.GetIniName()).absolutePath();
#else
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QStringLiteral("/Lumora/Tafelix");
    QDir().mkpath(dir);
    return dir;
#endif
}

void showHelp(TMainDlg *w)
{
#if defined(TAFELIX_HAVE_REGMASTER)
    if (auto *m = master(w)) m->ShowHelp();
#else
    Q_UNUSED(w);
#endif
}

QStringList pictureFilters()
{
#if defined(TAFELIX_HAVE_POSTER)
    return TPictureLoader::DateiFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts);
#else
    QStringList all, entries;
    for (const QByteArray &f : QImageReader::supportedImageFormats()) {
        const QString ext = QString::fromLatin1(f).toLower();
        all << QStringLiteral("*.") + ext;
        entries << QStringLiteral("%1-Bild (*.%2)").arg(ext.toUpper(), ext);
    }
    entries.prepend(QStringLiteral("Alle Bilddateien (%1)").arg(all.join(QLatin1Char(' '))));
    return entries;
#endif
}

QString formatFileSize(qint64 size)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    return FormatFileSize(size);
#else
    return QString::number(size) + QStringLiteral(" Bytes");
#endif
}

QString formatRatio(double value)
{
    // Four decimals, "," as the decimal separator, whatever the machine's locale.
    return QStringLiteral("1 : ") + QString::number(value, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

void addToHistory(QComboBox *box, const QString &text, int maxCount)
{
#if defined(TAFELIX_HAVE_VXINIUTIL)
    CB_AddToHistory(box, text, maxCount);
#else
    if (text.isEmpty()) return;
    const int at = box->findText(text, Qt::MatchFixedString);
    if (at >= 0) box->removeItem(at);
    box->insertItem(0, text);
    while (box->count() > maxCount) box->removeItem(box->count() - 1);
    box->setCurrentIndex(0);
#endif
}

void popupBelow(QMenu *menu, QWidget *button)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    PopupBelow(menu, button);
#else
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
#endif
}

void udSetPosition(QSpinBox *box, int value)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    UD_SetPosition(box, value);
#else
    box->setValue(qBound(box->minimum(), value, box->maximum()));
#endif
}

void odSetInitialFile(QFileDialog *dialog, const QString &fileName)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    OD_SetInitialFile(dialog, fileName);
#else
    if (QFileInfo(fileName).isFile()) dialog->selectFile(fileName);
    else if (QFileInfo(fileName).isDir()) dialog->setDirectory(fileName);
#endif
}

quint32 hexToColor(const QString &text, quint32 def)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    return HexToColor(text, def);
#else
    if (text.size() <= 5) return def;
    bool ok1, ok2, ok3;
    const uint b = text.mid(0, 2).toUInt(&ok1, 16), g = text.mid(2, 2).toUInt(&ok2, 16),
               r = text.mid(4, 2).toUInt(&ok3, 16);
    return ok1 && ok2 && ok3 ? (r | (g << 8) | (b << 16)) : def;
#endif
}

QString colorToHex(quint32 color)
{
#if defined(TAFELIX_HAVE_VXUTIL)
    return ColorToHex(color);
#else
    return QStringLiteral("%1%2%3")
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
#endif
}

int currentPrinterIndex()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.indexOf(QPrinterInfo::defaultPrinterName());
}

void printRun(TMainDlg *w)
{
    // The print run belongs to the printer page; until it is built the
    // button refuses plainly instead of pretending to print.
    Q_UNUSED(w);
    platform::dialogs().message(QStringLiteral("Das Drucken ist in dieser Ausgabe noch nicht enthalten."),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

} // namespace wizard::deps
