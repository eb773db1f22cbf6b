/*
 * Runs SdlBeeper under two settings of SDL's audio driver variable, one that plays without
 * hardware and one that names no existing driver. The variable is set before the first beep,
 * because that beep opens the device. Locals are destroyed in reverse order, so the beeper is gone
 * before the variable gets its old value back.
 */
#include "ui/sdl_beeper.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv. An unset variable leaves before_ empty, which the destructor tells apart from
        // one set to an empty text.
        if (const char* before = std::getenv(name)) before_ = before;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (before_)
            ::setenv(name_, before_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

TEST(Beeper, beeps_through_sdl_audio_opened_on_the_first_beep_and_queued_without_waiting) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    testing::LogCapture log;
    SdlBeeper beeper;
    EXPECT_FALSE(beeper.is_open());  // nothing opened before the first beep
    EXPECT_EQ(beeper.queued_bytes(), 0u);

    const auto started = std::chrono::steady_clock::now();
    beeper.beep();
    const std::uint32_t after_one = beeper.queued_bytes();
    beeper.beep();
    const std::uint32_t after_two = beeper.queued_bytes();
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(beeper.is_open());
    // 48,000 × 160 / 1000 is 7,680 samples, times 2 bytes is 15,360. The checks below use ranges
    // because playback may already have drained part of the queue.
    const std::uint32_t tone_bytes = 48'000 * 160 / 1000 * 2;  // 16-bit mono at 48 kHz
    EXPECT_GT(after_one, 0u);
    EXPECT_LE(after_one, tone_bytes);
    EXPECT_GT(after_two, after_one);  // the second tone waits behind the first
    EXPECT_LE(after_two, 2 * tone_bytes);
    EXPECT_LT(took, 160ms);  // the beeps did not wait for their sound
    EXPECT_TRUE(log.events("merovan::ui").empty());
}

TEST(Beeper, without_an_audio_device_one_warning_and_silence) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    testing::LogCapture log;
    SdlBeeper beeper;
    // Five failing beeps must log once between them, not once each.
    for (int i = 0; i < 5; ++i) beeper.beep();
    EXPECT_FALSE(beeper.is_open());
    EXPECT_EQ(beeper.queued_bytes(), 0u);
    const auto events = log.events("merovan::ui");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_NE(events[0].message.find("no audio device"), std::string::npos) << events[0].message;
}

}  // namespace
}  // namespace merovan
