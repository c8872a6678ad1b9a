/*
 * Three widgets make up the HSV colour picker: two gradient panels and a row of R, G, B edits,
 * placed at fixed positions inside a frame. Each child keeps its own THSL copy. When the user
 * changes one child, it emits OnHSLChange, and the frame's handlers push the new value into the
 * other two with SetHSL. SetHSL does not emit, so no echo loop arises. The frame then reports the
 * colour it reads back from the edit panel, and SetPickColor feeds all three children the same way
 * without emitting.
 */
#include "zqColorPicker.h"

#include "vxlib/colour/ColorGlyphs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// ------------------------------------------------------------ gradient panel

TzqGraphicPanel::TzqGraphicPanel(TGradientType type, QWidget *parent)
    : QWidget(parent), fGradientType(type), fPickCursor(PickerCursor())
{
    setCursor(fPickCursor);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TzqGraphicPanel::SetPickCursor(const QCursor &value)
{
    fPickCursor = value;
    setCursor(value);
}

void TzqGraphicPanel::Render()
{
    // Render reads fHSL.H for the field, so callers must store the new hue before calling it, as
    // SetHSL does. An empty panel size yields a null image, and paintEvent then draws nothing.
    fBitmap = fGradientType == tHue ? HueGradient(size()) : SatLumGradient(fHSL.H, size());
}

void TzqGraphicPanel::resizeEvent(QResizeEvent *)
{
    Render();
}

QPoint TzqGraphicPanel::MarkerPos() const
{
    // The marker is clamped into the panel, so a value at the far edge is drawn on the last row or
    // column. For example, value 0 maps to y equal to the height. The hue strip's marker stays at
    // y 4, the middle of the 9-pixel strip the picker gives it.
    const int x = std::clamp(fOldX, 0, std::max(0, width() - 1));
    const int y = fGradientType == tHue ? 4 : std::clamp(fOldY, 0, std::max(0, height() - 1));
    return QPoint(x, y);
}

void TzqGraphicPanel::MoveMarker(int x, int y)
{
    fOldX = x;
    fOldY = y;
    update();
}

void TzqGraphicPanel::SetHSL(const THSL &value)
{
    if (fGradientType == tHue) {
        fHSL = value;
        // The strip only moves its marker, because its gradient does not depend on the value.
        MoveMarker(HueMarkerX(value.H, width()), 4);
        return;
    }
    const QPoint m = SatLumMarker(value.S, value.L, size());
    // The hue is compared before fHSL is overwritten, and fHSL is written before Render because
    // Render reads the new hue from it.
    const bool newHue = value.H != fHSL.H;
    fHSL = value;
    if (newHue)
        Render();
    MoveMarker(m.x(), m.y());
}

void TzqGraphicPanel::PickAt(QPoint p)
{
    // Picking on the strip changes only H and keeps S and L; picking on the field changes only S
    // and L. The point is not clamped, so a drag outside gives out-of-range values that the
    // conversion clamps later, while the marker is clamped when painted.
    if (fGradientType == tHue)
        fHSL.H = HueAt(p.x(), width());
    else
        SatLumAt(p, size(), fHSL.S, fHSL.L);
    emit OnHSLChange(this, fHSL);
    MoveMarker(p.x(), p.y());
}

void TzqGraphicPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    PickAt(event->position().toPoint());
}

void TzqGraphicPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void TzqGraphicPanel::paintEvent(QPaintEvent *)
{
    if (fBitmap.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, fBitmap);
    // The marker is inverted onto the gradient so that it shows on any colour.
    const QPoint m = MarkerPos();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    // The circle is 8 pixels across, centred on the marker point.
    p.drawEllipse(QRect(m.x() - 4, m.y() - 4, 8, 8));
}

// ------------------------------------------------------------ RGB edit panel

