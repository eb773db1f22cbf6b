#pragma once
// The Shiurim and Weekly content pages (and the Advanced "Classes" and "Content (Panels)" lists)
// without the toolkit: the new classes, the card titles, the two names boxes and their rows.
//
// A names box edits one entry of `content.mispalelim_he` as rows, one per line. Splitting at
// every line feed and joining with one gives the text back unchanged, so drawing a box never
// changes the working copy by itself:
//
//   stored text        rows                 after "+ Add row"      after removing row 2
//   -----------------  -------------------  ---------------------  -----------------------
//   ""                 [""]                 "\n"                   -
//   "a\nb\nc"          ["a", "b", "c"]      "a\nb\nc\n"            "a\nc"
//   "a\n"              ["a", ""]            "a\n\n"                "a"

#include "config/app_config.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// "+ Add shiur" on the Shiurim page: 19:00, "שיעור".
ClassItem new_shiur();
/// "Add class" in the Advanced "Classes" section: 00:00, "שיעור".
ClassItem new_advanced_class();

/// "Shiur 1" for the first class card.
std::string shiur_card_title(std::size_t index);

/// The hint of an empty class title: "לדוגמה: חסידות".
inline constexpr std::string_view shiur_title_hint =
    "\xD7\x9C\xD7\x93\xD7\x95\xD7\x92\xD7\x9E\xD7\x94: "
    "\xD7\x97\xD7\xA1\xD7\x99\xD7\x93\xD7\x95\xD7\xAA";

/// Makes the yahrzeit boxes exactly two entries (missing ones empty, later ones dropped). True
/// when the list changed.
bool fit_names_boxes(std::vector<std::string>& boxes);

/// The rows of a names box: its text split at every line feed (an empty text is one empty row).
std::vector<std::string> names_box_rows(std::string_view text);
/// The text of a names box: its rows joined with one line feed between each two.
std::string join_names_box_rows(const std::vector<std::string>& rows);

/// The Weekly content page puts its two boxes side by side from 640 points of width.
bool names_boxes_side_by_side(float available_width);

}  // namespace merovan
