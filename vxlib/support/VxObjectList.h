#pragma once

#include "VxList.h"

#include <QCoreApplication>
#include "VxPersistent.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/ini/VxIni.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// An owning list of persistent objects that stores them in numbered ini
// sections (Prefix1, Prefix2, ...). Items that want their class restored
// write the key "Class"; loading recreates them through the class registry
// (VxRegisterClass).
template <class T>
class TVxObjectList : public TVxAssignable {
    static_assert(std::is_base_of_v<TVxPersistent, T>, "items must be persistent objects");

public:
    // May clear Save to leave the item at ItemIndex out of the ini file.
    using TSaveItemToIniEvent = std::function<void(TVxObjectList *Sender, int ItemIndex, bool &Save)>;
    using TObjectEvent = std::function<void(TVxObjectList *Sender, T *AObject)>;

    TVxObjectList() = default;
    TVxObjectList(const TVxObjectList &) = delete;
    TVxObjectList &operator=(const TVxObjectList &) = delete;

    TSaveItemToIniEvent OnSaveItemToIni;
    TObjectEvent OnCreateItem;

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }

    int Count() const { return static_cast<int>(FItems.size()); }
    T *Items(int Index) const { return FItems.at(checked(Index)).get(); }
    T *operator[](int Index) const { return Items(Index); }
    int Add(std::unique_ptr<T> Item)
    {
        FItems.push_back(std::move(Item));
        return Count() - 1;
    }
    void Insert(int Index, std::unique_ptr<T> Item)
    {
        if (Index != Count())
            checked(Index);
        FItems.insert(FItems.begin() + Index, std::move(Item));
    }
    void Delete(int Index) { FItems.erase(FItems.begin() + checked(Index)); }
    std::unique_ptr<T> Extract(int Index)
    {
        std::unique_ptr<T> item = std::move(FItems.at(checked(Index)));
        FItems.erase(FItems.begin() + Index);
        return item;
    }
    void Clear() { FItems.clear(); }

    // A new T, announced through OnCreateItem; not yet in the list.
    std::unique_ptr<T> CreateItem()
    {
        auto item = std::make_unique<T>();
        if (OnCreateItem)
            OnCreateItem(this, item.get());
        return item;
    }
    // A new object of a registered class, which must be a T.
    std::unique_ptr<T> CreateItem(const TVxClass &AClass) { return asItem(AClass.Create(), AClass.Name); }

    // Only from a list of the same item type: copies the file name and
    // OnCreateItem and a copy of each item in the item's own class.
    void Assign(const TVxAssignable &Source) override
    {
        const auto *src = dynamic_cast<const TVxObjectList *>(&Source);
        if (!src || src == this)
            return;
        Clear();
        FFileName = src->FFileName;
        OnCreateItem = src->OnCreateItem;
        for (const auto &srcItem : src->FItems) {
            std::unique_ptr<T> item = asItem(srcItem->Create(), srcItem->ClassName());
            if (OnCreateItem)
                OnCreateItem(this, item.get());
            item->Assign(*srcItem);
            FItems.push_back(std::move(item));
        }
    }

    virtual void LoadFromIni(TCustomIniFile &Ini, const QString &SectionPrefix)
    {
        Clear();
        AddFromIni(Ini, SectionPrefix);
    }
    virtual void LoadFromIni(const QString &IniFileName, const QString &SectionPrefix, TVxIniFormat Format = vifUnicode)
    {
        Clear();
        AddFromIni(IniFileName, SectionPrefix, Format);
    }

    // Appends the items of the sections SectionPrefix1, SectionPrefix2, ...
    // up to the first missing one.
    void AddFromIni(TCustomIniFile &Ini, const QString &SectionPrefix)
    {
        for (int n = 1;; ++n) {
            const QString section = SectionPrefix + QString::number(n);
            if (!Ini.SectionExists(section))
                break;
            const QString className = Ini.ReadString(section, QStringLiteral("Class"), QString());
            std::unique_ptr<T> item;
            if (className.isEmpty()) {
                item = std::make_unique<T>();
            } else {
                const TVxClass *cls = VxFindClass(className);
                if (!cls)
                    throw EVxError(QStringLiteral("Call RegisterClass(NewClass) first!"));
                item = CreateItem(*cls);
            }
            if (OnCreateItem)
                OnCreateItem(this, item.get());
            T *added = item.get();
            FItems.push_back(std::move(item));
            added->LoadFromIni(Ini, section);
        }
    }
    // The same with a settings file of its own (FileName when IniFileName is empty).
    void AddFromIni(const QString &IniFileName, const QString &SectionPrefix, TVxIniFormat Format = vifUnicode)
    {
        TVxIni ini(IniFileName.isEmpty() ? FFileName : IniFileName, Format);
        AddFromIni(ini, SectionPrefix);
    }

    // Replaces the numbered sections of SectionPrefix with the items; skipped
    // items leave no gap in the numbering.
    virtual void SaveToIni(TCustomIniFile &Ini, const QString &SectionPrefix)
    {
        QStringList sections;
        Ini.ReadSections(sections);
        for (qsizetype i = sections.size() - 1; i >= 0; --i) {
            const QString &name = sections[i];
            int number;
            if (name.startsWith(SectionPrefix, Qt::CaseInsensitive)
                && TIntegerList::IsValidInteger(name.mid(SectionPrefix.size()), number))
                Ini.EraseSection(name);
        }
        int saved = 0;
        for (int i = 0; i < Count(); ++i) {
            bool save = true;
            if (OnSaveItemToIni)
                OnSaveItemToIni(this, i, save);
            if (save)
                FItems[i]->SaveToIni(Ini, SectionPrefix + QString::number(++saved));
        }
    }
    // The same with a settings file of its own, written when it is closed.
    virtual void SaveToIni(const QString &IniFileName, const QString &SectionPrefix, TVxIniFormat Format = vifUnicode)
    {
        TVxIni ini(IniFileName.isEmpty() ? FFileName : IniFileName, Format);
        SaveToIni(ini, SectionPrefix);
    }

private:
    int checked(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw EListError(QCoreApplication::translate("VxObjectList", "Listenindex außerhalb des gültigen Bereichs (%1)").arg(Index));
        return Index;
    }
    // A class named in a settings file that is no T is refused rather than
    // taken for one.
    static std::unique_ptr<T> asItem(std::unique_ptr<TVxPersistent> object, const QString &className)
    {
        if (auto *item = dynamic_cast<T *>(object.get())) {
            object.release();
            return std::unique_ptr<T>(item);
        }
        throw EVxError(QCoreApplication::translate("VxObjectList", "Die Klasse %1 passt nicht zu dieser Liste.").arg(className));
    }

    std::vector<std::unique_ptr<T>> FItems;
    QString FFileName;
};