TzqRGBEditPanel::TzqRGBEditPanel(QWidget *parent) : QWidget(parent)
{
    // Light red, light green and light blue.
    const std::array<QColor, 3> colours = {QColor(0xFF, 0x5F, 0x5F), QColor(0x5F, 0xFF, 0x5F),
                                           QColor(0x5F, 0x5F, 0xFF)};
    for (int i = 0; i < 3; ++i) {
        auto *e = new QLineEdit(this);
        e->setFrame(false);
        // The edits sit at x 1, 35 and 69, each 20 wide. The three-character limit fits "255" in
        // decimal.
        e->setGeometry(1 + 34 * i, 1, 20, 13);
        e->setMaxLength(3);
        e->setTextMargins(0, 0, 0, 0);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid #404040; padding: 0px; }")
                             .arg(colours[size_t(i)].name()));
        QFont f = e->font();
        f.setPixelSize(10);
        e->setFont(f);
        e->installEventFilter(this);
        // Every text change, typed or written by code, reaches EditChanged. WriteEdits and the
        // focus-out rewrite raise fRGBEditIgnoreChange around their writes, so only the user's
        // edits are reported.
        connect(e, &QLineEdit::textChanged, this, [this] { EditChanged(); });
        fRGBEdit[size_t(i)] = e;
    }
    // The panel starts at black, with all three values zero.
    SetHSL(THSL{});
}

QString TzqRGBEditPanel::TextOf(int value) const
{
    // Hex is written upper case and unpadded: 10 becomes "A", and 255 becomes "FF".
    return fHexEdit ? QString::number(value, 16).toUpper() : QString::number(value);
}

int TzqRGBEditPanel::ValueOf(const QString &text) const
{
    // Empty or unparsable text counts as 0, and values out of range are clamped; for example,
    // decimal "300" gives 255.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int v = text.toInt(&ok, fHexEdit ? 16 : 10);
    return ok ? std::clamp(v, 0, 255) : 0;
}

