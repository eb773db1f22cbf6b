/*
 * Checks that parse_rfc3339 turns a date-time with an offset into a UTC second, and gives nullopt
 * for text that is not exactly one such date-time. One table holds accepted spellings, the other
 * refused ones.
 */
#include "net/rfc3339.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace merovan {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

TEST(Rfc3339, reads_instants_with_their_offsets) {
    const sys_days feb3 =
        std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::February, std::chrono::day{3}};
    struct Case {
        std::string text;
        std::chrono::sys_seconds expected;
    };
    // The offset is subtracted from the local time: 15:04 at -05:00 is 20:04 UTC, and 01:34 on the
    // 4th at +05:30 is 20:04 on the 3rd. Fractions are cut off, not rounded, and a leap second :60
    // is held at :59.
    const Case cases[] = {
        {"2026-02-03T20:04:00+00:00", feb3 + 20h + 4min},
        {"2026-02-03T15:04:00-05:00", feb3 + 20h + 4min},
        {"2026-02-03T20:04:00Z", feb3 + 20h + 4min},
        {"2026-02-03t20:04:00z", feb3 + 20h + 4min},
        {"2026-02-03 20:04:00Z", feb3 + 20h + 4min},
        {"2026-02-03T20:04:59.999999Z", feb3 + 20h + 4min + 59s},
        {"2026-02-04T01:34:00+05:30", feb3 + 20h + 4min},
        {"2026-02-03T23:59:60Z", feb3 + 23h + 59min + 59s},
        {"2024-02-29T00:00:00Z",
         sys_days{std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::February, std::chrono::day{29}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_rfc3339(c.text), c.expected);
    }
}

TEST(Rfc3339, refuses_what_is_not_one_date_time) {
    // Several rows sit just past a limit that the accepted table touches: :61 against :60, and 29
    // February in 2025 against 2024. Nothing is trimmed, so one space at either end is enough for
    // a refusal.
    const std::string cases[] = {
        "",
        "2026-02-03",
        "2026-02-03T20:04:00",
        "2026-02-03T20:04Z",
        "2026-02-03T20:04:00+0000",
        "2026-02-03T20:04:00 +00:00",
        " 2026-02-03T20:04:00Z",
        "2026-02-03T20:04:00Z ",
        "2026-2-03T20:04:00Z",
        "2026-13-03T20:04:00Z",
        "2026-02-30T20:04:00Z",
        "2025-02-29T00:00:00Z",
        "2026-02-03T24:00:00Z",
        "2026-02-03T20:60:00Z",
        "2026-02-03T20:04:61Z",
        "2026-02-03T20:04:00.Z",
        "2026-02-03T20:04:00+24:00",
        "2026-02-03T20:04:00+05:60",
        "2026-02-03X20:04:00Z",
        "Tue, 03 Feb 2026 20:04:00 GMT",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_rfc3339(text), std::nullopt);
    }
}

}  // namespace
}  // namespace merovan
