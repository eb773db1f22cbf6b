#include "data/day_content.hpp"

#include "data/jewish_history.hpp"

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
    if (texts_sources_ != sources) {
        texts_ = select_daily_texts(overrides, dataset, content_, adar_of_common_year);
        texts_.jewish_history = raw_page_.text();
        texts_sources_ = sources;
    } else {
        // The fallback filter runs on every build, so a copied page navigation is reported at every
        // build while the text stays so; everything else is kept.
        texts_.jewish_history_fallback =
            filter_jewish_history_fallback(jewish_history_fallback_source(overrides, content_));
    }
    return texts_;
}

}  // namespace merovan
