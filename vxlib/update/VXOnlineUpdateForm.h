#pragma once

#include "VXUpdateRules.h"

#include <functional>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class TRegMasterDlg;
class TVXLabel;
class TVXOnlineUpdate;
class TVxBevel;
class TVxHtmlLabel;

// The "Update-Assistent": shows the result of a check, checks by hand,
// downloads and starts the installer, and holds the interval of the
// automatic check and the way to the proxy settings. Closing it while a
// check or download runs cancels that first.
class TOnlineUpdateDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOnlineUpdateDlg(QWidget *parent = nullptr);
    ~TOnlineUpdateDlg() override;

    // Set by Execute before showing; AutoUpdateInterval and NewLastMsgID
    // are read back afterwards.
    QPointer<TVXOnlineUpdate> OnlineUpdate;
    QPointer<TRegMasterDlg> RegDlg;
    QString UpdMessage;
    TUpdateAction UpdAction = uaNone;
    TAutoUpdateInterval AutoUpdateInterval = aai4Weeks;
    int NewLastMsgID = 0;

    QLabel *Image1 = nullptr;
    QScrollArea *scMain = nullptr;
    QWidget *scContent = nullptr;
    TVxHtmlLabel *lInfo = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lIntervall = nullptr;
    QComboBox *cbAutoUpdate = nullptr;
    TVXLabel *lProxy = nullptr;
    QWidget *pBottom = nullptr;
    TVxBevel *Bevel1 = nullptr;
    TVXLabel *lSettings = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *btnClose = nullptr;

    bool CallDownloadUpdate() const { return FCallDownloadUpdate; }
    // A check or download is running.
    bool Busy() const { return m_busy; }

    void btnUpdateClick();
    void lInfoHotSpotClick(const QString &target, bool &handled);
    void lSettingsClick();
    void lProxyClick();
    void Image1Click();
    // The check of the button in check mode and of the first showing.
    void Check();
    void DownloadUpdate();

    // Closes, or while busy cancels the running transfer and closes after it.
    void reject() override;
    void done(int result) override;   // FormClose: the chosen interval

    // Tests replace the proxy dialog's modal run.
    static std::function<void(QDialog &)> proxyDlgExecutor;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SwitchToDownloadMode();
    void SetInfo(const QString &html);
    void ProgressStart(qint64 max);
    void Progress(qint64 done);
    void FitContent();

    bool FCallDownloadUpdate = false;
    bool m_busy = false;
    bool m_closeRequested = false;
    int m_progressShift = 0;
};
