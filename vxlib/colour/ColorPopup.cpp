/*
 * Draws and drives the drop-down colour window of a TColorPickerButton, keeping all geometry,
 * hover and selection state in a TColorPopupModel and doing only input, painting and hints here.
 * Mouse and key handlers move the model's hover and selected indexes, repaint just the entries
 * that changed, and feed presses outside any entry into the comb chooser. A pick ends in
 * FinishPick, which closes the button's popup before it writes SelectionColor and emits OnChange;
 * the custom entry instead hands over to the button's OpenMoreColors. The layout must be
 * recomputed whenever the font or spacing changes, since the window size comes from the model's
 * measured text.
 */
#include "ColorPopup.h"

#include "ColorPickerButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

// Shorthand used by every paint routine to turn a TColor into the QColor the painter takes.
QColor qc(TColor c) { return TColorToQColor(c); }

// One-pixel 3-D border: top and left in one colour, bottom and right in the other.
void drawEdge(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // Drawn with lines only; the brush is cleared so nothing fills the inside. The two pens meet
    // at the bottom-left and top-right corners, where the second pen wins.
    p.setBrush(Qt::NoBrush);
    p.setPen(topLeft);
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// A rectangle outlined with a one-pixel pen and filled, covering r exactly.
void drawFramedBox(QPainter &p, const QRect &r, const QColor &pen, const QColor &fill)
{
    p.setPen(pen);
    // An invalid fill colour leaves the inside unpainted.
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // A one-pixel pen makes drawRect cover width+1 by height+1 pixels, so the rectangle is trimmed
    // by one on the right and bottom; for a 10x10 r the outline runs from left to left+9.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

QRect shrink(const QRect &r, int by) { return r.adjusted(by, by, -by, -by); }

QString rgbHint(TColor c)
{
    return QStringLiteral("red: %1, green: %2, blue: %3").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
}

// How long comb and slider hints stay up, in milliseconds, passed to QToolTip as the display time.
constexpr int CombHintMs = 5000;

} // namespace

TColorPopup::TColorPopup(TColorPickerButton *button)
    : QWidget(button, Qt::Popup | Qt::FramelessWindowHint), FButton(button)
{
    setAttribute(Qt::WA_NoMouseReplay);     // a click on the button that closes us must not reopen us
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Every paint starts by filling the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking delivers moves with no button pressed, which the hover highlight depends on.
    setMouseTracking(true);
    // Sizes the window before the first show so its geometry matches the model.
    ComputeLayout();
    // Switching to another program closes the popup like Escape.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The isVisible check keeps the cancel from running when the popup is already closed.
        if (state != Qt::ApplicationActive && isVisible())
            FinishPick(true);
    });
}

void TColorPopup::SetSelectedColor(TColor value)
{
    // The raw value is kept for SelectedColor; the model separately decides which entry, if any,
    // shows it, and drops any comb pick on the way.
    FCurrentColor = value;
    FModel.MatchColorToEntry(value);
    update();
}

void TColorPopup::SetDefaultColor(TColor value)
{
    FModel.SetDefaultColor(value);
    update();
}

void TColorPopup::SetSpacing(int value)
{
    // Equal spacing skips the relayout, which would re-measure the texts and resize the window.
    if (value == FModel.Spacing())
        return;
    FModel.SetSpacing(value);
    ComputeLayout();
    update();
}

void TColorPopup::SetShowCombs(bool value)
{
    FModel.SetShowCombs(value);
    update();
}

void TColorPopup::SetColorPal(TCpbColorPal value)
{
    FModel.SetColorPal(value);
    update();
}

void TColorPopup::ComputeLayout()
{
    // Text extents are measured here because the model has no font; the window then takes the
    // model's width and PopupHeight, which adds the comb area only when combs show.
    const QFontMetrics fm(font());
    auto extent = [&fm](const QString &text) { return QSize(fm.horizontalAdvance(text), fm.height()); };
    FModel.ComputeLayout(extent(FModel.DefaultText()), extent(FModel.CustomText()));
    resize(FModel.WindowRect().width(), FModel.PopupHeight());
}

