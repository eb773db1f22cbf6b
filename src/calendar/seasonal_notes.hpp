#pragma once
// The notice-bar line: the seasonal changes of the prayers, the owner's notices, then the Molad line.

#include <chrono>
#include <string>
#include <string_view>

namespace merovan {

/// Joins the items of the notice line: " • " (blank, U+2022, blank).
inline constexpr std::string_view notice_separator = " \u2022 ";

/// Both texts trimmed of Unicode white space; "a • b" when both are non-empty, else the one that is.
std::string join_optional_texts(std::string_view a, std::string_view b);

/// The prayer notes of the day, always two or three: wind or dew, rain or blessing (diaspora rules
/// start the rain in December), and "א"א תחנון" on days without Tachanun.
std::string compute_seasonal_notes(std::chrono::sys_days today, bool israel);

/// The owner's notice text split at "•", trimmed, with empty pieces and pieces naming a note the
/// board writes itself ("משיב הרוח", "מוריד הטל", "ותן טל ומטר", "ותן ברכה", "מולד", "תחנון") dropped.
std::string owner_notice_items(std::string_view owner_text);

/// `bottom_status`: the notes, the owner's items and the Molad line, joined.
std::string compute_bottom_status(std::string_view seasonal_notes, std::string_view owner_text,
                                  std::string_view molad_line);

}  // namespace merovan
