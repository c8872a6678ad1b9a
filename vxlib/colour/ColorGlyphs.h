#pragma once

#include <QCursor>
#include <QIcon>

// The small pictures of the colour dialog, drawn here rather than shipped
// as files.

// Pipette with its tip (the hot spot) at the lower left: the spectrum, the
// strips and the user image.
QCursor EyedropCursor();
// Cross hair with a hollow centre: the harmonic picker's field and strip.
QCursor PickerCursor();
// Two overlapping sheets: the five copy buttons.
QIcon CopyGlyph();
// Pipette over a colour wheel: the tray icon that starts a screen pick.
QIcon PickerTrayIcon();
