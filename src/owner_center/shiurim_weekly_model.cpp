/*
 * Plain text and list helpers that keep no state; names_box_rows and join_names_box_rows are exact
 * inverses, which the pages rely on when they redraw.
 */
#include "owner_center/shiurim_weekly_model.hpp"

namespace merovan {
namespace {

constexpr std::string_view shiur_word = "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8";  // שיעור

}  // namespace

ClassItem new_shiur() { return ClassItem{"19:00", std::string(shiur_word)}; }

ClassItem new_advanced_class() { return ClassItem{"00:00", std::string(shiur_word)}; }

std::string shiur_card_title(std::size_t index) { return "Shiur " + std::to_string(index + 1); }

bool fit_names_boxes(std::vector<std::string>& boxes) {
    // A list that already has two entries reports no change; one entry gains an empty second, and
    // five lose the last three.
    if (boxes.size() == 2) return false;
    boxes.resize(2);
    return true;
}

std::vector<std::string> names_box_rows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The piece after the last line feed is added even when empty; skipping it would lose a
        // trailing line feed on joining.
        if (end == std::string_view::npos) {
            rows.emplace_back(text.substr(start));
            return rows;
        }
        rows.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string join_names_box_rows(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += '\n';
        text += rows[i];
    }
    return text;
}

bool names_boxes_side_by_side(float available_width) { return available_width >= 640.0F; }

}  // namespace merovan
