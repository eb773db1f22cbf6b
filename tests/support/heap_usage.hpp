#pragma once
// Bytes the process's allocator holds for live allocations right now (AddressSanitizer's count in a
// sanitizer build, glibc's otherwise). For tests that check memory stays flat over many operations.

#include <cstddef>

namespace merovan::testing {

std::size_t heap_bytes_in_use();

}  // namespace merovan::testing
