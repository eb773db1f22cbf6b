/*
 * Plays a short faded tone through SDL's audio queue. The device is opened by the first beep, and
 * the outcome is kept as a state, so a failed opening is logged once and later beeps do nothing.
 * The samples are computed once on opening and queued afresh for each beep.
 */
#include "ui/beeper.hpp"

#include "common/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace merovan {
namespace {

constexpr std::string_view target = "merovan::ui";
constexpr int sample_rate = 48'000;
constexpr double amplitude = 0.35;  // of full scale: clearly heard, far from clipping
constexpr std::chrono::milliseconds fade{5};

}  // namespace

std::vector<std::int16_t> tone_samples(int sample_rate_hz, double frequency_hz, std::chrono::milliseconds duration) {
    if (sample_rate_hz <= 0 || duration.count() <= 0) return {};
    const auto count = static_cast<std::size_t>(std::int64_t{sample_rate_hz} * duration.count() / 1000);
    // At 48000 Hz the 5 ms fade is 240 samples. The minimum of 1 avoids a division by zero at
    // rates below 200 Hz.
    const auto fade_count =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::int64_t{sample_rate_hz} * fade.count() / 1000));
    std::vector<std::int16_t> samples(count);
    const double step = 2.0 * std::numbers::pi * frequency_hz / sample_rate_hz;
    for (std::size_t i = 0; i < count; ++i) {
        // Distance to the nearer end, so one formula fades both in and out: with a fade of 240,
        // sample 120 has half the volume, and the first and last are silent, which avoids clicks.
        const std::size_t from_edge = std::min(i, count - 1 - i);
        const double envelope = std::min(1.0, static_cast<double>(from_edge) / static_cast<double>(fade_count));
        const double value = amplitude * envelope * std::sin(step * static_cast<double>(i));
        samples[i] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

// The device has to be closed before the audio subsystem it belongs to is shut down.
SdlBeeper::~SdlBeeper() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBeeper::open() {
    // Set first, so that each early return below leaves the beeper unavailable and beep() does not
    // try again.
    state_ = State::unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(target,
                  "no audio device for the alert beep (" + std::string(SDL_GetError()) + "); the board stays silent");
        return;
    }
    audio_started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued sound, no callback thread of ours
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        log::warn(target,
                  "no audio device for the alert beep (" + std::string(SDL_GetError()) + "); the board stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_started_ = false;
        return;
    }
    tone_ = tone_samples(sample_rate, beep_frequency_hz, beep_duration);
    // SDL opens a device paused; queued sound plays only after this.
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::open;
}

void SdlBeeper::beep() {
    if (state_ == State::unopened) open();
    if (state_ != State::open) return;
    const auto bytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
    // SDL copies the samples into its queue, so tone_ can be reused at once, and a beep during
    // another one plays after it.
    if (SDL_QueueAudio(device_, tone_.data(), bytes) != 0)
        log::warn(target, "failed queueing the alert beep: " + std::string(SDL_GetError()));
}

std::uint32_t SdlBeeper::queued_bytes() const { return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_); }

std::unique_ptr<Beeper> make_sdl_beeper() { return std::make_unique<SdlBeeper>(); }

}  // namespace merovan
