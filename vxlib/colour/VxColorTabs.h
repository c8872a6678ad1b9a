#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QTabWidget;
class TVxColorTabs;

// Where the tab colours come from.
enum TVxColorTabsColors { ctcFromPages, ctcBlue, ctcTarkon };

// Recomputations that wait for the next paint.
enum TVxColorTabsInvalidateObj : unsigned { ctiTabColors = 1u, ctiCaptionWidth = 2u };
using TVxColorTabsInvalidateObjs = unsigned;

inline constexpr std::array<TColor, 5> BlueTabColors = {
    0xE4B883, 0xCD914B, 0xB97129, 0x8C471C, 0x593118};
inline constexpr std::array<TColor, 9> TarkonTabColors = {
    0x361FC7, 0x692598, 0xA1544C, 0xD5AD00, 0xB9C66D, 0x457D4F, 0x49B081, 0x41C3F2, 0x4EE9F0};

// Icons for the tabs: pictures of one size addressed by index. The strip does
// not own the list; it forgets it when the list is destroyed.
class TVxTabImageList : public QObject {
    Q_OBJECT
public:
    TVxTabImageList(int width, int height, QObject *parent = nullptr);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }
    // Scales the picture to the list's size; returns its index.
    int Add(const QPixmap &image);
    void Draw(class QPainter &painter, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_images;
};

// One tab of the strip.
class TVxColorPage {
public:
    explicit TVxColorPage(TVxColorTabs *parent = nullptr);

    // Copies caption, colour, source index, tag, area and visibility; the
    // badge, image, menu role, ID, custom-colour flag and parent stay.
    void Assign(const TVxColorPage &source);

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    const QString &Badge() const { return FBadge; }
    void SetBadge(const QString &value);
    bool CustomColor() const { return FCustomColor; }
    void SetCustomColor(bool value);
    int SourceIndex() const { return FSourceIndex; }
    void SetSourceIndex(int value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *menu) { FPopupMenu = menu; }

    // The tab's rectangle as drawn at the last paint (widget coordinates);
    // empty until painted and for pages that were not drawn.
    const QRect &Area() const { return FArea; }
    TVxColorTabs *Parent() const { return FParent; }

    // Plain fields: changing them repaints nothing.
    int Tag = 0;
    bool IsMenu = false;
    bool Visible = true;
    QString ID;

private:
    friend class TVxColorTabs;
    friend class TVxColorPages;
    void Changed();

    QString FCaption;
    TColor FColor = 0;
    QRect FArea;
    TVxColorTabs *FParent = nullptr;
    QString FBadge;
    int FImageIndex = -1;
    QPointer<QMenu> FPopupMenu;
    int FSourceIndex = 0;
    bool FCustomColor = false;
};

// The strip's pages; the list owns them.
class TVxColorPages {
public:
    explicit TVxColorPages(TVxColorTabs *colorTabs = nullptr) : ColorTabs(colorTabs) {}
    TVxColorPages(const TVxColorPages &) = delete;
    TVxColorPages &operator=(const TVxColorPages &) = delete;

    TVxColorTabs *ColorTabs = nullptr;

    int Count() const { return int(m_items.size()); }
    TVxColorPage *operator[](int index) const { return m_items.at(std::size_t(index)).get(); }
    TVxColorPage *Add(std::unique_ptr<TVxColorPage> page);
    // A new page of the owning strip with that caption.
    TVxColorPage *Add(const QString &caption);
    void Delete(int index);
    void Clear() { m_items.clear(); }

    // Replaces the list by copies of the source's pages (see TVxColorPage::Assign).
    void Assign(const TVxColorPages &source);
    // One page per sheet of the tab widget, in order; the sheets' own tabs are
    // hidden afterwards (see the note at TVxColorTabs).
    void LoadFromPageControl(QTabWidget *pageControl);

    int IndexOfID(const QString &id) const;
    TVxColorPage *IndexOfIDPage(const QString &id) const;
    int IndexOfSourceIndex(int sourceIndex) const;
    bool IndexIsValid(int index) const { return index >= 0 && index <= Count() - 1; }

private:
    std::vector<std::unique_ptr<TVxColorPage>> m_items;
};

