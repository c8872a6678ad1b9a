/*
 * Shared helpers for the poster model tests: a progress sink that records each caption, maximum
 * and position it receives and counts shows and closes, plus builders for one-colour and half-red,
 * half-blue pictures and a tolerant colour comparison.
 */
#pragma once

#include "vxlib/progress/ProgressSink.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <vector>

// Records what the engine tells the progress dialog, without a window.
class RecordingProgress : public TProgressSink {
public:
    QStringList captions;
    std::vector<std::int64_t> maxima;
    std::vector<std::int64_t> positions;
    int shows = 0;
    int closes = 0;
    bool visible = false;
    // Cancelled reports this flag, and each ShowOverMain clears it, so a test must set it after
    // the dialog has been shown.
    bool FCancel = false;

    void ShowOverMain(bool) override
    {
        ++shows;
        visible = true;
        FCancel = false;
    }
    void Close() override
    {
        ++closes;
        visible = false;
    }
    void MainCaption(const QString &c) override { captions << c; }
    void MainMax(std::int64_t m) override { maxima.push_back(m); }
    void MainPosition(std::int64_t p) override { positions.push_back(p); }
    void SetCancelOffered(bool) override {}
    bool Cancelled() const override { return FCancel; }
};

// A picture of one colour.
inline QImage einfarbig(int w, int h, QColor farbe)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(farbe);
    return img;
}

// A picture whose left half is red and right half blue.
inline QImage zweiHaelften(int w, int h, QImage::Format f = QImage::Format_RGB32)
{
    QImage img(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, x < w / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    return img;
}

// True when every channel differs by at most tol: (255, 0, 0) against (220, 30, 10) passes at the
// default 40.
inline bool nahe(QColor a, QColor b, int tol = 40)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol
           && std::abs(a.blue() - b.blue()) <= tol;
}
