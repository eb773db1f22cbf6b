#pragma once
// The language of the board's own titles, labels and messages (the Hebrew calendar texts are Hebrew
// in both). Stored in the configuration as "hebrew" or "english".

#include <cstdint>

namespace merovan {

enum class DisplayLanguage : std::uint8_t { hebrew, english };

}  // namespace merovan
