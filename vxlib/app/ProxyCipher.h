#pragma once

#include <QByteArray>
#include <QString>

// The cipher of the stored proxy password.
//
// A random 16-byte salt; from the passphrase (its UTF-16 LE bytes) and the
// salt, PBKDF2 over HMAC-Whirlpool derives 64 bytes: the first 32 are the
// AES-256 key, the others the key of the authentication code. The password's
// UTF-16 LE bytes are enciphered with AES-256 in CBC mode without padding
// (a short last block in 8-bit cipher feedback, continuing the chain); the
// initial vector is the encryption of sixteen bytes 255 under the key. A
// 16-byte CMAC over salt and cipher text follows. The stored text is the
// Base64 form of salt, cipher text and code: 32 bytes more than the password.
// Everything runs on libgcrypt.

// The passphrase built into the program; the master component's
// ProxyPassphrase starts with it.
QString DefaultProxyPassphrase();

// Base64 text; empty for an empty password.
QString EncipherProxyPassword(const QString &password, const QString &passphrase);
// The password; empty for an empty text. Throws EVxError("Invalid data") for
// text that is not Base64, too short, or whose code does not match (tampered
// or enciphered under another passphrase).
QString DecipherProxyPassword(const QString &text, const QString &passphrase);
