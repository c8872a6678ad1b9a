// Loading the picture chosen on the first page.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/mBild.h"

#include "platform/DialogService.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/progress/ProgressDlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <exception>

using namespace wizard;

// Creates the dialog that shows load progress: a title and the main bar, nothing else, no cancel
// button. Its title goes through tr, so it follows the chosen language.
void TMainDlg::createProgressDlg()
{
    ProgressDlg = new TProgressDlg(this);
    ProgressDlg->setObjectName(QStringLiteral("ProgressDlg"));
    ProgressDlg->Title = tr("Bitte warten...");
    ProgressDlg->ShowTitle = true;
    ProgressDlg->ShowProgress = true;
    ProgressDlg->ShowTime = false;
    ProgressDlg->ShowSubProgress = false;
    ProgressDlg->ShowSub2Progress = false;
    ProgressDlg->ShowProgressMarquee = false;
    ProgressDlg->ShowSubProgressMarquee = false;
    ProgressDlg->ShowSub2ProgressMarquee = false;
    ProgressDlg->ShowOperation = false;
    ProgressDlg->ShowBtnCancel = false;
    ProgressDlg->AviCommon = TProgressDlg::TAviCommon::None;
    ProgressDlg->SetMainWindow(this);
    connect(ProgressDlg, &TProgressDlg::OnCancel, this, [this] { ProgressDlgCancel(); });
}


void TMainDlg::acChoseFileExecute()
{
    // When the test hook is set it stands in for the modal run. Otherwise exec must end in
    // Accepted.
    const bool ok = openPicDlgExecutor ? openPicDlgExecutor(OpenPicDlg) : OpenPicDlg->exec() == QDialog::Accepted;
    if (!ok) return;
    const QString file = OpenPicDlg->selectedFiles().value(0);
    if (!file.isEmpty()) LoadPicture(file);
}

void TMainDlg::cbFileNameChange()
{
    HideTabs();
}

// Seite is stored in the model before Bildladen runs, so the load sees which page of a PDF to
// take. The default 1 is the first page. Failures follow the same path as in the first-page
// loader: a message unless cancelled, then the tabs hidden.
void TMainDlg::LoadPicture(const QString &Datei, int Seite)
{
    if (!Poster) return;
    try {
        Poster->Seite = Seite;
        Poster->Bildladen(Datei, ProgressDlg);
        ShowTabs();
        Poster->aufgeteilt = false;
        Poster->Teilbilderfreiegen();
        PicLoaded = true;
    } catch (const std::exception &e) {
        // A load the user cancelled needs no message.
        if (!ProgressDlg->Cancelled()) {
            const auto *vx = dynamic_cast<const EVxError *>(&e);
            const QString why = vx ? vx->message() : QString::fromUtf8(e.what());
            platform::dialogs().message(tr("Fehler beim Laden der Datei \"%1\". %2").arg(Datei, why),
                                        platform::MsgIcon::Error, platform::MsgButtons::Ok);
        }
        HideTabs();
    }
}
