#include "platform/ProcessLimits.h"

#include <QtGlobal>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

// AddressSanitizer reserves terabytes of address space for its shadow
// memory; an address-space cap would stop such a build before main().
#if defined(__SANITIZE_ADDRESS__)
#define TAFELIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAFELIX_ASAN 1
#endif
#endif

namespace platform {

bool LimitThisProcess(std::int64_t addressSpaceBytes, int cpuSeconds)
{
#if defined(Q_OS_UNIX)
    bool ok = true;
    const rlimit keinKern{0, 0};
    ok = ::setrlimit(RLIMIT_CORE, &keinKern) == 0 && ok;
#if !defined(TAFELIX_ASAN)
    if (addressSpaceBytes > 0) {
        const auto b = static_cast<rlim_t>(addressSpaceBytes);
        const rlimit as{b, b};
        ok = ::setrlimit(RLIMIT_AS, &as) == 0 && ok;
    }
#else
    Q_UNUSED(addressSpaceBytes)
#endif
    if (cpuSeconds > 0) {
        // SIGXCPU at the soft limit, SIGKILL a second later for a child
        // that catches it.
        const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
        ok = ::setrlimit(RLIMIT_CPU, &cpu) == 0 && ok;
    }
    return ok;
#else
    // Windows would take a job object; until then the parent's timeout bounds the child.
    Q_UNUSED(addressSpaceBytes)
    Q_UNUSED(cpuSeconds)
    return false;
#endif
}

bool SetCpuSeconds(int cpuSeconds)
{
#if defined(Q_OS_UNIX)
    rlimit cpu{};
    if (cpuSeconds <= 0 || ::getrlimit(RLIMIT_CPU, &cpu) != 0)
        return false;
    // The hard limit lies a second above the cap (see LimitThisProcess).
    const rlim_t grenze = cpu.rlim_max == RLIM_INFINITY ? RLIM_INFINITY : cpu.rlim_max - 1;
    cpu.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(cpuSeconds), grenze);
    return ::setrlimit(RLIMIT_CPU, &cpu) == 0;
#else
    Q_UNUSED(cpuSeconds)
    return false;
#endif
}

} // namespace platform
