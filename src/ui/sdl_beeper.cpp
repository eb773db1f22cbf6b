/*
 * Plays the alert tone by pushing 16-bit mono samples into SDL's own queue. The first beep runs
 * open(), which ends as either open or unavailable; neither state leads back to unopened, so a
 * failed start is not tried again. Later beeps queue the tone built then.
 */
#include "ui/sdl_beeper.hpp"

#include "common/log.hpp"
#include "sound/alert_tone.hpp"

#include <SDL.h>

#include <string>
#include <string_view>

namespace merovan {
namespace {

constexpr std::string_view target = "merovan::ui";
constexpr int sample_rate = 48'000;

}  // namespace

// The device goes first, since ending the audio subsystem can invalidate its id. After a failed
// open() neither condition holds.
SdlBeeper::~SdlBeeper() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBeeper::open() {
    // Set before the first step that can fail, so both early returns leave the beeper silent.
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
    // SDL opens a device paused; without this, queued tones would pile up unplayed.
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::open;
}

void SdlBeeper::beep() {
    if (state_ == State::unopened) open();
    if (state_ != State::open) return;
    // SDL counts bytes, not samples: 160 ms at 48,000 Hz is 7,680 samples, so 15,360 bytes.
    const auto bytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
    if (SDL_QueueAudio(device_, tone_.data(), bytes) != 0)
        log::warn(target, "failed queueing the alert beep: " + std::string(SDL_GetError()));
}

std::uint32_t SdlBeeper::queued_bytes() const { return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_); }

std::unique_ptr<Beeper> make_sdl_beeper() { return std::make_unique<SdlBeeper>(); }

}  // namespace merovan
