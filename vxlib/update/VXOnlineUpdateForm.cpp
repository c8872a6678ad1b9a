/*
 * Shows the result of an update check and lets the user check again, download and start the
 * installer, choose the automatic-check interval and open the proxy settings. The caller fills
 * OnlineUpdate, RegDlg, UpdMessage, UpdAction and AutoUpdateInterval before showing it. showEvent
 * then shows the message, connects the progress signals and either queues Check or switches the
 * button to download mode. Check and DownloadUpdate make blocking calls on TVXOnlineUpdate while
 * m_busy is set. A close request in that time only aborts the call, and the running method closes
 * the dialog once the call returns; done stores the chosen interval for the caller to read back.
 */
#include "VXOnlineUpdateForm.h"

#include <QCoreApplication>

#include "VXOnlineUpdate.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "vxlib/app/Proxy.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/controls/VXBevel.h"
#include "vxlib/controls/VXLabel.h"
#include "vxlib/controls/VxHTMLLabel.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilForms.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <limits>

// Hook for tests: when it is empty, lProxyClick runs the proxy dialog modally with exec.
std::function<void(QDialog &)> TOnlineUpdateDlg::proxyDlgExecutor;

namespace {

// Minimum dialog width; the settings row can widen the dialog beyond it when the font needs more
// room.
constexpr int DesignWidth = 548;
// Height of the bottom strip that holds the Bevel line, the settings link and both buttons.
constexpr int BottomHeight = 55;
const QColor LinkColor(0, 92, 168);

// A download arrow over a tray on a round blue badge.
QPixmap updatePicture()
{
    // Drawn at 128x128, the same size as Image1's geometry, so the label shows it unscaled.
    QPixmap pm(128, 128);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(52, 44), 80);
    g.setColorAt(0, QColor(60, 150, 225));
    g.setColorAt(1, QColor(0, 80, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, 116, 116));
    p.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(54, 28);
    arrow.lineTo(74, 28);
    arrow.lineTo(74, 62);
    arrow.lineTo(90, 62);
    arrow.lineTo(64, 90);
    arrow.lineTo(38, 62);
    arrow.lineTo(54, 62);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(34, 86), QPointF(34, 100), QPointF(94, 100), QPointF(94, 86)}));
    return pm;
}

// An underlined link-style label: LinkColor normally and pure blue under the mouse. adjustSize
// gives it its natural size before callers move it.
TVXLabel *linkLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new TVXLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setUnderline(true);
    l->SetFontNormal({f, LinkColor});
    l->SetFontHover({f, QColor(0, 0, 255)});
    l->adjustSize();
    return l;
}

