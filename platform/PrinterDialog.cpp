#include "platform/PrinterDialog.h"

#include "platform/Printers.h"

#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

namespace platform {

std::function<int(QPrintDialog &)> printDialogExecutor;

namespace {

// Qt's CUPS engine keeps the driver options of its dialog (the advanced
// page) under this engine key as name, value, name, value, ...
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString value(const TPrinter::TJobOptions &options, const QString &name)
{
    for (const auto &o : options)
        if (o.first == name) return o.second;
    return QString();
}

// The stored choices back into the dialog's printer, so that it opens as
// the user left it.
void restore(QPrinter &printer, const TPrinter::TJobOptions &options)
{
    const QString sides = value(options, QStringLiteral("sides"));
    if (sides == u"two-sided-long-edge") printer.setDuplex(QPrinter::DuplexLongSide);
    else if (sides == u"two-sided-short-edge") printer.setDuplex(QPrinter::DuplexShortSide);
    else if (sides == u"one-sided") printer.setDuplex(QPrinter::DuplexNone);
    const QString colour = value(options, QStringLiteral("print-color-mode"));
    if (colour == u"monochrome") printer.setColorMode(QPrinter::GrayScale);
    else if (colour == u"color") printer.setColorMode(QPrinter::Color);
    QStringList cups;
    for (const auto &o : options)
        if (o.first != u"sides" && o.first != u"print-color-mode") cups << o.first << o.second;
    if (!cups.isEmpty() && printer.printEngine()) printer.printEngine()->setProperty(kCupsOptions, cups);
}

TPrinter::TJobOptions collect(QPrinter &printer)
{
    TPrinter::TJobOptions options;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: options.append({QStringLiteral("sides"), QStringLiteral("two-sided-long-edge")}); break;
    case QPrinter::DuplexShortSide: options.append({QStringLiteral("sides"), QStringLiteral("two-sided-short-edge")}); break;
    case QPrinter::DuplexNone: options.append({QStringLiteral("sides"), QStringLiteral("one-sided")}); break;
    case QPrinter::DuplexAuto: break;
    }
    options.append({QStringLiteral("print-color-mode"),
                    printer.colorMode() == QPrinter::GrayScale ? QStringLiteral("monochrome") : QStringLiteral("color")});
    if (printer.printEngine()) {
        const QStringList cups = printer.printEngine()->property(kCupsOptions).toStringList();
        for (qsizetype i = 0; i + 1 < cups.size(); i += 2)
            if (cups[i] != u"sides" && cups[i] != u"print-color-mode") options.append({cups[i], cups[i + 1]});
    }
    return options;
}

} // namespace

bool ShowPrinterProperties(QWidget *parent, TPrinter &pr)
{
    if (pr.IsPdf() || pr.PrinterName().isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(pr.PrinterName());
    restore(printer, pr.JobOptions(pr.PrinterName()));
    QPrintDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Druckereinstellungen für „%1“").arg(pr.PrinterName()));
    // Pages and copies are the program's own choices.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    const int answer = printDialogExecutor ? printDialogExecutor(dlg) : dlg.exec();
    if (answer != QDialog::Accepted)
        return false;
    pr.SetJobOptions(pr.PrinterName(), collect(printer));
    return true;
}

} // namespace platform
