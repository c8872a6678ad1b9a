#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TRegMasterDlg;
class TVXLabel;
class TVxBevel;

// The about box ("Info über..."): program name and version, rights line,
// the maker's company, address, telephone and fax, web and e-mail address,
// legal imprint and logo, and a button for the remote-support page.
// ShowAboutDlg of the master component fills and shows it.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget *parent = nullptr);

    // Takes the texts from the master component (after its contact data).
    void Fill(TRegMasterDlg &regMaster);

    // The product name's label is made one point smaller while wider than this.
    static constexpr int ProductNameMaxWidth = 251;

    TRegMasterDlg *RegMaster = nullptr;

    QWidget *pLeft = nullptr;
    QWidget *Shape1 = nullptr;
    QLabel *iVendorLogo = nullptr;
    QWidget *pRight = nullptr;
    QLabel *lProduktName = nullptr;
    QLabel *lVersion = nullptr;
    QWidget *pHinten = nullptr;
    QLabel *lTextTop = nullptr;
    TVxBevel *bLine = nullptr;
    QLabel *lFirma = nullptr;
    QLabel *lAnschrift = nullptr;
    QLabel *lTelFax = nullptr;
    TVXLabel *lHomepage = nullptr;
    TVXLabel *lEMail = nullptr;
    QLabel *lTextBottom = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnRemoteSupport = nullptr;

    // The maker's legal imprint (three lines).
    static QString LegalImprint();

    void btnRemoteSupportClick();

protected:
    void showEvent(QShowEvent *event) override;   // FormShow: the layout

private:
    void LayoutForm();
};
