/*
 * Provides boxed string and integer values for persistent lists, and an integer list with set-like
 * and range queries. TString and TInteger copy their value only from an object of their own class
 * and pass any other source to the TVxPersistent base. TIntegerList keeps 32-bit values in a
 * QList, together with a flag saying they are known to be ascending. Sort skips its work while the
 * flag is set, NextFreeValue refuses to run without it, and operations that add or change values
 * clear it. Values go to and from text as comma-separated numbers and ranges.
 */
#include "VxList.h"

#include <QCoreApplication>

#include "Lookup3.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <climits>
#include <vector>

// ---------------------------------------------------------------- TString

void TString::Assign(const TVxAssignable &Source)
{
    if (const auto *s = dynamic_cast<const TString *>(&Source)) {
        FValue = s->FValue;
        return;
    }
    TVxPersistent::Assign(Source);
}

std::unique_ptr<TVxPersistent> TString::Create() const
{
    return std::make_unique<TString>();
}

int TString::GetHashCode() const
{
    // The code units as little-endian byte pairs, whatever the machine's order.
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(FValue.size()) * 2);
    // Low byte first, then high byte, so the code unit 0x0041 gives the bytes 0x41, 0x00 on any
    // machine.
    for (const QChar ch : FValue) {
        bytes.push_back(static_cast<unsigned char>(ch.unicode() & 0xFF));
        bytes.push_back(static_cast<unsigned char>(ch.unicode() >> 8));
    }
    // The unsigned 32-bit hash is reinterpreted as int, so hashes from 0x80000000 up come out
    // negative.
    return static_cast<int>(Lookup3HashLittle(bytes.data(), bytes.size(), 0));
}

// --------------------------------------------------------------- TInteger

void TInteger::Assign(const TVxAssignable &Source)
{
    if (const auto *s = dynamic_cast<const TInteger *>(&Source)) {
        FValue = s->FValue;
        return;
    }
    TVxPersistent::Assign(Source);
}

std::unique_ptr<TVxPersistent> TInteger::Create() const
{
    return std::make_unique<TInteger>();
}

// ----------------------------------------------------------- TIntegerList

TIntegerList::TIntegerList(int Min, int Max)
{
    if (Max < Min)
        return;
    // Both the count and the loop counter are 64-bit, so Min = INT_MIN with Max = INT_MAX does not
    // overflow, and the loop still ends once v passes INT_MAX.
    FItems.reserve(static_cast<qsizetype>(static_cast<std::int64_t>(Max) - Min + 1));
    for (std::int64_t v = Min; v <= Max; ++v)
        FItems.append(static_cast<std::int32_t>(v));
}

void TIntegerList::Assign(const TVxAssignable &Source)
{
    if (const auto *s = dynamic_cast<const TIntegerList *>(&Source)) {
        FItems = s->FItems;
        FSorted = s->FSorted;
    }
}

bool TIntegerList::Equals(const TVxAssignable *Obj) const
{
    // The sorted flag is not compared; a null pointer or another type gives false.
    const auto *other = dynamic_cast<const TIntegerList *>(Obj);
    return other && FItems == other->FItems;
}

void TIntegerList::SetSorted(bool Value)
{
    // Setting true really sorts, so the flag stays true to the values; setting false only drops
    // the flag and leaves the order alone.
    if (Value)
        Sort();
    else
        FSorted = false;
}

void TIntegerList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QCoreApplication::translate("VxList", "Listenindex außerhalb des gültigen Bereichs (%1)").arg(Index));
}

int TIntegerList::Add(int Value)
{
    FItems.append(Value);
    // Cleared even when the appended value keeps the list ascending, because no comparison is
    // made.
    FSorted = false;
    return Count() - 1;
}

int TIntegerList::AddUniqueValue(int Value)
{
    return IndexOf(Value) >= 0 ? -1 : Add(Value);
}

void TIntegerList::Insert(int Index, int Value)
{
    if (Index < 0 || Index > Count())
        throw EListError(QCoreApplication::translate("VxList", "Listenindex außerhalb des gültigen Bereichs (%1)").arg(Index));
    FItems.insert(Index, Value);
    FSorted = false;
}

bool TIntegerList::GetValue(int Index, int &Value) const
{
    if (Index < 0 || Index >= Count())
        return false;
    Value = FItems[Index];
    return true;
}

int TIntegerList::GetValue(int Index) const
{
    checkIndex(Index);
    return FItems[Index];
}

int TIntegerList::GetValueDef(int Index, int Default) const
{
    int v;
    return GetValue(Index, v) ? v : Default;
}

bool TIntegerList::GetValueRandomUnique(int &Value)
{
    if (FItems.isEmpty())
        return false;
    // bounded(n) yields 0 to n-1. Removing the drawn value makes repeated calls draw without
    // repetition until the list is empty. Removal keeps any ascending order, so the flag is not
    // touched.
    const int pos = static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(Count())));
    Value = FItems[pos];
    FItems.removeAt(pos);
    return true;
}

