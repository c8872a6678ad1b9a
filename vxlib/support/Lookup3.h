#pragma once

#include <cstddef>
#include <cstdint>

// Bob Jenkins' lookup3 hash, the little-endian variant (hashlittle). The
// bytes are read one by one, so the result is the same on every machine and
// for every alignment.
std::uint32_t Lookup3HashLittle(const void *Key, std::size_t Length, std::uint32_t InitVal);
