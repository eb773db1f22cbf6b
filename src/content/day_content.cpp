#include "content/day_content.hpp"

namespace merovan {

DayContent::DayContent(const AppConfig& config, ResourceSearchFolders folders)
    : content_(config.content),
      overrides_(make_day_overrides_cache({config.overrides.enabled, config.overrides.dir}, folders)),
      dataset_(make_hayom_yom_cache({config.datasets.hayom_yom_enabled, config.datasets.hayom_yom_dir}, folders)),
      raw_page_(config.datasets.day_raw_enabled, config.datasets.day_raw_dir, std::move(folders)) {}

const DailyTexts& DayContent::update(std::chrono::year_month_day today, Instant now,
                                     const std::optional<HebrewDate>& hebrew_date) {
    const bool adar_of_common_year = hebrew_date && is_adar_of_common_year(*hebrew_date);
    const auto& overrides = overrides_.update(today, now);
    const auto& dataset = dataset_.update(today, now);
    raw_page_.update(today);

    // The raw page is made again only on a new date, so its date stands for its text.
    const Sources sources{overrides_.generation(), dataset_.generation(), adar_of_common_year, today};
    // Selecting also reports a fallback text that is a copy of a site's navigation. Doing it only when a
    // source changes reports it once per change: at every build it would write a WARN line every second
    // for as long as the owner's text stays so.
    if (texts_sources_ != sources) {
        texts_ = select_daily_texts(overrides, dataset, content_, adar_of_common_year);
        texts_.jewish_history = raw_page_.text();
        texts_sources_ = sources;
    }
    return texts_;
}

}  // namespace merovan