void TColorPopup::ShowAtButton()
{
    const int w = FModel.WindowRect().width();
    const int h = FModel.PopupHeight();
    // Starts one pixel left of the button's bottom-left corner, in screen coordinates.
    const QPoint below = FButton->mapToGlobal(QPoint(-1, FButton->height()));
    const int buttonTop = FButton->mapToGlobal(QPoint(0, 0)).y();
    const QScreen *screen = FButton->screen() ? FButton->screen() : QGuiApplication::primaryScreen();
    // With no screen known, a 65536-pixel square bounds the clamping below.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);

    int x = below.x();
    int y = below.y();
    // Example: with the area's bottom at 1080, a button spanning y 979 to 1000 and h 200, y 1000
    // overflows; 1080-200 = 880 would cover the button, so y becomes 979-200 = 779 and the popup
    // ends at the button's top.
    if (y + h > ExclusiveBottom(area)) {
        y = ExclusiveBottom(area) - h;
        if (y < buttonTop)
            y = buttonTop - h; // no room below: open upwards
    }
    // Pulled left to fit the right edge, then the left edge wins, so a popup wider than the screen
    // starts at its left.
    if (x + w > ExclusiveRight(area))
        x = ExclusiveRight(area) - w;
    x = std::max(x, area.left());

    setGeometry(x, y, w, h);
    update();
    show();
}

void TColorPopup::FinishPick(bool cancel)
{
    // Closed first, so that the button's handlers never run under our grab.
    FButton->SetPopupOpen(false);
    // A cancel leaves SelectionColor untouched and emits nothing.
    if (cancel)
        return;
    const int selected = FModel.SelectedIndex();
    // Grid and system entries both have non-negative indexes and resolve through PaletteColor, so
    // a system entry writes a system colour value.
    if (selected >= 0) {
        FButton->SetSelectionColor(FModel.PaletteColor(selected));
    } else if (selected == CustomEntry) {
        // The custom entry writes the comb pick; clNone means nothing was picked and the colour
        // stays.
        const TColor picked = FModel.Combs().CustomColor();
        if (picked != clNone)
            FButton->SetSelectionColor(picked);
    } else {
        // Every other index, the default entry as well as no entry, goes through
        // ApplyDefaultColor.
        FButton->ApplyDefaultColor();
    }
    // OnChange follows every committed pick, even when the colour is unchanged.
    emit FButton->OnChange(FButton);
}

// ---------------------------------------------------------------- entries

void TColorPopup::UpdateEntry(int entry)
{
    // Only the entry's own rectangle is repainted; indexes with an empty rectangle, such as no
    // entry or an absent text entry, repaint nothing.
    const QRect r = FModel.EntryRect(entry);
    if (!r.isEmpty())
        update(r);
}

void TColorPopup::SetHover(int entry)
{
    if (entry >= FirstSystemEntry && !FModel.ShowSysColors())
        return;
    if (entry == FModel.HoverIndex())
        return;
    // Both the old and the new entry are repainted so the raised border moves from one to the
    // other.
    UpdateEntry(FModel.HoverIndex());
    FModel.SetHoverIndex(entry);
    UpdateEntry(entry);
}

void TColorPopup::SelectEntry(int entry)
{
    // No entry and an unselectable custom entry leave the selection as it is.
    if (entry == NoEntry)
        return;
    if (entry == CustomEntry && !FModel.CustomSelectable())
        return;
    UpdateEntry(FModel.SelectedIndex());
    FModel.SetSelectedIndex(entry);
    UpdateEntry(entry);
    // Choosing the custom entry hands over to the button, which closes the popup and emits OnClick
    // or OnMoreColors; FinishPick is not called for it.
    if (entry == CustomEntry)
        FButton->OpenMoreColors();
}

void TColorPopup::DragCombs(QPoint p)
{
    if (!FModel.ShowCombs())
        return;
    // Drag reports what changed, so the comb strip is repainted only when the intensity or the
    // picked cell moved.
    const TCombDragResult r = FModel.Combs().Drag(p);
    if (r.IntensityChanged || r.PickChanged)
        update(CombAreaRect());
}

// ---------------------------------------------------------------- mouse

