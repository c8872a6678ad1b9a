/*
 * Toggles the owner window's stay-on-top flag between before/after signals, then restores a shown
 * window's geometry and shows it again.
 */
#include "TopWnd.h"

TTopMostWindow::TTopMostWindow(QWidget *owner) : QObject(owner), FHWindow(owner) {}

void TTopMostWindow::SetAlwaysOnTop(bool value)
{
    // An unchanged value emits neither signal.
    if (value == FAlwaysOnTop)
        return;
    emit OnBeforeChange(this);
    FAlwaysOnTop = value;
    if (FHWindow) {
        const bool shown = FHWindow->isVisible();
        const QRect geometry = FHWindow->geometry();
        FHWindow->setWindowFlag(Qt::WindowStaysOnTopHint, value);
        if (shown) {
            FHWindow->setGeometry(geometry);
            FHWindow->show();
        }
    }
    emit OnAfterChange(this);
}
