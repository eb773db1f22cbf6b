#pragma once
// SipHash-1-3 with an all-zero key: the hash that names the inline video's texture (stable across
// runs and builds, so log lines name the same texture for the same stream settings).

#include <cstdint>
#include <string_view>

namespace merovan {

/// SipHash with `c` compression and `d` finalisation rounds and the key (k0, k1) over `bytes`.
std::uint64_t siphash(std::string_view bytes, std::uint64_t k0, std::uint64_t k1, int c, int d);

/// SipHash-1-3, zero key.
inline std::uint64_t siphash_1_3(std::string_view bytes) { return siphash(bytes, 0, 0, 1, 3); }

}  // namespace merovan
