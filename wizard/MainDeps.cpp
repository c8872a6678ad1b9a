#include "wizard/MainDeps.h"

#include "wizard/Main.h"
#include "wizard/ProgramInfo.h"

#include "i18n/Sprache.h"
#include "platform/DialogService.h"
#include "platform/Printers.h"
#include "poster/PictureLoader.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/util/VxUtilText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

namespace wizard::deps {

namespace {

// The program's names, from which the master derives its settings paths.
void describeProgram(TRegMasterDlg &m)
{
    m.ProductName = QString::fromUtf8(programinfo::ProductName);
    m.ProductPrefix = QString::fromUtf8(programinfo::Vendor);
    m.ProgID = QString::fromUtf8(programinfo::ProgID);
    m.VendorID = QString::fromUtf8(programinfo::Vendor);
    m.Version = QString::fromUtf8(programinfo::Version);
    m.Loaded();
}

} // namespace

QString helpDocument()
{
    // Named by the environment when the manual page is made from the build's
    // program (it names the installed place); else beside the program in the
    // build folder, under share/tafelix when installed. German readers get
    // Hilfe.html, everyone else its English twin with the same anchors.
    const QString named = qEnvironmentVariable("TAFELIX_HELP_DOCUMENT");
    if (!named.isEmpty())
        return named;
    const QString name = sprache::IstDeutsch() ? QStringLiteral("Hilfe.html") : QStringLiteral("Help.html");
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString beside = bin.filePath(name);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString installed =
        QDir::cleanPath(bin.filePath(QString::fromUtf8(programinfo::HelpDirFromBin) + QLatin1Char('/') + name));
    return QFileInfo(installed).isFile() ? installed : beside;
}

TRegMasterDlg *createAppMaster(QObject *owner)
{
    auto *m = new TRegMasterDlg(owner);
    m->setObjectName(QStringLiteral("AppMaster"));
    describeProgram(*m);
    m->SetHelpFile(helpDocument());
    return m;
}

QString settingsFolder()
{
    TRegMasterDlg m;
    describeProgram(m);
    return QFileInfo(m.GetIniName()).absolutePath();
}

QString settingsFile()
{
    TRegMasterDlg m;
    describeProgram(m);
    return m.GetIniName();
}

QStringList pictureFilters()
{
    return TPictureLoader::DateiFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

QString formatRatio(double value)
{
    // Four decimals in the texts' language: "1 : 1,4145", "1 : 1.4145".
    return QStringLiteral("1 : ") + sprache::Formate().toString(value, 'f', 4);
}

int currentPrinterIndex()
{
    return QPrinterInfo::availablePrinterNames().indexOf(QPrinterInfo::defaultPrinterName());
}

std::optional<TPapierart> printerDefaultPaper(int index)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (index == installed.size()) return std::nullopt; // the PDF file has no paper of its own
    return platform::TPrinter::DefaultPaperOf(index >= 0 && index < installed.size() ? installed.at(index)
                                                                                    : QPrinterInfo::defaultPrinterName());
}


} // namespace wizard::deps
