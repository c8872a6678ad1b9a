// The application master's proxy settings: read, stored (the password in the
// desktop's keyring) and handed to an HTTP connection.
#include "RegMaster.h"

#include "ProxyCipher.h"
#include "VxHttp.h"
#include "platform/SecretStore.h"
#include "platform/SystemProxy.h"
#include "vxlib/ini/VxIni.h"

// ---------------------------------------------------------------- proxy

void TRegMasterDlg::ReadProxySettings()
{
    // Read once per object; the flag is set before reading, so a throw part way through leaves the
    // fields read so far and no later call reads them again.
    if (FProxySettingsRead)
        return;
    FProxySettingsRead = true;
    auto reg = CreateRegistryCommon();
    const QString section = QStringLiteral("Proxy");
    ProxyServer = reg->ReadString(section, QStringLiteral("Server"), QString());
    ProxyPort = reg->ReadInteger(section, QStringLiteral("Port"), 0);
    ProxyType = ProxyTypeFromName(reg->ReadString(section, QStringLiteral("Type"), QString()));
    ProxyUsername = reg->ReadString(section, QStringLiteral("Username"), QString());
    ProxyBasicAuthentication = reg->ReadBool(section, QStringLiteral("ProxyBasicAuthentication"), false);
    ProxyPassword.clear();
    QString secret;
    // The keyring is asked first, and an Ok answer there wins over any copy left in the settings
    // file.
    const auto kept = platform::secretStore().read(ProxySecretService(), ProxySecretKey(), secret);
    if (kept == platform::SecretStore::Result::Ok) {
        ProxyPassword = secret;
        return;
    }
    // No keyring, or one that does not hold it yet: the settings file's copy.
    const QString stored = reg->ReadString(section, QStringLiteral("Password"), QString());
    ProxyPassword = DecipherProxyPassword(stored, ProxyPassphrase);
    // Only a keyring that answered NotFound takes over the file's copy; with NoKeyring, or a write
    // that does not return Ok, the password stays in the settings file.
    if (kept == platform::SecretStore::Result::NotFound && !ProxyPassword.isEmpty()
        && platform::secretStore().write(ProxySecretService(), ProxySecretKey(), ProxyPassword)
               == platform::SecretStore::Result::Ok)
        // Moved into the keyring that now answers.
        reg->DeleteKey(section, QStringLiteral("Password"));
}

QString TRegMasterDlg::ProxySecretService() const
{
    return VendorID + QStringLiteral(" proxy (") + ProgID + QLatin1Char(')');
}

QString TRegMasterDlg::ProxySecretKey() const
{
    // Shaped like a registry path: with VendorID V and ProgID P it is
    // Software\V\Common\P\Proxy\Password, and the service name above is "V proxy (P)".
    return QStringLiteral("Software\\") + VendorID + QStringLiteral("\\Common\\") + ProgID + QStringLiteral("\\Proxy\\Password");
}

void TRegMasterDlg::SaveProxySettings()
{
    auto reg = CreateRegistryCommon();
    const QString section = QStringLiteral("Proxy");
    reg->WriteString(section, QStringLiteral("Server"), ProxyServer);
    reg->WriteInteger(section, QStringLiteral("Port"), ProxyPort);
    reg->WriteString(section, QStringLiteral("Type"), ProxyTypeName(ProxyType));
    // The password goes into the desktop's keyring; only where none answers
    // does it stay in the settings file (enciphered, readable by the user alone).
    auto &keyring = platform::secretStore();
    // An empty password is removed from the keyring and counts as kept there unless no keyring
    // exists; a non-empty one counts only when the write returns Ok.
    const bool inKeyring = ProxyPassword.isEmpty()
                               ? keyring.remove(ProxySecretService(), ProxySecretKey())
                                     != platform::SecretStore::Result::NoKeyring
                               : keyring.write(ProxySecretService(), ProxySecretKey(), ProxyPassword)
                                     == platform::SecretStore::Result::Ok;
    if (inKeyring || ProxyPassword.isEmpty())
        reg->DeleteKey(section, QStringLiteral("Password"));
    else
        reg->WriteString(section, QStringLiteral("Password"), EncipherProxyPassword(ProxyPassword, ProxyPassphrase));
    reg->WriteString(section, QStringLiteral("Username"), ProxyUsername);
    reg->WriteBool(section, QStringLiteral("ProxyBasicAuthentication"), ProxyBasicAuthentication);
    reg->UpdateFile();
    // Marks the fields as read, so a later ReadProxySettings keeps these values instead of loading
    // them again.
    FProxySettingsRead = true;
}

void TRegMasterDlg::SetProxySettings(TVxHttp &http) const
{
    // Cleared first so nothing from an earlier type stays behind, such as manual credentials after
    // switching to automatic.
    http.ProxyParams = TVxHttp::TProxyParams{};
    switch (ProxyType) {
    case ptAuto: {
        // Takes the https entry of the system list; a host given without a port gets 443, and no
        // credentials are passed in this mode.
        const TProxyHostPort found = ParseProxyList(platform::systemProxyList(), QStringLiteral("https"));
        if (!found.Host.isEmpty()) {
            http.ProxyParams.ProxyServer = found.Host;
            http.ProxyParams.ProxyPort = found.Port == 0 ? 443 : found.Port;
        }
        break;
    }
    case ptManual:
        http.ProxyParams.ProxyServer = ProxyServer;
        http.ProxyParams.ProxyPort = ProxyPort;
        http.ProxyParams.BasicAuthentication = ProxyBasicAuthentication;
        http.ProxyParams.ProxyUsername = ProxyUsername;
        http.ProxyParams.ProxyPassword = ProxyPassword;
        break;
    // The empty parameters make start use a direct connection.
    case ptNone:
        break;
    }
}
