/*
 * Builds a fixed-size dialog for the proxy settings of a TRegMasterDlg and moves values both ways
 * between its controls and that object's proxy properties. The constructor creates every control
 * in code, places it at fixed coordinates, and widens the dialog where captions need more room.
 * Each time the program shows the dialog, showEvent reads the stored settings through FRegDlg and
 * fills the controls. OK copies the controls back, saves them and accepts; Abbrechen rejects
 * without touching FRegDlg. All three radio buttons call rbPtNoneClick, which enables the server
 * fields only for the manual choice.
 */
#include "Proxy.h"

#include <QCoreApplication>

#include "RegMaster.h"
#include "platform/DialogService.h"
#include "vxlib/controls/VXBevel.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilForms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

// Designed client size. ClientWidth is only a minimum that the layout may exceed; ClientHeight
// stays fixed, and PanelHeight is the button strip at its bottom.
constexpr int ClientWidth = 307;
constexpr int ClientHeight = 318;
constexpr int PanelHeight = 42;

} // namespace

TProxyDlg::TProxyDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProxyDlg"));
    SetupFixedDialog(this, QCoreApplication::translate("Proxy", "Proxy-Einstellungen"));

    // Whichever radio button is clicked runs rbPtNoneClick, so the enabling follows the checked
    // state rather than the clicked button.
    auto radio = [this](const char *name, const QString &caption, int y) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        r->move(24, y);
        connect(r, &QRadioButton::clicked, this, [this] { rbPtNoneClick(); });
        return r;
    };
    rbPtNone = radio("rbPtNone", QCoreApplication::translate("Proxy", "Keinen Proxy-Server verwenden"), 24);
    rbPtAuto = radio("rbPtAuto", QCoreApplication::translate("Proxy", "Proxy-Einstellungen automatisch erkennen"), 49);
    rbPtManual = radio("rbPtManual", QCoreApplication::translate("Proxy", "Folgende Proxy-Einstellungen verwenden:"), 74);

    // Fills a label and an edit through reference parameters and makes the edit the label's buddy,
    // so a mnemonic in the caption moves focus to the edit.
    auto field = [this](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                        const QString &caption) {
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        label->setBuddy(edit);
    };
    field(lProxyServer, eProxyServer, "lProxyServer", "eProxyServer", QCoreApplication::translate("Proxy", "Proxy-Server"));
    field(lProxyPort, eProxyPort, "lProxyPort", "eProxyPort", QStringLiteral("Port"));
    field(lProxyUsername, eProxyUsername, "lProxyUsername", "eProxyUsername", QCoreApplication::translate("Proxy", "Benutzername"));
    field(lProxyPassword, eProxyPassword, "lProxyPassword", "eProxyPassword", QCoreApplication::translate("Proxy", "Passwort"));
    // Accepts zero to five digits, so the field holds either an empty text or a number up to
    // 99999. Button1Click stores 0 for an empty field.
    eProxyPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), eProxyPort));
    eProxyPassword->setEchoMode(QLineEdit::Password);
    eProxyPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    cbBasicAuthentication = new QCheckBox(QCoreApplication::translate("Proxy", "Mit Benutzername/Passwort anmelden"), this);
    cbBasicAuthentication->setObjectName(QStringLiteral("cbBasicAuthentication"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Bevel1 = new TVxBevel(Panel1);
    Bevel1->SetShape(TVxBevel::TBevelShape::bsTopLine);
    Button3 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    connect(Button3, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button4 = new QPushButton(QCoreApplication::translate("Proxy", "Abbrechen"), Panel1);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAutoDefault(false);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate.
    UseSystemFont(this);

    // The designed places; the edits move right where a label needs more room.
    int labelWidth = 0;
    for (QLabel *l : {lProxyServer, lProxyPort, lProxyUsername, lProxyPassword}) {
        l->adjustSize();
        labelWidth = qMax(labelWidth, l->width());
    }
    // Edits start at x 136 unless the widest label, its left margin of 51 and a gap of 8 need
    // more. A widest label of 90 gives max(136, 149) = 149.
    const int editX = qMax(136, 51 + labelWidth + 8);
    const int editWidth = 140;
    const int rows[] = {112, 143, 174, 205};
    QLabel *labels[] = {lProxyServer, lProxyPort, lProxyUsername, lProxyPassword};
    QLineEdit *edits[] = {eProxyServer, eProxyPort, eProxyUsername, eProxyPassword};
    for (int i = 0; i < 4; ++i) {
        edits[i]->setGeometry(editX, rows[i], editWidth, edits[i]->sizeHint().height());
        // Centers each label vertically on its edit. An edit 24 high and a label 16 high put the
        // label 4 below the row's top.
        labels[i]->move(51, rows[i] + (edits[i]->height() - labels[i]->height()) / 2);
    }
    for (QRadioButton *r : {rbPtNone, rbPtAuto, rbPtManual})
        r->adjustSize();
    cbBasicAuthentication->adjustSize();
    cbBasicAuthentication->move(51, 239);

    int width = ClientWidth;
    // Keeps a right margin of 24 after the widest control. All edits end at editX + 140, so
    // eProxyServer stands for the four of them.
    for (QWidget *w : std::initializer_list<QWidget *>{rbPtNone, rbPtAuto, rbPtManual, cbBasicAuthentication,
                                                       eProxyServer})
        width = qMax(width, w->x() + w->width() + 24);
    // One common size for both buttons: at least 80 by 25, and large enough for either caption.
    const QSize button = Button3->sizeHint().expandedTo(QSize(80, 25)).expandedTo(Button4->sizeHint());
    Panel1->setGeometry(0, ClientHeight - PanelHeight, width, PanelHeight);
    Bevel1->setGeometry(0, 0, width, 2);
    // Abbrechen sits 12 from the right edge and OK 8 to its left; both are centered vertically in
    // the panel.
    Button4->setGeometry(width - 12 - button.width(), (PanelHeight - button.height()) / 2, button.width(),
                         button.height());
    Button3->setGeometry(Button4->x() - 8 - button.width(), Button4->y(), button.width(), button.height());
    setFixedSize(width, ClientHeight);
}

void TProxyDlg::showEvent(QShowEvent *event)
{
    // Only shows requested by the program reload the controls. A show coming from the window
    // system, such as restoring a minimized window, keeps what the user has typed.
    if (!event->spontaneous() && FRegDlg) {
        QString failure;
        // A failure here is caught so that the remaining values, which ReadProxySettings still
        // reads, fill the controls.
        try {
            FRegDlg->ReadProxySettings();
        } catch (const EVxError &e) {
            failure = e.message();
        }
        // Any type other than ptNone and ptManual checks the automatic choice.
        QRadioButton *checked = FRegDlg->ProxyType == ptNone ? rbPtNone
                                : FRegDlg->ProxyType == ptManual ? rbPtManual : rbPtAuto;
        checked->setChecked(true);
        // setChecked does not emit clicked, so the enabling of the fields is refreshed here by
        // hand.
        rbPtNoneClick();
        eProxyServer->setText(FRegDlg->ProxyServer);
        // A port of 0 shows as an empty field; Button1Click turns an empty field back into 0.
        eProxyPort->setText(FRegDlg->ProxyPort == 0 ? QString() : QString::number(FRegDlg->ProxyPort));
        eProxyUsername->setText(FRegDlg->ProxyUsername);
        eProxyPassword->setText(FRegDlg->ProxyPassword);
        cbBasicAuthentication->setChecked(FRegDlg->ProxyBasicAuthentication);
        // Told once the dialog stands on the screen.
        if (!failure.isEmpty())
            QMetaObject::invokeMethod(
                this,
                [failure] {
                    // failure is captured by value because the local string no longer exists when
                    // the queued call runs.
                    platform::showError(QCoreApplication::translate("Proxy", "Das gespeicherte Proxy-Passwort konnte nicht gelesen werden "
                                                       "(%1). Bitte geben Sie es neu ein.")
                                            .arg(failure));
                },
                Qt::QueuedConnection);
    }
    // The base handler runs on every show, after the controls have been filled.
    QDialog::showEvent(event);
}

void TProxyDlg::rbPtNoneClick()
{
    // Labels, check box and edits are enabled only while the manual choice is checked; the edits
    // also take their base color from EditColor for that state.
    const bool manual = rbPtManual->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lProxyServer, lProxyPort, lProxyUsername, lProxyPassword,
                                                       cbBasicAuthentication})
        w->setEnabled(manual);
    for (QLineEdit *e : {eProxyServer, eProxyPort, eProxyUsername, eProxyPassword}) {
        e->setEnabled(manual);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, EditColor(manual));
        e->setPalette(p);
    }
}

void TProxyDlg::Button1Click()
{
    // Without a master component, OK only closes the dialog and stores nothing.
    if (FRegDlg) {
        // With no radio button checked this yields ptAuto, the same fallback that showEvent uses.
        FRegDlg->ProxyType = rbPtNone->isChecked() ? ptNone : rbPtManual->isChecked() ? ptManual : ptAuto;
        // Only the server is trimmed; the username and the password are stored exactly as typed.
        FRegDlg->ProxyServer = eProxyServer->text().trimmed();
        bool ok = false;
        const int port = eProxyPort->text().toInt(&ok);
        // An empty port fails toInt and is stored as 0.
        FRegDlg->ProxyPort = ok ? port : 0;
        FRegDlg->ProxyBasicAuthentication = cbBasicAuthentication->isChecked();
        FRegDlg->ProxyPassword = eProxyPassword->text();
        FRegDlg->ProxyUsername = eProxyUsername->text();
        // Saves only after every property is set, so the store receives one complete set of
        // values.
        FRegDlg->SaveProxySettings();
    }
    accept();
}