void TzqRGBEditPanel::WriteEdits(int r, int g, int b)
{
    fRGBEditIgnoreChange = true;
    const int values[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        fRGBEdit[size_t(i)]->setText(TextOf(values[i]));
    fRGBEditIgnoreChange = false;
}

void TzqRGBEditPanel::SetHSL(const THSL &value)
{
    fHSL = value;
    int r, g, b;
    // L is the HSV value here. For example, H 0, S 255, L 128 gives red 128 with green and blue 0.
    HSVToRGB(value.H, value.S, value.L, r, g, b);
    fPickColor = MakeColor(r, g, b);
    WriteEdits(r, g, b);
}

void TzqRGBEditPanel::SetHexEdit(bool value)
{
    if (value == fHexEdit)
        return;
    // The values are read while fHexEdit still holds the old base, because ValueOf parses by it;
    // decimal "255" thus becomes "FF". A limit of two characters fits "FF".
    int v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = ValueOf(fRGBEdit[size_t(i)]->text());
    fHexEdit = value;
    for (QLineEdit *e : fRGBEdit)
        e->setMaxLength(value ? 2 : 3);
    WriteEdits(v[0], v[1], v[2]);
}

void TzqRGBEditPanel::EditChanged()
{
    if (fRGBEditIgnoreChange)
        return;
    // The texts are used clamped but stay as typed, so "300" remains on screen while 255 is used,
    // until focus-out rewrites it.
    const int r = ValueOf(fRGBEdit[0]->text());
    const int g = ValueOf(fRGBEdit[1]->text());
    const int b = ValueOf(fRGBEdit[2]->text());
    fHSL = RGBToHSV(r, g, b);
    fPickColor = MakeColor(r, g, b);
    emit OnHSLChange(this, fHSL);
}

bool TzqRGBEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QWidget::eventFilter(watched, event);
    // On leaving an edit, its text is rewritten in clamped form ("300" becomes "255", "" becomes
    // "0") without reporting, since EditChanged already used that value. Falling through to
    // QWidget::eventFilter still lets the edit receive the focus-out.
    if (event->type() == QEvent::FocusOut) {
        fRGBEditIgnoreChange = true;
        edit->setText(TextOf(ValueOf(edit->text())));
        fRGBEditIgnoreChange = false;
    } else if (event->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        const QString t = ke->text();
        // These keys reach the edit: Tab and Backtab, and keys that produce no text.
        if (t.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return false; // keys without a character: cursor movement, Delete
        const QChar ch = t.at(0);
        if (ch == QLatin1Char('\b') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            return false;
        const QChar up = ch.toUpper();
        // In hex mode, a lower-case a to f is swallowed and its upper-case form is inserted, which
        // keeps the texts upper case as TextOf writes them. Every other key with text is
        // swallowed, including control characters other than backspace.
        if (fHexEdit && up >= QLatin1Char('A') && up <= QLatin1Char('F')) {
            if (up != ch) {
                edit->insert(QString(up));
                return true;
            }
            return false;
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ picker

TzqColorPicker::TzqColorPicker(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // The layout assumes a width of 100: an 88×88 field, an 88×9 strip below it, and the edits
    // below that. The children keep these positions whatever the frame's size.
    resize(100, 130);
    fSatLumPanel = new TzqGraphicPanel(tSatLum, this);
    fSatLumPanel->setGeometry(6, 6, 88, 88);
    fHuePanel = new TzqGraphicPanel(tHue, this);
    fHuePanel->setGeometry(6, 98, 88, 9);
    fRGBEditPanel = new TzqRGBEditPanel(this);
    fRGBEditPanel->setGeometry(5, 110, 90, 15);

    connect(fRGBEditPanel, &TzqRGBEditPanel::OnHSLChange, this, [this](TzqRGBEditPanel *, const THSL &hsl) {
        fHuePanel->SetHSL(hsl);
        fSatLumPanel->SetHSL(hsl);
        // PickColor comes from the edit panel, whose fPickColor EditChanged has already set.
        emit OnColorChange(this, PickColor());
    });
    connect(fSatLumPanel, &TzqGraphicPanel::OnHSLChange, this, [this](TzqGraphicPanel *, const THSL &hsl) {
        fHuePanel->SetHSL(hsl);
        // The edit panel is updated before the emit because PickColor is read from it.
        fRGBEditPanel->SetHSL(hsl);
        emit OnColorChange(this, PickColor());
    });
    connect(fHuePanel, &TzqGraphicPanel::OnHSLChange, this, [this](TzqGraphicPanel *, const THSL &hsl) {
        fSatLumPanel->SetHSL(hsl);
        fRGBEditPanel->SetHSL(hsl);
        emit OnColorChange(this, PickColor());
    });
    // The starting colour 0x80,0,0 converts to H 0, S 255, L 128.
    SetPickColor(MakeColor(0x80, 0, 0));
}

void TzqColorPicker::SetPickColor(TColor value)
{
    const THSL hsl = ColorToHSV(value);
    fRGBEditPanel->SetHSL(hsl);
    fHuePanel->SetHSL(hsl);
    fSatLumPanel->SetHSL(hsl);
}

void TzqColorPicker::SetPickCursor(const QCursor &value)
{
    fSatLumPanel->SetPickCursor(value);
    fHuePanel->SetPickCursor(value);
}

void TzqColorPicker::SetAutoHeight(bool value)
{
    fAutoHeight = value;
    ApplyAutoHeight();
}

void TzqColorPicker::SetEditVisible(bool value)
{
    fEditVisible = value;
    fRGBEditPanel->setVisible(value);
    ApplyAutoHeight();
}

void TzqColorPicker::ApplyAutoHeight()
{
    if (!fAutoHeight)
        return;
    const QRect r = fRGBEditPanel->geometry();
    // With the edits shown, the height is 110 + 15 + 5 = 130. With them hidden it is 113, just
    // below the hue strip, which ends at 107.
    const int h = fEditVisible ? r.y() + r.height() + 5 : r.y() + 3;
    if (height() != h)
        resize(width(), h);
}

void TzqColorPicker::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ApplyAutoHeight();
    // The resizes here can re-enter resizeEvent. This settles because ApplyAutoHeight resizes only
    // when the height differs, and the width is only raised when it is below 100.
    if (width() < 100)
        resize(100, height());
}
