/*
 * Picks the day's texts from the override, dataset and settings records by presence, then cleans
 * the Hayom Yom pair and the history fallback. select_daily_texts drives the work and passes the
 * chosen Hebrew and English to compose_hayom_yom, which cleans both and, for an Adar day of a
 * common year, asks split_adar_entries for a second entry inside the raw Hebrew. The splitter
 * gives nothing unless it finds three non-empty parts, and the plain cleaned texts are then kept.
 */
#include "content/daily_texts.hpp"

#include "common/white_space.hpp"
#include "content/dataset_text.hpp"
#include "content/jewish_history.hpp"
#include "content/text_lines.hpp"

#include <algorithm>
#include <initializer_list>

namespace merovan {
namespace {

using Lines = std::vector<std::string_view>;

bool contains_any(std::string_view line, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view p) { return line.find(p) != std::string_view::npos; });
}

bool begins_with_any(std::string_view line, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return line_begins_with(line, p); });
}

std::string trimmed_join(Lines::const_iterator first, Lines::const_iterator last) {
    return std::string(trim(join_lines(Lines(first, last))));
}

// The English heading of the Adar II entry: "Shabbat" counts here, unlike in the header-line filter.
bool is_adar_two_english_heading(std::string_view line) {
    return begins_with_any(line, {"Sunday ", "Monday ", "Tuesday ", "Wednesday ", "Thursday ", "Friday ", "Saturday ",
                                  "Shabbat "}) &&
           contains_any(line, {"Adar Sheini", "Adar Sheni", "Adar II"});
}

bool is_adar_two_hebrew_heading(std::string_view line) {
    return line_begins_with(line, "יום ") && contains_any(line, {"אדר שני", "אדר ב"});
}

// A line opening with "יום " counts too, so the English part stops at a Hebrew date heading even
// without a credit or footnote line.
bool ends_english_entry(std::string_view line) {
    return line_begins_with(line, "Compiled and arranged by") || trim_start(line) == "FOOTNOTES" ||
           line_begins_with(line, "יום ");
}

/// The three raw parts of a Hebrew text that carries both Adar entries, if it does.
struct AdarParts {
    std::string adar_one_he;
    std::string adar_two_en;
    std::string adar_two_he;
};

std::optional<AdarParts> split_adar_entries(std::string_view he) {
    const Lines lines = split_lines(he);
    const auto english = std::find_if(lines.begin(), lines.end(), is_adar_two_english_heading);
    // Searching backwards makes the last matching Hebrew heading win. base() points one past the
    // element found, hence the std::prev below.
    const auto hebrew_from_end = std::find_if(lines.rbegin(), lines.rend(), is_adar_two_hebrew_heading);
    if (english == lines.end() || hebrew_from_end == lines.rend()) return std::nullopt;
    const auto hebrew = std::prev(hebrew_from_end.base());
    if (english == lines.begin() || hebrew <= english) return std::nullopt;

    AdarParts parts;
    parts.adar_one_he = trimmed_join(lines.begin(), english);
    if (parts.adar_one_he.empty()) return std::nullopt;
    const auto english_start = std::next(english);
    if (ends_english_entry(*english_start)) return std::nullopt;  // the Hebrew heading ends it at the latest
    const auto english_end = std::find_if(english_start, lines.end(), ends_english_entry);
    parts.adar_two_en = trimmed_join(english_start, english_end);
    parts.adar_two_he = trimmed_join(std::next(hebrew), lines.end());
    if (parts.adar_two_en.empty() || parts.adar_two_he.empty()) return std::nullopt;
    return parts;
}

// Returns a reference to one of its arguments, so both must outlive the result; a temporary
// fallback would leave it dangling.
template <class T>
const T& first_given(const std::optional<T>& preferred, const T& fallback) {
    return preferred ? *preferred : fallback;
}

}  // namespace

// The year's length is not looked at: the test relies on HebrewMonth::adar not being used for a
// 13-month year.
bool is_adar_of_common_year(const HebrewDate& date) {
    return date.month == HebrewMonth::adar && date.year >= first_supported_hebrew_year;
}

HayomYomTexts compose_hayom_yom(std::string_view he, std::string_view en, bool adar_of_common_year) {
    HayomYomTexts texts{clean_dataset_text(he), normalize_dataset_paragraphs(en)};
    if (!adar_of_common_year) return texts;
    const auto parts = split_adar_entries(he);
    if (!parts) return texts;

    const std::string he1 = clean_dataset_text(parts->adar_one_he);
    const std::string he2 = clean_dataset_text(parts->adar_two_he);
    // Each language is decided by itself: if cleaning empties a Hebrew part, the Hebrew stays
    // plain while the English may still be joined.
    if (!he1.empty() && !he2.empty()) texts.he = "אדר א׳:\n" + he1 + "\n\nאדר ב׳:\n" + he2;
    const std::string& en1 = texts.en;  // the whole English selection, cleaned
    const std::string en2 = normalize_dataset_paragraphs(parts->adar_two_en);
    // en1 refers to texts.en itself; the joined string is complete before the assignment replaces
    // it.
    if (!en1.empty() && !en2.empty()) texts.en = "Adar I:\n" + en1 + "\n\nAdar II:\n" + en2;
    return texts;
}

DailyTexts select_daily_texts(const std::optional<DayOverrides>& overrides,
                              const std::optional<HayomYomDataset>& dataset, const ContentConfig& content,
                              bool adar_of_common_year) {
    static const DayOverrides no_overrides;
    static const HayomYomDataset no_dataset;
    const DayOverrides& o = overrides ? *overrides : no_overrides;
    const HayomYomDataset& d = dataset ? *dataset : no_dataset;

    DailyTexts texts;
    texts.yom_chabad = first_given(o.yom_chabad_he, content.yom_chabad_he);
    // The two languages are chosen separately and may come from different sources. A dataset text
    // that is present but empty still wins over the settings text.
    const std::string& he = first_given(o.hayom_yom_he, first_given(d.hayom_yom_he, content.hayom_yom_he));
    const std::string& en = first_given(o.hayom_yom_en, first_given(d.hayom_yom_en, content.hayom_yom_en));
    HayomYomTexts hayom_yom = compose_hayom_yom(he, en, adar_of_common_year);
    texts.hayom_yom_he = std::move(hayom_yom.he);
    texts.hayom_yom_en = std::move(hayom_yom.en);
    // Copied as an optional without a fallback, so an absent override stays distinct from an empty
    // one.
    texts.tehillim = o.tehillim_he;
    texts.daily_study = first_given(o.shiurei_limud_he, content.shiurei_limud_he);
    texts.jewish_history_fallback =
        filter_jewish_history_fallback(first_given(o.jewish_history_he, content.jewish_history_he));
    texts.daily_thought = first_given(o.daily_thought_he, content.daily_thought_he);
    texts.laws_and_customs = first_given(o.laws_and_customs_he, content.laws_and_customs_he);
    texts.mispalelim = first_given(o.mispalelim_he, content.mispalelim_he);
    texts.ticker_text = o.ticker_text;
    texts.bottom_status = first_given(o.bottom_status_he, content.bottom_status_he);
    return texts;
}

}  // namespace merovan
