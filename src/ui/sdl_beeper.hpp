#pragma once
// The board's sound: a short tone through SDL audio, queued so that the caller never waits.
//
// The audio device is opened on the first beep, not at start, so a board that never beeps never
// touches the sound system. Each beep queues 160 ms of an 880 Hz tone behind whatever is still
// playing and returns at once. With no usable audio device the first beep logs one WARN (target
// merovan::ui) and every beep from then on is silent. Tests and CI run on SDL_AUDIODRIVER=dummy.

#include "sound/beeper.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace merovan {

/// The beeper of the running board: SDL's default audio output.
class SdlBeeper final : public Beeper {
public:
    SdlBeeper() = default;
    /// Closes the device and stops the audio subsystem this beeper started.
    ~SdlBeeper() override;
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    void beep() override;

    /// True once a beep opened the audio device.
    bool is_open() const { return state_ == State::open; }
    /// Bytes of sound queued on the device and not yet played (0 when it is not open).
    std::uint32_t queued_bytes() const;

private:
    enum class State : std::uint8_t { unopened, open, unavailable };
    /// Starts SDL audio and opens the default output; logs the WARN when that fails.
    void open();

    State state_ = State::unopened;
    bool audio_started_ = false;  // this beeper started SDL's audio subsystem
    std::uint32_t device_ = 0;    // SDL_AudioDeviceID, 0 when none
    std::vector<std::int16_t> tone_;
};

/// The running board's beeper.
std::unique_ptr<Beeper> make_sdl_beeper();

}  // namespace merovan
