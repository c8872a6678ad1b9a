#pragma once

// The tab strip over the wizard's page stack (a QTabWidget whose own tab bar
// is hidden). The colour tab strip of the library when it is built; else a
// plain stand-in with the same members, so that the window works either way.

#include <QTabWidget>

#if defined(TAFELIX_HAVE_VXCOLOUR)

#include "vxlib/colour/VxColorTabs.h"

namespace wizard {
using TTabStrip = TVxColorTabs;
inline void setSheetTabVisible(QTabWidget *pc, int index, bool visible)
{
    ::SetSheetTabVisible(pc, index, visible);
}
} // namespace wizard

#else

#include <QWidget>
#include <memory>
#include <vector>

class QTabBar;

namespace wizard {

class TTabStrip;

// Shows or hides a sheet's tab without moving the tab widget's current page.
void setSheetTabVisible(QTabWidget *pc, int index, bool visible);

struct TTabStripPage {
    QString caption;
    int sourceIndex = 0;
    bool Visible = true;
    const QString &Caption() const { return caption; }
    int SourceIndex() const { return sourceIndex; }
};

class TTabStripPages {
public:
    explicit TTabStripPages(TTabStrip *strip) : m_strip(strip) {}
    int Count() const { return int(m_items.size()); }
    TTabStripPage *operator[](int i) const { return m_items.at(std::size_t(i)).get(); }
    void LoadFromPageControl(QTabWidget *pageControl);
    int IndexOfSourceIndex(int sourceIndex) const;

private:
    TTabStrip *m_strip;
    std::vector<std::unique_ptr<TTabStripPage>> m_items;
};

class TTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TTabStrip(QWidget *owner = nullptr);

    TTabStripPages &Pages() { return m_pages; }
    int ActivePageIndex() const { return m_active; }
    void SetActivePageIndex(int value);
    int ActivePageIndexFromPageControl() const;
    void SetActivePageIndexFromPageControl(int value);

    void SetColor(quint32) {}
    void SetFontColor(quint32) {}
    void SetPictureLeftMargin(int) {}
    void SetTabColors(int) {}
    void SetShowEmtpyTabsForMissingColors(bool) {}
    void SetSameSizeTabs(bool) {}

    void reload();   // after the page list changed

Q_SIGNALS:
    void OnChange(wizard::TTabStrip *sender);

private:
    TTabStripPages m_pages{this};
    QTabBar *m_bar = nullptr;
    int m_active = -1;
};

constexpr int ctcBlue = 1;

} // namespace wizard

#endif
