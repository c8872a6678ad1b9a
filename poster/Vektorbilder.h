#pragma once

#include <QImage>
#include <QString>

// The decoders of SVG and the Windows metafiles (libwmf, libemf2svg). Old
// code we cannot mend draws these; the program runs this part in a child
// process with limits (see TPictureLoader::SetzeAuslagerung).
namespace ladung {

// Draws an SVG (without external references) or metafile in this process:
// RGB32 on white, or throws EPosterError.
QImage vektorbildZeichnen(const QString &Datei, const QString &Endung);

} // namespace ladung
