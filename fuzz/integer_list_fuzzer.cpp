// Feeds TIntegerList::FromString with any text. The first byte chooses
// IgnoreIllegal (lowest bit); the rest is the text (UTF-8). Beyond crashes
// and sanitizer reports, a finding is a list that breaks the reader's
// promises: more values than the text and the range bound allow, a value
// list that does not read back from its own text, or sorted-list answers
// that contradict the values.
#include "vxlib/support/VxList.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const bool ignoreIllegal = data[0] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int def = -12345;

    TIntegerList list;
    list.FromString(text, def, ignoreIllegal);
    const qsizetype pieces = text.count(QLatin1Char(',')) + 1;
    if (list.Count() > TIntegerList::MaxFromStringValues + pieces)
        std::abort();

    // The checks below repeat linear work; a list near the range bound would
    // make every run slow under the sanitizers and teach nothing new.
    if (list.Count() > 10000)
        return 0;

    TIntegerList other;
    other.FromString(text, def, !ignoreIllegal);
    if (ignoreIllegal ? other.Count() < list.Count() : other.Count() > list.Count())
        std::abort();

    // Without negative values the list's own text reads back unchanged.
    bool negative = false;
    for (const int v : list.Values())
        negative = negative || v < 0;
    if (!negative) {
        TIntegerList again;
        again.FromString(list.ToString(), def, false);
        if (!(again == list))
            std::abort();
    }

    // The runs of the sorted list cover every value once.
    list.Sort();
    QStringList runs;
    list.GetConnectedNumbers(runs);
    qint64 covered = 0;
    for (const QString &line : runs) {
        const qsizetype open = line.indexOf(QLatin1String(" ("));
        covered += open < 0 ? 1 : line.mid(open + 2, line.size() - open - 3).toLongLong();
    }
    if (covered != list.Count())
        std::abort();

    // The next free value above the smallest one is not in the list.
    int first = 0, next = 0;
    if (list.MinValue(first) && list.NextFreeValue(first, next)) {
        if (next <= first || list.IndexOf(next) >= 0)
            std::abort();
    }
    return 0;
}
