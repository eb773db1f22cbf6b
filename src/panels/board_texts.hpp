#pragma once
// The board's own titles and messages, each in English and Hebrew. Texts of the board data (the
// weekday, the Hayom Yom titles) are not here: they come with the day.

#include "common/language.hpp"
#include "stream_presets/stream_presets.hpp"

#include <cstdint>
#include <string_view>

namespace merovan {

enum class BoardText : std::uint8_t {
    jewish_history,        // "Jewish History" / "יהדות בהיסטוריה"
    tehillim,              // "Tehillim" / "תהילים"
    daily_study,           // "Daily Study" / "שיעורי לימוד"
    yahrzeits,             // "Yahrzeits" / "ימי המתפללים"
    donations,             // "DONATIONS" / "תרומות"
    daily_thought,         // "Daily Thought" / "חשיבה יומית"
    laws_and_customs,      // "Laws and Customs" / "הלכות ומנהגים"
    zmanim,                // "Zmanim" / "זמנים"
    tefillos,              // "Tefillos" / "תפילות"
    classes,               // "Classes" / "שיעורים"
    todays_schedule,       // the accent look's times header
    disabled_in_settings,  // the switched-off Jewish History card
    no_daily_thought,      // a blank Daily Thought
    no_yahrzeits,          // the Yahrzeits panel with no names
};

/// The text in the board language.
std::string_view board_text(BoardText text, DisplayLanguage language);

/// The live-stream card's title for the preset its address belongs to.
std::string_view live_stream_title(WebEmbedPreset preset, DisplayLanguage language);

}  // namespace merovan
