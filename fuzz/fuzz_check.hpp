#pragma once
// What every fuzz target shares: its checks (a failed one prints what failed and aborts, which
// libFuzzer reports as a crash and saves the input for) and the input as text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace merovan::fuzz {

[[noreturn]] inline void check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

/// The input bytes as a text (not necessarily UTF-8).
inline std::string_view input_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace merovan::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::merovan::fuzz::check_failed(#condition, __FILE__, __LINE__))
