#include "support/heap_usage.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Part of the AddressSanitizer run-time's public interface (its header is not packaged here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace merovan::testing {

std::size_t heap_bytes_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace merovan::testing
