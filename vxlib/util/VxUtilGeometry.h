#pragma once

#include <QRect>

// Small geometry helpers. A QRect's width() and height() count the pixels
// covered, as Right - Left and Bottom - Top of an exclusive rectangle do.

// Absolute width and height (also for a rectangle given the wrong way round).
int WidthOfRect(const QRect &r);
int HeightOfRect(const QRect &r);
void OffsetRectBy(QRect &r, int dx, int dy);

// Fits SrcW x SrcH into MaxW x MaxH keeping the proportions: Shrink makes a
// larger size fit, Enlarge lets a smaller one grow to the box. Computes in
// single precision and rounds halves to even. False (and nothing written)
// when one of the four sizes is 0.
bool FitSizeKeepAspect(int srcW, int srcH, int maxW, int maxH, int &newW, int &newH, bool shrink, bool enlarge);
