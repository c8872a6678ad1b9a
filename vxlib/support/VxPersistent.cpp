/*
 * Holds a process-wide registry of persistent classes keyed by lower-cased name, each entry
 * carrying the name as given and a factory. Also supplies the default Assign, which raises
 * EConvertError, and ini methods that do nothing. Register, find and unregister all fold case the
 * same way.
 */
#include "VxPersistent.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"

#include <QHash>

void TVxAssignable::Assign(const TVxAssignable &Source)
{
    throw EConvertError(QCoreApplication::translate("VxPersistent", "%1 kann nicht an %2 zugewiesen werden.")
                            .arg(Source.ClassName(), ClassName()));
}

std::unique_ptr<TVxPersistent> TVxPersistent::Create() const
{
    return std::make_unique<TVxPersistent>();
}

void TVxPersistent::LoadFromIni(TCustomIniFile &, const QString &) {}

void TVxPersistent::SaveToIni(TCustomIniFile &, const QString &) {}

namespace {

// Entries are never moved once made, so pointers handed out stay valid until
// the class is unregistered.
QHash<QString, std::shared_ptr<TVxClass>> &registry()
{
    static QHash<QString, std::shared_ptr<TVxClass>> classes;
    return classes;
}

} // namespace

const TVxClass &VxRegisterClass(const QString &Name, std::function<std::unique_ptr<TVxPersistent>()> Factory)
{
    // Re-registering "Foo" as "FOO" reuses the same entry object, so references returned earlier
    // see the new Name and factory.
    auto &slot = registry()[Name.toLower()];
    if (!slot)
        slot = std::make_shared<TVxClass>();
    slot->Name = Name;
    slot->Create = std::move(Factory);
    return *slot;
}

const TVxClass *VxFindClass(const QString &Name)
{
    const auto it = registry().constFind(Name.toLower());
    return it == registry().constEnd() ? nullptr : it->get();
}

void VxUnRegisterClass(const QString &Name)
{
    registry().remove(Name.toLower());
}
