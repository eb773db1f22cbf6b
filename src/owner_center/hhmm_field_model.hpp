#pragma once
// The 12-hour time picker that edits a 24-hour "HH:MM" text (tefillah and class times).
//
//   the text (trimmed)             the field shows
//   ----------------------------   ------------------------------------------------------------
//   reads as "H:M" (0-23, 0-59)    hour 1..12, minute 00..59, AM/PM; a change rewrites the text
//   anything else                  the text itself and "Use HH:MM until corrected"
//   being typed into               the text itself until it loses focus, even once it reads
//
// Nothing rewrites the text while the owner only looks at it (spaces included).

#include <optional>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view hhmm_text_hint = "8:15 AM";
inline constexpr std::string_view hhmm_invalid_note = "Use HH:MM until corrected";

/// The picker's three values.
struct Clock12 {
    int hour12 = 12;  // 1..12
    int minute = 0;   // 0..59
    bool pm = false;  // 12:00 and later

    bool operator==(const Clock12&) const = default;
};

/// The picker's values of a time text; none when the trimmed text is not "H:M" with one or two
/// digits each, hour 0..23 and minute 0..59.
std::optional<Clock12> read_clock12(std::string_view text);

/// The 24-hour text of picker values: "HH:MM" (12 AM is 00, 12 PM is 12). An hour outside 1..12
/// or a minute outside 0..59 is held to its range.
std::string clock12_text(const Clock12& clock);

/// True when the field shows its text field: the text does not read, or the owner is typing in it.
bool hhmm_shows_text(std::string_view text, bool text_field_active);

/// After the pickers were drawn: the text rewritten when a value differs from what it showed,
/// the text unchanged (spaces and all) otherwise.
void update_hhmm_text(std::string& text, const Clock12& shown, const Clock12& picked);

}  // namespace merovan
