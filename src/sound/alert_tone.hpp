#pragma once
// The alert's tone as samples: 160 ms of 880 Hz, faded in and out so that it starts and stops
// without a click. Plain numbers; whatever plays them (ui/sdl_beeper.hpp) queues them on a device.

#include <chrono>
#include <cstdint>
#include <vector>

namespace merovan {

/// The alert's tone.
inline constexpr double beep_frequency_hz = 880.0;
inline constexpr std::chrono::milliseconds beep_duration{160};

/// `duration` of a sine tone of `frequency_hz` as signed 16-bit mono samples at `sample_rate`, its
/// first and last 5 ms faded in and out so that it starts and stops without a click.
std::vector<std::int16_t> tone_samples(int sample_rate, double frequency_hz, std::chrono::milliseconds duration);

}  // namespace merovan
