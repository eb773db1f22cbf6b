/*
 * Decides once per frame whether the countdown calls for a beep and passes a yes to the beeper, if
 * there is one; the state carried between frames keeps repeated frames of one second silent.
 */
#include "app/sound_alert.hpp"

#include <utility>

namespace merovan {
namespace {

// s > last + 1 without overflowing at the edges of the 64-bit range.
bool rose_by_more_than_one(std::int64_t seconds, std::int64_t last) {
    // The first test makes the unsigned difference the true distance: from 5 to 6 gives 1 (false),
    // from 5 to 7 gives 2 (true).
    return seconds > last && static_cast<std::uint64_t>(seconds) - static_cast<std::uint64_t>(last) > 1;
}

}  // namespace

bool sound_alert_tick(SoundAlertState& state, bool enabled, std::uint64_t limit,
                      std::optional<std::int64_t> seconds_left) {
    if (!enabled || !seconds_left) {
        state.active = false;
        state.beeps_played = 0;
        return false;
    }
    const std::int64_t seconds = *seconds_left;
    if (state.active) {
        if (rose_by_more_than_one(seconds, state.last_seconds_left))
            state.beeps_played = 0;  // a new countdown
        else if (seconds == state.last_seconds_left)
            return false;  // already handled
    }
    state.active = true;
    // Kept even once the limit silences the beeps: with limit 1, values 10, 5, 10 beep again at
    // the second 10, which would otherwise look already handled.
    state.last_seconds_left = seconds;
    if (state.beeps_played >= limit) return false;
    ++state.beeps_played;
    return true;
}

SoundAlert::SoundAlert(std::unique_ptr<Beeper> beeper) : beeper_(std::move(beeper)) {}

void SoundAlert::update(const AlertsConfig& alerts, std::optional<std::int64_t> seconds_left) {
    if (sound_alert_tick(state_, alerts.sof_zman_ksh_sound_enabled, alerts.sof_zman_ksh_sound_seconds, seconds_left) &&
        beeper_)
        beeper_->beep();
}

}  // namespace merovan
