/*
 * Finds the board's fixed wording in two constant tables: an enumerator picks the row and the
 * language picks one of its two columns. The returned views point into string literals, so they
 * stay valid for the whole run.
 */
#include "panels/board_texts.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace merovan {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;  // English, Hebrew

// Rows stand in the order of BoardText's enumerators, because board_text uses the enumerator's
// value as the index: laws_and_customs is 6 and finds the seventh row. An enumerator inserted in
// the middle needs its row at the same place.
constexpr std::array<Pair, 14> texts{{
    {"Jewish History", "יהדות בהיסטוריה"},
    {"Tehillim", "תהילים"},
    {"Daily Study", "שיעורי לימוד"},
    {"Yahrzeits", "ימי המתפללים"},
    {"DONATIONS", "תרומות"},
    {"Daily Thought", "חשיבה יומית"},
    {"Laws and Customs", "הלכות ומנהגים"},
    {"Zmanim", "זמנים"},
    {"Tefillos", "תפילות"},
    {"Classes", "שיעורים"},
    {"Today's Schedule", "לוח היום"},
    {"Disabled in settings", "מושבת בהגדרות"},
    {"No Daily Thought available for this date.", "לא נמצאה חשיבה יומית לתאריך זה"},
    {"No yahrzeits listed", "אין יארצייטן רשומים"},
}};

constexpr std::array<Pair, 3> stream_titles{{
    {"770 LIVE", "770 חי"},
    {"KOTEL LIVE", "הכותל חי"},
    {"LIVE STREAM", "שידור חי"},
}};

std::string_view pick(const Pair& pair, DisplayLanguage language) {
    return language == DisplayLanguage::english ? pair.first : pair.second;
}

}  // namespace

std::string_view board_text(BoardText text, DisplayLanguage language) {
    const auto index = static_cast<std::size_t>(text);
    // A value past the table gives an empty view instead of a read out of bounds.
    return index < texts.size() ? pick(texts[index], language) : std::string_view();
}

std::string_view live_stream_title(WebEmbedPreset preset, DisplayLanguage language) {
    switch (preset) {
        case WebEmbedPreset::live_770: return pick(stream_titles[0], language);
        case WebEmbedPreset::kotel: return pick(stream_titles[1], language);
        case WebEmbedPreset::custom: break;
    }
    return pick(stream_titles[2], language);
}

}  // namespace merovan
