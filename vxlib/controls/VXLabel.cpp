/*
 * Makes a label behave like a link. It shows underlined plain text with a hand cursor, and
 * switches between a normal and a hover font-and-colour pair as the mouse enters and leaves. Each
 * pair is applied with setFont plus the palette's WindowText colour. An event filter on the
 * current parent copies the parent's face and size into both pairs; the filter moves when the
 * parent changes. A left press and release inside the label emits OnClick and, when enabled, opens
 * Command or the caption. An optional context menu copies the text.
 */
#include "vxlib/controls/VXLabel.h"

#include <QCoreApplication>

#include "platform/Shell.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// Pin every attribute so that the font no longer follows the parent on its own;
// following the parent is ParentFontFix's job.
QFont Pinned(QFont f)
{
    // Marking every property as resolved makes Qt treat the font as set explicitly, so font
    // propagation from the parent no longer overwrites it.
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

void CopyFaceAndSize(const QFont &from, QFont &to)
{
    // pointSizeF() is not positive when the font was given in pixels; in that case the pixel size
    // is copied instead.
    to.setFamilies(from.families());
    to.setFamily(from.family());
    if (from.pointSizeF() > 0)
        to.setPointSizeF(from.pointSizeF());
    else
        to.setPixelSize(from.pixelSize());
}

QString CopyCaptionOrDefault(const QString &caption)
{
    // An empty caption falls back to the translated default text.
    return caption.isEmpty() ? QCoreApplication::translate("VXLabel", "Kopieren") : caption;
}

} // namespace

TVXLabel::TVXLabel(QWidget *parent) : TVXLabel(QString(), parent) {}

TVXLabel::TVXLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    // Plain text, so a caption that contains markup is shown as it is written.
    setTextFormat(Qt::PlainText);
    QFont base = font();
    base.setUnderline(true);
    // Both pairs start from the current font, underlined; normal is navy and hover is blue.
    FFontNormal = {Pinned(base), kNavy};
    FFontHover = {Pinned(base), kBlue};
    setCursor(Qt::PointingHandCursor);
    // The filter is installed first so later parent font changes arrive. ParentFontChanged then
    // adopts the parent's face now, and RefreshFont shows the normal pair.
    WatchParent();
    ParentFontChanged();
    RefreshFont();
}

TVXLabel::~TVXLabel() = default;

void TVXLabel::ApplyFont(const TVxFont &f)
{
    // The font is pinned again so that fonts handed in from outside cannot resume following the
    // parent.
    setFont(Pinned(f.font));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, f.color);
    setPalette(pal);
    update();
}

QColor TVXLabel::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

void TVXLabel::RefreshFont()
{
    ApplyFont(FFontNormal);
}

void TVXLabel::SetFontNormal(const TVxFont &value)
{
    // Assigning the stored pair to itself is skipped by comparing addresses.
    if (&value == &FFontNormal) return;
    FFontNormal = {Pinned(value.font), value.color};
    RefreshFont();
}

void TVXLabel::SetFontHover(const TVxFont &value)
{
    if (&value == &FFontHover) return;
    // Only stored; it shows the next time the mouse enters.
    FFontHover = {Pinned(value.font), value.color};
}

void TVXLabel::SetHover(bool value)
{
    if (value == FHover) return;
    FHover = value;
    // Either way the normal pair is shown at once, even while the mouse is over the label.
    ApplyFont(FFontNormal);
}

void TVXLabel::SetParentFontFix(bool value)
{
    if (value == FParentFontFix) return;
    FParentFontFix = value;
    // Switching on copies the parent's face at once; switching off keeps the current fonts.
    if (value) ParentFontChanged();
}

// Links follow the window's face and size but keep their own colour and style.
void TVXLabel::ParentFontChanged()
{
    // Skipped while enterEvent or leaveEvent swap fonts, when the feature is off, and when there
    // is no parent.
    if (!AllowFontChange || !FParentFontFix || !parentWidget()) return;
    const QFont parentFont = parentWidget()->font();
    CopyFaceAndSize(parentFont, FFontNormal.font);
    CopyFaceAndSize(parentFont, FFontHover.font);
    QFont own = font();
    CopyFaceAndSize(parentFont, own);
    // The face and size come from the parent, but bold, italic, underline and strike-out come from
    // the normal pair. The normal pair is then shown, even if the mouse is over the label.
    own.setBold(FFontNormal.font.bold());
    own.setItalic(FFontNormal.font.italic());
    own.setUnderline(FFontNormal.font.underline());
    own.setStrikeOut(FFontNormal.font.strikeOut());
    ApplyFont({own, FFontNormal.color});
}

void TVXLabel::WatchParent()
{
    // An unchanged parent returns early, so the filter is never installed twice. QPointer makes a
    // deleted parent read as null.
    if (m_watchedParent == parentWidget()) return;
    if (m_watchedParent) m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent) m_watchedParent->installEventFilter(this);
}

bool TVXLabel::eventFilter(QObject *watched, QEvent *event)
{
    // Watches only the parent's font changes and passes every event on, so nothing is consumed.
    if (watched == m_watchedParent && event->type() == QEvent::FontChange) ParentFontChanged();
    return QLabel::eventFilter(watched, event);
}

bool TVXLabel::event(QEvent *event)
{
    const bool result = QLabel::event(event);
    if (event->type() == QEvent::ParentChange) {
        WatchParent();
        ParentFontChanged();
    }
    return result;
}

void TVXLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (FHover) {
        // AllowFontChange blocks ParentFontChanged for the duration of the swap.
        AllowFontChange = false;
        ApplyFont(FFontHover);
        AllowFontChange = true;
    }
    // The signal is emitted whether or not Hover is set.
    emit OnMouseEnter(this);
}

void TVXLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (FHover) {
        AllowFontChange = false;
        ApplyFont(FFontNormal);
        AllowFontChange = true;
    }
    emit OnMouseExit(this);
}

void TVXLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TVXLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release inside the label. Pressing, dragging out and
    // releasing gives no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Click runs after the base class has finished with the release.
    if (click) Click();
}

void TVXLabel::Click()
{
    // OnClick comes first; the command runs only when CommandEnabled is set.
    emit OnClick(this);
    if (FCommandEnabled) ExecuteCmd();
}

void TVXLabel::ExecuteCmd()
{
    const QString target = FCommand.isEmpty() ? text() : FCommand;
    // A target that is only whitespace opens nothing; otherwise the trimmed text goes to the
    // platform shell.
    if (target.trimmed().isEmpty()) return;
    platform::shell().openUrl(target.trimmed());
}

void TVXLabel::SetCopyMenu(bool value)
{
    if (value == FCopyMenu) return;
    FCopyMenu = value;
    // Any old menu is deleted before a new one is built. The menu is the context of the popup
    // connection, so deleting it also drops that connection.
    delete APopupMen;
    APopupMen = nullptr;
    if (value) {
        APopupMen = new QMenu(this);
        QAction *copy = APopupMen->addAction(CopyCaptionOrDefault(FCopyMenuCaption));
        // The copy item takes the label's text at the moment it is triggered.
        connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(text()); });
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, APopupMen,
                [this](const QPoint &pos) { APopupMen->popup(mapToGlobal(pos)); });
    } else {
        // Turning the menu off restores the default context menu handling.
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

void TVXLabel::SetCopyMenuCaption(const QString &value)
{
    if (value == FCopyMenuCaption) return;
    FCopyMenuCaption = value;
    // When the menu exists, the caption of its copy item is updated in place.
    if (APopupMen && !APopupMen->actions().isEmpty())
        APopupMen->actions().first()->setText(CopyCaptionOrDefault(value));
}
