#pragma once
// The live provider's cache of the day's Jewish History text, extracted from the raw day page
// "YYYY-MM-DD.html" of the `day_raw_dir` folder. The page is read at most once per date: a page
// added or fixed later that day is seen on the next date or by a new provider. A missing or
// unreadable page, or one without entries, gives the empty text, silently.

#include "common/resource_path.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace merovan {

class DayRawPageCache {
public:
    DayRawPageCache(bool enabled, std::string dir, ResourceSearchFolders folders);

    /// The raw-page step of a build whose local civil date is `today`; returns the day's text.
    const std::string& update(std::chrono::year_month_day today);

    const std::string& text() const { return text_; }
    /// Number of page reads attempted since construction.
    std::uint64_t read_count() const { return read_count_; }

private:
    bool enabled_;
    std::string dir_;
    ResourceSearchFolders folders_;
    std::optional<std::chrono::year_month_day> cached_date_;
    std::string text_;
    std::uint64_t read_count_ = 0;
};

}  // namespace merovan
