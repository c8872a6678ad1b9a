#pragma once

#include "VxPersistent.h"
#include "vxlib/util/VxUtilErrors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// Index error of a list (index out of range).
class EListError : public EVxError {
public:
    using EVxError::EVxError;
};

// A boxed string, e.g. hung on the items of a string list.
class TString : public TVxPersistent {
public:
    TString() = default;
    explicit TString(QString AValue) : FValue(std::move(AValue)) {}
    TString(const TString &AValue) = default;
    // Stored as its decimal text.
    explicit TString(int AValue) : FValue(QString::number(AValue)) {}
    TString &operator=(const TString &) = default;

    void Assign(const TVxAssignable &Source) override;
    std::unique_ptr<TVxPersistent> Create() const override;
    QString ClassName() const override { return QStringLiteral("TString"); }
    // lookup3 (little-endian, initial value 0) over the UTF-16 code units, two bytes each.
    int GetHashCode() const;

    const QString &Value() const { return FValue; }
    void SetValue(const QString &AValue) { FValue = AValue; }

private:
    QString FValue;
};

// A boxed 32-bit integer; the wizard hangs one with the tile index on each
// line of its page list.
class TInteger : public TVxPersistent {
public:
    TInteger() = default;
    explicit TInteger(int AValue) : FValue(AValue) {}
    TInteger(const TInteger &AValue) = default;
    TInteger &operator=(const TInteger &) = default;

    void Assign(const TVxAssignable &Source) override;
    std::unique_ptr<TVxPersistent> Create() const override;
    QString ClassName() const override { return QStringLiteral("TInteger"); }

    int Value() const { return FValue; }
    void SetValue(int AValue) { FValue = AValue; }

private:
    std::int32_t FValue = 0;
};

// A list of integers with set-like and range operations. Sorted() tells that
// the values are known to be ascending; every operation that adds, inserts,
// changes, exchanges or moves a value clears it.
class TIntegerList : public TVxAssignable {
public:
    // The most values one FromString call produces from ranges: a short text
    // such as "0-2147483647" must not take all memory. A range that would go
    // beyond it counts as illegal.
    static constexpr int MaxFromStringValues = 1000000;

    TIntegerList() = default;
    // Min, Min + 1, ... Max; empty when Max < Min. Not flagged sorted.
    TIntegerList(int Min, int Max);

    // Only from another TIntegerList (values and flag); other sources are ignored.
    void Assign(const TVxAssignable &Source) override;
    QString ClassName() const override { return QStringLiteral("TIntegerList"); }
    // True for a TIntegerList of the same values in the same order.
    bool Equals(const TVxAssignable *Obj) const;
    bool operator==(const TIntegerList &Other) const { return FItems == Other.FItems; }

    int Count() const { return static_cast<int>(FItems.size()); }
    const QList<std::int32_t> &Values() const { return FItems; }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    int Add(int Value);
    // The new index, or -1 when the value is already there.
    int AddUniqueValue(int Value);
    void Insert(int Index, int Value);

    bool GetValue(int Index, int &Value) const;
    int GetValue(int Index) const; // EListError when out of range
    int GetValueDef(int Index, int Default) const;
    // Takes a random position out of the list; false when it is empty.
    bool GetValueRandomUnique(int &Value);
    bool SetValue(int Index, int Value);
    // Like SetValue, but grows the list with zeros so that Value lands at
    // Index; a negative Index appends. False whenever the list grew.
    bool SetValueAdd(int Index, int Value);
    int IncValue(int Index);

    int IndexOf(int Value) const;
    // Position of the Occurrence-th match (counting from 1), or -1.
    int IndexOf(int Value, int Occurrence) const;
    int CountValue(int Value, int &LastIndex) const;

    void Sort();
    void Clear();
    void Delete(int Index);
    bool DeleteValue(int Value);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);

    // "4,-1,7"; empty for an empty list.
    QString ToString() const;
    // Clears, then reads comma-separated values and ranges ("1,3-5").
    void FromString(const QString &s, int Default, bool IgnoreIllegal);
    // Appends every line that is a valid integer (Default for the others
    // unless IgnoreIllegal).
    void FromStringList(const QStringList &Strings, int Default, bool IgnoreIllegal);

    bool MinValue(int &Minimum) const;
    bool MaxValue(int &Maximum) const;
    int MaxValueDef(int Default) const;
    // Smallest value greater than CmpValue.
    bool NextValue(int CmpValue, int &Next) const;
    // Smallest integer above Start that the (sorted) list does not hold.
    bool NextFreeValue(int Start, int &Next) const;
    bool FindMissingNumbers(int First, int Last, bool MinAsFirst, bool MaxAsLast, TIntegerList &Dest) const;
    bool GetFirstMissingNumber(int First, int Last, bool MinAsFirst, bool MaxAsLast, int &Number) const;
    // Runs of consecutive values as lines: "7", "1-3 (3)".
    void GetConnectedNumbers(QStringList &Strings) const;

    // A text the list takes as one integer: optional sign and decimal digits
    // in 32-bit range, nothing else (no spaces).
    static bool IsValidInteger(const QString &s, int &Value);

private:
    void checkIndex(int Index) const;
    void limits(int &First, int &Last, bool MinAsFirst, bool MaxAsLast) const;

    QList<std::int32_t> FItems;
    bool FSorted = false;
};
