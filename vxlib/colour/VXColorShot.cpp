/*
 * Grabs the desktop into one picture and lets the user pick a colour from it in a frameless dialog
 * laid over the whole virtual desktop. Execute waits, then calls Grab, which takes the picture
 * from Grabber or GrabDesktop and sizes the window to it, and then runs the dialog through exec or
 * Runner. Moves update the preview colour and the magnifier, and after a press also the dotted
 * band; the release computes the colour with PreviewColor and accepts. Window points are mapped to
 * the picture's device pixels through its device pixel ratio, and an event filter on the small
 * panel's widgets makes the panel change sides.
 */
#include "VXColorShot.h"

#include <QCoreApplication>

#include "vxlib/colour/TopWnd.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>

std::function<QImage()> TVXColorShotDlg::Grabber;
std::function<int(TVXColorShotDlg &)> TVXColorShotDlg::Runner;
// Grabber and Runner are set by tests; GrabDelayMs is the pause before the grab in Execute, and
// zero or less skips it.
int TVXColorShotDlg::GrabDelayMs = 500;

TColor AreaAverageColor(const QImage &bitmap, const QRect &area)
{
    // Clamping comes first: an area from (-3,-3) to (1,1) on a 10 x 10 picture shrinks to
    // (0,0)-(1,1), four pixels, while an area wholly outside leaves left > right or top > bottom.
    const int left = std::max(area.left(), 0);
    const int top = std::max(area.top(), 0);
    const int right = std::min(area.right(), bitmap.width() - 1);
    const int bottom = std::min(area.bottom(), bitmap.height() - 1);
    if (bitmap.isNull() || left > right || top > bottom)
        return clBlack;
    // Converted only when needed, so each scan line can be read as QRgb values.
    const QImage img = bitmap.format() == QImage::Format_RGB32 ? bitmap
                                                               : bitmap.convertToFormat(QImage::Format_RGB32);
    // 64-bit sums, so a large area of bright pixels cannot pass the 32-bit range.
    qint64 r = 0, g = 0, b = 0;
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = left; x <= right; ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    // Two pixels with red 100 and 101 give 201 / 2 = 100 for red.
    const qint64 n = qint64(right - left + 1) * (bottom - top + 1);
    return MakeColor(int(r / n), int(g / n), int(b / n));
}

TColor ShotColor(const QImage &bitmap, bool hasStart, QPoint start, QPoint cursor)
{
    // A press without a drag leaves start equal to cursor and so picks one pixel, like a plain
    // click.
    if (!hasStart || start == cursor)
        return AreaAverageColor(bitmap, QRect(cursor, cursor));
    const QPoint topLeft(std::min(start.x(), cursor.x()), std::min(start.y(), cursor.y()));
    const QPoint bottomRight(std::max(start.x(), cursor.x()), std::max(start.y(), cursor.y()));
    return AreaAverageColor(bitmap, QRect(topLeft, bottomRight));
}

namespace {

bool IsWaylandSession()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"), Qt::CaseInsensitive)
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

bool AllBlack(const QImage &img)
{
    // The mask below ignores the alpha byte, so only the colour channels must be zero.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0)
                return false;
    }
    return true;
}

} // namespace

QImage GrabDesktop()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    // The virtual desktop is the union of all screen rectangles; gaps between screens of unlike
    // size stay black from the fill below.
    QRect desktop;
    for (QScreen *s : screens)
        desktop |= s->geometry();
    // Every pixel of a scaled screen is kept: the picture has the screens'
    // device pixels and says so by its device pixel ratio, so that it shows
    // as sharp as the desktop did.
    qreal dpr = 1;
    // The largest ratio wins, so screens with a smaller ratio are scaled up into the picture.
    for (QScreen *s : screens)
        dpr = std::max(dpr, s->devicePixelRatio());
    QImage all((QSizeF(desktop.size()) * dpr).toSize(), QImage::Format_RGB32);
    all.fill(Qt::black);
    QPainter p(&all);
    bool any = false;
    for (QScreen *s : screens) {
        QPixmap shot = s->grabWindow(0);
        if (shot.isNull())
            continue;
        any = true;
        // Screen position relative to the desktop, in picture pixels: a screen at (1920,0) of 1920
        // x 1080 with dpr 2 lands at (3840,0) with size 3840 x 2160.
        const QRectF target(QPointF(s->geometry().topLeft() - desktop.topLeft()) * dpr,
                            QSizeF(s->geometry().size()) * dpr);
        p.drawImage(target, shot.toImage());
    }
    p.end();
    all.setDevicePixelRatio(dpr);
    // Null when no screen gave a picture.
    if (!any)
        return {};
    // Some Wayland sessions hand out a black picture instead of refusing.
    if (IsWaylandSession() && AllBlack(all))
        return {};
    return all;
}