bool TIntegerList::SetValue(int Index, int Value)
{
    if (Index < 0 || Index >= Count())
        return false;
    FItems[Index] = Value;
    FSorted = false;
    return true;
}

bool TIntegerList::SetValueAdd(int Index, int Value)
{
    if (Index < 0) {
        Add(Value);
        return false;
    }
    if (Index >= Count()) {
        // Example: with Count 2 and Index 5, the list is resized to 5 with zeros at 2 to 4, then
        // Add puts Value at 5. An Index equal to Count keeps the size and just appends.
        FItems.resize(Index, 0);
        Add(Value);
        return false;
    }
    return SetValue(Index, Value);
}

int TIntegerList::IncValue(int Index)
{
    // Wraps at the top like the 32-bit arithmetic it replaces.
    const int v = static_cast<int>(static_cast<std::uint32_t>(GetValueDef(Index, 0)) + 1u);
    SetValueAdd(Index, v);
    return v;
}

int TIntegerList::IndexOf(int Value) const
{
    return static_cast<int>(FItems.indexOf(Value));
}

int TIntegerList::IndexOf(int Value, int Occurrence) const
{
    // seen is incremented before it is compared, so an Occurrence of 0 or below never matches and
    // the result is -1.
    int seen = 0;
    for (int i = 0; i < Count(); ++i)
        if (FItems[i] == Value && ++seen == Occurrence)
            return i;
    return -1;
}

int TIntegerList::CountValue(int Value, int &LastIndex) const
{
    int n = 0;
    LastIndex = -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems[i] == Value) {
            ++n;
            LastIndex = i;
        }
    return n;
}

void TIntegerList::Sort()
{
    if (FSorted)
        return;
    std::sort(FItems.begin(), FItems.end());
    FSorted = true;
}

void TIntegerList::Clear()
{
    FItems.clear();
}

void TIntegerList::Delete(int Index)
{
    checkIndex(Index);
    FItems.removeAt(Index);
}

bool TIntegerList::DeleteValue(int Value)
{
    const int i = IndexOf(Value);
    if (i < 0)
        return false;
    FItems.removeAt(i);
    return true;
}

void TIntegerList::Exchange(int Index1, int Index2)
{
    checkIndex(Index1);
    checkIndex(Index2);
    std::swap(FItems[Index1], FItems[Index2]);
    FSorted = false;
}

void TIntegerList::Move(int CurIndex, int NewIndex)
{
    // Equal indices skip the range checks but still clear the flag.
    if (CurIndex != NewIndex) {
        checkIndex(NewIndex);
        checkIndex(CurIndex);
        FItems.move(CurIndex, NewIndex);
    }
    FSorted = false;
}

QString TIntegerList::ToString() const
{
    QString s;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            s += QLatin1Char(',');
        s += QString::number(FItems[i]);
    }
    return s;
}

bool TIntegerList::IsValidInteger(const QString &s, int &Value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a lone sign is rejected.
    if (i == s.size())
        return false;
    // Digits are summed in 64 bits. The loop stops as soon as the magnitude passes INT_MAX + 1,
    // the magnitude of INT_MIN, so long digit strings cannot overflow and "-2147483648" is still
    // accepted.
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > std::int64_t(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    // This catches "2147483648" and "+2147483648", which passed the magnitude check.
    if (v > INT_MAX || v < INT_MIN)
        return false;
    Value = static_cast<int>(v);
    return true;
}

void TIntegerList::FromString(const QString &s, int Default, bool IgnoreIllegal)
{
    Clear();
    // Example: "1,3-5,x" with Default 0 and IgnoreIllegal false gives 1, 3, 4, 5, 0. An empty
    // piece between commas, as in "1,,2", is illegal and gets Default too.
    const QStringList pieces = s.split(QLatin1Char(','), Qt::KeepEmptyParts);
    std::int64_t rangeValues = 0;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const QString &piece = pieces[p];
        // A trailing empty piece (text ends with "," or is empty) is no entry.
        if (p == pieces.size() - 1 && piece.isEmpty())
            break;
        bool legal = false;
        const qsizetype dash = piece.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            int from, to;
            if (IsValidInteger(piece.left(dash), from) && IsValidInteger(piece.mid(dash + 1), to)) {
                // A reversed range such as "5-3" counts as legal but adds nothing.
                const std::int64_t n = to >= from ? std::int64_t(to) - from + 1 : 0;
                // The cap counts the values of all ranges in this call together; single values are
                // not counted.
                if (rangeValues + n <= MaxFromStringValues) {
                    legal = true;
                    rangeValues += n;
                    const qsizetype at = FItems.size();
                    // The list grows once and is filled in place instead of value by value.
                    FItems.resize(at + n);
                    std::int32_t *out = FItems.data() + at;
                    for (std::int64_t v = from; v <= to; ++v)
                        *out++ = static_cast<std::int32_t>(v);
                }
            }
        } else {
            int v;
            if (IsValidInteger(piece, v)) {
                legal = true;
                FItems.append(v);
            }
        }
        if (!legal && !IgnoreIllegal)
            FItems.append(Default);
    }
    FSorted = false;
}

