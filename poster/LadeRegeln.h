#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// What the picture loader knows of the formats (by extension) and the German
// messages it refuses a file with. Every message throws EPosterError.
namespace ladung {

struct TFormat {
    const char *name;      // for the filter and the messages
    QStringList endungen;
};

// Formats in the order of the open dialog. Qt's own readers are added when
// the installed plugins offer them.
const std::vector<TFormat> &bekannteFormate();

bool istMetafile(const QString &e);
bool istSvg(const QString &e);
bool istPdf(const QString &e);
bool istJpeg(const QString &e);
// A format of the table that this installation can read.
bool bekannt(const QString &e);
QString formatName(const QString &e);
// Qt's name of the reader for the extension.
QByteArray qtFormat(const QString &e);

[[noreturn]] void beschaedigt(const QString &endung);
[[noreturn]] void unvollstaendig();
// The file goes on, but the compressed picture breaks off inside it.
[[noreturn]] void datenfehler();
[[noreturn]] void zuGross(qint64 breite, qint64 hoehe);
[[noreturn]] void abgebrochen();
[[noreturn]] void speicherFehlt();

} // namespace ladung