// The magnifier's paint box.
class TLupeBox : public QWidget {
public:
    TLupeBox(TVXColorShotDlg *dlg, QWidget *parent) : QWidget(parent), m_dlg(dlg)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Drawing is left to the dialog, which holds the screenshot and the cursor position.
    void paintEvent(QPaintEvent *) override { m_dlg->PaintLupe(this); }

private:
    TVXColorShotDlg *m_dlg;
};

TVXColorShotDlg::TVXColorShotDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VXColorShotDlg"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setCursor(Qt::CrossCursor);
    // Tracking makes moves arrive without a pressed button, so the preview follows the cursor.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    TopMostWindow1 = new TTopMostWindow(this);
    TopMostWindow1->SetAlwaysOnTop(true);

    // The panel is 96 x 49: the preview on the left and the magnifier from x 47, the two
    // overlapping by 2 pixels.
    pMini = new QFrame(this);
    pMini->setGeometry(0, 0, 96, 49);
    pMini->setAutoFillBackground(true);
    pPrev = new QFrame(pMini);
    pPrev->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pPrev->setGeometry(0, 0, 49, 49);
    pPrev->setAutoFillBackground(true);
    pLupe = new QFrame(pMini);
    pLupe->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pLupe->setGeometry(47, 0, 49, 49);
    pbLupe = new TLupeBox(this, pLupe);
    pbLupe->setGeometry(2, 2, 45, 45);
    // A 3 x 3 black mark in the 45 x 45 magnifier: with 11 window points shown, the cursor's point
    // covers about x 20..24, so the mark lies on it.
    Panel1 = new QFrame(pbLupe);
    Panel1->setGeometry(21, 21, 3, 3);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    // Each panel widget reports Enter and moves to eventFilter, so the panel jumps away whichever
    // part the cursor reaches.
    for (QWidget *w : {static_cast<QWidget *>(pMini), static_cast<QWidget *>(pPrev),
                       static_cast<QWidget *>(pLupe), pbLupe, static_cast<QWidget *>(Panel1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

TVXColorShotDlg::~TVXColorShotDlg() = default;

bool TVXColorShotDlg::Grab()
{
    const QImage shot = Grabber ? Grabber() : GrabDesktop();
    if (shot.isNull()) {
        platform::showError(QCoreApplication::translate("VXColorShot", "Die Farbe kann nicht vom Bildschirm eingefangen werden, weil die Arbeitsumgebung keine "
            "Bildschirmaufnahme erlaubt (zum Beispiel in manchen Wayland-Sitzungen).\r\n\r\n"
            "Bitte wählen Sie die Farbe aus einer Palette, oder laden Sie ein Bild mit \"Bild laden...\"."));
        return false;
    }
    // Kept in RGB32 so AreaAverageColor never has to convert it.
    BigDesktopBmp = shot.convertToFormat(QImage::Format_RGB32);
    QRect desktop;
    for (QScreen *s : QGuiApplication::screens())
        desktop |= s->geometry();
    // The window's size is the picture's size divided by its ratio, so the picture drawn at (0,0)
    // covers the window exactly at the desktop's own position.
    setGeometry(QRect(desktop.topLeft(), BigDesktopBmp.deviceIndependentSize().toSize()));
    // Drag state of an earlier run is cleared.
    HasStartPoint = false;
    OldX = OldY = -1;
    return true;
}

bool TVXColorShotDlg::Execute()
{
    // Pending events run and then a local loop waits GrabDelayMs, so windows the caller just hid
    // are off the screen before the grab.
    QCoreApplication::processEvents();
    if (GrabDelayMs > 0) {
        QEventLoop wait;
        QTimer::singleShot(GrabDelayMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (!Grab())
        return false;
    int result;
    if (Runner) {
        show();
        // Runner gets the shown dialog and returns the result code in place of exec.
        result = Runner(*this);
    } else {
        result = exec();
    }
    return result == QDialog::Accepted;
}

TColor TVXColorShotDlg::PreviewColor(QPoint p) const
{
    // Window coordinates to the picture's pixels: a point of the window
    // covers dpr x dpr of them, all of which count.
    const qreal dpr = BigDesktopBmp.devicePixelRatio();
    // At ratio 1 window points are picture pixels.
    if (dpr == 1)
        return ShotColor(BigDesktopBmp, HasStartPoint, StartPoint, p);
    const QPoint a = HasStartPoint ? StartPoint : p;
    const QPoint lo(std::min(a.x(), p.x()), std::min(a.y(), p.y()));
    const QPoint hi(std::max(a.x(), p.x()), std::max(a.y(), p.y()));
    // Each window point spans p*dpr up to (p+1)*dpr: at dpr 2 the point (10,5) alone gives first
    // (20,10) and last (21,11), four pixels.
    const QPoint first((QPointF(lo) * dpr).toPoint());
    const QPoint last((QPointF(hi + QPoint(1, 1)) * dpr).toPoint() - QPoint(1, 1));
    return AreaAverageColor(BigDesktopBmp, QRect(first, last));
}

void TVXColorShotDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, BigDesktopBmp);
    // OldX is set by the first move after the press, so a press alone draws no band.
    if (HasStartPoint && OldX >= 0) {
        // A dotted frame inverted onto the picture, corners inclusive.
        const QRect band(QPoint(std::min(StartPoint.x(), OldX), std::min(StartPoint.y(), OldY)),
                         QPoint(std::max(StartPoint.x(), OldX), std::max(StartPoint.y(), OldY)));
        // XOR with white inverts the pixels, so the dots show on any colour.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A stroked QRect covers one pixel more than its size: left..right inclusive.
        p.drawRect(band.adjusted(0, 0, -1, -1));
    }
}

void TVXColorShotDlg::PaintLupe(QWidget *box)
{
    QPainter p(box);
    p.fillRect(box->rect(), Qt::black);
    // Before the first move the cursor is (-1,-1) and the box stays black.
    if (FCursor.x() < 0 || BigDesktopBmp.isNull())
        return;
    // Four times the screen as the user sees it, in the picture's own pixels.
    const qreal dpr = BigDesktopBmp.devicePixelRatio();
    // With a 45 x 45 box: 11 x 11 window points starting 5 left of and above the cursor are
    // stretched to 45 pixels, about four times; dpr turns them into picture pixels.
    const int w = box->width() / 4, h = box->height() / 4;
    const QRectF source((FCursor.x() - box->width() / 8) * dpr, (FCursor.y() - box->height() / 8) * dpr, w * dpr,
                        h * dpr);
    p.drawImage(QRectF(box->rect()), BigDesktopBmp, source);
}

void TVXColorShotDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Only the left button starts a rectangle; its start stays set until the next Grab.
    StartPoint = event->position().toPoint();
    HasStartPoint = true;
}

void TVXColorShotDlg::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    FCursor = pos;
    QPalette pal = pPrev->palette();
    // The preview shows the colour through its Window palette entry, which its auto-filled
    // background paints.
    pal.setColor(QPalette::Window, TColorToQColor(PreviewColor(pos)));
    pPrev->setPalette(pal);
    // The whole dialog repaints only after a press, to move the band.
    if (HasStartPoint) {
        OldX = pos.x();
        OldY = pos.y();
        update();
    }
    pbLupe->update();
}

void TVXColorShotDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The colour is taken at the release point; accept ends exec with Accepted.
    FPickColor = PreviewColor(event->position().toPoint());
    accept();
}

void TVXColorShotDlg::JumpMini()
{
    // Toggles between the left edge and the right edge, keeping its height.
    pMini->move(pMini->x() != 0 ? 0 : width() - pMini->width(), pMini->y());
}

bool TVXColorShotDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The cursor must never hide under the preview: the panel jumps aside.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (watched == pPrev || watched == pLupe || watched == pbLupe || watched == Panel1) {
            JumpMini();
            // A move over the panel is swallowed here after the jump; Enter goes on to the widget.
            return event->type() == QEvent::MouseMove;
        }
    }
    return QDialog::eventFilter(watched, event);
}