// A strip of coloured tabs with a line under it in the colour of the active
// tab, standing in for the tabs of a page control.
//
// Coupling to a QTabWidget: the tab widget's own tab bar is hidden by the
// application (tabBar()->hide()); a sheet's "tab visible" state is the tab
// widget's isTabVisible(). LoadFromPageControl copies the sheets and then
// marks every sheet's tab invisible, as the strip now stands for them; the
// tab widget's current page is kept while doing so. The application keeps
// both in step: OnChange -> setCurrentIndex(ActivePageIndexFromPageControl()),
// and its own navigation writes SetActivePageIndexFromPageControl().
//
// ActivePageIndex counts the non-menu pages (visible or not).
class TVxColorTabs : public QWidget {
    Q_OBJECT
public:
    explicit TVxColorTabs(QWidget *owner = nullptr);
    ~TVxColorTabs() override;

    // The background colour of the strip (the control's Color).
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The text colour of the control's font; the font itself is QWidget::font().
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor value);

    TVxColorPages &Pages() { return FPages; }
    const TVxColorPages &Pages() const { return FPages; }
    void SetPages(const TVxColorPages &value) { FPages.Assign(value); }

    int ActivePageIndex() const { return FActivePageIndex; }
    void SetActivePageIndex(int value);
    int ActivePageIndexFromPageControl() const;
    void SetActivePageIndexFromPageControl(int value);

    TVxColorTabsColors TabColors() const { return FTabColors; }
    void SetTabColors(TVxColorTabsColors value);
    int ActivePageBottomLineHeight() const { return FActivePageBottomLineHeight; }
    void SetActivePageBottomLineHeight(int value) { FActivePageBottomLineHeight = value; }
    const QPixmap &Picture() const { return FPicture; }
    void SetPicture(const QPixmap &value);
    int PictureLeftMargin() const { return FPictureLeftMargin; }
    void SetPictureLeftMargin(int value);
    bool SameSizeTabs() const { return FSameSizeTabs; }
    void SetSameSizeTabs(bool value);
    bool ShowEmtpyTabsForMissingColors() const { return FShowEmtpyTabsForMissingColors; }
    void SetShowEmtpyTabsForMissingColors(bool value);
    TVxTabImageList *Images() const { return FImages; }
    void SetImages(TVxTabImageList *value);
    TColor MenuFontColor() const { return FMenuFontColor; }
    void SetMenuFontColor(TColor value);
    TColor MenuColor() const { return FMenuColor; }
    void SetMenuColor(TColor value);

    // Colour of the active page, or the strip's colour when none is active.
    TColor GetActivePageColor() const;

    // List position p -> ordinal among non-menu pages, and back.
    int PageOrdinal(int listIndex) const;
    int PageListIndex(int ordinal) const;
    // Gives the non-menu pages the colours of the chosen table.
    void UpdateTabColors();
    bool IsOverPicture(QPoint point) const;

    // The height the next paint gives the strip.
    int ContentHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // State of the last paint and of the focus, readable for the owner.
    int CaptionWidth = 0;
    int ImgTop = 0;
    int ImgLeft = 0;
    bool FocusedByMouse = false;
    TVxColorTabsInvalidateObjs InvalidateObjs = 0;

signals:
    void OnChange(TVxColorTabs *sender);
    void OnPictureClick(TVxColorTabs *sender);
    void OnMenuClick(TVxColorTabs *sender, TVxColorPage *page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void AppActivated();
    bool CanFocus() const;

    TVxColorPages FPages{this};
    int FActivePageIndex = -1;
    int FActivePageBottomLineHeight = 6;
    TVxColorTabsColors FTabColors = ctcFromPages;
    QPixmap FPicture;
    bool FShowEmtpyTabsForMissingColors = false;
    bool FSameSizeTabs = false;
    QPointer<TVxTabImageList> FImages;
    TColor FMenuFontColor = 0;
    TColor FMenuColor = 0xF8EDE0;
    int FPictureLeftMargin = 0;
    TColor FColor = clBtnFace;
    TColor FFontColor = clWindowText;
};

// Shows or hides the tab of one sheet without changing the sheet the tab
// widget shows (QTabWidget otherwise moves away from a current sheet whose
// tab is hidden, and onto a shown tab while the current one is hidden).
void SetSheetTabVisible(QTabWidget *pageControl, int index, bool visible);
