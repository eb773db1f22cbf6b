/*
 * Tests the log from both sides: events as an observer sees them, and the text line written to
 * standard output. The output tests set environment variables first, then install the log from
 * them, capture one event and restore everything afterwards. Since environment and log settings
 * belong to the whole process, each change is held by a scoped object.
 */
#include "common/log.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace merovan {
namespace {

TEST(Log, observer_sees_level_target_and_message) {
    testing::LogCapture capture;
    log::warn("merovan::config", "disabling weather");
    // Must leave no event behind: the count of one below fails if the debug line gets through.
    log::debug("merovan::config", "filtered out at the default level");
    const auto events = capture.events("merovan::config");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message, "disabling weather");
}

// Sets or unsets an environment variable for one test, then restores it.
class ScopedEnv {
public:
    // Changes the variable only. The log takes notice when install_from_environment() runs, which
    // the tests do afterwards.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the change, because setenv or unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
        // Runs after the variable is back, so the next test does not inherit log settings read
        // from this one.
        log::install_from_environment();
    }
    // A copy would restore the variable a second time, possibly in the middle of another test.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    // Empty means the variable was unset before, which differs from set to an empty string.
    std::optional<std::string> old_;
};

// True when `stamp` reads as a UTC time stamp "YYYY-MM-DDTHH:MM:SS.ffffffZ".
bool is_utc_stamp(std::string_view stamp) {
    // In this pattern d stands for any digit, and every other character stands for itself.
    constexpr std::string_view form = "dddd-dd-ddTdd:dd:dd.ddddddZ";
    // Equal lengths are needed before the loop, which indexes both strings with the same i.
    if (stamp.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool ok = form[i] == 'd' ? (stamp[i] >= '0' && stamp[i] <= '9') : stamp[i] == form[i];
        if (!ok) return false;
    }
    return true;
}

// What one event writes on standard output after installing the output from the environment.
std::string stdout_line_of(log::Level level, std::string_view target, std::string_view message) {
    log::install_from_environment();
    ::testing::internal::CaptureStdout();
    log::write(level, target, message);
    // Pushes text still buffered in stdout into the capture before it is read.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

TEST(Log, line_holds_utc_stamp_five_character_level_target_and_message) {
    // Colour codes would put extra bytes into the line and break the exact comparison.
    ScopedEnv no_color("NO_COLOR", "1");
    ScopedEnv filter("SPDLOG_LEVEL", std::nullopt);
    struct Case {
        log::Level level;
        const char* level_text;
    };
    for (const auto& c :
         {Case{log::Level::info, " INFO"}, Case{log::Level::warn, " WARN"}, Case{log::Level::error, "ERROR"}}) {
        SCOPED_TRACE(c.level_text);
        const std::string line = stdout_line_of(c.level, "merovan::app", "config hot-reload failed: x");
        // The first blank ends the stamp. For INFO and WARN a second one follows as padding to
        // five characters, so the rest starts with " INFO" or " WARN".
        const auto blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        EXPECT_TRUE(is_utc_stamp(std::string_view(line).substr(0, blank))) << line;
        EXPECT_EQ(line.substr(blank + 1), std::string(c.level_text) + " merovan::app: config hot-reload failed: x\n");
    }
}

TEST(Log, an_event_with_outside_text_stays_one_line_that_cannot_drive_the_terminal) {
    ScopedEnv no_color("NO_COLOR", "1");
    ScopedEnv filter("SPDLOG_LEVEL", std::nullopt);
    // A reply address with CR LF would forge a second event; ESC and OSC would drive the terminal.
    const std::string line = stdout_line_of(
        log::Level::warn, "merovan::data",
        "NWS request failed for http://x/\r\n2026-01-01T00:00:00.000000Z ERROR merovan: forged \x1B]0;t\x07\x1B[2J");
    // The one line feed allowed is the end of the line itself.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\x1B'), std::string::npos);
    EXPECT_TRUE(
        line.ends_with("failed for http://x/\\r\\n2026-01-01T00:00:00.000000Z ERROR merovan: forged "
                       "\\x1B]0;t\\x07\\x1B[2J\n"))
        << line;
}

TEST(Log, a_huge_message_is_cut) {
    testing::LogCapture capture;
    log::warn("merovan::data", std::string(log::max_log_message_bytes + 5000, 'x'));
    const auto events = capture.events("merovan::data");
    ASSERT_EQ(events.size(), 1u);
    // The limit applies to the kept text; the note about the 5000 dropped bytes is added on top.
    EXPECT_EQ(events[0].message, std::string(log::max_log_message_bytes, 'x') + "… (5000 more bytes)");
}

TEST(Log, colour_is_off_only_when_no_color_holds_a_value) {
    ScopedEnv filter("SPDLOG_LEVEL", std::nullopt);
    struct Case {
        std::optional<std::string> no_color;
        bool coloured;
    };
    // A value that is not valid Unicode counts as no value.
    const Case cases[] = {{std::nullopt, true}, {"", true}, {"1", false}, {"anything", false}, {"\xff\xfe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no_color.value_or("<unset>"));
        ScopedEnv no_color("NO_COLOR", c.no_color);
        const std::string line = stdout_line_of(log::Level::info, "merovan", "using config: config.toml");
        // An ESC byte anywhere in the line is taken as the sign of colour.
        EXPECT_EQ(line.find('\x1b') != std::string::npos, c.coloured) << line;
        EXPECT_NE(line.find("merovan: using config: config.toml"), std::string::npos) << line;
    }
}

TEST(Log, filter_comes_from_spdlog_level_and_falls_back_to_info) {
    struct Case {
        std::optional<std::string> directive;
        log::Level expected;
    };
    // In the last case the readable "debug" part is not applied either: one bad byte discards the
    // whole directive.
    const Case cases[] = {
        {std::nullopt, log::Level::info},          {"debug", log::Level::debug}, {"warn", log::Level::warn},
        {"not-a-level", log::Level::info},          // a directive that does not parse leaves "info"
        {"merovan::data=debug", log::Level::info},  // another target's level does not apply here
        {"debug,x\xff=warn", log::Level::info},     // not valid Unicode: unreadable as a whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive.value_or("<unset>"));
        ScopedEnv filter("SPDLOG_LEVEL", c.directive);
        log::install_from_environment();
        // Asks for one target, so a level set for merovan::data must not change the answer.
        EXPECT_EQ(log::threshold("merovan::app"), c.expected);
    }
}

}  // namespace
}  // namespace merovan
