/*
 * Computes a sine tone sample by sample under an envelope that rises from the start and falls to
 * the end.
 */
#include "sound/alert_tone.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace merovan {
namespace {

constexpr double amplitude = 0.35;  // of full scale: clearly heard, far from clipping
constexpr std::chrono::milliseconds fade{5};

}  // namespace

std::vector<std::int16_t> tone_samples(int sample_rate_hz, double frequency_hz, std::chrono::milliseconds duration) {
    if (sample_rate_hz <= 0 || duration.count() <= 0) return {};
    // Multiplying in 64 bits before dividing keeps the precision: 48000 Hz for 160 ms gives 7680
    // samples.
    const auto count = static_cast<std::size_t>(std::int64_t{sample_rate_hz} * duration.count() / 1000);
    // At least 1, since rates below 200 Hz would give 0 and the envelope divides by it.
    const auto fade_count =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::int64_t{sample_rate_hz} * fade.count() / 1000));
    std::vector<std::int16_t> samples(count);
    const double step = 2.0 * std::numbers::pi * frequency_hz / sample_rate_hz;
    for (std::size_t i = 0; i < count; ++i) {
        // Zero at both the first and the last sample, so the tone begins and ends at silence.
        const std::size_t from_edge = std::min(i, count - 1 - i);
        const double envelope = std::min(1.0, static_cast<double>(from_edge) / static_cast<double>(fade_count));
        const double value = amplitude * envelope * std::sin(step * static_cast<double>(i));
        samples[i] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

}  // namespace merovan
