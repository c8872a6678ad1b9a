/*
 * A compact colour field: a swatch showing FSelectionColor, with a push button at its right edge.
 * A click on the swatch or on the button goes through SetPopupOpen. With FPopUpPicker off, that
 * only emits OnClick; otherwise it fills a TColorPopup with the current settings and shows it at
 * the button. The popup's model keeps the texts and options that several setters here just
 * forward. FDroppedDown records whether the popup is open, which decides whether setters refresh
 * it and which cursor the swatch shows.
 */
#include "ColorPickerButton.h"

#include <QCoreApplication>

#include "ColorPopup.h"
#include "vxlib/support/WindowsVersionInfo.h"

#include <QKeySequence>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Windows Vista and later frame edit boxes without the classic sunken text
// part; the generation is fixed at start-up.
bool NewStyleFrame() { return WindowsGenerationCode > 10; }

} // namespace

TColorPickerButton::TColorPickerButton(QWidget *parent) : QWidget(parent)
{
    resize(55, 21);
    setMouseTracking(true);
    BtnShowPal = new QPushButton(QStringLiteral("..."), this);
    // The button opens through SetPopupOpen, so it follows the same FPopUpPicker rule as a click
    // on the swatch.
    connect(BtnShowPal, &QPushButton::clicked, this, [this] { SetPopupOpen(true); });
    FColorPopup = new TColorPopup(this);
    SetCustomText(QCoreApplication::translate("ColorPickerButton", "Weitere Farben..."));
    PlaceButton();
    UpdateCursor(QPoint(-1, -1));
}

TColorPickerButton::~TColorPickerButton()
{
    // Hidden while this object is whole: the popup's hide handler calls back into it.
    FDroppedDown = false;
    FColorPopup->hide();
}

void TColorPickerButton::SetSelectionColor(TColor value)
{
    // An equal colour neither repaints nor reaches the popup.
    if (value == FSelectionColor)
        return;
    FSelectionColor = value;
    update();
    // A closed popup receives the colour when it next opens.
    if (FDroppedDown)
        FColorPopup->SetSelectedColor(value);
}

void TColorPickerButton::SelectDefaultColor() { SetSelectionColor(FDefaultColor); }

void TColorPickerButton::ApplyDefaultColor()
{
    SetSelectionColor(FDefaultColor);
    // Unlike SelectDefaultColor, this also tells listeners that the default was chosen.
    emit OnDefaultSelect(this);
}

QString TColorPickerButton::CustomText() const { return FColorPopup->Model().CustomText(); }

void TColorPickerButton::SetCustomText(const QString &value)
{
    if (value == CustomText())
        return;
    FColorPopup->Model().SetCustomText(value);
    TextSettingsChanged();
}

bool TColorPickerButton::CustomEnabled() const { return FColorPopup->Model().CustomEnabled(); }

void TColorPickerButton::SetCustomEnabled(bool value)
{
    TColorPopupModel &model = FColorPopup->Model();
    if (value == model.CustomEnabled())
        return;
    model.SetCustomEnabled(value);
    // The custom entry is gone, so the hover index must not point at it.
    if (!value && model.HoverIndex() == CustomEntry)
        model.SetHoverIndex(NoEntry);
    FColorPopup->update();
}

QString TColorPickerButton::DefaultText() const { return FColorPopup->Model().DefaultText(); }

void TColorPickerButton::SetDefaultText(const QString &value)
{
    if (value == DefaultText())
        return;
    FColorPopup->Model().SetDefaultText(value);
    TextSettingsChanged();
}

bool TColorPickerButton::ShowSystemColors() const { return FColorPopup->Model().ShowSysColors(); }

void TColorPickerButton::SetShowSystemColors(bool value)
{
    if (value == ShowSystemColors())
        return;
    FColorPopup->Model().SetShowSysColors(value);
    TextSettingsChanged();
}

void TColorPickerButton::TextSettingsChanged()
{
    // Texts change the size of the popup's entries, so the layout is recomputed, and an open popup
    // is placed again at its new size.
    FColorPopup->ComputeLayout();
    if (FDroppedDown) {
        FColorPopup->update();
        FColorPopup->ShowAtButton();
    }
}

void TColorPickerButton::SetButtonCaption(const QString &value)
{
    FButtonCaption = value;
    BtnShowPal->setText(value.isEmpty() ? QStringLiteral("...") : value);
}

void TColorPickerButton::SetButtonWidth(int value)
{
    FButtonWidth = value;
    PlaceButton();
    update();
}

