#pragma once

#include <QByteArray>
#include <QString>

// File input and output shared by the text and XML settings stores. Failures
// come back as German text for the message box.

// Reads the whole file. Fails for files larger than maxSize, which cannot be
// settings files and would only fill the memory.
bool ReadSettingsBytes(const QString &fileName, qint64 maxSize, QByteArray &bytes, QString &failure);

// Replaces the file as a whole: the bytes go to a temporary file beside it,
// which then takes the old file's place, so a crash or a full disk never
// leaves half a file. A read-only file is refused, not replaced.
bool WriteSettingsBytes(const QString &fileName, const QByteArray &bytes, QString &failure);

// The Retry/Cancel questions after a failed read or save.
QString SettingsReadErrorText(const QString &fileName, const QString &failure);
QString SettingsSaveErrorText(const QString &fileName, const QString &failure);