void TColorPopup::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    // The hovered entry draws sunken while the left button is down, so a change of button state
    // found on a move repaints it.
    if (leftDown != FLeftDown) {
        FLeftDown = leftDown;
        UpdateEntry(FModel.HoverIndex());
    }
    const int entry = FModel.EntryAtPoint(p);
    SetHover(entry);
    // Moves over an entry only hover; with the button held anywhere else they steer the comb drag.
    if (entry == NoEntry && leftDown)
        DragCombs(p);
}

void TColorPopup::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A Qt popup receives the press that lands outside it; that press cancels the pick, and
    // WA_NoMouseReplay keeps it from reaching the button underneath.
    if (!rect().contains(p)) {
        FinishPick(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    FLeftDown = true;
    // A press on an entry only draws it pressed; the choice happens on release, so dragging off
    // the entry drops it. A press elsewhere starts a comb drag.
    const int entry = FModel.EntryAtPoint(p);
    if (entry != NoEntry) {
        SetHover(entry);
        UpdateEntry(entry); // drawn pressed
    } else {
        DragCombs(p);
    }
}

void TColorPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FLeftDown = false;
    const QPoint p = event->position().toPoint();
    // Hidden system cells count as empty space here as well.
    int entry = FModel.EntryAtPoint(p);
    if (entry >= FirstSystemEntry && !FModel.ShowSysColors())
        entry = NoEntry;
    // The comb drag is ended on every release, and its mode tells which part was dragged.
    const TSelectionMode mode = FModel.Combs().EndDrag();

    if (entry != NoEntry) {
        // Releasing on an entry drops any comb pick (index 0), so its outline disappears.
        FModel.Combs().SetCustomIndex(0);
        update(CombAreaRect());
        SelectEntry(entry);
        const int selected = FModel.SelectedIndex();
        // Colour and default entries commit at once; the custom entry was already handed to the
        // button by SelectEntry.
        if (selected >= 0 || selected == DefaultEntry)
            FinishPick(false);
    } else if (FModel.Combs().CustomIndex() != 0) {
        UpdateEntry(FModel.SelectedIndex());
        FModel.SetSelectedIndex(CustomEntry);
        if (mode == smColor || mode == smBW)
            FinishPick(false);
    } else {
        // Otherwise only the pressed look is taken back from the hovered entry.
        UpdateEntry(FModel.HoverIndex());
    }
}

// ---------------------------------------------------------------- keyboard

bool TColorPopup::AltAccelerator(QKeyEvent *event)
{
    const QKeySequence pressed(event->keyCombination());
    auto matches = [&pressed](const QString &text) {
        // QKeySequence::mnemonic extracts the Alt+letter shortcut from an ampersand in a text; a
        // text without one gives an empty sequence, which never matches.
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        return !mnemonic.isEmpty() && mnemonic == pressed;
    };
    // The default entry commits at once, like a click on it.
    if (FModel.HasDefaultEntry() && matches(FModel.DefaultText())) {
        SelectEntry(DefaultEntry);
        FinishPick(false);
        return true;
    }
    // The custom entry only opens the dialog through SelectEntry; no FinishPick follows.
    if (FModel.SelectedIndex() != CustomEntry && FModel.CustomSelectable() && matches(FModel.CustomText())) {
        SelectEntry(CustomEntry);
        return true;
    }
    return false;
}

void TColorPopup::keyPressEvent(QKeyEvent *event)
{
    // Alt combinations go only to the accelerators; unmatched ones fall through to QWidget so they
    // are not swallowed.
    if (event->modifiers() & Qt::AltModifier) {
        if (AltAccelerator(event))
            event->accept();
        else
            QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // The hovered entry is the keyboard cursor. The custom entry goes through SelectEntry so
        // the dialog opens; any other hover becomes the selection and is committed straight away.
        const int hover = FModel.HoverIndex();
        if (hover == CustomEntry) {
            // The "more colours" entry opens the dialog, as a click does.
            SelectEntry(CustomEntry);
        } else {
            FModel.SetSelectedIndex(hover);
            FinishPick(false);
        }
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        FinishPick(true);
        event->accept();
        return;
    // Arrow keys only move the hover; the model picks the target, wrapping across rows and onto
    // the text entries.
    case Qt::Key_Up:
        SetHover(FModel.NavigationTarget(nkUp));
        break;
    case Qt::Key_Down:
        SetHover(FModel.NavigationTarget(nkDown));
        break;
    case Qt::Key_Left:
        SetHover(FModel.NavigationTarget(nkLeft));
        break;
    case Qt::Key_Right:
        SetHover(FModel.NavigationTarget(nkRight));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- window

void TColorPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hide in the middle of a drag would leave the pressed state and the comb drag running, so
    // both are reset.
    FLeftDown = false;
    FModel.Combs().EndDrag();
    // Qt may close a popup by itself; the button must not think it is still open.
    if (FButton->DroppedDown())
        FButton->SetPopupOpen(false);
}

void TColorPopup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Text extents depend on the font, so a font change re-lays out and resizes the window.
    if (event->type() == QEvent::FontChange)
        ComputeLayout();
}

