#pragma once
// The configuration's enumerations. Each value is stored in the file as its snake_case name
// (the names and the aliases reading also accepts are listed in config/config_schema.hpp).

#include "common/language.hpp"
#include "stream_presets/stream_presets.hpp"

#include <cstdint>

namespace merovan {

enum class ExternalDisplayMode : std::uint8_t { automatic, device_only, system_mirror };

/// A weekday of a tefillah rule's `days` list.
enum class ScheduleDay : std::uint8_t { sunday, monday, tuesday, wednesday, thursday, friday, saturday };

enum class ServiceKind : std::uint8_t { shacharis, mincha, maariv };

/// The sun time a tefillah rule counts from.
enum class ScheduleAnchor : std::uint8_t {
    sunrise,
    chatzos,         // sunrise + day length / 2
    mincha_gedolah,  // sunrise + 13/24 of the day length
    sunset,
    tzeis,  // sunset + zmanim.tzeis_minutes_after_sunset
};

enum class ScheduleRounding : std::uint8_t {
    none,
    nearest,  // the nearer multiple of the step; half-way goes up
    up,
    down,
};

/// Colour palette and board design; `heritage` alone selects the bar look, `paper_light` alone is light.
enum class ThemePreset : std::uint8_t { heritage, classic_dark, steel_blue, forest, high_contrast, paper_light };

enum class FontPreset : std::uint8_t { noto_sans_hebrew, david_libre, original_david, custom };

enum class LogoPosition : std::uint8_t { left, center, right };

enum class WebEmbedReplacePanel : std::uint8_t { jewish_history, hayom_yom_hebrew, hayom_yom_english };

enum class PaymentReplacePanel : std::uint8_t {
    jewish_history,
    hayom_yom_hebrew,
    hayom_yom_english,
    tehillim,
    daily_study,
    mispalelim,
};

}  // namespace merovan
