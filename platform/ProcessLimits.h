#pragma once

#include <cstdint>

namespace platform {

// Caps the calling process: at most addressSpaceBytes of memory (0: no cap)
// and cpuSeconds of processor time, after which the system ends it; no core
// file is written. Meant for a child that runs code we cannot mend. Returns
// false where the system offers no such limits (the parent's wall-clock
// timeout then remains the only bound).
bool LimitThisProcess(std::int64_t addressSpaceBytes, int cpuSeconds);

} // namespace platform
