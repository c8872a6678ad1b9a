// The application master's windows: the help document, the about box and
// the wish form.
#include "RegMaster.h"

#include <QCoreApplication>

#include "Info.h"
#include "RegMasterIntern.h"
#include "VxHttp.h"
#include "Wish.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "vxlib/util/VxUtilForms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

// ---------------------------------------------------------------- help

void TRegMasterDlg::ShowHelp() const
{
    if (FHelpFile.isEmpty())
        return;
    if (!QFileInfo(FHelpFile).isFile()) {
        platform::showError(QCoreApplication::translate("RegMasterDialoge", "Die Hilfedatei \"%1\" existiert nicht.")
                                .arg(QDir::toNativeSeparators(FHelpFile)));
        return;
    }
    const int code = platform::shell().openDocument(FHelpFile);
    if (code == platform::ShellNoAssociation)
        // No browser (or no opener such as xdg-open): the user can still read it.
        platform::showError(QCoreApplication::translate("RegMasterDialoge", "Die Hilfe konnte nicht angezeigt werden, weil kein Webbrowser "
                                           "gefunden wurde. Öffnen Sie bitte die Datei \"%1\" in einem "
                                           "Webbrowser.")
                                .arg(QDir::toNativeSeparators(FHelpFile)));
    else if (code <= platform::ShellErrorLimit)
        ShowShellError(code, QDir::toNativeSeparators(FHelpFile));
}

// ---------------------------------------------------------------- dialogs

void TRegMasterDlg::ShowAboutDlg()
{
    if (FRegMainKey.isEmpty()) {
        platform::showError(QCoreApplication::translate("RegMasterDialoge", "RegMainKey darf nicht leer sein"));
        return;
    }
    if (ProgID.isEmpty()) {
        platform::showError(QCoreApplication::translate("RegMasterDialoge", "ProgID darf nicht leer sein!"));
        return;
    }
    if (VendorID.isEmpty()) {
        platform::showError(QStringLiteral("Vendor needed!"));
        return;
    }
    // The box comes at once; the contact data fill it when they arrive (a
    // slow server never holds up the window), and closing it ends the fetch.
    TInfoForm form(QApplication::activeWindow());
    if (!FLoadContactOnlineDone && !ContacDataURL.isEmpty())
        Adresse = QStringList{QCoreApplication::translate("RegMaster", ContactFallback)};
    form.Fill(*this);
    if (TVxHttp *http = StartContactLoad(&form))
        connect(http, &TVxHttp::Finished, &form, [this, &form] { form.Fill(*this); });
    form.exec();
}

void TRegMasterDlg::ShowWishDlg()
{
    TWishDlg dlg(QApplication::activeWindow());
    dlg.RegMasterDlg = this;
    dlg.exec();
}
