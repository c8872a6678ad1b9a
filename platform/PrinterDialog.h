#pragma once

#include <functional>

class QPrintDialog;
class QWidget;

namespace platform {

class TPrinter;

// The printer's own settings (paper source and type, quality, duplex,
// colour, as its driver offers them) through the print system's dialog for
// the printer selected in pr. What the user accepts becomes pr's job options
// for that printer, used by the next print. False when cancelled or when pr
// holds no printer.
bool ShowPrinterProperties(QWidget *parent, TPrinter &pr);

// Runs the dialog (exec by default); tests set the printer's choices and
// accept instead.
extern std::function<int(QPrintDialog &)> printDialogExecutor;

} // namespace platform
