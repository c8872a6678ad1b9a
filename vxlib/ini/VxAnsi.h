#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code page of the settings files: Windows-1252, as on German
// systems. It differs from Latin-1 in 0x80..0x9F (euro sign, typographic
// quotes, dashes and a few letters); the five unassigned bytes of that range
// map to the control characters of the same number, so every byte survives a
// round trip.
QString AnsiToString(const char *data, qsizetype size);
inline QString AnsiToString(const QByteArray &bytes) { return AnsiToString(bytes.constData(), bytes.size()); }

// Characters outside the code page become "?" (one per character, surrogate
// pairs included).
QByteArray StringToAnsi(const QString &text);
