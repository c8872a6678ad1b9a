/*
 * Draws a strip of coloured tabs from a list of page records and turns clicks and arrow keys into
 * a change of the active page. TVxColorPages owns the records; LoadFromPageControl copies the tabs
 * of a QTabWidget into it, links each record to its source tab by SourceIndex and hides the
 * widget's own tabs. paintEvent lays the tabs out left to right and stores each drawn rectangle in
 * the page's FArea, and mousePressEvent hit-tests those rectangles. The active page index counts
 * non-menu pages, and PageOrdinal and PageListIndex convert between that count and list positions.
 * Bits in InvalidateObjs put off recolouring and caption measuring until the next paint.
 */
#include "VxColorTabs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QPen>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>

namespace {

// Top strip above the inactive tabs; the active tab rises into it.
constexpr int TopGap = 5;

// Fill colour for a TColor; clNone and clDefault paint nothing.
QColor fillColor(TColor color)
{
    const QColor c = TColorToQColor(color);
    return c.isValid() ? c : QColor(Qt::transparent);
}

// A rectangle whose right and bottom edges are exclusive, as a QRect.
QRect ltrb(int left, int top, int right, int bottom)
{
    // ltrb(0, 0, 10, 5) gives a 10 x 5 rectangle covering x 0..9 and y 0..4.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// ---------------------------------------------------------------- images

TVxTabImageList::TVxTabImageList(int width, int height, QObject *parent)
    : QObject(parent), m_width(width), m_height(height)
{
}

int TVxTabImageList::Add(const QPixmap &image)
{
    // Pictures of another size are stretched to the list size, aspect ratio ignored; the result is
    // the new image's index.
    m_images.append(image.size() == QSize(m_width, m_height)
                        ? image
                        : image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return int(m_images.size()) - 1;
}

void TVxTabImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    // An index out of range draws nothing.
    if (index >= 0 && index < m_images.size())
        painter.drawPixmap(x, y, m_images.at(index));
}

// ---------------------------------------------------------------- page

TVxColorPage::TVxColorPage(TVxColorTabs *parent) : FParent(parent) {}

void TVxColorPage::Assign(const TVxColorPage &source)
{
    // Copies caption, colour, source index, Tag, area and visibility; the parent link stays the
    // one given at construction.
    FCaption = source.FCaption;
    FColor = source.FColor;
    FSourceIndex = source.FSourceIndex;
    Tag = source.Tag;
    FArea = source.FArea;
    Visible = source.Visible;
}

void TVxColorPage::Changed()
{
    // A page without a strip only stores the value.
    if (FParent)
        FParent->update();
}

void TVxColorPage::SetCaption(const QString &value)
{
    // Each setter repaints only on a real change.
    if (value == FCaption)
        return;
    FCaption = value;
    Changed();
}

void TVxColorPage::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Changed();
}

void TVxColorPage::SetBadge(const QString &value)
{
    if (value == FBadge)
        return;
    FBadge = value;
    Changed();
}

void TVxColorPage::SetCustomColor(bool value)
{
    if (value == FCustomColor)
        return;
    FCustomColor = value;
    Changed();
}

void TVxColorPage::SetSourceIndex(int value)
{
    if (value == FSourceIndex)
        return;
    FSourceIndex = value;
    Changed();
}

// ---------------------------------------------------------------- pages

TVxColorPage *TVxColorPages::Add(std::unique_ptr<TVxColorPage> page)
{
    // The list takes ownership; the returned pointer lives as long as the page stays in the list.
    m_items.push_back(std::move(page));
    return m_items.back().get();
}

TVxColorPage *TVxColorPages::Add(const QString &caption)
{
    // New pages belong to the strip, so their setters repaint it.
    auto page = std::make_unique<TVxColorPage>(ColorTabs);
    page->FCaption = caption;
    return Add(std::move(page));
}

void TVxColorPages::Delete(int index)
{
    // An invalid index is ignored.
    if (IndexIsValid(index))
        m_items.erase(m_items.begin() + index);
}

void TVxColorPages::Assign(const TVxColorPages &source)
{
    // Assigning the list to itself would clear it before copying.
    if (&source == this)
        return;
    m_items.clear();
    for (const auto &src : source.m_items) {
        // Copies are made without a strip, so their setters do not repaint.
        auto page = std::make_unique<TVxColorPage>();
        page->Assign(*src);
        m_items.push_back(std::move(page));
    }
    if (ColorTabs) {
        // Caption widths are measured again at the next paint.
        ColorTabs->InvalidateObjs |= ctiCaptionWidth;
        ColorTabs->update();
    }
}

void TVxColorPages::LoadFromPageControl(QTabWidget *pageControl)
{
    if (!pageControl)
        return;
    // Earlier records are destroyed here, so pointers to them must not be used after a reload.
    m_items.clear();
    for (int i = 0; i < pageControl->count(); ++i) {
        auto page = std::make_unique<TVxColorPage>(ColorTabs);
        QWidget *sheet = pageControl->widget(i);
        page->FCaption = pageControl->tabText(i);
        // A sheet may name its icon in the strip's image list.
        const QVariant image = sheet ? sheet->property("ImageIndex") : QVariant();
        // Without the property the page shows no icon (-1).
        page->FImageIndex = image.isValid() ? image.toInt() : -1;
        // The source tab's index, which IndexOfSourceIndex and ActivePageIndexFromPageControl use
        // to map between strip and page control.
        page->FSourceIndex = i;
        // Visibility is read before the source tab is hidden below.
        page->Visible = pageControl->isTabVisible(i);
        page->ID = sheet ? sheet->objectName() : QString();
        m_items.push_back(std::move(page));
        SetSheetTabVisible(pageControl, i, false);
    }
    if (ColorTabs) {
        // Colours and caption widths are worked out again at the next paint.
        ColorTabs->InvalidateObjs |= ctiTabColors | ctiCaptionWidth;
        ColorTabs->update();
    }
}

int TVxColorPages::IndexOfID(const QString &id) const
{
    // Comparison ignores case; the first match wins.
    for (int i = 0; i < Count(); ++i)
        if (m_items[std::size_t(i)]->ID.compare(id, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TVxColorPage *TVxColorPages::IndexOfIDPage(const QString &id) const
{
    const int i = IndexOfID(id);
    return i >= 0 ? (*this)[i] : nullptr;
}

int TVxColorPages::IndexOfSourceIndex(int sourceIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[std::size_t(i)]->FSourceIndex == sourceIndex)
            return i;
    return -1;
}

void SetSheetTabVisible(QTabWidget *pageControl, int index, bool visible)
{
    if (!pageControl || index < 0 || index >= pageControl->count())
        return;
    QTabBar *bar = pageControl->tabBar();
    // Hiding the current tab would move the bar to another tab, so the current index is kept to
    // restore it.
    const int current = pageControl->currentIndex();
    // With the bar's signals blocked the tab widget keeps showing its sheet
    // and reports no page change; the bar then gets its old index back.
    const QSignalBlocker block(bar);
    pageControl->setTabVisible(index, visible);
    if (bar->currentIndex() != current)
        bar->setCurrentIndex(current);
    // QTabWidget hides the sheet of a hidden tab, also the one on show; the
    // strip owns the tabs now, so that sheet must stay visible.
    if (QWidget *sheet = pageControl->currentWidget(); sheet && sheet->isHidden())
        sheet->show();
}

// ---------------------------------------------------------------- strip

TVxColorTabs::TVxColorTabs(QWidget *owner) : QWidget(owner)
{
    resize(30, 10);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fixed vertical policy: paintEvent sets the height from the font.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Activating the application counts like a click: no focus rectangle.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        AppActivated();
                });
}

TVxColorTabs::~TVxColorTabs() = default;

void TVxColorTabs::AppActivated()
{
    // Counts as mouse focus, so no focus frame is painted.
    FocusedByMouse = true;
    update();
}

void TVxColorTabs::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TVxColorTabs::SetFontColor(TColor value)
{
    if (value == FFontColor)
        return;
    FFontColor = value;
    update();
}

void TVxColorTabs::SetActivePageIndex(int value)
{
    if (value == FActivePageIndex)
        return;
    // -1 clears the active page; any other index outside the list is ignored.
    if (value != -1 && !FPages.IndexIsValid(value))
        return;
    FActivePageIndex = value;
    update();
    // OnChange fires only for a real page, not when the active page is cleared.
    if (value >= 0)
        emit OnChange(this);
}

int TVxColorTabs::ActivePageIndexFromPageControl() const
{
    // After a reload the old index may point past the list.
    if (FActivePageIndex < 0 || !FPages.IndexIsValid(FActivePageIndex))
        return -1;
    return FPages[FActivePageIndex]->SourceIndex();
}

void TVxColorTabs::SetActivePageIndexFromPageControl(int value)
{
    // A source index no page holds gives -1 and clears the active page.
    SetActivePageIndex(FPages.IndexOfSourceIndex(value));
}

void TVxColorTabs::SetTabColors(TVxColorTabsColors value)
{
    if (value == FTabColors)
        return;
    FTabColors = value;
    // Recolours the pages at once, not at the next paint.
    UpdateTabColors();
    update();
}

void TVxColorTabs::SetPicture(const QPixmap &value)
{
    FPicture = value;
    update();
}

void TVxColorTabs::SetPictureLeftMargin(int value)
{
    if (value == FPictureLeftMargin)
        return;
    FPictureLeftMargin = value;
    update();
}

void TVxColorTabs::SetSameSizeTabs(bool value)
{
    if (value == FSameSizeTabs)
        return;
    FSameSizeTabs = value;
    InvalidateObjs |= ctiCaptionWidth;
    update();
}

void TVxColorTabs::SetShowEmtpyTabsForMissingColors(bool value)
{
    if (value == FShowEmtpyTabsForMissingColors)
        return;
    FShowEmtpyTabsForMissingColors = value;
    update();
}

void TVxColorTabs::SetImages(TVxTabImageList *value)
{
    // QPointer forgets the list when it is destroyed.
    if (value == FImages)
        return;
    FImages = value;
    update();
}

void TVxColorTabs::SetMenuFontColor(TColor value)
{
    if (value == FMenuFontColor)
        return;
    FMenuFontColor = value;
    update();
}

void TVxColorTabs::SetMenuColor(TColor value)
{
    if (value == FMenuColor)
        return;
    FMenuColor = value;
    update();
}

TColor TVxColorTabs::GetActivePageColor() const
{
    // No active page: the strip's own colour.
    if (FActivePageIndex < 0)
        return FColor;
    // With menu pages the ordinal can map past the end of the list.
    const int listIndex = PageListIndex(FActivePageIndex);
    if (!FPages.IndexIsValid(listIndex))
        return FColor;
    return FPages[listIndex]->Color();
}

int TVxColorTabs::PageOrdinal(int listIndex) const
{
    // Menus up to and including listIndex are subtracted: for [menu, A, B], list index 2 is
    // ordinal 1.
    int menus = 0;
    for (int i = 0; i <= listIndex && i < FPages.Count(); ++i)
        if (FPages[i]->IsMenu)
            ++menus;
    return listIndex - menus;
}

int TVxColorTabs::PageListIndex(int ordinal) const
{
    // For [menu, A, menu, B], ordinal 1 passes two menus and returns 1 + 2 = 3; an ordinal past
    // the last page returns ordinal plus all menus.
    int menus = 0;
    int seen = 0;
    for (int i = 0; i < FPages.Count(); ++i) {
        if (FPages[i]->IsMenu) {
            ++menus;
            continue;
        }
        if (seen == ordinal)
            return ordinal + menus;
        ++seen;
    }
    return ordinal + menus;
}

void TVxColorTabs::UpdateTabColors()
{
    // ctcFromPages leaves each page its own colour.
    if (FTabColors == ctcFromPages)
        return;
    // n counts non-menu pages only, so menus do not shift the colour cycle; in the blue scheme a
    // custom-coloured page still advances it.
    std::size_t n = 0;
    for (int i = 0; i < FPages.Count(); ++i) {
        TVxColorPage *page = FPages[i];
        if (page->IsMenu)
            continue;
        if (FTabColors == ctcBlue) {
            if (!page->CustomColor())
                page->SetColor(BlueTabColors[n % BlueTabColors.size()]);
        } else {
            page->SetColor(TarkonTabColors[n % TarkonTabColors.size()]);
        }
        ++n;
    }
}

bool TVxColorTabs::IsOverPicture(QPoint point) const
{
    if (FPicture.isNull())
        return false;
    // ImgLeft and ImgTop come from the last paint.
    return ltrb(ImgLeft, ImgTop, ImgLeft + FPicture.width(), ImgTop + FPicture.height()).contains(point);
}

int TVxColorTabs::ContentHeight() const
{
    // With a font 16 pixels high: 5 + 26 plus the bottom line.
    const int h = QFontMetrics(font()).height() + 10;
    return TopGap + h + FActivePageBottomLineHeight;
}

QSize TVxColorTabs::sizeHint() const
{
    return QSize(30, ContentHeight());
}

QSize TVxColorTabs::minimumSizeHint() const
{
    return sizeHint();
}

void TVxColorTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width();
    const QColor background = fillColor(FColor);
    // What the system would erase the control with.
    p.fillRect(rect(), background);

