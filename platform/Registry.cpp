/*
 * Implements registry keys on top of QSettings: each operation opens a fresh store and walks down
 * the key's groups level by level, matching names without regard to case, then reads or changes
 * what it finds there. On Windows the store is the native registry; elsewhere it is an INI file in
 * the folder set by setRegistryFolder, or the native per-user settings while that folder is empty.
 * Writes and deletions leave the entered groups, restrict the file to its owner and sync before
 * returning.
 */
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <memory>

namespace platform {
namespace {

QString &registryFolder()
{
    // Empty until setRegistryFolder is called; empty selects the default store.
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> openStore()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
#else
    if (!registryFolder().isEmpty())
        return std::make_unique<QSettings>(registryFolder() + QStringLiteral("/registry.conf"), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumora"),
                                       QStringLiteral("Registry"));
#endif
}

QStringList splitPath(const QString &path)
{
    // Both separators split levels and empty parts are dropped, so "\Software//X\" gives the two
    // levels Software and X.
    static const QRegularExpression sep(QStringLiteral("[\\\\/]"));
    return path.split(sep, Qt::SkipEmptyParts);
}

QString matchName(const QStringList &existing, const QString &name)
{
    for (const QString &e : existing)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    // With no case-insensitive match the caller's spelling is kept, so a new entry is stored as
    // written.
    return name;
}

// Enters the groups of the path, matching existing names without regard to
// case. Returns false when a level does not exist (the groups entered so far
// stay entered; their number is in depth).
bool enter(QSettings &s, const QStringList &parts, int &depth)
{
    depth = 0;
    bool all = true;
    for (const QString &p : parts) {
        const QStringList groups = s.childGroups();
        const QString name = matchName(groups, p);
        // A missing level is still entered, so writeString can create it; readers stop on the
        // false result instead.
        if (!groups.contains(name))
            all = false;
        s.beginGroup(name);
        ++depth;
    }
    return all;
}

// The store may hold secrets (a proxy password where no keyring answers):
// only its owner reads it. Made so before the first write, so that the file
// is never readable by others; rewrites keep the permissions.
void ownerOnly(const QSettings &s)
{
    const QString file = s.fileName();
    // Without a file name there is nothing to restrict.
    if (file.isEmpty())
        return;
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // NewOnly creates the empty file with owner-only permissions and fails rather than touch a
        // file created in between.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, perms))
            f.close();
    } else if (QFile::permissions(file) != perms) {
        QFile::setPermissions(file, perms);
    }
}

void leave(QSettings &s, int depth)
{
    while (depth-- > 0)
        s.endGroup();
}

} // namespace

void setRegistryFolder(const QString &folder) { registryFolder() = folder; }

// The path is stored with backslashes and without empty levels.
RegistryKey::RegistryKey(QString path) : m_path(splitPath(path).join(u'\\')) {}

RegistryKey RegistryKey::subKey(const QString &relativePath) const
{
    // A doubled separator from the join is harmless: every use splits m_path again, which drops
    // it.
    return RegistryKey(m_path + u'\\' + relativePath);
}

bool RegistryKey::exists() const
{
    auto s = openStore();
    int depth = 0;
    // True only when every level exists; an empty path enters nothing and counts as existing.
    return enter(*s, splitPath(m_path), depth);
}

QStringList RegistryKey::subKeyNames() const
{
    auto s = openStore();
    int depth = 0;
    return enter(*s, splitPath(m_path), depth) ? s->childGroups() : QStringList();
}

QStringList RegistryKey::valueNames() const
{
    auto s = openStore();
    int depth = 0;
    return enter(*s, splitPath(m_path), depth) ? s->childKeys() : QStringList();
}

bool RegistryKey::valueExists(const QString &name) const
{
    if (name.isEmpty())
        return false;
    return valueNames().contains(name, Qt::CaseInsensitive);
}

QString RegistryKey::readString(const QString &name, const QString &defaultValue) const
{
    auto s = openStore();
    int depth = 0;
    if (name.isEmpty() || !enter(*s, splitPath(m_path), depth))
        return defaultValue;
    const QStringList keys = s->childKeys();
    const QString key = matchName(keys, name);
    // matchName returns its input when nothing matches, so this check tells a missing value from
    // one spelt in another case.
    if (!keys.contains(key))
        return defaultValue;
    return s->value(key).toString();
}

void RegistryKey::writeString(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return;
    auto s = openStore();
    int depth = 0;
    // The result is ignored on purpose of the write: missing levels are entered anyway, so
    // setValue creates them.
    enter(*s, splitPath(m_path), depth);
    s->setValue(matchName(s->childKeys(), name), value);
    leave(*s, depth);
    ownerOnly(*s);
    s->sync();
}

void RegistryKey::deleteValue(const QString &name)
{
    auto s = openStore();
    int depth = 0;
    // A missing key returns without writing or syncing anything.
    if (name.isEmpty() || !enter(*s, splitPath(m_path), depth))
        return;
    const QStringList keys = s->childKeys();
    const QString key = matchName(keys, name);
    if (keys.contains(key))
        s->remove(key);
    leave(*s, depth);
    ownerOnly(*s);
    s->sync();
}

void RegistryKey::deleteSubKey(const QString &relativePath)
{
    // The last level is removed from its parent, so the parent must exist; an empty relative path
    // removes nothing, never the key itself.
    QStringList parts = splitPath(relativePath);
    if (parts.isEmpty())
        return;
    const QString last = parts.takeLast();
    auto s = openStore();
    int depth = 0;
    if (!enter(*s, splitPath(m_path) + parts, depth))
        return;
    const QStringList groups = s->childGroups();
    const QString name = matchName(groups, last);
    if (groups.contains(name))
        s->remove(name);
    leave(*s, depth);
    ownerOnly(*s);
    s->sync();
}

} // namespace platform
