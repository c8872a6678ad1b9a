/*
 * Enciphers and deciphers the stored proxy password with libgcrypt, keyed from a passphrase.
 * EncipherProxyPassword draws a fresh salt and derives a cipher key and a MAC key from passphrase
 * and salt. It enciphers the password's UTF-16 LE bytes with runCipher, appends a CMAC over salt
 * and cipher text, and returns the result as Base64. DecipherProxyPassword reverses this: it
 * decodes, checks sizes, derives the keys from the stored salt and verifies the code before
 * deciphering. Both entry points first run initLibrary, and every libgcrypt failure ends in an
 * EVxError via check and fail.
 */
#include "ProxyCipher.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"

#include <gcrypt.h>

#include <QMutex>
#include <cstring>
#include <memory>

namespace {

constexpr int SaltSize = 16;
constexpr int BlockSize = 16;
constexpr int KeySize = 32;
constexpr int MacSize = 16;
constexpr unsigned long KdfIterations = 10000;

void initLibrary()
{
    // The lock keeps concurrent first calls from both initializing. Once the library reports
    // initialization finished, later calls only take the lock and return.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
        // libgcrypt needs this version call before other use; nullptr accepts any version.
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
}

[[noreturn]] void fail(const char *what)
{
    throw EVxError(QCoreApplication::translate("ProxyCipher", "Verschlüsselungsfehler: %1").arg(QString::fromLatin1(what)));
}

[[noreturn]] void invalidData()
{
    throw EVxError(QStringLiteral("Invalid data"));
}

// Any nonzero libgcrypt error code becomes an EVxError naming the step that failed.
void check(gcry_error_t err, const char *what)
{
    if (err)
        fail(what);
}

// These closers let unique_ptr release the handles on every path, including when check throws
// partway through setup.
struct CipherCloser {
    void operator()(gcry_cipher_hd_t h) const { gcry_cipher_close(h); }
};
using Cipher = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherCloser>;

struct MacCloser {
    void operator()(gcry_mac_hd_t h) const { gcry_mac_close(h); }
};
using Mac = std::unique_ptr<std::remove_pointer_t<gcry_mac_hd_t>, MacCloser>;

// Writes each UTF-16 code unit low byte first, so "ab" gives the four bytes 61 00 62 00. A
// surrogate pair passes through as its two units.
QByteArray utf16le(const QString &s)
{
    QByteArray out;
    out.reserve(s.size() * 2);
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// An empty iv leaves the handle without an initial vector, as ECB needs.
Cipher openAes(int mode, const QByteArray &key, const QByteArray &iv)
{
    gcry_cipher_hd_t h = nullptr;
    check(gcry_cipher_open(&h, GCRY_CIPHER_AES256, mode, 0), "cipher_open");
    Cipher c(h);
    check(gcry_cipher_setkey(h, key.constData(), size_t(key.size())), "setkey");
    if (!iv.isEmpty())
        check(gcry_cipher_setiv(h, iv.constData(), size_t(iv.size())), "setiv");
    return c;
}

// 32 bytes cipher key, 32 bytes code key.
QByteArray deriveKeys(const QString &passphrase, const QByteArray &salt)
{
    const QByteArray pass = utf16le(passphrase);
    // Derives all 64 bytes in one call. Callers split them into the cipher key (first 32) and the
    // MAC key (last 32).
    QByteArray keys(2 * KeySize, '\0');
    check(gcry_kdf_derive(pass.constData(), size_t(pass.size()), GCRY_KDF_PBKDF2, GCRY_MD_WHIRLPOOL,
                          salt.constData(), size_t(salt.size()), KdfIterations, size_t(keys.size()),
                          keys.data()),
          "kdf");
    return keys;
}

QByteArray initialVector(const QByteArray &key)
{
    // The initial vector depends only on the key; the salt already makes the key differ for each
    // enciphering.
    Cipher ecb = openAes(GCRY_CIPHER_MODE_ECB, key, QByteArray());
    QByteArray block(BlockSize, char(0xFF));
    check(gcry_cipher_encrypt(ecb.get(), block.data(), size_t(block.size()), nullptr, 0), "iv");
    return block;
}

// CBC over the whole blocks, 8-bit CFB over the rest with the last cipher
// block (or the initial vector) as its register.
QByteArray runCipher(const QByteArray &key, const QByteArray &input, bool encrypt)
{
    const QByteArray iv = initialVector(key);
    // Counts the bytes that fill whole 16-byte blocks. 18 bytes give 16 for CBC and 2 for CFB8; 6
    // bytes give 0 and all go to CFB8.
    const int whole = input.size() / BlockSize * BlockSize;
    // Works in place on a copy, so the output always has the input's length and needs no padding.
    QByteArray out = input;
    if (whole > 0) {
        Cipher cbc = openAes(GCRY_CIPHER_MODE_CBC, key, iv);
        auto *p = reinterpret_cast<unsigned char *>(out.data());
        check(encrypt ? gcry_cipher_encrypt(cbc.get(), p, size_t(whole), nullptr, 0)
                      : gcry_cipher_decrypt(cbc.get(), p, size_t(whole), nullptr, 0),
              "cbc");
    }
    if (whole < input.size()) {
        // The register is the last whole cipher-text block. After encryption it is in out; during
        // decryption it is still in input, so both directions use the same bytes. With no whole
        // block, the initial vector serves.
        const QByteArray reg = whole > 0 ? (encrypt ? out : input).mid(whole - BlockSize, BlockSize) : iv;
        Cipher cfb = openAes(GCRY_CIPHER_MODE_CFB8, key, reg);
        auto *p = reinterpret_cast<unsigned char *>(out.data()) + whole;
        const size_t rest = size_t(input.size() - whole);
        check(encrypt ? gcry_cipher_encrypt(cfb.get(), p, rest, nullptr, 0)
                      : gcry_cipher_decrypt(cfb.get(), p, rest, nullptr, 0),
              "cfb8");
    }
    return out;
}

QByteArray macOf(const QByteArray &macKey, const QByteArray &data)
{
    gcry_mac_hd_t h = nullptr;
    // CMAC over AES with the 32-byte MAC key, read out as 16 bytes.
    check(gcry_mac_open(&h, GCRY_MAC_CMAC_AES, 0, nullptr), "mac_open");
    Mac mac(h);
    check(gcry_mac_setkey(h, macKey.constData(), size_t(macKey.size())), "mac_setkey");
    check(gcry_mac_write(h, data.constData(), size_t(data.size())), "mac_write");
    QByteArray code(MacSize, '\0');
    size_t len = size_t(code.size());
    check(gcry_mac_read(h, code.data(), &len), "mac_read");
    return code;
}

} // namespace

QString DefaultProxyPassphrase()
{
    // The master component copies this into ProxyPassphrase when it is constructed.
    return QStringLiteral("Lx7Qv2Rp");
}

QString EncipherProxyPassword(const QString &password, const QString &passphrase)
{
    // An empty password gets no salt and no code: the stored text is empty, and
    // DecipherProxyPassword returns empty for it.
    if (password.isEmpty())
        return QString();
    initLibrary();
    QByteArray salt(SaltSize, '\0');
    gcry_randomize(salt.data(), size_t(salt.size()), GCRY_STRONG_RANDOM);
    const QByteArray keys = deriveKeys(passphrase, salt);
    const QByteArray key = keys.left(KeySize);
    // Layout is salt, cipher text, code, and the code covers salt and cipher text. A 3-character
    // password gives 16 + 6 + 16 = 38 bytes.
    const QByteArray body = salt + runCipher(key, utf16le(password), true);
    return QString::fromLatin1((body + macOf(keys.mid(KeySize), body)).toBase64());
}

QString DecipherProxyPassword(const QString &text, const QString &passphrase)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    initLibrary();
    // Any character outside the Base64 alphabet aborts decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        invalidData();
    const QByteArray &all = *decoded;
    // Salt, at least one UTF-16 character, code; the plain text has whole characters.
    if (all.size() < SaltSize + 2 + MacSize || (all.size() - SaltSize - MacSize) % 2 != 0)
        invalidData();
    // The code is checked before anything is deciphered. A different passphrase derives different
    // keys and so fails here.
    const QByteArray body = all.left(all.size() - MacSize);
    const QByteArray code = all.right(MacSize);
    const QByteArray keys = deriveKeys(passphrase, body.left(SaltSize));
    const QByteArray expected = macOf(keys.mid(KeySize), body);
    // Constant-time comparison of the codes.
    unsigned char diff = 0;
    for (int i = 0; i < MacSize; ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ code[i]);
    if (diff != 0)
        invalidData();
    const QByteArray plain = runCipher(keys.left(KeySize), body.mid(SaltSize), false);
    QString out;
    out.reserve(plain.size() / 2);
    // Rebuilds code units from byte pairs, low byte first; the size check above guarantees an even
    // count.
    for (int i = 0; i + 1 < plain.size(); i += 2)
        out.append(QChar(char16_t(quint8(plain[i]) | (quint8(plain[i + 1]) << 8))));
    return out;
}