    if (InvalidateObjs & ctiTabColors) {
        InvalidateObjs &= ~ctiTabColors;
        // Recolouring put off by LoadFromPageControl happens before the tabs are drawn.
        UpdateTabColors();
    }

    const QFont baseFont = font();
    QFont regularFont = baseFont;
    regularFont.setBold(false);
    QFont boldFont = baseFont;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    const int H = QFontMetrics(baseFont).height() + 10;
    int X = 0;

    p.fillRect(ltrb(0, 0, W, TopGap), background);

    // Equal widths use the widest bold caption of the visible pages, measured once per
    // invalidation; otherwise each tab measures its own caption below.
    if (FSameSizeTabs && (InvalidateObjs & ctiCaptionWidth)) {
        InvalidateObjs &= ~ctiCaptionWidth;
        CaptionWidth = 0;
        for (int i = 0; i < FPages.Count(); ++i)
            if (FPages[i]->Visible)
                CaptionWidth = std::max(CaptionWidth, boldMetrics.horizontalAdvance(FPages[i]->Caption()));
    }

    int missing = 0;
    // Placeholders pad the strip up to index 4 for blue or 8 for Tarkon: for blue with 2 pages,
    // last is 4 and i 2..4 draw empty tabs 6 pixels wide.
    if (FShowEmtpyTabsForMissingColors)
        missing = FTabColors == ctcBlue ? 4 : FTabColors == ctcTarkon ? 8 : 0;
    const int count = FPages.Count();
    const int last = std::max(missing, count - 1);
    const QColor fontColor = fillColor(FFontColor);

