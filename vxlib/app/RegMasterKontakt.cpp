// The maker's contact data, fetched from its server.
#include "RegMaster.h"

#include "RegMasterIntern.h"
#include "VxHttp.h"

#include <QApplication>
#include <QEventLoop>

// ---------------------------------------------------------------- contact data

void TRegMasterDlg::LoadContactOnline()
{
    // Nothing is fetched once an answer has been taken or when no address is set; StartContactLoad
    // repeats both checks so neither path asks the server twice.
    if (FLoadContactOnlineDone || ContacDataURL.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TVxHttp http;
    StartContactRequest(http);
    // The nested event loop keeps the window repainting under the wait cursor until Finished
    // arrives, then the answer is taken as in the asynchronous path.
    if (http.Busy()) {
        QEventLoop loop;
        connect(&http, &TVxHttp::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    TakeContactAnswer(http);
    QGuiApplication::restoreOverrideCursor();
}

TVxHttp *TRegMasterDlg::StartContactLoad(QObject *owner)
{
    if (FLoadContactOnlineDone || ContacDataURL.isEmpty())
        return nullptr;
    // Parented to the caller's object, so deleting that object, such as the about box, deletes the
    // request and ends the fetch; the answer is connected before the request is started.
    auto *http = new TVxHttp(owner);
    connect(http, &TVxHttp::Finished, this, [this, http] { TakeContactAnswer(*http); });
    StartContactRequest(*http);
    return http;
}

void TRegMasterDlg::StartContactRequest(TVxHttp &http)
{
    try {
        ReadProxySettings();
    } catch (const EVxError &) {
        // The rest of the proxy settings is in place; the password is not needed to try.
    }
    SetProxySettings(http);
    http.Start(ContacDataURL);
}

void TRegMasterDlg::TakeContactAnswer(const TVxHttp &http)
{
    TContactData data;
    if (!http.Failed() && ParseContactData(QString::fromUtf8(http.Body()), FIsGerman, data)) {
        Adresse = data.Adresse;
        if (TelFax.isEmpty())
            TelFax = data.TelFax;
        // Set only for a parsed answer, so a failed fetch leaves the fallback line and is tried
        // again on the next call; a TelFax that is already set is kept.
        FLoadContactOnlineDone = true;
    } else {
        Adresse = QStringList{QCoreApplication::translate("RegMaster", ContactFallback)};
    }
}
