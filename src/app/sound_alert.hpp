#pragma once
// The latest-Shema sound alert: one short beep for each new value of the countdown's seconds left
// (DisplayData::sof_zman_alert_seconds), at most `sof_zman_ksh_sound_seconds` beeps per alert.
//
//   state        seconds left in this frame             then
//   not active   present, sound on                      active, value kept, a beep when under the limit
//   active       the same as in the last frame          nothing: this second was handled
//   active       another value, at most last + 1        value kept, a beep when under the limit
//   active       above last + 1 (a new countdown)       count back to 0, value kept, a beep
//   any          absent, or sound off                   not active, count 0
//
// So the board beeps once a second from the first second of the alert until the limit is reached,
// however many frames show each second. A rise of exactly one (a clock set back by a second) is
// not a new countdown; a value that skips seconds (a slow frame) beeps once; a limit of 0 is silent.

#include "config/app_config.hpp"
#include "sound/beeper.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace merovan {

struct SoundAlertState {
    bool active = false;                 // an alert runs and was seen in an earlier frame
    std::int64_t last_seconds_left = 0;  // the value of the last frame (meaningful while active)
    std::uint64_t beeps_played = 0;      // beeps started in the running alert
};

/// One frame of the alert with this frame's seconds left (absent: no alert runs); `limit` is the
/// most beeps per alert. True when the frame starts a beep (already counted).
bool sound_alert_tick(SoundAlertState& state, bool enabled, std::uint64_t limit,
                      std::optional<std::int64_t> seconds_left);

/// The sound alert feature: its state and the beeper it sounds through.
class SoundAlert {
public:
    explicit SoundAlert(std::unique_ptr<Beeper> beeper);

    /// Beeps when this frame's seconds left call for it (settings from the `alerts` section).
    /// Never blocks: the beeper queues its tone.
    void update(const AlertsConfig& alerts, std::optional<std::int64_t> seconds_left);

    const SoundAlertState& state() const { return state_; }

private:
    std::unique_ptr<Beeper> beeper_;
    SoundAlertState state_;
};

}  // namespace merovan
