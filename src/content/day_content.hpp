#pragma once
// The per-date content of the live provider: the day override and Hayom Yom dataset caches, the raw
// day page's Jewish History text, and the daily texts selected and cleaned from them.
//
// The provider calls `update` once per build (once per second of effective time). The disk is looked
// at only as DayFileCache and DayRawPageCache allow; the texts are selected and cleaned again only
// when one of their sources changed, so an unchanged day costs a few comparisons per build.

#include "common/instant.hpp"
#include "common/resource_path.hpp"
#include "config/app_config.hpp"
#include "content/daily_texts.hpp"
#include "content/day_file_cache.hpp"
#include "content/day_raw_page.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <tuple>

namespace merovan {

class DayContent {
public:
    /// Copies what it needs of the configuration (`overrides`, `datasets`, `content`).
    DayContent(const AppConfig& config, ResourceSearchFolders folders);

    /// The day-file steps of the build for the effective instant `now`, whose local civil date is `today`,
    /// then the day's texts. `hebrew_date`: the Hebrew date of `today`, when the calendar gives one (on a
    /// day of Adar in a common year the Hayom Yom texts may carry two entries).
    const DailyTexts& update(std::chrono::year_month_day today, Instant now,
                             const std::optional<HebrewDate>& hebrew_date);

    /// The day override of the current date, if one was read (also gives `tehillim_he` and `ticker_text`).
    const std::optional<DayOverrides>& overrides() const { return overrides_.record(); }
    const std::optional<HayomYomDataset>& hayom_yom_dataset() const { return dataset_.record(); }
    const DailyTexts& texts() const { return texts_; }

    /// File reads so far, per kind (for tests and the status window).
    std::uint64_t override_reads() const { return overrides_.read_count(); }
    std::uint64_t dataset_reads() const { return dataset_.read_count(); }
    std::uint64_t raw_page_reads() const { return raw_page_.read_count(); }

private:
    ContentConfig content_;
    DayOverridesCache overrides_;
    HayomYomCache dataset_;
    DayRawPageCache raw_page_;
    // What the texts were made from: the record generations, the Adar flag and the raw page's date.
    using Sources = std::tuple<std::uint64_t, std::uint64_t, bool, std::optional<std::chrono::year_month_day>>;
    std::optional<Sources> texts_sources_;
    DailyTexts texts_;
};

}  // namespace merovan
