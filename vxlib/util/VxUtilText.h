#pragma once

#include "VxUtilColor.h"

#include <QIODevice>
#include <QString>

// Text and number conversions. Numbers always use the program's German
// formats ("," decimals, "." thousands), never the machine's locale.

// A + Sep + B when both are not empty, else A + B.
QString JoinWithSep(const QString &sep, const QString &a, const QString &b);

// S repeated Count times; empty for Count <= 0.
QString RepeatStr(const QString &s, int count);

// Formats a number with a picture pattern of "0" (digit), "#" (optional
// digit), "." (decimal point) and "," (thousands separators on), e.g. ",0.#"
// or ",0". Text before and after the placeholders is copied. Decimals are
// rounded halves away from zero, as the classic float formatting does.
// The separators are the language's: German "1.234,5", English "1,234.5".
QString FormatFloatDE(const QString &pattern, double value);
// The same, always German: for stored values that must read back the same
// whatever language wrote them.
QString FormatFloatGerman(const QString &pattern, double value);

// A size with unit: Bytes, KB, MB, GB, TB, PB, EB in steps of 1024; the
// number is formatted with Pattern. Negative sizes get "-" in front.
QString FormatByteSize(const QString &pattern, qint64 size);
// FormatByteSize with ",0.#": 1536 -> "1,5 KB", 1000 -> "1.000 Bytes"
// (in English "1.5 KB", "1,000 bytes").
QString FormatFileSize(qint64 size);

// Six upper-case hex digits "BBGGRR" (the colour value's own byte order);
// system colours are resolved first. clSilver -> "C0C0C0".
QString ColorToHex(TColor color);
// Reads the first six characters of a text of more than five as BBGGRR;
// Default for shorter or malformed texts.
TColor HexToColor(const QString &text, TColor def);

// The whole stream from position 0 as standard Base64 ("=" padding, no line
// breaks inside) followed by one CR LF; "" for an empty stream.
QString Base64Encode(QIODevice &stream);
// Decodes standard Base64 (line breaks and blanks are ignored) and writes the
// bytes at the stream's position. Throws EConvertError for text that is not
// Base64 (nothing is written then) and EVxError when the stream refuses.
void Base64Decode(QIODevice &stream, const QString &text);
