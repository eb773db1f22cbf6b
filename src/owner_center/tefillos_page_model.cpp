/*
 * Supplies the labels, defaults and edits behind the service cards and the rule editor. The
 * functions work directly on the configuration objects passed in and keep no state. The lookups by
 * enumerator each end in a fallback, so a value outside the enumerators still gets a usable
 * answer.
 */
#include "owner_center/tefillos_page_model.hpp"

#include "owner_center/clamp_on_show.hpp"

#include <algorithm>

namespace merovan {

std::string_view service_kind_label(ServiceKind kind) {
    switch (kind) {
        case ServiceKind::shacharis: return "Shacharis";
        case ServiceKind::mincha: return "Mincha";
        case ServiceKind::maariv: return "Maariv";
    }
    // The fallback names the same service as the one in service_times, so label and list agree
    // even for an unknown kind.
    return "Mincha";
}

std::string_view schedule_anchor_label(ScheduleAnchor anchor) {
    switch (anchor) {
        case ScheduleAnchor::sunrise: return "Sunrise";
        case ScheduleAnchor::chatzos: return "Chatzos";
        case ScheduleAnchor::mincha_gedolah: return "Mincha Gedolah";
        case ScheduleAnchor::sunset: return "Sunset";
        case ScheduleAnchor::tzeis: return "Tzeis";
    }
    return "Sunset";
}

std::string_view schedule_rounding_label(ScheduleRounding rounding) {
    switch (rounding) {
        case ScheduleRounding::none: return "Exact";
        case ScheduleRounding::nearest: return "Nearest";
        case ScheduleRounding::up: return "Round up";
        case ScheduleRounding::down: return "Round down";
    }
    return "Exact";
}

std::string_view schedule_day_label(ScheduleDay day) {
    static constexpr std::array<std::string_view, 7> labels = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // The labels are picked by the enumerator's number, so their order must follow ScheduleDay;
    // the remainder keeps the index inside the array.
    return labels[static_cast<std::size_t>(day) % labels.size()];
}

// The result refers into `services`, so changes to it edit the configuration at once, and it must
// not outlive that object.
std::vector<std::string>& service_times(ServicesConfig& services, ServiceKind kind) {
    switch (kind) {
        case ServiceKind::shacharis: return services.shacharis;
        case ServiceKind::mincha: return services.mincha;
        case ServiceKind::maariv: return services.maariv;
    }
    return services.mincha;
}

std::string service_entry_label(std::size_t index) { return "Service " + std::to_string(index + 1); }

std::string add_service_time_label(std::string_view title) { return "+ Add " + std::string(title) + " time"; }

std::string rule_label(std::size_t index) { return "Rule " + std::to_string(index + 1); }

ServiceRule new_service_rule() {
    ServiceRule rule;
    rule.enabled = true;
    rule.service = ServiceKind::mincha;
    rule.anchor = ScheduleAnchor::sunset;
    rule.offset_minutes = -15;
    rule.rounding = ScheduleRounding::nearest;
    rule.rounding_minutes = 5;
    // No listed day stands for every day, so the first day toggled on narrows the rule to that day
    // alone.
    rule.days.clear();
    return rule;
}

bool rule_has_day(const std::vector<ScheduleDay>& days, ScheduleDay day) {
    return std::ranges::find(days, day) != days.end();
}

void toggle_rule_day(std::vector<ScheduleDay>& days, ScheduleDay day) {
    // Erasing by value removes duplicates too, so one click is enough to deselect a day that is
    // stored twice.
    if (rule_has_day(days, day))
        std::erase(days, day);
    else
        days.push_back(day);
}

bool shows_rounding_minutes(const ServiceRule& rule) { return rule.rounding != ScheduleRounding::none; }

bool update_rule_on_show(ServiceRule& rule) {
    bool changed = clamp_on_show(rule.offset_minutes, rule_offset_min, rule_offset_max);
    // The clamp stands left of || so that it runs even when the offset has already changed. With
    // offset 800 and minutes 90, one call gives 720 and 60; the other way round, the minutes would
    // stay at 90.
    if (shows_rounding_minutes(rule))
        changed = clamp_on_show(rule.rounding_minutes, rule_rounding_min, rule_rounding_max) || changed;
    return changed;
}

}  // namespace merovan
