/*
 * Turns the platform's answer on opening a picture file into either an open QFile or a thrown
 * EPosterError with a translated German message.
 */
#include "poster/LadeDatei.h"

#include "platform/ReadableFile.h"
#include <QCoreApplication>

namespace ladung {

void oeffnen(QFile &file, const QString &datei)
{
    // Missing and NotRegular get messages of their own. NoPermission, Failed and any result not
    // listed leave the switch and share the read-rights message below it.
    switch (platform::OpenRegularFile(file, datei)) {
    case platform::ReadOpen::Ok:
        return;
    case platform::ReadOpen::Missing:
        throw EPosterError(QCoreApplication::translate("Poster", "Die Datei existiert nicht."));
    case platform::ReadOpen::NotRegular:
        throw EPosterError(QCoreApplication::translate("Poster", "Der Name bezeichnet keine gewöhnliche Datei (sondern etwa ein "
                                          "Gerät oder eine Pipe); sie wird nicht gelesen."));
    case platform::ReadOpen::NoPermission:
    case platform::ReadOpen::Failed:
        break;
    }
    throw EPosterError(QCoreApplication::translate("Poster", "Die Datei kann nicht geöffnet werden (fehlende Leserechte?)."));
}

} // namespace ladung
