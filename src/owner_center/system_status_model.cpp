/*
 * Turns the live configuration and the current board content into the status rows and short texts,
 * keeping nothing between calls. compute_status_rows decides the simple rows itself and takes the
 * weather, live stream and offline rows from the helpers above it. The offline row depends on
 * read_civil_date, which turns the displayed date text back into a calendar date. The test texts
 * stay absent while their setting is inactive.
 */
#include "owner_center/system_status_model.hpp"

#include "common/version.hpp"
#include "common/white_space.hpp"
#include "content/offline_content.hpp"
#include "owner_center/testing_controls_model.hpp"
#include "stream_presets/stream_presets.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace merovan {
namespace {

constexpr std::string_view hayom_yom_missing = "\xE2\x80\xA6";  // "…" stands for missing content

std::string live_stream_detail(const ExperimentalConfig& experimental) {
    // The name before the slash is detected from the address, while the part after it comes from
    // the separate kind setting, so the two vary independently, as in "Kotel / IFrame".
    if (!experimental.web_embed_enabled) return "Disabled";
    std::string detail;
    switch (detect_stream_preset(experimental.web_embed_url)) {
        case WebEmbedPreset::live_770: detail = "Live770"; break;
        case WebEmbedPreset::kotel: detail = "Kotel"; break;
        case WebEmbedPreset::custom: detail = "Custom"; break;
    }
    detail += " / ";
    detail += experimental.web_embed_kind == WebEmbedKind::iframe ? "IFrame" : "StreamVuDirectHls";
    return detail;
}

StatusRow weather_row(const AppConfig& live, const DisplayData& data) {
    // The order of the tests decides the row: disabled weather is OK even if an error is still
    // stored, and a stored error outranks a load in progress, so the row stays CHECK until
    // last_error is empty.
    if (!live.weather.enabled) return {"Weather", true, "Disabled"};
    if (data.weather.last_error) return {"Weather", false, "NWS request failed"};
    if (data.weather.loading) return {"Weather", true, "Loading forecast"};
    return {"Weather", true, "Forecast active"};
}

StatusRow offline_row(const DisplayData& data, std::chrono::year_month_day today) {
    // The date the board displays comes first, so a shifted board date is judged by its own
    // coverage and not by the system's date.
    const std::chrono::year_month_day content_date = read_civil_date(data.civil_date).value_or(today);
    const std::optional<std::string> notice = offline_content_notice(content_date);
    if (!notice) return {"Offline dataset", true, "Coverage available"};
    // "starts on" and "expired on" both mean the date lies outside the window the content covers.
    const bool ends_soon = notice->starts_with("Offline daily content expires in ");
    // The flag serves as the row's ok value: a notice that coverage is running out keeps the row
    // OK. It hangs on the notice's opening words, so rewording them in offline_content_notice
    // would turn that reminder into CHECK.
    return {"Offline dataset", ends_soon, *notice};
}

// Digits only (no sign, no blanks).
std::optional<int> read_number(std::string_view text) {
    // std::from_chars accepts a leading minus, so the digits are checked first. An empty text
    // passes this loop and is refused by the conversion below.
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string status_version_text() {
    std::string text = "v";
    text += product::version;
    return text;
}

std::vector<StatusRow> compute_status_rows(const AppConfig& live, const DisplayData& data, std::size_t issue_count,
                                           std::chrono::year_month_day today, bool file_loaded) {
    std::vector<StatusRow> rows;
    // The failed load is tested before the issue count, because that count describes the settings
    // in use: with zero issues the row would otherwise say "Valid" while the file on disk is
    // unusable.
    if (!file_loaded)
        rows.push_back({"Configuration", false, "File did not load: last good settings in use"});
    else
        rows.push_back({"Configuration", issue_count == 0,
                        issue_count == 0 ? std::string("Valid") : std::to_string(issue_count) + " issue(s)"});
    rows.push_back({"Zmanim", !data.zmanim.empty(),
                    data.zmanim.empty() ? std::string("Solar calculation unavailable")
                                        : std::to_string(data.zmanim.size()) + " calculated times"});
    const bool study = !is_blank(data.daily_study);
    rows.push_back({"Daily study", study, study ? "Loaded" : "No content for effective date"});
    // Trimming comes before both tests, so blanks around the placeholder do not make it pass for
    // real content.
    const std::string_view hayom_yom = trim(data.hayom_yom_he);
    const bool dataset = !hayom_yom.empty() && hayom_yom != hayom_yom_missing;
    rows.push_back({"Hayom Yom", dataset,
                    dataset ? "Hebrew and English dataset active" : "No dataset content for effective date"});
    rows.push_back(weather_row(live, data));
    // The rule count only informs; the row's state depends on the displayed times alone, so two
    // enabled rules that yield no times give CHECK with "0 displayed, 2 automatic rule(s)".
    std::size_t rules = 0;
    for (const ServiceRule& rule : live.services.rules) rules += rule.enabled ? 1 : 0;
    rows.push_back(
        {"Tefillah schedule", !data.tefillos.empty(),
         std::to_string(data.tefillos.size()) + " displayed, " + std::to_string(rules) + " automatic rule(s)"});
    rows.push_back({"Live stream", true, live_stream_detail(live.experimental)});
    rows.push_back(offline_row(data, today));
    return rows;
}

std::string compute_status_place_line(const AppConfig& live) {
    return live.location.name + " | " + (live.timezone ? *live.timezone : std::string("system timezone"));
}

std::optional<std::chrono::year_month_day> read_civil_date(std::string_view text) {
    static constexpr std::array<std::string_view, 12> months = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December",
    };
    const std::size_t space = text.find(' ');
    const std::size_t comma = text.find(", ");
    // A comma before the first space would make the unsigned length of the day text below wrap
    // around. For "February 3, 2026" the space is at 8 and the comma at 10, so the day has 10 - 8
    // - 1 = 1 character and the year starts at 12.
    if (space == std::string_view::npos || comma == std::string_view::npos || comma < space) return std::nullopt;
    const std::string_view month_name = text.substr(0, space);
    const std::string_view day_text = text.substr(space + 1, comma - space - 1);
    const std::string_view year_text = text.substr(comma + 2);
    unsigned month = 0;
    for (unsigned i = 0; i < months.size(); ++i)
        if (months[i] == month_name) month = i + 1;
    // Month 0 means that no name matched; the match is exact, including case. The limits on length
    // keep the numbers small, and "03" is refused for its leading zero.
    if (month == 0 || day_text.empty() || day_text.size() > 2 || day_text[0] == '0' || year_text.size() != 4)
        return std::nullopt;
    const auto day = read_number(day_text);
    const auto year = read_number(year_text);
    if (!day || !year) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{month},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // The parts can each look right and still name no real day, such as February 30.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<std::string> compute_test_offset_text(std::int32_t test_day_offset) {
    if (test_day_offset == 0) return std::nullopt;
    // std::to_string writes the minus itself, so only a positive offset needs a sign added: 3
    // gives "+3" and -2 gives "-2".
    return "test offset: " + std::string(test_day_offset > 0 ? "+" : "") + std::to_string(test_day_offset) + " day(s)";
}

std::optional<std::string> compute_test_time_text(const std::optional<std::chrono::nanoseconds>& time_override) {
    if (!time_override) return std::nullopt;
    return "test time: " + hh_mm_ss_text(*time_override);
}

}  // namespace merovan
