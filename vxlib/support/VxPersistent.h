#pragma once

#include <QString>
#include <functional>
#include <memory>

class TCustomIniFile;

// Root of the objects that can take over the state of another (Assign).
// Assign from an object it does not know is a programming error and raises
// EConvertError, as the component model did.
class TVxAssignable {
public:
    virtual ~TVxAssignable() = default;
    virtual void Assign(const TVxAssignable &Source);
    virtual QString ClassName() const { return QStringLiteral("TVxAssignable"); }
};

// Base of objects that load and save themselves in one ini section. Both
// ini operations do nothing here; descendants override them.
class TVxPersistent : public TVxAssignable {
public:
    TVxPersistent() = default;
    // The virtual constructor: a fresh, default object of the same class.
    virtual std::unique_ptr<TVxPersistent> Create() const;
    virtual void LoadFromIni(TCustomIniFile &Ini, const QString &Section);
    virtual void SaveToIni(TCustomIniFile &Ini, const QString &Section);
    QString ClassName() const override { return QStringLiteral("TVxPersistent"); }
};

// Registry of persistent classes by name, so that a list can recreate its
// items from the class name stored in the ini file. Names compare without
// regard to case.
struct TVxClass {
    QString Name;
    std::function<std::unique_ptr<TVxPersistent>()> Create;
};

// Registers (or replaces) a class; returns the registered entry.
const TVxClass &VxRegisterClass(const QString &Name, std::function<std::unique_ptr<TVxPersistent>()> Factory);
// Convenience: registers C under the name its objects report.
template <class C>
const TVxClass &VxRegisterClass()
{
    return VxRegisterClass(C().ClassName(), [] { return std::unique_ptr<TVxPersistent>(new C()); });
}
// nullptr when no class of that name is registered.
const TVxClass *VxFindClass(const QString &Name);
void VxUnRegisterClass(const QString &Name);
