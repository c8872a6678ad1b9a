// The stored proxy password: round trip, size, and tampered or foreign data.
#include "vxlib/app/ProxyCipher.h"

#include "vxlib/util/VxUtilErrors.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// One passphrase shared by every test, used both to encipher and to decipher.
const QString pass = DefaultProxyPassphrase();

// Returns the message of the EVxError thrown while deciphering, or "(deciphered)" when nothing is
// thrown, so a tampered value that passes shows up as a mismatch. Other exception types are not
// caught.
QString invalid(const QString &text, const QString &passphrase = pass)
{
    try {
        DecipherProxyPassword(text, passphrase);
    } catch (const EVxError &e) {
        return e.message();
    }
    return QStringLiteral("(deciphered)");
}

} // namespace

TEST(ProxyCipher, RoundTripOfAnyLengthAndTheStoredSize)
{
    // Lengths around the 16-byte block (8 UTF-16 characters) and beyond.
    for (const QString &password : {QStringLiteral("a"), QStringLiteral("geheim7"), QStringLiteral("geheim78"),
                                    QStringLiteral("geheim789"), QStringLiteral("Pässwört mit € und 𝄞 0123456789"),
                                    QString(100, QChar('x'))}) {
        const QString stored = EncipherProxyPassword(password, pass);
        EXPECT_EQ(DecipherProxyPassword(stored, pass), password);
        const QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
        // The stored form takes 2 bytes per UTF-16 unit plus 32. For example, "geheim7" gives 7 *
        // 2 + 32 = 46 bytes, and "𝄞" counts as two units.
        EXPECT_EQ(raw.size(), password.size() * 2 + 32) << password.toStdString();
        // Shorter passwords are skipped, since a run of a few bytes could turn up among the random
        // bytes by chance.
        if (password.size() >= 7) {
            const QByteArray plain(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
            EXPECT_FALSE(raw.contains(plain));
        }
        // A fresh salt each time.
        EXPECT_NE(EncipherProxyPassword(password, pass), stored);
    }
    // Empty input gives empty output in both directions, with no salt added.
    EXPECT_TRUE(EncipherProxyPassword(QString(), pass).isEmpty());
    EXPECT_TRUE(DecipherProxyPassword(QString(), pass).isEmpty());
}

TEST(ProxyCipher, TamperedOrForeignDataIsInvalid)
{
    const QString stored = EncipherProxyPassword(QStringLiteral("geheim789"), pass);
    const QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
    // One bit changed in the salt, the cipher text and the code.
    for (int at : {0, 15, 16, 20, int(raw.size()) - 17, int(raw.size()) - 1}) {
        QByteArray bad = raw;
        bad[at] = char(bad[at] ^ 0x01);
        EXPECT_EQ(invalid(QString::fromLatin1(bad.toBase64())), "Invalid data") << at;
    }
    // A wrong passphrase gives the same message as tampered data.
    EXPECT_EQ(invalid(stored, QStringLiteral("Anders12")), "Invalid data");
    EXPECT_EQ(invalid(QString::fromLatin1(raw.left(raw.size() - 1).toBase64())), "Invalid data");
    // 20 bytes is fewer than the 32 fixed bytes alone.
    EXPECT_EQ(invalid(QString::fromLatin1(raw.left(20).toBase64())), "Invalid data");
    EXPECT_EQ(invalid(QStringLiteral("kein Base64!")), "Invalid data");
    EXPECT_EQ(invalid(QStringLiteral("klartext")), "Invalid data");
}