bool TColorPopup::event(QEvent *event)
{
    // Tooltips are built per point from HintAt, not from the widget's fixed toolTip. Area is the
    // rect the tip stays valid in, so leaving it makes Qt ask again; true is returned in both
    // branches so QWidget never shows its own tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const TPopupHint hint = HintAt(help->pos());
        if (hint.Text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const QPoint at = hint.ScreenPos.isNull() ? help->globalPos() : hint.ScreenPos;
            QToolTip::showText(at, hint.Text, this, hint.Area, hint.HideAfterMs);
        }
        return true;
    }
    return QWidget::event(event);
}

TPopupHint TColorPopup::HintAt(QPoint p) const
{
    TPopupHint hint;
    // ShowHint off on the button suppresses every hint.
    if (!FButton->ShowHint())
        return hint;
    const int entry = FModel.EntryAtPoint(p);
    // Colour entries name themselves through the model; a hidden system cell returns an empty
    // hint, which hides any tooltip.
    if (entry >= 0) {
        if (entry < FirstSystemEntry || FModel.ShowSysColors()) {
            hint.Text = FModel.EntryHint(entry);
            hint.Area = FModel.EntryRect(entry);
        }
        return hint;
    }
    // The text entries ask the button through HintForCell and fall back to the button's own
    // tooltip when that is empty.
    if (entry == CustomEntry || entry == DefaultEntry) {
        hint.Text = FButton->HintForCell(entry);
        if (hint.Text.isEmpty())
            hint.Text = FButton->toolTip();
        hint.Area = FModel.EntryRect(entry);
        return hint;
    }

    // In the comb area the hint is valid for a single pixel, so every move re-evaluates it and the
    // RGB text follows the cursor.
    hint.Area = QRect(p, QSize(1, 1));
    if (FModel.ShowCombs()) {
        const TColorCombs &combs = FModel.Combs();
        if (combs.SliderRect().contains(p)) {
            // Shows the centre intensity as a rounded percent, e.g. 0.456 gives "Intensity: 46%";
            // the tip sits at the slider's right edge 8 pixels above the cursor, and its area
            // spans the whole row so horizontal moves keep it.
            hint.Text = QStringLiteral("Intensity: %1%").arg(std::lround(combs.CenterIntensity() * 100));
            hint.ScreenPos = mapToGlobal(QPoint(ExclusiveRight(combs.SliderRect()), p.y() - 8));
            hint.Area = QRect(0, p.y(), width(), 1);
            hint.HideAfterMs = CombHintMs;
            return hint;
        }
        if (combs.BWCombRect().contains(p) || combs.ColorCombRect().contains(p)) {
            TColor cell = clNone;
            // While the button is down the hint shows the colour being picked, not the cell under
            // the cursor; otherwise black-and-white cells are tried before colour cells.
            if (FLeftDown) {
                cell = combs.CustomColor();
            } else if (const int bw = combs.BWCellAt(p); bw >= 0 && combs.BWCombRect().contains(p)) {
                cell = combs.BWCombs()[std::size_t(bw)].Color;
            } else if (const int c = combs.ColorCellAt(p); c >= 0) {
                cell = combs.ColorCombs()[std::size_t(c)].Color;
            }
            if (cell != clNone) {
                hint.Text = rgbHint(cell);
                hint.HideAfterMs = CombHintMs;
                return hint;
            }
        }
    }
    // Anywhere else the button is asked for the hint of a place without an entry.
    hint.Text = FButton->HintForCell(NoEntry);
    return hint;
}

