/*
 * Checks the pure functions behind the board's overlays: background opacity, the alert flash, the
 * countdown and the test badge. Each test runs a table of inputs, with the extremes (NaN,
 * infinity, the lowest integers) beside ordinary values. The colour of the flash and the time to
 * its next change must agree on the same intervals.
 */
#include "panels/board_overlays.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

using namespace std::chrono_literals;

constexpr Colour red = unmultiplied(220, 0, 0, 55);
constexpr Colour white = unmultiplied(255, 255, 255, 35);

TEST(BoardOverlays, background_alpha_is_the_clamped_opacity_times_255_truncated) {
    struct Case {
        float opacity;
        int alpha;
    };
    // The product is cut, not rounded: 0.86 * 255 = 219.3 gives 219, and 0.5 * 255 = 127.5 gives
    // 127. NaN counts as 0.
    const Case cases[] = {{0.86F, 219},
                          {1.5F, 255},
                          {-1.0F, 0},
                          {1.0F, 255},
                          {0.0F, 0},
                          {0.5F, 127},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        EXPECT_EQ(background_alpha(c.opacity), c.alpha);
    }
}

TEST(BoardOverlays, the_flash_changes_colour_at_its_rate_starting_red) {
    struct Case {
        double seconds;
        float rate;
        Colour colour;
    };
    // The whole part of seconds * rate decides: even is red, odd is white. At a rate of 2, 0.49 s
    // gives 0.98, so 0 and red; 0.5 s gives 1 and white; 1.0 s gives 2 and red again.
    const Case cases[] = {
        {0.0, 2.0F, red},
        {0.49, 2.0F, red},
        {0.5, 2.0F, white},
        {0.99, 2.0F, white},
        {1.0, 2.0F, red},
        {4.99, 0.0F, red},
        {5.0, 0.0F, white},
        {10.0, 0.0F, red},  // a rate of 0 counts as 0.2: every 5 s
        {5.0, -3.0F, white},
        {4.0, 0.1F, red},
        {5.0, 0.1F, white},  // below 0.2 counts as 0.2
        {5.0, std::numeric_limits<float>::quiet_NaN(), white},
        {1e300, 2.0F, red},  // too large to hold a fraction: even
        {0.3, std::numeric_limits<float>::infinity(), red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.rate));
        EXPECT_EQ(alert_flash_colour(c.seconds, c.rate), c.colour);
    }
}

TEST(BoardOverlays, countdown_texts_in_both_languages) {
    struct Case {
        std::int64_t seconds;
        DisplayLanguage language;
        const char* text;
    };
    // Minutes are not carried into hours: 6000 s is 100:00. A time already past, down to the
    // lowest integer, shows as 00:00.
    const Case cases[] = {
        {125, DisplayLanguage::english, "Sof Zman Krias Shema in 02:05"},
        {59, DisplayLanguage::english, "Sof Zman Krias Shema in 00:59"},
        {5999, DisplayLanguage::english, "Sof Zman Krias Shema in 99:59"},
        {0, DisplayLanguage::english, "Sof Zman Krias Shema in 00:00"},
        {3600, DisplayLanguage::english, "Sof Zman Krias Shema in 60:00"},
        {6000, DisplayLanguage::english, "Sof Zman Krias Shema in 100:00"},
        {-61, DisplayLanguage::english, "Sof Zman Krias Shema in 00:00"},
        {299, DisplayLanguage::hebrew, "סוף זמן ק\"ש בעוד 04:59"},
        {std::numeric_limits<std::int64_t>::min(), DisplayLanguage::english, "Sof Zman Krias Shema in 00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(countdown_text(c.seconds, c.language), c.text);
    }
}

TEST(BoardOverlays, test_badge_texts) {
    struct Case {
        std::int32_t offset;
        std::optional<std::chrono::nanoseconds> time;
        std::optional<std::string> text;
    };
    // A time of 0 s is still a time and gets a badge; only an offset of 0 with no time gives none.
    // The lowest offset has no positive counterpart in 32 bits, so its sign cannot be handled by
    // negating it.
    const Case cases[] = {
        {-1, 7h + 5min + 9s, "TEST: -1d 07:05:09"},
        {3, std::nullopt, "TEST: +3d"},
        {0, 0s, "TEST: 00:00:00"},
        {0, std::nullopt, std::nullopt},
        {1, 8h + 30min, "TEST: +1d 08:30:00"},
        {-2, std::nullopt, "TEST: -2d"},
        {12, std::nullopt, "TEST: +12d"},
        {0, 23h + 5min + 9s + 999ms, "TEST: 23:05:09"},  // fractions of a second dropped
        {std::numeric_limits<std::int32_t>::min(), std::nullopt, "TEST: -2147483648d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(test_badge_text(c.offset, c.time), c.text);
    }
}

TEST(BoardOverlays, the_flash_changes_next_at_the_end_of_its_interval) {
    struct Case {
        double seconds;
        float rate;
        double next;
    };
    // At 1 Hz, 10.9 s is 0.1 s before the change at 11. At the least rate an interval is 5 s, so 3
    // s leaves 2. Exactly on a change, the whole next interval is returned, not 0.
    const Case cases[] = {
        {0.0, 2.0F, 0.5}, {0.25, 2.0F, 0.25}, {0.5, 2.0F, 0.5}, {10.9, 1.0F, 0.1}, {3.0, 0.0F, 2.0},  // 0.2 Hz at least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(seconds_to_next_flash(c.seconds, c.rate), c.next, 1e-9);
    }
    // A clock too large for fractions never changes the flash again.
    EXPECT_EQ(seconds_to_next_flash(1e17, 2.0F), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace merovan
