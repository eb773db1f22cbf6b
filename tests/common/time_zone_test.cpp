#include "common/time_zone.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace merovan {
namespace {

std::string name_of(const date::time_zone* zone) { return zone == nullptr ? "<none>" : std::string(zone->name()); }

// The zone /etc/localtime names, or UTC: what the system zone falls back to when TZ names nothing.
std::string local_fallback() {
    try {
        return std::string(date::current_zone()->name());
    } catch (const std::exception&) {
        return "UTC";
    }
}

TEST(TimeZone, find_time_zone_takes_exact_iana_names_only) {
    struct Case {
        const char* name;
        const char* found;  // nullptr: refused or unknown
    };
    const Case cases[] = {
        {"America/New_York", "America/New_York"},
        {"Asia/Jerusalem", "Asia/Jerusalem"},
        {"UTC", "UTC"},
        {"Etc/UTC", "Etc/UTC"},
        {"US/Eastern", "US/Eastern"},    // a link name is still an IANA name
        {"america/new_york", nullptr},   // letter case matters
        {" America/New_York", nullptr},  // not trimmed
        {"America/New_York ", nullptr},
        {"", nullptr},
        {"localtime", nullptr},  // files of the zone folder that are not zones
        {"posixrules", nullptr},
        {"Factory", nullptr},
        {"America/../Asia/Jerusalem", nullptr},  // never a path walk
        {"../zoneinfo/UTC", nullptr},
        {"posix/America/New_York", nullptr},
        {"zone.tab", nullptr},
        {"Mars/Olympus_Mons", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_of(find_time_zone(c.name)), c.found == nullptr ? "<none>" : c.found);
    }
}

TEST(TimeZone, system_zone_prefers_a_tz_that_names_a_zone) {
    struct Case {
        std::optional<std::string_view> tz;
        std::string expected;
    };
    const std::string fallback = local_fallback();
    const Case cases[] = {
        {"Asia/Jerusalem", "Asia/Jerusalem"},
        {":Asia/Jerusalem", "Asia/Jerusalem"},  // POSIX form with a leading colon
        {"America/New_York", "America/New_York"},
        {std::nullopt, fallback},
        {"", fallback},
        {"localtime", fallback},
        {"EST5EDT,M3.2.0,M11.1.0", fallback},  // a POSIX rule, not a name
        {"/usr/share/zoneinfo/Asia/Tokyo", fallback},
        {"asia/jerusalem", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz.value_or("<unset>"));
        EXPECT_EQ(name_of(system_time_zone(c.tz)), c.expected);
    }
}

TEST(TimeZone, board_zone_is_the_configured_name_else_the_system_zone) {
    const std::string system = name_of(system_time_zone());
    EXPECT_EQ(name_of(board_time_zone(std::string("Asia/Jerusalem"))), "Asia/Jerusalem");
    EXPECT_EQ(name_of(board_time_zone(std::nullopt)), system);
    EXPECT_EQ(name_of(board_time_zone(std::string("america/new_york"))), system);
    EXPECT_EQ(name_of(board_time_zone(std::string("Factory"))), system);
}

}  // namespace
}  // namespace merovan