    // r numbers the non-menu tabs to compare with the active index; hidden pages also advance it,
    // so later tabs keep their numbers, and with no active page no tab is active.
    int r = FActivePageIndex == -1 ? -2 : -1;
    for (int i = 0; i <= last; ++i) {
        const bool real = i < count;
        // Placeholders only stand for missing table colours; an empty list
        // without them draws no tab at all.
        if (!real && missing == 0)
            continue;
        TVxColorPage *page = real ? FPages[i] : nullptr;
        if (page && !page->Visible) {
            ++r;
            // A hidden page gets an empty area, so clicks never hit it.
            page->FArea = QRect();
            continue;
        }
        const bool isMenu = page && page->IsMenu;
        bool active = false;
        if (!isMenu && FActivePageIndex > -1) {
            ++r;
            active = r == FActivePageIndex;
        }

        const bool hasImage = FImages && page && page->ImageIndex() >= 0;
        const int imageSpace = hasImage ? FImages->Width() + 4 : 0;
        const QString caption = page ? page->Caption() : QString();
        if (!FSameSizeTabs)
            CaptionWidth = page ? boldMetrics.horizontalAdvance(caption) : 0;
        const QFont &tabFont = active ? boldFont : regularFont;
        const QFontMetrics tabMetrics(tabFont);
        const int capW = tabMetrics.horizontalAdvance(caption);

        const int left = X;
        const int top = TopGap;
        const int bottom = TopGap + H;
        int right;
        const bool hasBadge = page && !page->Badge().isEmpty();
        // Width: for a 30-pixel caption without badge or icon, max(40, 50) + 10 = 60 pixels; a
        // badge takes 8 or 5 in place of the last 10.
        if (page)
            right = left + std::max(CaptionWidth + 10, 50) + (hasBadge ? (active ? 8 : 5) : 10) + imageSpace;
        else
            right = left + 6;
        const int textX = left + 10 + imageSpace;

        QRect badge;
        QFont badgeFont = baseFont;
        int badgeTextW = 0;
        if (hasBadge) {
            badgeFont.setPointSize(7);
            badgeFont.setBold(true);
            const QFontMetrics bm(badgeFont);
            badgeTextW = bm.horizontalAdvance(page->Badge());
            int bw = badgeTextW + 4;
            const int bh = bm.height() + 1;
            // The badge is at least as wide as high: text 5 wide with height 12 gives a 12 x 12
            // badge.
            if (bh > bw)
                bw = bh;
            // The badge stands 5 pixels right of the caption and widens the tab by its width plus
            // 5.
            badge = QRect(textX + capW + 5, top + 5, bw, bh);
            right += bw + 5;
        }

        X += right - left;

        // The active tab is drawn from y 0, rising into the top gap, and its text, icon and badge
        // move up 2 pixels.
        const int lift = active ? 2 : 0;
        int drawRight = right;
        const int drawTop = active ? 0 : top;

        QColor fill;
        QColor textColor;
        if (isMenu) {
            fill = fillColor(FMenuColor);
            textColor = fillColor(FMenuFontColor);
            // Two menu tabs side by side keep a 1-pixel gap.
            if (i + 1 < count && FPages[i + 1]->IsMenu)
                drawRight -= 1;
        } else {
            textColor = fontColor;
            // Placeholders take the table colour at their own index.
            if (page)
                fill = fillColor(page->Color());
            else if (FTabColors == ctcBlue)
                fill = fillColor(BlueTabColors[std::size_t(i)]);
            else
                fill = fillColor(TarkonTabColors[std::size_t(i)]);
        }
        const QRect drawn = ltrb(left, drawTop, drawRight, bottom);
        p.fillRect(drawn, fill);
        // The frame is drawn only while focus did not come by mouse or window activation.
        if (hasFocus() && !FocusedByMouse && i == FActivePageIndex) {
            // A dotted frame that inverts what lies under it.
            p.save();
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            QPen dots(Qt::white, 1, Qt::CustomDashLine);
            dots.setDashPattern({1, 1});
            p.setPen(dots);
            p.setBrush(Qt::NoBrush);
            p.drawRect(drawn.adjusted(2, 2, -3, -3));
            p.restore();
        }

        // Placeholders get only their fill.
        if (!page)
            continue;
        p.setFont(tabFont);
        p.setPen(textColor);
        p.drawText(textX, top + 5 - lift + tabMetrics.ascent(), caption);
        if (hasImage)
            FImages->Draw(p, left + 10, top + ((bottom - top) - FImages->Height()) / 2 - lift, page->ImageIndex());
        if (hasBadge) {
            badge.translate(0, -lift);
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(fillColor(clYellow));
            p.setPen(fillColor(clYellow));
            p.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            p.setFont(badgeFont);
            p.setPen(Qt::black);
            // Centres the text across the badge width.
            p.drawText(badge.left() + (badge.width() - (badgeTextW - 1)) / 2,
                       badge.top() + QFontMetrics(badgeFont).ascent(), page->Badge());
            p.restore();
        }
        // The drawn rectangle, lifted part included, is what mousePressEvent hit-tests.
        page->FArea = drawn;
    }

