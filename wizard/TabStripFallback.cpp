/*
 * Compiled only without the colour tab library: a QTabBar inside a plain widget mirrors the tabs
 * of a QTabWidget. LoadFromPageControl copies each tab's caption, position and visibility, hides
 * every tab of the page control, then rebuilds the bar. A click on the bar sets the active index
 * and emits OnChange. SetActivePageIndexFromPageControl maps a page-control index to a strip
 * index. Pages must be loaded before any page is activated, because SetActivePageIndex ignores
 * indexes past Count.
 */
#include "wizard/TabStrip.h"

#if !defined(TAFELIX_HAVE_VXCOLOUR)

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace wizard {

void setSheetTabVisible(QTabWidget *pc, int index, bool visible)
{
    // Signals stay blocked, so hiding the current tab emits no currentChanged. If hiding moved the
    // current page anyway, the next steps put it back.
    const QSignalBlocker block(pc);
    const int current = pc->currentIndex();
    pc->setTabVisible(index, visible);
    if (pc->currentIndex() != current) pc->setCurrentIndex(current);
}

void TTabStripPages::LoadFromPageControl(QTabWidget *pageControl)
{
    m_items.clear();
    for (int i = 0; i < pageControl->count(); ++i) {
        auto page = std::make_unique<TTabStripPage>();
        page->caption = pageControl->tabText(i);
        page->sourceIndex = i;
        page->Visible = pageControl->isTabVisible(i);
        m_items.push_back(std::move(page));
    }
    // This runs after the loop above, so each page keeps the visibility it had before the page
    // control's own tabs were all hidden.
    for (int i = 0; i < pageControl->count(); ++i) setSheetTabVisible(pageControl, i, false);
    m_strip->reload();
}

int TTabStripPages::IndexOfSourceIndex(int sourceIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[std::size_t(i)]->sourceIndex == sourceIndex) return i;
    return -1;
}

TTabStrip::TTabStrip(QWidget *owner) : QWidget(owner)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 5, 0, 0);
    m_bar = new QTabBar(this);
    m_bar->setExpanding(false);
    lay->addWidget(m_bar);
    setFocusProxy(m_bar);
    // The guard skips -1, which the bar sends when it has no tabs.
    connect(m_bar, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) SetActivePageIndex(i);
    });
}

void TTabStrip::reload()
{
    // Blocked, so that removing and re-adding tabs does not reach SetActivePageIndex or emit
    // OnChange.
    const QSignalBlocker block(m_bar);
    while (m_bar->count() > 0) m_bar->removeTab(0);
    for (int i = 0; i < m_pages.Count(); ++i) {
        m_bar->addTab(m_pages[i]->caption);
        m_bar->setTabVisible(i, m_pages[i]->Visible);
    }
    // An active index beyond the new tab count is not reset; the bar then keeps whatever tab it
    // holds.
    if (m_active >= 0 && m_active < m_bar->count()) m_bar->setCurrentIndex(m_active);
}

void TTabStrip::SetActivePageIndex(int value)
{
    if (value == m_active) return;
    // -1 clears the selection without touching the bar or emitting OnChange. Any other
    // out-of-range value is ignored.
    if (value != -1 && (value < 0 || value >= m_pages.Count())) return;
    m_active = value;
    if (value >= 0) {
        {
            // Blocked, so the bar's currentChanged does not call back into this method.
            const QSignalBlocker block(m_bar);
            m_bar->setCurrentIndex(value);
        }
        Q_EMIT OnChange(this);
    }
}

int TTabStrip::ActivePageIndexFromPageControl() const
{
    return m_active < 0 ? -1 : m_pages[m_active]->sourceIndex;
}

void TTabStrip::SetActivePageIndexFromPageControl(int value)
{
    // Example: if no page has source index 5, IndexOfSourceIndex returns -1 and the active page is
    // cleared.
    SetActivePageIndex(m_pages.IndexOfSourceIndex(value));
}

} // namespace wizard

#endif
