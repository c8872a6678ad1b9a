#pragma once

#include "platform/Printers.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace platform {

// One of a printer's own settings: an option of its driver (PPD) or, for a
// printer without a driver description, one of the print system's standard
// ones (paper source and type, quality, two-sided, colour).
struct TPrinterOption {
    QString Keyword;                        // the job option's name, e.g. InputSlot or sides
    QString Text;                           // German where the setting is a common one, else the driver's words
    QString Group;                          // the driver's group, empty for the standard ones
    QList<QPair<QString, QString>> Choices; // value, text
    QString Current;                        // the value chosen now
};

// The settings the printer offers, with the choices stored earlier (stored)
// in place of the driver's defaults. Paper size, page region, copies and
// orientation are the program's and are left out. Empty when the print
// system does not know the printer.
QList<TPrinterOption> PrinterOptions(const QString &printer, const TPrinter::TJobOptions &stored);

// The printer's own properties: one list per setting, OK and "Abbrechen".
// No printer choice, page range, copies or print button: those are the
// printer page's.
class TPrinterPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    TPrinterPropertiesDlg(const QString &printer, const QList<TPrinterOption> &options, QWidget *parent = nullptr);

    // The list of one setting, or nullptr.
    QComboBox *Choice(const QString &keyword) const;
    // Every setting as a job option (keyword, value).
    TPrinter::TJobOptions Choices() const;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QPair<QString, QComboBox *>> m_boxes;
};

// Shows the properties of the printer selected in pr. What the user accepts
// becomes pr's job options for that printer, used by the next print. False
// when cancelled or when pr holds no printer (a PDF file).
bool ShowPrinterProperties(QWidget *parent, TPrinter &pr);

// Runs the dialog (exec by default); tests make their choices and accept
// or cancel instead.
extern std::function<int(TPrinterPropertiesDlg &)> propertiesDialogExecutor;

} // namespace platform