    // The rest of the tab row gets the background.
    if (X < W)
        p.fillRect(ltrb(X, TopGap, W, TopGap + H), background);
    // A line under the tabs in the active page's colour.
    p.fillRect(ltrb(0, TopGap + H, W, TopGap + H + FActivePageBottomLineHeight),
               fillColor(GetActivePageColor()));

    if (!FPicture.isNull()) {
        // Centred on the height of gap and tab row, 5 pixels plus the margin from the right edge;
        // the position is stored even when the picture is skipped, and IsOverPicture uses it.
        ImgTop = (TopGap + H - FPicture.height()) / 2;
        ImgLeft = W - FPicture.width() - 5 - FPictureLeftMargin;
        // Never over the tabs.
        if (ImgLeft > X + 8)
            p.drawPixmap(ImgLeft, ImgTop, FPicture);
    }

    const int newHeight = TopGap + H + FActivePageBottomLineHeight;
    // Height changes only when it differs, so the next paint leaves it as is.
    if (height() != newHeight)
        setFixedHeight(newHeight);
}

bool TVxColorTabs::CanFocus() const
{
    return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

void TVxColorTabs::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    for (int i = 0; i < FPages.Count(); ++i) {
        TVxColorPage *page = FPages[i];
        // Areas from the last paint decide the hit; the first page whose area holds the point
        // wins.
        if (!page->Area().contains(pos))
            continue;
        if (CanFocus()) {
            FocusedByMouse = true;
            setFocus(Qt::MouseFocusReason);
        }
        if (page->IsMenu) {
            emit OnMenuClick(this, page);
            // The menu opens just below the tab's bottom-left corner.
            if (QMenu *menu = page->PopupMenu())
                menu->popup(mapToGlobal(QPoint(page->Area().left(), page->Area().bottom() + 1)));
        } else {
            // The list position becomes an ordinal, as the active index counts non-menu pages.
            SetActivePageIndex(PageOrdinal(i));
        }
        break;
    }
    // The picture is tested on its own, after any tab.
    if (IsOverPicture(pos))
        emit OnPictureClick(this);
}

