#pragma once
// Cleaning of the offline dataset texts, which were made from an outside site's pages and carry its
// page furniture: a date heading, the day's lesson block, English weekday headings inside the Hebrew
// text, footnote markers and lists, HTML tags and entities, byte-order marks and typographic dashes.
// Pure functions; the fixed patterns are compiled once.

#include <cstdint>
#include <string>
#include <string_view>

namespace merovan {

/// The text without leading and trailing Unicode white space and U+FEFF (a view into it).
std::string_view trim_text_with_bom(std::string_view text);

/// True when the line is page furniture of the Hebrew text: "FOOTNOTES", a line beginning with
/// "Compiled and arranged by", "Torah lessons:", "Tehillim:" or "Tanya:", or an English weekday
/// heading ("Sunday " .. "Saturday "). Compared after trimming, exact case.
bool is_dataset_header_line(std::string_view line);

/// 2 points per Hebrew letter or mark (U+0590..U+05FF, U+FB1D..U+FB4F) minus 3 per ASCII letter.
std::int64_t script_score(std::string_view text);

/// The Hebrew Hayom Yom text: starts at the most Hebrew date heading, without the lesson block,
/// the header lines and, when Latin outweighs Hebrew, every line holding an ASCII letter.
std::string clean_dataset_text(std::string_view text);

/// The English Hayom Yom text: without the lesson block, the date heading and the footnotes.
std::string normalize_dataset_paragraphs(std::string_view text);

/// The text without its footnote section, reference numbers and numbered note list, with zero-width
/// characters removed, narrow and no-break spaces made blanks and every kind of dash made "-".
std::string remove_footnotes(std::string_view text);

/// The text without HTML tags (removed, not replaced by a blank) and with the eight entities of
/// decode_html_entities decoded; not trimmed.
std::string strip_html(std::string_view text);

}  // namespace merovan
