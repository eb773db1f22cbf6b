/*
 * Generates the beep at three sample rates and checks its length, pitch, loudness and soft edges
 * from the samples alone, without playing it. Pitch is measured by counting how often the wave
 * changes sign.
 */
#include "sound/alert_tone.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Zero samples are skipped and the last non-zero sign is remembered, so 5, 0, -3 counts as one
// change rather than none or two.
int sign_changes(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    int last_sign = 0;
    for (const std::int16_t sample : samples) {
        const int sign = sample > 0 ? 1 : (sample < 0 ? -1 : 0);
        if (sign != 0 && last_sign != 0 && sign != last_sign) ++changes;
        if (sign != 0) last_sign = sign;
    }
    return changes;
}

TEST(Beeper, the_tone_is_160_ms_of_880_hz_starting_and_ending_quietly) {
    for (const int rate : {48'000, 44'100, 22'050}) {
        SCOPED_TRACE(rate);
        const auto samples = tone_samples(rate, beep_frequency_hz, beep_duration);
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(rate * 160 / 1000));
        // 880 periods a second for 0.16 s: 140.8 periods, two sign changes each.
        EXPECT_NEAR(sign_changes(samples), 281, 1);
        const auto loudest = std::max_element(samples.begin(), samples.end(),
                                              [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8'000);
        EXPECT_LT(std::abs(*loudest), 16'000);  // far from clipping
        EXPECT_EQ(samples.front(), 0);
        EXPECT_LT(std::abs(samples.back()), 100);
        // At 48,000 Hz this is sample 19 of 7,680, about 0.4 ms in, where the fade must still hold
        // the level below half the peak.
        EXPECT_LT(std::abs(samples[samples.size() / 400]), std::abs(*loudest) / 2);  // still fading in
    }
    EXPECT_TRUE(tone_samples(0, 880.0, 160ms).empty());
    EXPECT_TRUE(tone_samples(48'000, 880.0, 0ms).empty());
}

}  // namespace
}  // namespace merovan