void TVxColorTabs::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (IsOverPicture(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TVxColorTabs::keyPressEvent(QKeyEvent *event)
{
    // Left and Right move the active index by one; other keys go to the base class.
    int proposal;
    if (event->key() == Qt::Key_Left)
        proposal = FActivePageIndex - 1;
    else if (event->key() == Qt::Key_Right)
        proposal = FActivePageIndex + 1;
    else {
        QWidget::keyPressEvent(event);
        return;
    }
    // An invisible neighbour stops the move; it is not skipped.
    if (FPages.IndexIsValid(proposal)) {
        // From the first page Left gives -1, which fails the check and leaves the index.
        const int listIndex = PageListIndex(proposal);
        if (FPages.IndexIsValid(listIndex) && FPages[listIndex]->Visible)
            SetActivePageIndex(proposal);
    }
    // Arrow keys are accepted even when nothing moves, so they do not reach the parent.
    event->accept();
}

void TVxColorTabs::focusInEvent(QFocusEvent *event)
{
    // Focus by click or by activating the window shows no focus rectangle;
    // focus that arrives by Tab shows it, even when the application was
    // activated while another control had the focus.
    if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        FocusedByMouse = true;
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        FocusedByMouse = false;
    QWidget::focusInEvent(event);
    update();
}

void TVxColorTabs::focusOutEvent(QFocusEvent *event)
{
    // Losing focus resets the flag, so focus that comes back for another reason shows the frame.
    FocusedByMouse = false;
    QWidget::focusOutEvent(event);
    update();
}
