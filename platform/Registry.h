#pragma once

#include <QString>
#include <QStringList>

// A key of the user's registry: below HKEY_CURRENT_USER on Windows, in a
// settings store of our own elsewhere. Paths name the levels below the user's
// root joined by "\" (or "/"), e.g. "Software\Lumora\Common\QVR". Key and
// value names compare without regard to letter case, as in the registry.
// Values are strings; every write reaches the store at once.
namespace platform {

class RegistryKey {
public:
    explicit RegistryKey(QString path);

    const QString &path() const { return m_path; }
    RegistryKey subKey(const QString &relativePath) const;

    bool exists() const;
    QStringList subKeyNames() const;
    QStringList valueNames() const;
    bool valueExists(const QString &name) const;
    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    // Creates the key when missing. An empty name is ignored.
    void writeString(const QString &name, const QString &value);
    void deleteValue(const QString &name);
    // Removes the sub-key with everything below it.
    void deleteSubKey(const QString &relativePath);

private:
    QString m_path;
};

// Where the store lives outside Windows (tests point it at a temporary folder);
// an empty folder restores the default, the user's configuration folder.
void setRegistryFolder(const QString &folder);

} // namespace platform
