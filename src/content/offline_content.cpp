/*
 * Reads the date window of the offline day pages out of a small "key = value" manifest and turns
 * it into a warning for the board. The path runs from the manifest text through manifest_date,
 * which finds the line of a key, to parse_date, which accepts only a complete, real date.
 * offline_content_notice then compares today with both ends of the window. Anything unreadable on
 * the way ends as "nothing", so a broken manifest gives no notice.
 */
#include "content/offline_content.hpp"

#include "common/white_space.hpp"
#include "content/day_file_name.hpp"
#include "content/text_lines.hpp"

#include <charconv>

namespace merovan {
namespace {

// A date written "%Y-%m-%d": digits, "-", one or two digits, "-", one or two digits; a real date.
std::optional<std::chrono::year_month_day> parse_date(std::string_view text) {
    // Takes one number off the front of `text`, which the lambdas share by reference, so the calls
    // below must run in the order year, dash, month, dash, day.
    const auto number = [&](std::size_t max_digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const auto used = static_cast<std::size_t>(end - text.data());
        // from_chars accepts a leading minus sign, so signs are refused here. The test of `used`
        // comes first and keeps front() from being called on an empty text.
        if (error != std::errc() || used == 0 || used > max_digits || text.front() == '-' || text.front() == '+')
            return std::nullopt;
        text.remove_prefix(used);
        return value;
    };
    const auto dash = [&] {
        if (text.empty() || text.front() != '-') return false;
        text.remove_prefix(1);
        return true;
    };
    const auto year = number(5);
    if (!year || !dash()) return std::nullopt;
    const auto month = number(2);
    if (!month || !dash()) return std::nullopt;
    const auto day = number(2);
    // Text left over after the day makes the whole date invalid, as in "2026-02-12x".
    if (!day || !text.empty()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Catches days that parse but do not exist, such as 2026-02-30.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string_view strip_quotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

}  // namespace

const std::string_view day_raw_manifest_text =
    "schema_version = 1\n"
    "generated_at = \"2026-02-13\"\n"
    "source = \"https://www.chabad.org/calendar/view/day.asp\"\n"
    "start_date = \"2026-02-12\"\n"
    "end_date = \"2029-02-11\"\n"
    "expected_days = 1096\n";

// The first line with the key ends the search even when its value is not a date: the result is
// then nothing, and later lines with the same key are not tried.
std::optional<std::chrono::year_month_day> manifest_date(std::string_view manifest, std::string_view key) {
    for (const std::string_view line : split_lines(manifest)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        if (trim(line.substr(0, equals)) != key) continue;
        return parse_date(strip_quotes(trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

std::optional<std::chrono::year_month_day> day_raw_manifest(std::string_view key) {
    return manifest_date(day_raw_manifest_text, key);
}

std::string iso_date_text(std::chrono::year_month_day date) { return day_file_name(date, ""); }

std::optional<std::string> offline_content_notice(std::string_view manifest, std::chrono::year_month_day today) {
    const auto start = manifest_date(manifest, "start_date");
    const auto end = manifest_date(manifest, "end_date");
    if (!start || !end) return std::nullopt;
    if (std::chrono::sys_days(today) < std::chrono::sys_days(*start))
        return "Offline daily content starts on " + iso_date_text(*start);
    if (std::chrono::sys_days(today) > std::chrono::sys_days(*end))
        return "Offline daily content expired on " + iso_date_text(*end);
    const auto days_left = (std::chrono::sys_days(*end) - std::chrono::sys_days(today)).count();
    // Both ends of the window belong to it. With the end at 2029-02-11, 2028-11-12 has 91 days
    // left and gives nothing, the next day gives "90 days", and the last day itself gives "0
    // days".
    if (days_left >= 91) return std::nullopt;
    return "Offline daily content expires in " + std::to_string(days_left) + " days (" + iso_date_text(*end) + ")";
}

std::optional<std::string> offline_content_notice(std::chrono::year_month_day today) {
    return offline_content_notice(day_raw_manifest_text, today);
}

}  // namespace merovan
