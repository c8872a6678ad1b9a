#pragma once

#include <cstdint>

namespace platform {

// Bytes of memory the program may still take without pushing the system
// into swap (Linux: MemAvailable, elsewhere the free physical pages). Where
// the system does not say, a very large number: the allocation itself then
// decides.
std::int64_t AvailableMemory();

} // namespace platform
