#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps its owner window above all others while AlwaysOnTop is set.
class TTopMostWindow : public QObject {
    Q_OBJECT
public:
    explicit TTopMostWindow(QWidget *owner);

    QWidget *HWindow() const { return FHWindow; }
    bool AlwaysOnTop() const { return FAlwaysOnTop; }
    // Changes the window's stacking without moving or resizing it; a shown
    // window is shown again, since the toolkit hides it for the change.
    void SetAlwaysOnTop(bool value);

signals:
    void OnBeforeChange(TTopMostWindow *Sender);
    void OnAfterChange(TTopMostWindow *Sender);

private:
    QPointer<QWidget> FHWindow;
    bool FAlwaysOnTop = false;
};
