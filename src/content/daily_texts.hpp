#pragma once
// The day's texts of the board, each from the first source that gives it, then cleaned:
//
//   field                     | sources in order                              | then
//   --------------------------+-----------------------------------------------+---------------------------
//   yom_chabad                | override, content                             | as is
//   hayom_yom_he              | override, dataset, content                    | clean_dataset_text (*)
//   hayom_yom_en              | override, dataset, content                    | normalize_dataset_paragraphs (*)
//   tehillim                  | override, else the computed text of the day   | as is
//   daily_study               | override `shiurei_limud_he`, content          | as is
//   jewish_history_fallback   | override, content                             | navigation and link filter
//   daily_thought             | override, content                             | as is
//   laws_and_customs          | override, content                             | as is
//   mispalelim                | override, content                             | as is (a list)
//   ticker base               | override, else the provider's own base        | notices added by the provider
//   bottom status (owner)     | override, content                             | split and joined by the status line
//
// (*) On a day of Adar in a common year the two Hayom Yom texts may carry both Adar entries; see
// compose_hayom_yom. An override key given as the empty string is used and blanks its field.

#include "calendar/hebrew_calendar.hpp"
#include "config/app_config.hpp"
#include "content/day_overrides.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

struct DailyTexts {
    std::string yom_chabad;
    std::string hayom_yom_he;
    std::string hayom_yom_en;
    std::optional<std::string> tehillim;  // the override's text; absent: the computed Tehillim is shown
    std::string daily_study;
    std::string jewish_history_fallback;
    std::string jewish_history;  // extracted from the day's raw page (filled by DayContent)
    std::string daily_thought;
    std::string laws_and_customs;
    std::vector<std::string> mispalelim;
    std::optional<std::string> ticker_text;  // the override's base ticker text, replacing the provider's
    std::string bottom_status;               // the owner's part of the notice bar, before splitting

    bool operator==(const DailyTexts&) const = default;
};

struct HayomYomTexts {
    std::string he;
    std::string en;

    bool operator==(const HayomYomTexts&) const = default;
};

/// True on a day of Adar in a common (12-month) year, 3764 or later: the days whose Hayom Yom dataset
/// text may hold the entries of both Adars.
bool is_adar_of_common_year(const HebrewDate& date);

/// The cleaned Hayom Yom texts from the selected Hebrew and English texts. With `adar_of_common_year`
/// (the Hebrew date is in Adar of a 12-month year, year 3764 or later) a Hebrew text that holds the
/// Adar II entry after the Adar I entry gives "אדר א׳:\n..\n\nאדר ב׳:\n.." and "Adar I:\n..\n\nAdar II:\n..";
/// otherwise the plain cleaned texts.
HayomYomTexts compose_hayom_yom(std::string_view he, std::string_view en, bool adar_of_common_year);

/// Every field of the table above. `overrides` and `dataset` are the cached records of the day, if any.
/// Logs a WARN when the fallback Jewish History text is a copy of a site's navigation.
DailyTexts select_daily_texts(const std::optional<DayOverrides>& overrides,
                              const std::optional<HayomYomDataset>& dataset, const ContentConfig& content,
                              bool adar_of_common_year);

}  // namespace merovan