void TIntegerList::FromStringList(const QStringList &Strings, int Default, bool IgnoreIllegal)
{
    // Unlike FromString, this does not clear the list first.
    for (const QString &line : Strings) {
        int v;
        if (IsValidInteger(line, v))
            Add(v);
        else if (!IgnoreIllegal)
            Add(Default);
    }
}

bool TIntegerList::MinValue(int &Minimum) const
{
    if (FItems.isEmpty())
        return false;
    Minimum = *std::min_element(FItems.begin(), FItems.end());
    return true;
}

bool TIntegerList::MaxValue(int &Maximum) const
{
    if (FItems.isEmpty())
        return false;
    Maximum = *std::max_element(FItems.begin(), FItems.end());
    return true;
}

int TIntegerList::MaxValueDef(int Default) const
{
    int v;
    return MaxValue(v) ? v : Default;
}

bool TIntegerList::NextValue(int CmpValue, int &Next) const
{
    bool found = false;
    // Works in one pass over any order; Next is left untouched when no value is greater.
    for (const int v : FItems)
        if (v > CmpValue && (!found || v < Next)) {
            Next = v;
            found = true;
        }
    return found;
}

bool TIntegerList::NextFreeValue(int Start, int &Next) const
{
    if (!FSorted)
        throw EVxError(QStringLiteral("TIntegerList must be sorted."));
    if (Start == INT_MAX)
        return false;
    std::int64_t candidate = std::int64_t(Start) + 1;
    // lower_bound jumps to the first value not below the candidate. Each equal value pushes the
    // candidate up by one, and the first larger value ends the search. Example: 1,2,3,5 with Start
    // 1 tries 2, 3 and 4, stops at 5, and gives 4. Duplicates are passed over, because only
    // equality moves the candidate.
    for (auto it = std::lower_bound(FItems.begin(), FItems.end(), static_cast<std::int32_t>(candidate));
         it != FItems.end() && *it <= candidate; ++it)
        if (*it == candidate)
            ++candidate;
    // Every value up to the top is taken: there is no free one.
    if (candidate > INT_MAX)
        return false;
    Next = static_cast<int>(candidate);
    return true;
}

void TIntegerList::limits(int &First, int &Last, bool MinAsFirst, bool MaxAsLast) const
{
    // An empty list keeps the First and Last passed in, even when the flags ask for its minimum or
    // maximum.
    if (FItems.isEmpty())
        return;
    if (MinAsFirst)
        MinValue(First);
    if (MaxAsLast)
        MaxValue(Last);
}

bool TIntegerList::FindMissingNumbers(int First, int Last, bool MinAsFirst, bool MaxAsLast, TIntegerList &Dest) const
{
    limits(First, Last, MinAsFirst, MaxAsLast);
    // Dest may be this very list.
    const QSet<std::int32_t> held(FItems.begin(), FItems.end());
    // The set is built before Dest is cleared, which is what lets Dest be this list.
    Dest.Clear();
    // The 64-bit counter lets the loop end when Last is INT_MAX. Example: values 2 and 5 with both
    // flags set give 3 and 4; First > Last gives nothing and false.
    for (std::int64_t n = First; n <= Last; ++n)
        if (!held.contains(static_cast<std::int32_t>(n)))
            Dest.Add(static_cast<int>(n));
    return Dest.Count() > 0;
}

bool TIntegerList::GetFirstMissingNumber(int First, int Last, bool MinAsFirst, bool MaxAsLast, int &Number) const
{
    limits(First, Last, MinAsFirst, MaxAsLast);
    const QSet<std::int32_t> held(FItems.begin(), FItems.end());
    // Stops at the first gap; Number is left untouched when there is none.
    for (std::int64_t n = First; n <= Last; ++n)
        if (!held.contains(static_cast<std::int32_t>(n))) {
            Number = static_cast<int>(n);
            return true;
        }
    return false;
}

void TIntegerList::GetConnectedNumbers(QStringList &Strings) const
{
    Strings.clear();
    int i = 0;
    while (i < Count()) {
        int j = i;
        // Runs follow list order without sorting: 1,2,3,7 gives "1-3 (3)" and "7", while 3,1,2
        // gives "3" and "1-2 (2)". The 64-bit comparison keeps INT_MAX + 1 from wrapping.
        while (j + 1 < Count() && std::int64_t(FItems[j + 1]) == std::int64_t(FItems[j]) + 1)
            ++j;
        if (i == j)
            Strings.append(QString::number(FItems[i]));
        else
            Strings.append(QStringLiteral("%1-%2 (%3)").arg(FItems[i]).arg(FItems[j]).arg(j - i + 1));
        i = j + 1;
    }
}
