#pragma once

#include <cstdint>

namespace platform {

// Caps the calling process: at most addressSpaceBytes of memory (0: no cap)
// and cpuSeconds of processor time, after which the system ends it; no core
// file is written. Meant for a child that runs code we cannot mend. Returns
// false where the system offers no such limits (the parent's wall-clock
// timeout then remains the only bound).
bool LimitThisProcess(std::int64_t addressSpaceBytes, int cpuSeconds);

// Moves the point at which the system ends the calling process for its
// processor time (counted from its start), at most to the cap that
// LimitThisProcess set. False where the system offers no such limit.
bool SetCpuSeconds(int cpuSeconds);

} // namespace platform
