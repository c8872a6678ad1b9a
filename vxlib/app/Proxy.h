#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRegMasterDlg;
class TVxBevel;

// "Proxy-Einstellungen": no proxy, the system's proxy, or a proxy of the
// user's with optional sign-in. OK stores the settings through the master
// component; they apply from the next request.
class TProxyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProxyDlg(QWidget *parent = nullptr);

    // Set by the caller before showing.
    TRegMasterDlg *FRegDlg = nullptr;

    QRadioButton *rbPtNone = nullptr;
    QRadioButton *rbPtAuto = nullptr;
    QRadioButton *rbPtManual = nullptr;
    QLabel *lProxyServer = nullptr;
    QLineEdit *eProxyServer = nullptr;
    QLabel *lProxyPort = nullptr;
    QLineEdit *eProxyPort = nullptr;
    QLabel *lProxyUsername = nullptr;
    QLineEdit *eProxyUsername = nullptr;
    QLabel *lProxyPassword = nullptr;
    QLineEdit *eProxyPassword = nullptr;
    QCheckBox *cbBasicAuthentication = nullptr;
    QWidget *Panel1 = nullptr;
    TVxBevel *Bevel1 = nullptr;
    QPushButton *Button3 = nullptr;   // OK
    QPushButton *Button4 = nullptr;   // Abbrechen

    // The fields follow the "manual" choice.
    void rbPtNoneClick();
    // OK: the controls into the master component, stored, closed with OK.
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
};
