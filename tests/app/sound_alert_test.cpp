/*
 * Feeds SoundAlert a list of frames, one update per frame, and compares its beeps with a string of
 * ones and zeros. Small builders make the lists, and beep_pattern runs a list through a new alert
 * with a counting beeper, so no count carries over between cases. The second test also reads the
 * state left after the last frame.
 */
#include "app/sound_alert.hpp"

#include "counting_beeper.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::CountingBeeper;

// The input of one update: an empty seconds_left means that no alert is showing, and the sound is
// on unless a case says otherwise.
struct Frame {
    std::optional<std::int64_t> seconds_left;
    bool sound_enabled = true;
};

// Frames from `first` down to `last`, one per second.
std::vector<Frame> countdown(std::int64_t first, std::int64_t last) {
    std::vector<Frame> frames;
    // Both ends are included, so countdown(300, 298) gives three frames. The loop steps once past
    // last, so last must not be the smallest 64-bit value.
    for (std::int64_t s = first; s >= last; --s) frames.push_back({s});
    return frames;
}

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Frame> repeated(Frame frame, int times) {
    return std::vector<Frame>(static_cast<std::size_t>(times), frame);
}

// "1" for a frame that beeps, "0" for one that does not.
std::string beep_pattern(const std::vector<Frame>& frames, std::uint64_t limit,
                         SoundAlertState* final_state = nullptr) {
    // The beeper counts into this local, so it is declared before the alert and outlives it.
    int beeps = 0;
    SoundAlert alert(std::make_unique<CountingBeeper>(beeps));
    AlertsConfig alerts;
    alerts.sof_zman_ksh_sound_seconds = limit;
    std::string pattern;
    for (const Frame& frame : frames) {
        alerts.sof_zman_ksh_sound_enabled = frame.sound_enabled;
        const int before = beeps;
        alert.update(alerts, frame.seconds_left);
        EXPECT_LE(beeps - before, 1);
        pattern += beeps > before ? '1' : '0';
    }
    if (final_state != nullptr) *final_state = alert.state();
    return pattern;
}

constexpr std::optional<std::int64_t> none = std::nullopt;
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

TEST(SoundAlert, beeps_once_per_new_value_up_to_the_limit) {
    struct Case {
        const char* name;
        std::uint64_t limit;
        std::vector<Frame> frames;
        std::string beeps;
    };
    // With limit 2, the rise from 150 to 151 uses up the second beep, and the next 150 is silent.
    // Taken as a new countdown, the rise would restart the count and that 150 would beep too. The
    // 64-bit cases ask the same where last + 1 or a signed difference would overflow.
    const Case cases[] = {
        {"limit 10: 300 down to 291 beep, 290 and below do not", 10, countdown(300, 285),
         "1111111111"
         "000000"},
        {"a limit of 0 is silent", 0, countdown(300, 295), "000000"},
        {"the same value for many frames beeps once", 10, repeated({300}, 50), "1" + std::string(49, '0')},
        {"a slow frame skipping a second beeps once", 10, {{300}, {298}, {298}, {297}}, "1101"},
        {"a rise of exactly one is not a new countdown", 2, {{150}, {151}, {150}, {149}}, "1100"},
        {"a rise of more than one starts a new countdown", 2, countdown(122, 120) + countdown(300, 298),
         "110"
         "110"},
        {"the end of an alert resets the count", 2, countdown(10, 8) + repeated({none}, 3) + countdown(300, 298),
         "110"
         "000"
         "110"},
        {"sound switched off and on again counts from 0",
         2,
         {{300}, {299}, {298}, {297, false}, {296, false}, {295}, {294}, {293}},
         "110"
         "00"
         "110"},
        {"sound off from the start is silent", 10, {{300, false}, {299, false}}, "00"},
        {"a value of 0 beeps like any other", 10, countdown(2, 0), "111"},
        {"the same value after the alert ended beeps again", 10, {{5}, {none}, {5}}, "101"},
        {"the first frame of an alert beeps whatever its value", 1, {{none}, {-7}}, "01"},
        {"the ends of the 64-bit range: a jump up is a new countdown", 1, {{min64}, {max64}}, "11"},
        {"the ends of the 64-bit range: a rise of one is not", 1, {{max64 - 1}, {max64}}, "10"},
        {"a fall across the whole range is no new countdown", 1, {{max64}, {min64}}, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beep_pattern(c.frames, c.limit), c.beeps);
    }
}

TEST(SoundAlert, the_state_keeps_the_last_value_and_the_count) {
    SoundAlertState state;
    // The value is followed even past the limit: the silent frames 297 and 296 move
    // last_seconds_left but leave the count at 3.
    EXPECT_EQ(beep_pattern(countdown(300, 296), 3, &state), "11100");
    EXPECT_TRUE(state.active);
    EXPECT_EQ(state.last_seconds_left, 296);
    EXPECT_EQ(state.beeps_played, 3u);

    // One empty frame is enough to end the alert and clear the count of 2.
    EXPECT_EQ(beep_pattern(countdown(300, 299) + repeated({none}, 1), 3, &state), "110");
    EXPECT_FALSE(state.active);
    EXPECT_EQ(state.beeps_played, 0u);
}

}  // namespace
}  // namespace merovan
