#pragma once
// What the board's drawing tests draw: a day with titles, three lists (one empty) and two names, in
// English unless a test asks for Hebrew; and a stand-in for shaping, which reverses the characters
// of a text with a Hebrew letter (the visual order of the board's one-line Hebrew titles).

#include "board/display_data.hpp"
#include "common/utf8.hpp"
#include "config/app_config.hpp"
#include "text/bidi_text.hpp"

#include <string>
#include <string_view>

namespace merovan::testing {

inline DisplayData board_data() {
    DisplayData data;
    data.weekday_en = "Monday";
    data.hayom_yom_title_he = std::string(hayom_yom_hebrew_title);
    data.hayom_yom_title_en = std::string(hayom_yom_english_title);
    data.zmanim = {TimeRow{"6:05", "Sunrise", {}, false}, TimeRow{"12:01", "Chatzos", {}, true}};
    data.tefillos = {TimeRow{"7:00 am", "Shacharis", {}, false}};
    data.mispalelim = {"Reuven ben Yaakov", "Sarah bas Avraham"};
    data.show_jewish_history_panel = true;
    return data;
}

inline AppConfig board_config(ThemePreset theme, DisplayLanguage language = DisplayLanguage::english) {
    AppConfig config;
    config.ui.theme = theme;
    config.ui.language = language;
    return config;
}

/// The text with its characters reversed when it holds a Hebrew letter (kept in `storage`).
inline std::string_view reversed_hebrew(std::string_view text, std::string& storage) {
    if (!contains_hebrew_letter(text)) return text;
    const std::u32string characters = decode_utf8(text);
    storage = encode_utf8(std::u32string(characters.rbegin(), characters.rend()));
    return storage;
}

}  // namespace merovan::testing
