#pragma once
// The Tefillos page and the schedule rules editor, without the toolkit: the three service cards,
// the display names of the rule fields, a new rule, the day buttons and what showing a rule does
// to its stored values. The rules edited here are the ones the board's schedule reads, field for
// field, so a rule set here is the rule the board computes.

#include "config/app_config.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// One service's card on the page and its list in the Advanced section.
struct ServiceCardText {
    ServiceKind service;
    std::string_view id_scope;  // of the page's card
    std::string_view title;     // card title, and the list's title in Advanced
    std::string_view subtitle;
    std::string_view new_entry;          // the time "+ Add ... time" appends
    std::string_view advanced_id_scope;  // of the Advanced list
};

inline constexpr std::array<ServiceCardText, 3> service_cards = {{
    {ServiceKind::shacharis, "owner_shacharis", "Shacharis", "Morning services", "08:00", "svc_shacharis"},
    {ServiceKind::mincha, "owner_mincha", "Mincha", "Afternoon services", "17:00", "svc_mincha"},
    {ServiceKind::maariv, "owner_maariv", "Maariv", "Evening services", "18:00", "svc_maariv"},
}};

/// The time every "Add time" of the Advanced lists appends.
inline constexpr std::string_view advanced_new_time = "00:00";

/// Offsets a rule may hold, in minutes from its anchor.
inline constexpr std::int64_t rule_offset_min = -720;
inline constexpr std::int64_t rule_offset_max = 720;
/// Rounding steps a rounding rule may hold, in minutes.
inline constexpr std::uint32_t rule_rounding_min = 1;
inline constexpr std::uint32_t rule_rounding_max = 60;

inline constexpr std::array<ServiceKind, 3> all_service_kinds = {ServiceKind::shacharis, ServiceKind::mincha,
                                                                 ServiceKind::maariv};
inline constexpr std::array<ScheduleAnchor, 5> all_schedule_anchors = {ScheduleAnchor::sunrise, ScheduleAnchor::chatzos,
                                                                       ScheduleAnchor::mincha_gedolah,
                                                                       ScheduleAnchor::sunset, ScheduleAnchor::tzeis};
inline constexpr std::array<ScheduleRounding, 4> all_schedule_roundings = {
    ScheduleRounding::none, ScheduleRounding::nearest, ScheduleRounding::up, ScheduleRounding::down};
/// Sunday first, as the day buttons stand.
inline constexpr std::array<ScheduleDay, 7> all_schedule_days = {
    ScheduleDay::sunday,   ScheduleDay::monday, ScheduleDay::tuesday, ScheduleDay::wednesday,
    ScheduleDay::thursday, ScheduleDay::friday, ScheduleDay::saturday};

/// "Shacharis", "Mincha", "Maariv".
std::string_view service_kind_label(ServiceKind kind);
/// "Sunrise", "Chatzos", "Mincha Gedolah", "Sunset", "Tzeis".
std::string_view schedule_anchor_label(ScheduleAnchor anchor);
/// "Exact", "Nearest", "Round up", "Round down".
std::string_view schedule_rounding_label(ScheduleRounding rounding);
/// "Sun" ... "Sat".
std::string_view schedule_day_label(ScheduleDay day);

/// The list of clock times of one service.
std::vector<std::string>& service_times(ServicesConfig& services, ServiceKind kind);

/// "Service 1" for the first entry of a card.
std::string service_entry_label(std::size_t index);
/// "+ Add Shacharis time" for the card titled Shacharis.
std::string add_service_time_label(std::string_view title);
/// "Rule 1" for the first rule.
std::string rule_label(std::size_t index);

/// "Add automatic rule": an enabled Mincha rule 15 minutes before sunset, rounded to the nearest
/// 5 minutes, every day.
ServiceRule new_service_rule();

/// A day button is selected while its day occurs in `days` (once or more).
bool rule_has_day(const std::vector<ScheduleDay>& days, ScheduleDay day);

/// A day button's click: an absent day joins the end, a present one leaves (every occurrence).
void toggle_rule_day(std::vector<ScheduleDay>& days, ScheduleDay day);

/// The minutes field of the rounding row shows only for a rounding rule.
bool shows_rounding_minutes(const ServiceRule& rule);

/// Showing a rule holds its offset to -720..720 and, while its rounding minutes show, those to
/// 1..60 (an "Exact" rule keeps its minutes). True when a value changed.
bool update_rule_on_show(ServiceRule& rule);

}  // namespace merovan
