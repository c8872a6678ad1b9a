#pragma once

#include "vxlib/util/VxUtilColor.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>

class QFrame;
class TTopMostWindow;

// The average colour of a rectangle of the picture: corners inclusive,
// clamped to the picture; each channel summed and divided rounding down.
// An area outside the picture gives black.
TColor AreaAverageColor(const QImage &bitmap, const QRect &area);
// What the screen pick returns: without a press point, or with the press
// at the cursor, the pixel under the cursor; else the average of the
// rectangle between the two points (in either direction).
TColor ShotColor(const QImage &bitmap, bool hasStart, QPoint start, QPoint cursor);
// The whole desktop as the user sees it, in window coordinates of the
// virtual desktop. Null when the desktop refuses screen grabs.
QImage GrabDesktop();

// Picking a colour from anywhere on the screen: a borderless topmost window
// over the whole desktop shows a frozen screenshot. A click returns the
// pixel, a drag the average of the rectangle; Escape cancels. A small panel
// shows the colour under the cursor and a 4x magnifier, and jumps to the
// other side when the cursor comes near it.
class TVXColorShotDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVXColorShotDlg(QWidget *parent = nullptr);
    ~TVXColorShotDlg() override;

    // Waits until the caller's hidden window is gone, grabs the screen and
    // lets the user pick. True when a colour was picked (PickColor).
    bool Execute();
    // Takes the screenshot and covers the desktop with it. Where the desktop
    // refuses, a German message says so and the result is False.
    bool Grab();
    TColor PickColor() const { return FPickColor; }
    const QImage &Desktop() const { return BigDesktopBmp; }
    // The colour the preview shows for the cursor at p.
    TColor PreviewColor(QPoint p) const;

    TTopMostWindow *TopMostWindow1 = nullptr;
    QFrame *pMini = nullptr;
    QFrame *pPrev = nullptr;
    QFrame *pLupe = nullptr;
    QWidget *pbLupe = nullptr;
    QFrame *Panel1 = nullptr;

    // Tests replace the screen and the modal run.
    static std::function<QImage()> Grabber;
    static std::function<int(TVXColorShotDlg &)> Runner;
    static int GrabDelayMs;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TLupeBox;
    void PaintLupe(QWidget *box);
    void JumpMini();

    QImage BigDesktopBmp;
    TColor FPickColor = 0;
    QPoint StartPoint;
    bool HasStartPoint = false;
    int OldX = -1;
    int OldY = -1;
    QPoint FCursor{-1, -1};
};
