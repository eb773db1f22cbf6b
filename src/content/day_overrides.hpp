#pragma once
// The two per-date content files, one UTF-8 TOML document per civil date ("2026-02-13.toml"):
// the owner's day override, which can replace any daily text of the board, and the shipped Hayom Yom
// dataset. Every key is optional; a key present with an empty string is given (it blanks its field).
// Unknown keys are ignored whatever their value; a known key of the wrong type, bytes that are not
// UTF-8 or any TOML error make the whole file unreadable.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// One day's override file.
struct DayOverrides {
    std::optional<std::string> yom_chabad_he;
    std::optional<std::string> hayom_yom_he;
    std::optional<std::string> hayom_yom_en;
    std::optional<std::string> tehillim_he;  // replaces the computed Tehillim of the day
    std::optional<std::string> shiurei_limud_he;
    std::optional<std::string> jewish_history_he;
    std::optional<std::string> daily_thought_he;
    std::optional<std::string> laws_and_customs_he;
    std::optional<std::vector<std::string>> mispalelim_he;
    std::optional<std::string> ticker_text;  // replaces the ticker's base text
    std::optional<std::string> bottom_status_he;

    bool operator==(const DayOverrides&) const = default;
};

/// One day's Hayom Yom dataset file.
struct HayomYomDataset {
    std::optional<std::string> hayom_yom_he;
    std::optional<std::string> hayom_yom_en;

    bool operator==(const HayomYomDataset&) const = default;
};

/// Reads a day override file's bytes; the error is a one-line text for the log.
std::expected<DayOverrides, std::string> parse_day_overrides(std::string_view bytes);

/// Reads a Hayom Yom dataset file's bytes; the error is a one-line text for the log.
std::expected<HayomYomDataset, std::string> parse_hayom_yom_dataset(std::string_view bytes);

}  // namespace merovan
