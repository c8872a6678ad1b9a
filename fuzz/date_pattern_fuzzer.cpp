// Feeds the pattern date parser with any pattern and text. The input is the
// pattern, a NUL byte, then the text (both UTF-8). Conversion errors are the
// expected answer to bad input; anything else (a crash, another exception, a
// value that is not a date) is a finding.
#include "vxlib/util/VxUtilDateTime.h"
#include "vxlib/util/VxUtilErrors.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    const void *nul = std::memchr(bytes, 0, size);
    const size_t split = nul ? size_t(static_cast<const char *>(nul) - bytes) : size;
    const QString pattern = QString::fromUtf8(bytes, qsizetype(split));
    const QString text = split < size ? QString::fromUtf8(bytes + split + 1, qsizetype(size - split - 1)) : QString();

    bool parsed = false;
    TDateTime value = 0;
    try {
        value = StrToDateTimeFmt(pattern, text, 2000);
        parsed = true;
    } catch (const EConvertError &) {
    }
    if (parsed) {
        // Year 1..9999 at most: the value stays within the calendar's range,
        // and the date converts back.
        if (!std::isfinite(value) || std::fabs(value) > 2958466.0)
            std::abort();
        if (!DateTimeToQDateTime(value).isValid())
            std::abort();
    }
    // The variant with a default never throws and agrees with the strict one.
    const TDateTime def = StrToDateTimeFmtDef(pattern, text, -7.0);
    if (parsed && !text.isEmpty() && def != value)
        std::abort();
    if (!parsed && def != -7.0)
        std::abort();
    return 0;
}
