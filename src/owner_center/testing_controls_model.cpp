/*
 * Edits the test settings for the four buttons and converts between typed text and a time of day.
 * Each path that sets an override goes through set_override, which also decides whether the text
 * field is rewritten. parse_override_text reads what hh_mm_ss_text writes for times within a day,
 * so a text filled in by a button can be applied again.
 */
#include "owner_center/testing_controls_model.hpp"

#include "common/white_space.hpp"
#include "owner_center/clamp_on_show.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace merovan {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// One or two ASCII digits, at most `limit`.
std::optional<int> read_field(std::string_view text, int limit) {
    // Two digits at most also means the sum below cannot pass 99, so it needs no overflow check.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

void set_override(TestingSettings& settings, nanoseconds time_of_day, bool rewrite_text) {
    settings.time_override = time_of_day;
    // Apply passes false so that the owner's own spelling, such as "7:05", stays in the field.
    if (rewrite_text) settings.time_override_text = hh_mm_ss_text(time_of_day);
}

}  // namespace

std::string hh_mm_ss_text(nanoseconds time_of_day) {
    // Everything is derived from whole seconds: 25,505.9 s becomes 25,505, which is 7 hours, 425 %
    // 60 = 5 minutes and 5 seconds.
    const auto total = std::chrono::floor<seconds>(time_of_day).count();
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return buffer.data();
}

std::optional<nanoseconds> parse_override_text(std::string_view text) {
    text = trim(text);
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        // The check comes before the write, so a fourth part is refused instead of landing past
        // the array. A trailing colon, as in "7:05:", yields an empty third part that read_field
        // refuses.
        if (count == parts.size()) return std::nullopt;
        parts[count++] = text.substr(0, colon);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (count < 2) return std::nullopt;
    const auto hour = read_field(parts[0], 23);
    const auto minute = read_field(parts[1], 59);
    // Left-out seconds count as zero, while seconds that are present but invalid reject the whole
    // text.
    const auto second = count == 3 ? read_field(parts[2], 59) : std::optional<int>(0);
    if (!hour || !minute || !second) return std::nullopt;
    return hours(*hour) + minutes(*minute) + seconds(*second);
}

void apply_time_override(TestingSettings& settings, std::optional<std::string>& message) {
    const auto time_of_day = parse_override_text(settings.time_override_text);
    if (!time_of_day) {
        message = "Invalid time. Use HH:MM or HH:MM:SS (24h).";
        return;
    }
    set_override(settings, *time_of_day, false);
    message = "Time override set: " + hh_mm_ss_text(*time_of_day);
}

void clear_time_override(TestingSettings& settings, std::optional<std::string>& message) {
    settings.time_override.reset();
    // With the field emptied as well, pressing Apply next reports an invalid time and does not
    // bring the old override back.
    settings.time_override_text.clear();
    message = "Time override cleared.";
}

void set_override_to_now(TestingSettings& settings, std::optional<std::string>& message, Instant now,
                         const date::time_zone* board_zone) {
    set_override(settings, to_local(board_zone, now).time_of_day, true);
    message = "Time override set to now.";
}

void jump_before_latest_shema(TestingSettings& settings, std::optional<std::string>& message,
                              nanoseconds latest_shema) {
    // Rounding down first keeps the override equal to the text written from it. The lower bound
    // matters for times under two minutes: 00:01:30 gives 00:00:00, not a negative time.
    const nanoseconds target =
        std::max<nanoseconds>(std::chrono::floor<seconds>(latest_shema) - minutes(2), nanoseconds(0));
    set_override(settings, target, true);
    message = "Jumped to 2 minutes before Sof Zman Krias Shema.";
}

bool clamp_day_offset_on_show(std::int32_t& test_day_offset) {
    return clamp_on_show(test_day_offset, -day_offset_limit, day_offset_limit);
}

}  // namespace merovan
