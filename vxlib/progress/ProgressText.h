#pragma once

#include <QString>
#include <QtGlobal>

class QFontMetrics;

// The texts of the progress window, apart from any widget.

// Percent of a bar: 0 without a maximum; just below 100 shows 99, otherwise
// rounded (halves to even, so 1 of 200 is 0 %).
int ProgressPercent(qint64 position, qint64 max);

// The time line: "Verstrichen: 00:20      50%      Restzeit: 00:20".
// elapsedMs since the start of the measurement. showHours switches the format
// to hours once elapsed or remaining time reach an hour and stays switched.
QString ProgressTimeLine(qint64 position, qint64 max, qint64 elapsedMs, bool &showHours);

// A bar caption with the position appended: "Datei 3/10" (position 2 shown
// one-based), just "3/10" for an empty caption; unchanged without a maximum.
QString ProgressCaption(const QString &caption, bool posInCaption, qint64 position, qint64 max);

// Shortens a text to the width the way a path is shortened: whole folders in
// the middle give way to "..." (keeping the first one and the file name);
// what has no folders to drop loses characters in its middle.
QString ShortenPathText(const QString &text, const QFontMetrics &fm, int width);