// ---------------------------------------------------------------- painting

QRect TColorPopup::CombAreaRect() const
{
    const TColorCombs &combs = FModel.Combs();
    // The strip spans the full width from the top of the colour comb down through the
    // black-and-white comb plus two margins; partial repaints and the off-screen image both use
    // it.
    return QRect(0, combs.ColorCombRect().top(), width(),
                 combs.ColorCombRect().height() + combs.BWCombRect().height() + 2 * TColorPopupModel::Margin);
}

void TColorPopup::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Paint order matters: entries overwrite the background, and the window frame is drawn last
    // over everything.
    p.fillRect(rect(), qc(clBtnFace));
    if (FModel.HasDefaultEntry())
        PaintDefaultEntry(p);
    for (int i = 0; i < GridColorCount; ++i)
        PaintEntry(p, i);
    if (FModel.ShowSysColors()) {
        // The separator above the system colours is a groove, a shadow line with a highlight line
        // just below it, inset by margin plus spacing on both sides.
        constexpr int M = TColorPopupModel::Margin;
        const int S = FModel.Spacing();
        const int y = FModel.SeparatorY();
        const int right = FModel.WindowRect().width() - M - S;
        p.setPen(qc(clBtnShadow));
        p.drawLine(M + S, y, right - 1, y);
        p.setPen(qc(clBtnHighlight));
        p.drawLine(M + S, y + 1, right - 1, y + 1);
        for (int i = FirstSystemEntry; i <= LastSystemEntry; ++i)
            PaintEntry(p, i);
    }
    if (FModel.HasCustomEntry())
        PaintCustomEntry(p);
    // A hover repaints one cell: the combs are drawn only when they show.
    if (FModel.ShowCombs() && event->rect().intersects(CombAreaRect()))
        PaintCombArea(p);
    qDrawWinPanel(&p, rect(), palette(), false);
}

void TColorPopup::PaintEntryBorder(QPainter &p, const QRect &r, int index) const
{
    const bool selected = index == FModel.SelectedIndex();
    const bool hovered = index == FModel.HoverIndex();
    // Selected entries always look sunken; a hovered entry looks sunken only while the left button
    // is down and raised otherwise; other entries get no border.
    if (selected || (hovered && FLeftDown))
        drawEdge(p, r, qc(clBtnShadow), qc(clBtnHighlight)); // sunken
    else if (hovered)
        drawEdge(p, r, qc(clBtnHighlight), qc(clBtnShadow)); // raised
}

void TColorPopup::PaintEntry(QPainter &p, int index) const
{
    const QRect r = FModel.EntryRect(index);
    // A selected entry under the cursor keeps the face colour; only a selected entry elsewhere is
    // lit.
    const bool highlighted = index == FModel.SelectedIndex() && index != FModel.HoverIndex();
    p.fillRect(r, qc(highlighted ? clBtnHighlight : clBtnFace));
    PaintEntryBorder(p, r, index);
    // The swatch is inset by Margin+1 on each side and framed in mid grey.
    drawFramedBox(p, shrink(r, TColorPopupModel::Margin + 1), QColor(0x80, 0x80, 0x80),
                  qc(FModel.PaletteColor(index)));
}

void TColorPopup::PaintDefaultEntry(QPainter &p) const
{
    QRect r = FModel.DefaultTextRect();
    p.fillRect(r, qc(clBtnFace));
    // One pixel is trimmed top and bottom so the border sits inside the band filled above.
    r.adjust(0, 1, 0, -1);
    const bool highlighted = FModel.SelectedIndex() == DefaultEntry && FModel.HoverIndex() != DefaultEntry;
    p.fillRect(r, qc(highlighted ? clBtnHighlight : clBtnFace));
    PaintEntryBorder(p, r, DefaultEntry);
    const QRect swatch = shrink(r, TColorPopupModel::Margin + 1);
    drawFramedBox(p, swatch, qc(clBtnShadow), qc(FModel.DefaultColor()));
    // The text stays readable on any default colour: its inverse.
    const TColor rgb = ColorToRGB(FModel.DefaultColor());
    // E.g. a default of RGB(255, 200, 0) gives text RGB(0, 55, 255).
    p.setPen(QColor(255 - RedOf(rgb), 255 - GreenOf(rgb), 255 - BlueOf(rgb)));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, FModel.DefaultText());
}