// Waits without holding up the windows.
void pause(int ms)
{
    // A nested event loop keeps painting and input alive, so clicks and close requests can arrive
    // during the pause; Check guards against this with m_busy and m_closeRequested.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TOnlineUpdateDlg::TOnlineUpdateDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OnlineUpdateDlg"));
    SetupFixedDialog(this, QCoreApplication::translate("VXOnlineUpdateForm", "Update-Assistent"));
    setFont(DesignFont(9));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(updatePicture());
    Image1->setGeometry(20, 20, 128, 128);
    // The filter lets a left-button release on the picture run Image1Click.
    Image1->installEventFilter(this);

    scMain = new QScrollArea(this);
    scMain->setObjectName(QStringLiteral("scMain"));
    scMain->setGeometry(166, 35, 353, 126);
    scMain->setFrameShape(QFrame::NoFrame);
    scMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps the size FitContent gives it, so the vertical bar appears only when the
    // text is taller than the 126-pixel viewport.
    scMain->setWidgetResizable(false);
    scContent = new QWidget;
    scContent->setObjectName(QStringLiteral("scContent"));
    lInfo = new TVxHtmlLabel(scContent);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    lInfo->SetMarginWidth(0);
    lInfo->SetMarginHeight(0);
    lInfo->SetDefHotSpotColor(LinkColor);
    lInfo->setGeometry(0, 0, 330, 20);
    // The label keeps its width of 330 and grows in height to fit its text; FitContent reads that
    // height.
    lInfo->SetAutoSize(azHeight);
    connect(lInfo, &TVxHtmlLabel::OnHotSpotClick, this,
            [this](QObject *, const QString &target, bool &handled) { lInfoHotSpotClick(target, handled); });
    ProgressBar1 = new QProgressBar(scContent);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // This position lies inside scContent, below the first lines of text; the bar stays hidden
    // until a check or a download shows it.
    ProgressBar1->setGeometry(0, 49, 233, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    scMain->setWidget(scContent);
    scMain->viewport()->setAutoFillBackground(false);
    scContent->setAutoFillBackground(false);

    lIntervall = new QLabel(QCoreApplication::translate("VXOnlineUpdateForm", "Automatisch nach neuen Versionen suchen"), this);
    lIntervall->setObjectName(QStringLiteral("lIntervall"));
    cbAutoUpdate = new QComboBox(this);
    cbAutoUpdate->setObjectName(QStringLiteral("cbAutoUpdate"));
    lProxy = linkLabel(this, "lProxy", QCoreApplication::translate("VXOnlineUpdateForm", "Proxy-Einstellungen"));
    connect(lProxy, &TVXLabel::OnClick, this, [this] { lProxyClick(); });

    pBottom = new QWidget(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    Bevel1 = new TVxBevel(pBottom);
    Bevel1->SetShape(TVxBevel::TBevelShape::bsTopLine);
    lSettings = linkLabel(pBottom, "lSettings", QCoreApplication::translate("VXOnlineUpdateForm", "Einstellungen"));
    connect(lSettings, &TVXLabel::OnClick, this, [this] { lSettingsClick(); });
    btnUpdate = new QPushButton(QCoreApplication::translate("VXOnlineUpdateForm", "Neue Version suchen"), pBottom);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnUpdate->setDefault(true);
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    btnClose = new QPushButton(QCoreApplication::translate("VXOnlineUpdateForm", "Schließen"), pBottom);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate.
    UseSystemFont(this);
    FCallDownloadUpdate = false;

    // The settings row in its designed places, moved apart where the font needs it.
    lIntervall->adjustSize();
    // The combo sits at x 406 unless the label pushes it right. Example: a 300-pixel label gives
    // 166+300+12 = 478, and the dialog width becomes max(548, 478+113+29) = 620.
    cbAutoUpdate->setGeometry(qMax(406, 166 + lIntervall->width() + 12), 197, 113, cbAutoUpdate->sizeHint().height());
    // Centres the label vertically on the combo.
    lIntervall->move(166, cbAutoUpdate->y() + (cbAutoUpdate->height() - lIntervall->height()) / 2);
    lProxy->move(166, qMax(221, cbAutoUpdate->y() + cbAutoUpdate->height() + 4));
    const int width = qMax(DesignWidth, cbAutoUpdate->x() + cbAutoUpdate->width() + 29);
    // The settings row stays hidden until lSettingsClick. The collapsed height below, 197+55+16 =
    // 268, puts the bottom strip at y 213, over the row's place.
    for (QWidget *w : std::initializer_list<QWidget *>{lIntervall, cbAutoUpdate, lProxy})
        w->hide();

    // The Close button is at least 90x27 and is centred in the 55-pixel strip: a height of 27
    // gives a top of 14.
    const QSize closeSize = btnClose->sizeHint().expandedTo(QSize(90, 27));
    const int buttonTop = (BottomHeight - closeSize.height()) / 2;
    btnClose->setGeometry(width - 16 - closeSize.width(), buttonTop, closeSize.width(), closeSize.height());
    // The update button has a fixed width of 199 and stands 8 pixels left of Close.
    btnUpdate->setGeometry(btnClose->x() - 8 - 199, buttonTop, 199, closeSize.height());
    lSettings->move(22, 21);
    Bevel1->setGeometry(0, 0, width, 2);

    const int height = cbAutoUpdate->y() + BottomHeight + 16;
    pBottom->setGeometry(0, height - BottomHeight, width, BottomHeight);
    setFixedSize(width, height);
}

TOnlineUpdateDlg::~TOnlineUpdateDlg()
{
    // Disconnecting stops progress signals from reaching a dialog that is being destroyed; a
    // running transfer is aborted.
    if (OnlineUpdate) {
        disconnect(OnlineUpdate, nullptr, this, nullptr);
        if (m_busy)
            OnlineUpdate->Abort();
    }
}

void TOnlineUpdateDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore after minimising, skip the setup, so a
    // check does not start again.
    if (event->spontaneous())
        return;
    if (RegDlg)
        setWindowTitle(QCoreApplication::translate("VXOnlineUpdateForm", "%1 Update-Assistent").arg(RegDlg->AppAndVerFull()));
    SetInfo(UpdMessage);
    // Items are added only on the first showing, so showing the dialog again does not duplicate
    // them.
    if (cbAutoUpdate->count() == 0) {
        cbAutoUpdate->addItem(QCoreApplication::translate("VXOnlineUpdateForm", "Alle 4 Wochen"), int(aai4Weeks));
        cbAutoUpdate->addItem(QCoreApplication::translate("VXOnlineUpdateForm", "Alle 8 Wochen"), int(aai8Weeks));
        cbAutoUpdate->addItem(QCoreApplication::translate("VXOnlineUpdateForm", "Ein mal im Jahr"), int(aai1Year));
    }
    const int item = cbAutoUpdate->findData(int(AutoUpdateInterval));
    // An interval not in the list, such as aaiDisabled, selects the first item (every 4 weeks).
    cbAutoUpdate->setCurrentIndex(item >= 0 ? item : 0);
    if (OnlineUpdate) {
        // Disconnect before connect so repeated showings do not deliver each progress signal
        // twice.
        disconnect(OnlineUpdate, nullptr, this, nullptr);
        connect(OnlineUpdate, &TVXOnlineUpdate::OnProgressStart, this,
                [this](QObject *, qint64 max) { ProgressStart(max); });
        connect(OnlineUpdate, &TVXOnlineUpdate::OnProgress, this, [this](QObject *, qint64 done) { Progress(done); });
    }
    // With uaHasUpdate the check result is already known, so the button goes straight to download
    // mode without checking again.
    if (UpdAction == uaCheckForUpdate)
        // Once the window stands on the screen.
        QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
    else if (UpdAction == uaHasUpdate)
        SwitchToDownloadMode();
}

void TOnlineUpdateDlg::SetInfo(const QString &html)
{
    lInfo->SetText(html);
    FitContent();
}

void TOnlineUpdateDlg::FitContent()
{
    const int bottom = qMax(lInfo->y() + lInfo->height(),
                            ProgressBar1->isVisibleTo(scContent) ? ProgressBar1->y() + ProgressBar1->height() : 0);
    scContent->resize(lInfo->width(), bottom);
}

void TOnlineUpdateDlg::SwitchToDownloadMode()
{
    // In a button caption "&&" shows one ampersand, because a single "&" marks the shortcut key.
    btnUpdate->setText(QCoreApplication::translate("VXOnlineUpdateForm", "Herunterladen && Installieren"));
    FCallDownloadUpdate = true;
}

void TOnlineUpdateDlg::btnUpdateClick()
{
    // Nested event loops during a check or download can deliver a second click; this guard ignores
    // it.
    if (m_busy)
        return;
    if (FCallDownloadUpdate)
        DownloadUpdate();
    else
        Check();
}

void TOnlineUpdateDlg::Check()
{
    if (m_busy || !OnlineUpdate)
        return;
    m_busy = true;
    SetInfo(QCoreApplication::translate("VXOnlineUpdateForm", "Suche neue Version. Bitte warten..."));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    FitContent();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    btnUpdate->setEnabled(false);
    repaint();
    // On a 0..100 scale the steps 40 and 60 are only visual, shown before the blocking check
    // starts.
    ProgressBar1->setValue(40);
    ProgressBar1->repaint();
    pause(500);
    ProgressBar1->setValue(60);

    QString msg;
    TUpdateAction action = uaError;
    // If the user closed the dialog during the pause, no check runs: msg stays empty and action
    // stays uaError.
    if (!m_closeRequested && OnlineUpdate) {
        // Working on a copy means NewLastMsgID changes only when CheckForUpdates returns without
        // throwing.
        int newLastMsgID = NewLastMsgID;
        try {
            OnlineUpdate->CheckForUpdates(msg, action, true, newLastMsgID);
            NewLastMsgID = newLastMsgID;
        } catch (const EVxError &e) {
            action = uaError;
            // The exception text is escaped because SetInfo renders HTML.
            msg = e.message().toHtmlEscaped();
        }
        if (action == uaHasUpdate)
            SwitchToDownloadMode();
    }
    QGuiApplication::restoreOverrideCursor();
    ProgressBar1->hide();
    // After an error the button stays usable for a retry, and after a found update it stays usable
    // for the download. After uaNoUpdate or news only, it is disabled.
    btnUpdate->setEnabled(action == uaError || action == uaHasUpdate);
    SetInfo(msg);
    m_busy = false;
    // Completes a close that reject put off while the check was running.
    if (m_closeRequested)
        QDialog::reject();
}

void TOnlineUpdateDlg::DownloadUpdate()
{
    if (m_busy || !OnlineUpdate)
        return;
    m_busy = true;
    SetInfo(QCoreApplication::translate("VXOnlineUpdateForm", "Das Installationsprogramm wird in Ihren Download-Ordner heruntergeladen."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    btnUpdate->setEnabled(false);
    repaint();
    QString errorMsg;
    // Blocks while the progress signals drive the bar. When it returns true the installer has
    // started and the application is closing, so the dialog is accepted.
    const bool started = OnlineUpdate->Download(errorMsg);
    if (!started)
        SetInfo(errorMsg);
    QGuiApplication::restoreOverrideCursor();
    ProgressBar1->hide();
    FitContent();
    btnUpdate->setEnabled(true);
    m_busy = false;
    if (started)
        accept();
    else if (m_closeRequested)
        QDialog::reject();
}

void TOnlineUpdateDlg::ProgressStart(qint64 max)
{
    // The bar counts in ints; large files in KB steps.
    m_progressShift = 0;
    // Shifts by 10 bits until the size fits an int. Example: 5,368,709,120 bytes exceeds
    // 2,147,483,647, so the shift is 10 and the range becomes 0..5,242,880.
    while ((max >> m_progressShift) > std::numeric_limits<int>::max())
        m_progressShift += 10;
    ProgressBar1->setValue(0);
    // An unknown size (-1) or zero shows the marquee instead of a range.
    if (max > 0)
        ProgressBar1->setRange(0, int(max >> m_progressShift));
    else
        SetProgressMarquee(ProgressBar1);
    ProgressBar1->show();
    FitContent();
}

void TOnlineUpdateDlg::Progress(qint64 done)
{
    if (ProgressBar1->maximum() > 0)
        ProgressBar1->setValue(int(qMin<qint64>(done >> m_progressShift, ProgressBar1->maximum())));
    ProgressBar1->repaint();
}

void TOnlineUpdateDlg::lInfoHotSpotClick(const QString &target, bool &handled)
{
    // handled is set for every target, including the ones that are ignored.
    handled = true;
    // The message carries the server's text: only web addresses open, in the
    // browser; a local file, a program or any other scheme is ignored.
    if (platform::IsWebAddress(target))
        OpenURL(target);
}

void TOnlineUpdateDlg::lSettingsClick()
{
    lSettings->hide();
    lIntervall->show();
    cbAutoUpdate->show();
    lProxy->show();
    // The new height is measured from the proxy link's bottom, so the dialog grows just enough to
    // show the settings row above the bottom strip.
    const int height = lProxy->y() + lProxy->height() + BottomHeight + 16;
    pBottom->move(0, height - BottomHeight);
    setFixedSize(width(), height);
}

void TOnlineUpdateDlg::lProxyClick()
{
    TProxyDlg dlg(this);
    dlg.FRegDlg = RegDlg;
    if (proxyDlgExecutor)
        proxyDlgExecutor(dlg);
    else
        dlg.exec();
}

void TOnlineUpdateDlg::Image1Click()
{
    platform::showInfo(QCoreApplication::translate("VXOnlineUpdateForm", "Bild: eigene Zeichnung von Lumora für den Update-Assistenten."));
}

bool TOnlineUpdateDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the picture is consumed; every other event passes on.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOnlineUpdateDlg::reject()
{
    // A close while busy only records the wish and aborts. The running Check or DownloadUpdate
    // later calls QDialog::reject directly, which skips this override.
    if (m_busy) {
        m_closeRequested = true;
        if (OnlineUpdate)
            OnlineUpdate->Abort();
        return;
    }
    QDialog::reject();
}

void TOnlineUpdateDlg::done(int result)
{
    // Runs on every way out (accept, reject, window close). With no current item the data converts
    // to 0, so the interval is set to aai4Weeks.
    AutoUpdateInterval = TAutoUpdateInterval(cbAutoUpdate->currentData().toInt());
    if (cbAutoUpdate->currentIndex() < 0)
        AutoUpdateInterval = aai4Weeks;
    QDialog::done(result);
}
