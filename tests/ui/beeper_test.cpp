/*
 * Checks the beep in two parts: the samples of the tone, which are computed without a device, and
 * the beeper that queues them through SDL audio. The device tests choose SDL's audio driver
 * through an environment variable, set before the first beep because that is when audio is opened.
 * Captured log events show whether a beep stayed quiet in the log or left its warning.
 */
#include "ui/beeper.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnvironment {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after it. A variable that is set but empty counts as set.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        ::setenv(name, value, 1);
    }
    // A variable that did not exist before is removed again, not left behind as an empty string.
    ~ScopedEnvironment() {
        if (before_)
            ::setenv(name_, before_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> before_;
};

// Counts crossings from one sign to the other. Zeros are skipped, so a crossing that lands on zero
// counts once: 5, 0, -3, -1, 2 gives 2.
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
        // 7680, 7056 and 3528 samples for the three rates; each divides evenly, so nothing is
        // rounded.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(rate * 160 / 1000));
        // 880 periods a second for 0.16 s: 140.8 periods, two sign changes each.
        EXPECT_NEAR(sign_changes(samples), 281, 1);
        const auto loudest = std::max_element(samples.begin(), samples.end(),
                                              [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8'000);
        EXPECT_LT(std::abs(*loudest), 16'000);  // far from clipping
        // A tone that starts or stops far from zero is heard as a click.
        EXPECT_EQ(samples.front(), 0);
        EXPECT_LT(std::abs(samples.back()), 100);
        // At 48 kHz this is sample 19, about 0.4 ms in. An 880 Hz sine at full height would
        // already be at about 0.8 of its peak there, so staying under half shows the fade.
        EXPECT_LT(std::abs(samples[samples.size() / 400]), std::abs(*loudest) / 2);  // still fading in
    }
    // A rate or a duration of zero gives no samples instead of a division by zero or a stray one.
    EXPECT_TRUE(tone_samples(0, 880.0, 160ms).empty());
    EXPECT_TRUE(tone_samples(48'000, 880.0, 0ms).empty());
}

TEST(Beeper, beeps_through_sdl_audio_opened_on_the_first_beep_and_queued_without_waiting) {
    // The dummy driver needs no sound hardware. Declared before the beeper, it is also restored
    // after the beeper is gone.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    testing::LogCapture log;
    SdlBeeper beeper;
    EXPECT_FALSE(beeper.is_open());  // nothing opened before the first beep
    EXPECT_EQ(beeper.queued_bytes(), 0u);

    const auto started = std::chrono::steady_clock::now();
    beeper.beep();
    // Read straight after the beep, since the device drains the queue while the test runs.
    const std::uint32_t after_one = beeper.queued_bytes();
    beeper.beep();
    const std::uint32_t after_two = beeper.queued_bytes();
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(beeper.is_open());
    // 7680 samples of 2 bytes, 15,360 in all. The checks below use it as an upper bound because
    // the device may already have taken some of the queue.
    const std::uint32_t tone_bytes = 48'000 * 160 / 1000 * 2;  // 16-bit mono at 48 kHz
    EXPECT_GT(after_one, 0u);
    EXPECT_LE(after_one, tone_bytes);
    EXPECT_GT(after_two, after_one);  // the second tone waits behind the first
    EXPECT_LE(after_two, 2 * tone_bytes);
    // Waiting for even one tone to play out would take the full 160 ms.
    EXPECT_LT(took, 160ms);  // the beeps did not wait for their sound
    EXPECT_TRUE(log.events("merovan::ui").empty());
}

TEST(Beeper, without_an_audio_device_one_warning_and_silence) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    testing::LogCapture log;
    SdlBeeper beeper;
    // Repeated so that a warning per beep would show up as five events.
    for (int i = 0; i < 5; ++i) beeper.beep();
    EXPECT_FALSE(beeper.is_open());
    EXPECT_EQ(beeper.queued_bytes(), 0u);
    const auto events = log.events("merovan::ui");
    // Must hold before the first event is read below.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_NE(events[0].message.find("no audio device"), std::string::npos) << events[0].message;
}

}  // namespace
}  // namespace merovan
