/*
 * Checks the editing rules of the prayer times page and then follows edited rules to the board.
 * The small tests cover the day buttons, the limits applied when a rule is shown, the starting
 * values of a new rule and the card texts. The last test builds rules with the same operations,
 * passes the config through validation and compares the rows of the live provider on two different
 * days.
 */
#include "owner_center/tefillos_page_model.hpp"

#include "board/live_data_provider.hpp"
#include "config/config_validation.hpp"
#include "owner_center/list_edit.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace merovan {
namespace {

using Days = std::vector<ScheduleDay>;
using enum ScheduleDay;

TEST(TefillosPage, day_buttons_add_at_the_end_and_remove_every_occurrence) {
    struct Case {
        const char* name;
        Days before;
        std::vector<ScheduleDay> clicks;
        Days after;
    };
    // An empty day list stands for every day. So the first click on such a rule narrows it to that
    // one day, and removing the last day widens it again.
    const Case cases[] = {
        {"Tue on every day", {}, {tuesday}, {tuesday}},
        {"Fri then Mon keep the order of the clicks", {}, {friday, monday}, {friday, monday}},
        {"a day held twice leaves at once", {monday, friday, monday}, {monday}, {friday}},
        {"a second click undoes the first", {sunday}, {wednesday, wednesday}, {sunday}},
        {"removing the only day means every day again", {saturday}, {saturday}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Days days = c.before;
        // Each click works on the result of the one before it. With {monday, friday, monday}, a
        // single click on Monday removes both entries and leaves Friday.
        for (const ScheduleDay day : c.clicks) toggle_rule_day(days, day);
        EXPECT_EQ(days, c.after);
    }
    const Days twice = {monday, monday};
    // A day that is listed twice still counts as held.
    EXPECT_TRUE(rule_has_day(twice, monday));
    EXPECT_FALSE(rule_has_day(twice, tuesday));
}

TEST(TefillosPage, showing_a_rule_holds_its_offset_and_its_shown_rounding_minutes) {
    struct Case {
        const char* name;
        std::int64_t offset;
        ScheduleRounding rounding;
        std::uint32_t minutes;
        std::int64_t shown_offset;
        std::uint32_t shown_minutes;
        bool changed;
    };
    // Offsets are held to -720 to 720 minutes and a visible rounding step to 1 to 60. So -900
    // becomes -720 and a step of 0 becomes 1.
    const Case cases[] = {
        {"inside both ranges", -15, ScheduleRounding::nearest, 5, -15, 5, false},
        {"both bounds", -720, ScheduleRounding::up, 60, -720, 60, false},
        {"an offset of -900 from a file", -900, ScheduleRounding::nearest, 5, -720, 5, true},
        {"an offset of 721", 721, ScheduleRounding::down, 1, 720, 1, true},
        {"no rounding step", 0, ScheduleRounding::nearest, 0, 0, 1, true},
        {"a step of 90", 0, ScheduleRounding::down, 90, 0, 60, true},
        {"Exact hides the step and keeps it", 0, ScheduleRounding::none, 90, 0, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceRule rule = new_service_rule();
        rule.offset_minutes = c.offset;
        rule.rounding = c.rounding;
        rule.rounding_minutes = c.minutes;
        // The result reports whether a value was altered. With rounding none the step is not on
        // show, so 90 stays as it is and the result is false.
        EXPECT_EQ(update_rule_on_show(rule), c.changed);
        EXPECT_EQ(rule.offset_minutes, c.shown_offset);
        EXPECT_EQ(rule.rounding_minutes, c.shown_minutes);
        EXPECT_EQ(shows_rounding_minutes(rule), c.rounding != ScheduleRounding::none);
    }
}

TEST(TefillosPage, a_new_rule_makes_a_board_without_fixed_times_valid) {
    AppConfig config;
    config.services.shacharis.clear();
    config.services.mincha.clear();
    config.services.maariv.clear();
    // Confirms that the config is refused without times; otherwise the empty list of issues below
    // would not show that the new rule made the difference.
    ASSERT_FALSE(validate_config(config).empty());
    ListEdit<ServiceRule> edit;
    edit.request_add(new_service_rule());
    edit.apply(config.services.rules);
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // issues.
    EXPECT_EQ(validate_config(config), std::vector<std::string>{});
    const ServiceRule& rule = config.services.rules.at(0);
    EXPECT_TRUE(rule.enabled);
    EXPECT_EQ(rule.service, ServiceKind::mincha);
    EXPECT_EQ(rule.anchor, ScheduleAnchor::sunset);
    EXPECT_EQ(rule.offset_minutes, -15);
    EXPECT_EQ(rule.rounding, ScheduleRounding::nearest);
    EXPECT_EQ(rule.rounding_minutes, 5u);
    // No days listed, so the new rule applies on every day.
    EXPECT_TRUE(rule.days.empty());
}

TEST(TefillosPage, texts_of_the_cards_and_rows) {
    EXPECT_EQ(service_entry_label(1), "Service 2");
    EXPECT_EQ(rule_label(0), "Rule 1");
    EXPECT_EQ(add_service_time_label(service_cards[0].title), "+ Add Shacharis time");
    AppConfig config;
    for (const ServiceCardText& card : service_cards) {
        SCOPED_TRACE(card.title);
        // The card title and the label of its service have to agree, since both name the same
        // thing to the owner.
        EXPECT_EQ(service_kind_label(card.service), card.title);
        // The starting entry goes into the list that belongs to the card's service; the checks
        // after the loop show that each one landed in its own list.
        service_times(config.services, card.service).push_back(std::string(card.new_entry));
    }
    EXPECT_EQ(config.services.shacharis.back(), "08:00");
    EXPECT_EQ(config.services.mincha.back(), "17:00");
    EXPECT_EQ(config.services.maariv.back(), "18:00");
}

// What the owner sets is what the board shows: rules built with the editor's own operations give
// the rows the live provider computes for a Friday in New York (sunrise 6:50:19, sunset 17:28:33).
TEST(TefillosPage, rules_set_in_the_editor_are_the_rows_the_board_shows) {
    AppConfig config;
    config.timezone = "America/New_York";
    config.services.shacharis.clear();
    config.services.mincha.clear();
    // One fixed time stays in place, so 8:00 pm is expected on both days beside the rows from
    // rules.
    config.services.maariv = {"20:00"};

    ListEdit<ServiceRule> add;
    std::vector<ServiceRule>& rules = config.services.rules;
    // 1: the new rule as it comes: Mincha, 15 minutes before sunset to the nearest 5 (17:13:33 -> 17:15).
    add.request_add(new_service_rule());
    add.apply(rules);
    // 2: Shacharis 10 minutes after sunrise, rounded up to 15 (7:00:19 -> 7:15), on Fridays only.
    add.request_add(new_service_rule());
    add.apply(rules);
    // The rule can be reached by index once apply() has added it; before that the list is one
    // shorter.
    rules[1].service = ServiceKind::shacharis;
    rules[1].anchor = ScheduleAnchor::sunrise;
    rules[1].offset_minutes = 10;
    rules[1].rounding = ScheduleRounding::up;
    rules[1].rounding_minutes = 15;
    toggle_rule_day(rules[1].days, ScheduleDay::friday);
    // 3: Maariv at tzeis (sunset + 30) rounded down to 10 (17:58:33 -> 17:50), Tuesdays only.
    add.request_add(new_service_rule());
    add.apply(rules);
    rules[2].service = ServiceKind::maariv;
    rules[2].anchor = ScheduleAnchor::tzeis;
    rules[2].offset_minutes = 0;
    rules[2].rounding = ScheduleRounding::down;
    rules[2].rounding_minutes = 10;
    toggle_rule_day(rules[2].days, ScheduleDay::tuesday);
    // 4: switched off.
    add.request_add(new_service_rule());
    add.apply(rules);
    // Sixty minutes before Friday's sunset is 16:28:33, so this rule would add a row at about 4:30
    // pm if it were counted.
    rules[3].enabled = false;
    rules[3].offset_minutes = -60;
    // The values set above lie within the shown limits, so this step leaves them as they are, as
    // it would when the owner opens the page.
    for (ServiceRule& rule : rules) update_rule_on_show(rule);
    ASSERT_EQ(validate_config(config), std::vector<std::string>{});

    testing::TempDir dir;
    // The provider gets the edited config directly, together with a path in a temporary directory.
    LiveDataProvider provider(config, dir / "config.toml", LiveProviderEnvironment{});
    using namespace std::chrono;
    // Friday 2026-02-13, 10:00 in New York.
    const DisplayData friday = provider.display_data(Instant{sys_days{2026y / February / 13} + 15h}, "");
    std::vector<std::string> rows;
    for (const TimeRow& row : friday.tefillos) rows.push_back(row.time_text);
    // The rows follow the time of day, not the order of the rules: Shacharis was added second and
    // comes first. It is listed although 7:15 has already passed at 10:00.
    EXPECT_EQ(rows, (std::vector<std::string>{"7:15 am", "5:15 pm", "8:00 pm"}));

    // Tuesday 2026-02-17 (sunset about 17:33): the Friday rule is gone, the Tuesday one is there
    // (tzeis about 18:03, down to 18:00), and the new rule follows the later sunset.
    const DisplayData tuesday = provider.display_data(Instant{sys_days{2026y / February / 17} + 15h}, "");
    rows.clear();
    for (const TimeRow& row : tuesday.tefillos) rows.push_back(row.time_text);
    // Fifteen minutes before about 17:33 is about 17:18, and the nearest 5 gives 17:20.
    EXPECT_EQ(rows, (std::vector<std::string>{"5:20 pm", "6:00 pm", "8:00 pm"}));
}

}  // namespace
}  // namespace merovan