void TColorPickerButton::SetCaption(const QString &value)
{
    FCaption = value;
    // The shortcut is created once and only rekeyed afterwards. It emits OnClick only while the
    // control is enabled and visible.
    if (!FCaptionShortcut) {
        FCaptionShortcut = new QShortcut(this);
        connect(FCaptionShortcut, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible())
                emit OnClick(this);
        });
    }
    // No accelerator in the caption leaves the shortcut without a key.
    FCaptionShortcut->setKey(QKeySequence::mnemonic(value));
    update();
}

void TColorPickerButton::PlaceButton()
{
    // The button takes the rightmost FButtonWidth pixels at full height; resizeEvent calls this
    // again after each resize.
    BtnShowPal->setGeometry(width() - FButtonWidth, 0, FButtonWidth, height());
}

// The swatch ends 3 pixels left of the button; for example, a 55-pixel control with a 16-pixel
// button leaves 36.
int TColorPickerButton::SwatchWidth() const { return width() - BtnShowPal->width() - 3; }

// ---------------------------------------------------------------- popup

void TColorPickerButton::SetPopupOpen(bool open)
{
    // With the popup picker off, opening means only OnClick. A handler that changes the colour,
    // for example through SetSelectionColor, also produces OnChange.
    if (!FPopUpPicker && open) {
        const TColor before = FSelectionColor;
        emit OnClick(this);
        if (FSelectionColor != before)
            emit OnChange(this);
        return;
    }
    if (open == FDroppedDown)
        return;
    FDroppedDown = open;
    if (open) {
        // FDroppedDown is already set, so the swatch loses its hand cursor while the popup is
        // open.
        UpdateCursor(mapFromGlobal(QCursor::pos()));
        // The popup gets combs, palette, default and selection before ShowAtButton places and
        // shows it.
        FColorPopup->SetShowCombs(FShowCombs);
        FColorPopup->SetColorPal(FColorPal);
        FColorPopup->SetDefaultColor(FDefaultColor);
        FColorPopup->SetSelectedColor(FSelectionColor);
        FColorPopup->ShowAtButton();
    } else {
        FColorPopup->hide();
        UpdateCursor(mapFromGlobal(QCursor::pos()));
    }
    update();
}

void TColorPickerButton::OpenMoreColors()
{
    const TColor before = FSelectionColor;
    SetPopupOpen(false);
    // A connected OnClick takes over from OnMoreColors. Either handler may change the colour,
    // which OnChange then reports.
    if (isSignalConnected(QMetaMethod::fromSignal(&TColorPickerButton::OnClick)))
        emit OnClick(this);
    else
        emit OnMoreColors(this);
    if (FSelectionColor != before)
        emit OnChange(this);
}

QString TColorPickerButton::HintForCell(int cell)
{
    QString hint;
    if (FOnHint)
        FOnHint(this, cell, hint);
    // Without an OnHint handler the hint is empty.
    return hint;
}

// ---------------------------------------------------------------- widget

void TColorPickerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r(0, 0, SwatchWidth(), height());

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = r;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    // Newer generations draw the edit panel; older ones fill the field with the base colour and
    // add only the sunken frame.
    if (NewStyleFrame()) {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    } else {
        p.fillRect(r, palette().color(QPalette::Base));
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
    }

    r.adjust(3, 3, -3, -3);
    const QColor swatch = TColorToQColor(FSelectionColor);
    // The colour is inset 3 pixels inside the frame. A colour with no valid QColor, or a control
    // too small for the inset, leaves the field as the frame drew it.
    if (swatch.isValid() && !r.isEmpty())
        p.fillRect(r, swatch);
}

void TColorPickerButton::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on the swatch of an enabled, closed control opens the popup here; every
    // other press goes on to QWidget.
    if (event->button() == Qt::LeftButton && isEnabled() && !FDroppedDown
        && event->position().x() < SwatchWidth()) {
        SetPopupOpen(true);
        return;
    }
    QWidget::mousePressEvent(event);
}

void TColorPickerButton::mouseMoveEvent(QMouseEvent *event)
{
    UpdateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TColorPickerButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit OnDblClick(this);
    QWidget::mouseDoubleClickEvent(event);
}

void TColorPickerButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceButton();
}

void TColorPickerButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The child button follows the control's enabled state, and the cursor is redone because
        // it depends on that state.
        BtnShowPal->setEnabled(isEnabled());
        UpdateCursor(mapFromGlobal(QCursor::pos()));
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

void TColorPickerButton::UpdateCursor(QPoint p)
{
    if (!isEnabled()) {
        setCursor(Qt::ForbiddenCursor);
        BtnShowPal->setCursor(Qt::ForbiddenCursor);
        return;
    }
    BtnShowPal->unsetCursor();
    // The hand shows only over the swatch while the popup is closed; elsewhere the cursor is
    // unset.
    if (!FDroppedDown && p.x() < SwatchWidth())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
