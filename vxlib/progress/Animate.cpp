/*
 * Shows the progress window's animation, either from a QMovie loaded out of the resources or from
 * built-in vector pictures drawn frame by frame. OpenCommon and OpenResource each stop playback
 * first, and each replaces whatever source the other set. Play starts the movie itself or the 60
 * ms timer, whose Tick steps m_frame through kFrames pictures and repaints. paintEvent draws the
 * movie frame when a movie is loaded and the drawn picture otherwise. Having no movie and m_kind
 * None means nothing is open.
 */
#include "vxlib/progress/Animate.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"

#include <QFile>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// At the 60 ms timer interval, one cycle of 24 frames lasts about 1.44 s.
constexpr int kFrames = 24;

void DrawFolder(QPainter &p, const QRectF &r)
{
    p.setPen(QColor(150, 120, 30));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath path;
    // The left 40 % of the top edge sits 4 px lower and rises to the full top at half the width,
    // which forms the folder tab.
    path.moveTo(r.left(), r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.5, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

void DrawSheet(QPainter &p, const QRectF &r)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(170, 170, 170));
    // Ruled lines every 3 px, inset 2 px at both sides, running from 4 px below the top to 2 px
    // above the bottom.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void DrawBin(QPainter &p, const QRectF &r)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(200, 210, 220));
    // The body starts 6 px down and is inset 3 px at each side. The 4 px lid drawn next sits 2 px
    // below the top and spans the full width.
    p.drawRect(QRectF(r.left() + 3, r.top() + 6, r.width() - 6, r.height() - 6));
    p.drawRect(QRectF(r.left(), r.top() + 2, r.width(), 4));
}

void DrawComputer(QPainter &p, const QRectF &r)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(70, 110, 170));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.7));
    p.setBrush(QColor(180, 180, 180));
    // The screen takes the top 70 %. The stand is 40 % wide, centred, and spans from 75 % to 95 %
    // of the height.
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.75, r.width() * 0.4, r.height() * 0.2));
}

void DrawLens(QPainter &p, const QPointF &c)
{
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(QColor(200, 230, 255, 160));
    p.drawEllipse(c, 9, 9);
    // The handle starts near the rim of the 9 px circle (6√2 ≈ 8.5) and runs outwards to the lower
    // right.
    p.drawLine(c + QPointF(6, 6), c + QPointF(14, 14));
}

} // namespace

TVxAnimate::TVxAnimate(QWidget *parent) : QWidget(parent)
{
    resize(272, 60);
    // The timer is only configured here; Play starts it.
    m_timer.setInterval(60);
    connect(&m_timer, &QTimer::timeout, this, &TVxAnimate::Tick);
}

TVxAnimate::~TVxAnimate() = default;

bool TVxAnimate::IsOpen() const
{
    return m_movie || m_kind != TCommonKind::None;
}

void TVxAnimate::OpenCommon(TCommonKind kind)
{
    Stop();
    // Any loaded movie is deleted. With kind None this closes the player, so IsOpen becomes false.
    delete m_movie;
    m_movie = nullptr;
    m_kind = kind;
    // Restarting at frame 0 makes each newly opened picture begin at its start.
    m_frame = 0;
    update();
}

void TVxAnimate::OpenResource(const QString &name)
{
    Stop();
    // Names without the ":/" prefix get it, so "copy.gif" and ":/copy.gif" find the same resource.
    const QString path = name.startsWith(QLatin1String(":/")) ? name : QStringLiteral(":/") + name;
    auto movie = std::make_unique<QMovie>(path);
    // The new movie is checked before the old one is deleted. On the throw, the previous movie
    // stays loaded, though stopped.
    if (!QFile::exists(path) || !movie->isValid())
        throw EVxError(QCoreApplication::translate("Animate", "Die Animation \"%1\" wurde nicht gefunden.").arg(name));
    delete m_movie;
    m_movie = movie.release();
    // From here on the widget owns the movie as its parent, and the unique_ptr no longer does.
    m_movie->setParent(this);
    connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_kind = TCommonKind::None;
    update();
}

void TVxAnimate::Play()
{
    // With nothing open, m_active stays false.
    if (!IsOpen()) return;
    m_active = true;
    if (m_movie)
        m_movie->start();
    else
        m_timer.start();
}

void TVxAnimate::Stop()
{
    m_active = false;
    m_timer.stop();
    // The movie is paused rather than stopped, so QMovie::start in Play resumes from the paused
    // frame.
    if (m_movie) m_movie->setPaused(true);
}

void TVxAnimate::Tick()
{
    m_frame = (m_frame + 1) % kFrames;
    update();
}

void TVxAnimate::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_movie) {
        const QPixmap frame = m_movie->currentPixmap();
        // The current frame is centred using integer division.
        p.drawPixmap((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
        return;
    }
    if (m_kind != TCommonKind::None) PaintCommon(p);
}

// A sheet travels from the source on the left to the target on the right;
// the search pictures sweep a lens over the target instead.
void TVxAnimate::PaintCommon(QPainter &p)
{
    // t runs from 0 up to 23/24 and never reaches 1.
    const qreal t = static_cast<qreal>(m_frame) / kFrames;
    const QRectF left(20, 18, 44, 34);
    // Mirrors the left box: 20 px from the right edge with the same 44 px width.
    const QRectF right(width() - 64, 18, 44, 34);
    switch (m_kind) {
    case TCommonKind::FindFolder:
    case TCommonKind::FindFile:
    case TCommonKind::FindComputer: {
        const QRectF target(width() / 2.0 - 22, 14, 44, 38);
        if (m_kind == TCommonKind::FindFolder)
            DrawFolder(p, target);
        else if (m_kind == TCommonKind::FindFile)
            DrawSheet(p, target.adjusted(8, 0, -8, 0));
        else
            DrawComputer(p, target);
        // The lens swings 60 px to either side of the centre, completing one full sine period per
        // cycle.
        const qreal x = width() / 2.0 + 60 * std::sin(t * 2 * std::numbers::pi);
        DrawLens(p, QPointF(x, 26));
        break;
    }
    // The copy, recycle and delete kinds land here. Copying shows a folder as the target, and the
    // other kinds show the bin.
    default: {
        DrawFolder(p, left);
        if (m_kind == TCommonKind::CopyFiles || m_kind == TCommonKind::CopyFile)
            DrawFolder(p, right);
        else
            DrawBin(p, right);
        const qreal x = left.center().x() + (right.center().x() - left.center().x()) * t;
        // The sheet arcs upwards: y is 30 at both ends and 8 at t = 0.5.
        const qreal y = 30 - 22 * std::sin(t * std::numbers::pi);
        // When emptying the bin, the sheet disappears at the midpoint, from frame 12 onwards.
        if (m_kind != TCommonKind::EmptyRecycle || t < 0.5) DrawSheet(p, QRectF(x - 8, y - 10, 16, 20));
        break;
    }
    }
}
