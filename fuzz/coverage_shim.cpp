// Coverage for libFuzzer from g++'s -fsanitize-coverage=trace-pc: every instrumented basic block calls
// __sanitizer_cov_trace_pc, and each call counts in one of libFuzzer's inline 8-bit counters, chosen
// by the address it was called from. libFuzzer reads the counters after every run and keeps the
// inputs that reach new ones. (See fuzz/CMakeLists.txt for why the stock callback is replaced.)

#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(std::uint8_t* start, std::uint8_t* stop);
extern "C" void __sanitizer_cov_trace_pc();
extern "C" void __sanitizer_cov_trace_cmpf(float, float);
extern "C" void __sanitizer_cov_trace_cmpd(double, double);

namespace {

constexpr unsigned counter_bits = 18;
constexpr std::size_t counter_count = std::size_t{1} << counter_bits;

// The counters are process-wide by nature: libFuzzer is told where they are once, before main.
std::uint8_t counters[counter_count];

__attribute__((constructor)) void register_counters() {
    __sanitizer_cov_8bit_counters_init(counters, counters + counter_count);
}

}  // namespace

extern "C" void __sanitizer_cov_trace_pc() {
    const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    // Call sites are a few bytes apart: a multiplicative hash spreads them over the counters.
    const auto slot = static_cast<std::size_t>((pc * 0x9E3779B97F4A7C15ULL) >> (64 - counter_bits));
    ++counters[slot];
}

// g++'s trace-cmp also reports comparisons of floating-point numbers, which libFuzzer has no use for.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
