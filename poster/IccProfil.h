#pragma once

#include <QByteArray>

// Checks an embedded ICC profile for what a PDF's ICCBased colour space
// needs: a complete header with the profile's signature, a device class a
// colour space can be (input, display, output or colour space) and the
// data colour space grey, RGB or CMYK. Returns the number of colour
// components (1, 3 or 4); 0 for anything else, which is then left out and
// the picture stays in the device's colours as before.
int IccKomponenten(const QByteArray &Profil);

// The profile's major version (2 or 4 in practice); 0 when it has no header.
int IccVersion(const QByteArray &Profil);