void TColorPopup::PaintCustomEntry(QPainter &p) const
{
    QRect r = FModel.CustomTextRect();
    p.fillRect(r, qc(clBtnFace));
    // Inset one pixel left and right so the border sits inside the band.
    r.adjust(1, 0, -1, 0);
    p.fillRect(r, qc(clBtnFace));
    const bool enabled = FModel.CustomEnabled();
    // A disabled entry is drawn without any border and in grey text.
    if (enabled && FModel.HoverIndex() == CustomEntry) {
        if (FLeftDown)
            drawEdge(p, r, qc(clBtnShadow), qc(clBtnHighlight));
        else
            drawEdge(p, r, qc(clBtnHighlight), qc(clBtnShadow));
    }
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(qc(enabled ? clWindowText : clGrayText));
    // Indented 2 pixels and underlined; TextShowMnemonic underlines the accelerator letter instead
    // of printing the ampersand.
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               FModel.CustomText());
}

void TColorPopup::PaintCombArea(QPainter &p) const
{
    const TColorCombs &combs = FModel.Combs();
    const QRect area = CombAreaRect();
    // An empty strip would give a null image, so painting stops.
    if (area.isEmpty())
        return;
    // Drawn off-screen: the outline of the picked cell inverts what lies under it.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(qc(clBtnFace));
    QPainter ip(&image);
    // The image starts at the strip's top, so this translation lets the comb geometry, kept in
    // widget coordinates, draw unchanged.
    ip.translate(0, -area.top());

    // The outline is XORed with white, inverting the pixels under a 2-pixel pen so it stays
    // visible on any comb colour.
    auto outline = [&ip](const QPolygon &cell) {
        ip.save();
        ip.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        ip.setPen(QPen(Qt::white, 2));
        ip.setBrush(Qt::NoBrush);
        ip.drawPolygon(cell);
        ip.restore();
    };

    ip.setPen(Qt::NoPen);
    const int size = combs.CombSize();
    for (std::size_t k = 0; k < combs.ColorCombs().size(); ++k) {
        ip.setBrush(qc(combs.ColorCombs()[k].Color));
        ip.drawPolygon(combs.CombPolygon(combs.ColorCellCentre(int(k)), size));
    }
    // CustomIndex encodes the pick: 0 none, k > 0 colour cell k-1, k < 0 black-and-white cell
    // -k-1, e.g. -3 outlines cell 2.
    if (combs.CustomIndex() > 0)
        outline(combs.CombPolygon(combs.ColorCellCentre(combs.CustomIndex() - 1), size));

    for (std::size_t k = 0; k < combs.BWCombs().size(); ++k) {
        ip.setBrush(qc(combs.BWCombs()[k].Color));
        // Black-and-white cells can each have their own size, so it is asked per cell.
        ip.drawPolygon(combs.CombPolygon(combs.BWCellCentre(int(k)), combs.BWCellSize(int(k))));
    }
    if (combs.CustomIndex() < 0) {
        const int k = -combs.CustomIndex() - 1;
        outline(combs.CombPolygon(combs.BWCellCentre(k), combs.BWCellSize(k)));
    }

    const QRect slider = combs.SliderRect();
    // The slider is drawn row by row, each a 10-pixel line from left to left+9 in the grey the
    // combs give for that row.
    for (int t = 0; t < slider.height(); ++t) {
        const int grey = combs.SliderRowGrey(t);
        ip.setPen(QColor(grey, grey, grey));
        ip.drawLine(slider.left(), slider.top() + t, slider.left() + 9, slider.top() + t);
    }
    ip.setPen(Qt::black);
    ip.setBrush(Qt::black);
    ip.drawPolygon(combs.SliderPointer());
    // The image painter must end before the image is drawn onto the widget.
    ip.end();

    p.drawImage(area.topLeft(), image);
}
