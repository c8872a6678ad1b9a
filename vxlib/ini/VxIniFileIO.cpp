/*
 * Reads and writes whole settings files as bytes. Every failure is reported as translated German
 * text in failure instead of being thrown, so callers can show it inside the Retry/Cancel question
 * built by the two text helpers. Reading accepts only regular files and caps the size. Writing
 * goes through QSaveFile, so the old file stays in place until the new one is committed.
 */
#include "VxIniFileIO.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/ReadableFile.h"
#include "platform/SafeFile.h"

bool ReadSettingsBytes(const QString &fileName, qint64 maxSize, QByteArray &bytes, QString &failure)
{
    // bytes is emptied first, so no failure path leaves partial content for the caller.
    bytes.clear();
    QFile file;
    // Only a regular file, opened without waiting: a FIFO in its place
    // would block the program's start in open().
    switch (platform::OpenRegularFile(file, fileName)) {
    case platform::ReadOpen::Ok:
        break;
    case platform::ReadOpen::NotRegular:
        failure = QCoreApplication::translate("VxIniFileIO", "An ihrer Stelle steht keine gewöhnliche Datei (sondern etwa ein Gerät oder eine "
                                 "Pipe); sie wird nicht gelesen.");
        return false;
    case platform::ReadOpen::Missing:
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei existiert nicht mehr.");
        return false;
    case platform::ReadOpen::NoPermission:
    case platform::ReadOpen::Failed:
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei kann nicht geöffnet werden (fehlende Leserechte?).");
        return false;
    }
    // The limit is shown in whole megabytes, rounded down: a maxSize of 2,621,440 bytes shows "2".
    const QString tooLarge = QCoreApplication::translate("VxIniFileIO", "Die Datei ist größer als %1 MB und kann keine Einstellungs-Datei sein.")
                                 .arg(maxSize / (1024 * 1024));
    // A file whose reported size is too large is refused before any byte is read.
    if (file.size() > maxSize) {
        failure = tooLarge;
        return false;
    }
    // Devices that report no size are read in bounded steps.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1024 * 1024);
        // An empty chunk ends the loop, so a stalled read cannot spin; the error check below
        // decides whether the read failed.
        if (chunk.isEmpty())
            break;
        bytes.append(chunk);
        // The check runs after each chunk of 1 MiB, so at most maxSize plus one chunk is held
        // before giving up.
        if (bytes.size() > maxSize) {
            bytes.clear();
            failure = tooLarge;
            return false;
        }
    }
    // A read error found after the loop discards everything read so far.
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei kann nicht gelesen werden (%1).").arg(file.errorString());
        return false;
    }
    return true;
}

bool WriteSettingsBytes(const QString &fileName, const QByteArray &bytes, QString &failure)
{
    if (fileName.isEmpty()) {
        failure = QCoreApplication::translate("VxIniFileIO", "Es ist kein Dateiname angegeben.");
        return false;
    }
    // This test runs before QSaveFile creates its temporary file.
    if (!platform::IsWritableTarget(fileName)) {
        failure = QCoreApplication::translate("VxIniFileIO", "An ihrer Stelle steht keine gewöhnliche Datei.");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei kann nicht zum Schreiben angelegt werden (%1).").arg(file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei kann nicht geschrieben werden (%1).").arg(file.errorString());
        // Cancelling drops the temporary file, so the existing file stays untouched.
        file.cancelWriting();
        return false;
    }
    QString why;
    // Only the commit replaces the old file; when it fails, the reason given by the platform
    // helper goes into the message.
    if (!platform::CommitChecked(file, &why)) {
        failure = QCoreApplication::translate("VxIniFileIO", "Die Datei kann nicht geschrieben werden (%1).").arg(why);
        return false;
    }
    return true;
}

QString SettingsReadErrorText(const QString &fileName, const QString &failure)
{
    // The path is shown with the platform's separators.
    return QCoreApplication::translate("VxIniFileIO",
                                       "Fehler beim Lesen der Einstellungs-Datei \"%1\".\r\n\r\nACHTUNG: Wenn Sie diese "
                                       "Meldung schließen oder Abbrechen wählen, werden Ihre Programm-Einstellungen auf "
                                       "den *Auslieferungszustand* zurückgesetzt.\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(fileName), failure);
}

QString SettingsSaveErrorText(const QString &fileName, const QString &failure)
{
    return QCoreApplication::translate("VxIniFileIO",
                                       "Fehler beim Speichern der Einstellungs-Datei \"%1\".\r\n\r\nACHTUNG: Wenn Sie "
                                       "diese Meldung schließen oder \"Abbrechen\" wählen, werden Ihre "
                                       "Programm-Einstellungen nicht gespeichert.\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(fileName), failure);
}
