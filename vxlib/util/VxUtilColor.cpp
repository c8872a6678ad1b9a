/*
 * Turns the library's TColor values into RGB and converts them to and from QColor. Values whose
 * top byte marks a system colour are looked up by their low byte in the application palette
 * through systemColor. All other values pass through unchanged. QColor conversion maps the two
 * markers to an invalid QColor and back to clNone.
 */
#include "VxUtilColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The system colour indices mapped onto the roles of the desktop palette.
QColor systemColor(int index)
{
    // Each call reads the current application palette, so system colours follow a palette change
    // without any cache.
    const QPalette pal = QGuiApplication::palette();
    using P = QPalette;
    switch (index) {
    case 0: return pal.color(P::Active, P::Mid);                  // scroll bar
    case 1: return pal.color(P::Active, P::Dark);                 // desktop
    case 2: case 27: case 29: return pal.color(P::Active, P::Highlight);
    case 3: case 28: return pal.color(P::Inactive, P::Highlight);
    case 4: case 10: case 11: case 30: return pal.color(P::Active, P::Window);
    case 5: return pal.color(P::Active, P::Base);
    case 6: return pal.color(P::Active, P::Shadow);               // window frame
    case 7: return pal.color(P::Active, P::WindowText);           // menu text
    case 8: return pal.color(P::Active, P::Text);
    case 9: case 14: return pal.color(P::Active, P::HighlightedText);
    case 12: return pal.color(P::Active, P::Dark);                // app work space
    case 13: return pal.color(P::Active, P::Highlight);
    case 15: return pal.color(P::Active, P::Button);
    case 16: return pal.color(P::Active, P::Dark);                // button shadow
    case 17: return pal.color(P::Disabled, P::Text);
    case 18: return pal.color(P::Active, P::ButtonText);
    case 19: return pal.color(P::Inactive, P::HighlightedText);
    case 20: return pal.color(P::Active, P::Light);
    case 21: return pal.color(P::Active, P::Shadow);
    case 22: return pal.color(P::Active, P::Midlight);
    case 23: return pal.color(P::Active, P::ToolTipText);
    case 24: return pal.color(P::Active, P::ToolTipBase);
    case 26: return pal.color(P::Active, P::Link);
    // Index 25 and every index above 30 land here.
    default: return QColor(Qt::black);                            // unknown index
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (!IsSystemColor(color))
        return color;
    // Only the low byte selects the role: clBtnFace (0xFF00000F) gives index 15, the Button
    // colour.
    const QColor c = systemColor(int(color & 0xFF));
    return MakeColor(c.red(), c.green(), c.blue());
}

QColor TColorToQColor(TColor color)
{
    // The markers are tested first because ColorToRGB passes them through, and their bytes would
    // otherwise read as a colour: clNone as white, clDefault as black.
    if (color == clNone || color == clDefault)
        return QColor();
    const TColor rgb = ColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor QColorToTColor(const QColor &color)
{
    if (!color.isValid())
        return clNone;
    // toRgb brings HSV or CMYK colours into RGB spec before the channels are read; alpha is not
    // carried over.
    const QColor c = color.toRgb();
    return MakeColor(c.red(), c.green(), c.blue());
}
