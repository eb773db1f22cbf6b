// The guided setup window clicked through in a headless GUI context.

#include "config/config_file.hpp"
#include "owner_window_fixture.hpp"

#include <cstdlib>

namespace merovan::testing {
namespace {

using GuidedSetupWindow = OwnerWindowTest;

// A default config has not completed onboarding, which is what opens the guided setup.
TEST_F(GuidedSetupWindow, a_first_start_shows_the_welcome_step_with_begin_and_later_only) {
    open_with(AppConfig{});
    ASSERT_TRUE(state.guided_setup);
    frame();
    const ItemLog& log = item_log();
    EXPECT_TRUE(log.shows("Set up your shul board"));
    EXPECT_TRUE(log.shows("What Merovan prepares automatically"));
    EXPECT_TRUE(log.shows("01"));
    EXPECT_TRUE(log.shows("1  Welcome"));
    EXPECT_EQ(log.find("BEGIN SETUP").size(), 1u);
    EXPECT_EQ(log.find("SET UP LATER").size(), 1u);
    EXPECT_TRUE(log.find("BACK").empty());
    EXPECT_TRUE(log.find("NEXT").empty());
    EXPECT_TRUE(log.find(std::string_view("FINISH & START DISPLAY")).empty());
}

TEST_F(GuidedSetupWindow, walking_to_the_end_and_finishing_saves_with_onboarding_completed) {
    open_with(AppConfig{});
    frame();
    ASSERT_TRUE(click("BEGIN SETUP"));
    EXPECT_EQ(state.setup_step, SetupStep::location);
    // Three steps lead from location through appearance and schedule to review, where NEXT is
    // replaced by the finish button.
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(click("NEXT"));
    EXPECT_EQ(state.setup_step, SetupStep::review);
    frame();
    EXPECT_TRUE(item_log().shows("READY TO START"));
    EXPECT_TRUE(item_log().shows("Installation summary"));
    EXPECT_TRUE(item_log().shows("Diaspora"));

    ASSERT_TRUE(click("FINISH & START DISPLAY"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->onboarding_completed);
    EXPECT_FALSE(state.open);
    EXPECT_FALSE(state.guided_setup);
    // Reads the file back, so the test covers what was written to disk and not just the config
    // handed over in memory.
    const auto on_disk = load_config(dir / "config.toml");
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_TRUE(on_disk->onboarding_completed);
}

// A computer whose zone is set by TZ for the length of one test.
class ComputerZone {
public:
    // Changes the whole process, so the object has to be created before the window reads the zone.
    explicit ComputerZone(const char* name) { ::setenv("TZ", name, 1); }
    // Runs even when a failed ASSERT leaves the test early, so the zone does not carry over into
    // the tests after it.
    ~ComputerZone() { ::unsetenv("TZ"); }
};

// The defaults place the board in New York; on a computer kept in UTC (cloud and virtual machines)
// with no zone set, its clock and zmanim would read five hours off. The setup says so, and which
// zone it uses, but lets the owner finish.
TEST_F(GuidedSetupWindow, new_york_under_the_computers_utc_is_warned_of_without_stopping_finish) {
    const ComputerZone computer("Etc/UTC");
    // A fixed moment keeps the result independent of the day on which the tests run.
    now = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + std::chrono::hours(12);
    open_with(AppConfig{});
    state.setup_step = SetupStep::location;
    frame();
    EXPECT_TRUE(item_log().shows("Time zone: Etc/UTC (this computer's; none is set)"));
    EXPECT_TRUE(item_log().shows_part("Check the time zone: the board shows times in Etc/UTC (UTC+00:00)"));

    state.setup_step = SetupStep::review;
    frame();
    EXPECT_TRUE(item_log().shows("READY TO START"));
    EXPECT_TRUE(item_log().shows_part("Check the time zone: the board shows times in Etc/UTC (UTC+00:00)"));
    ASSERT_TRUE(click("FINISH & START DISPLAY"));
    ASSERT_TRUE(saved.has_value());
    // The warning writes nothing: finishing saves the config with its zone still unset, so the
    // board goes on following the computer.
    EXPECT_FALSE(saved->timezone.has_value());
}

TEST_F(GuidedSetupWindow, new_york_under_its_own_zone_is_not_warned_of) {
    const ComputerZone computer("Etc/UTC");
    now = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + std::chrono::hours(12);
    open_with(AppConfig{});
    // The spaces around the name are ignored. The computer is still in UTC, so the missing warning
    // shows that the zone entered here takes precedence.
    state.timezone_text = " America/New_York ";
    state.setup_step = SetupStep::location;
    frame();
    EXPECT_TRUE(item_log().shows("Time zone: America/New_York"));
    EXPECT_FALSE(item_log().shows_part("Check the time zone"));
    state.setup_step = SetupStep::review;
    frame();
    EXPECT_TRUE(item_log().shows("READY TO START"));
    EXPECT_FALSE(item_log().shows_part("Check the time zone"));
}

TEST_F(GuidedSetupWindow, back_on_the_review_step_shows_next_in_the_same_frame) {
    open_with(AppConfig{});
    // Steps may be set directly; a test need not walk through the ones before.
    state.setup_step = SetupStep::review;
    frame();
    ASSERT_TRUE(click("BACK"));
    EXPECT_EQ(state.setup_step, SetupStep::schedule);
    // The frame of the click already drew the footer of the step BACK chose.
    EXPECT_EQ(item_log().find("NEXT").size(), 1u);
    // The two buttons are checked together because a footer drawn for the old step would still
    // show the finish button.
    EXPECT_TRUE(item_log().find(std::string_view("FINISH & START DISPLAY")).empty());
}

TEST_F(GuidedSetupWindow, an_invalid_location_does_not_stop_next_but_stops_finish) {
    open_with(AppConfig{});
    state.setup_step = SetupStep::location;
    // Outside the range of -90 to 90, and the only wrong value, so the review lists exactly one
    // item.
    state.working.location.latitude = 123.0;
    frame();
    ASSERT_TRUE(click("NEXT"));
    // NEXT does not check the values; they are held against the owner only on the review step.
    EXPECT_EQ(state.setup_step, SetupStep::appearance);
    state.setup_step = SetupStep::review;
    frame();
    EXPECT_TRUE(item_log().shows("Please correct 1 item(s) before finishing:"));
    // The three escaped bytes are the UTF-8 form of the bullet sign.
    EXPECT_TRUE(item_log().shows("\xE2\x80\xA2 Latitude must be between -90 and 90."));
    ASSERT_TRUE(click("FINISH & START DISPLAY"));
    // The click finds the button but has no effect: nothing is saved and the window stays open.
    EXPECT_FALSE(saved.has_value());
    EXPECT_TRUE(state.open);
}

TEST_F(GuidedSetupWindow, set_up_later_closes_and_the_next_opening_returns_to_the_same_step) {
    open_with(AppConfig{});
    frame();
    ASSERT_TRUE(click("BEGIN SETUP"));
    ASSERT_TRUE(click("NEXT"));
    ASSERT_TRUE(click("SET UP LATER"));
    EXPECT_FALSE(state.open);
    // Opens the window again on the same state, which has kept the step it was closed on.
    toggle_open(state, AppConfig{});
    frame();
    EXPECT_TRUE(state.guided_setup);
    // BEGIN SETUP led to location and NEXT to appearance, the third step when Welcome counts as
    // the first.
    EXPECT_EQ(state.setup_step, SetupStep::appearance);
    EXPECT_TRUE(item_log().shows("3  Appearance"));
}

TEST_F(GuidedSetupWindow, the_window_size_follows_the_screen_within_its_bounds) {
    // A tall screen stops at the upper limit of 740.
    EXPECT_EQ(guided_setup_window_size(ImVec2(1920, 1000)).y, 740.0F);
    // The lower limit wins even over the screen: 460 is taller than the 400 available.
    EXPECT_EQ(guided_setup_window_size(ImVec2(1920, 400)).y, 460.0F);
    // Between the limits the width is the screen's less 24: 800 gives 776.
    EXPECT_EQ(guided_setup_window_size(ImVec2(800, 600)).x, 776.0F);
    EXPECT_EQ(guided_setup_window_size(ImVec2(2000, 600)).x, 900.0F);
    // 300 less 24 would be 276, so the lower limit of 340 applies, wider than the screen itself.
    EXPECT_EQ(guided_setup_window_size(ImVec2(300, 600)).x, 340.0F);
}

}  // namespace
}  // namespace merovan::testing
