/*
 * Keeps one extracted text per date: the first build of a date looks for the page, later builds
 * return the stored text.
 */
#include "content/day_raw_page.hpp"

#include "common/file_io.hpp"
#include "common/utf8.hpp"
#include "content/day_file_name.hpp"
#include "content/jewish_history.hpp"

namespace merovan {

DayRawPageCache::DayRawPageCache(bool enabled, std::string dir, ResourceSearchFolders folders)
    : enabled_(enabled), dir_(std::move(dir)), folders_(std::move(folders)) {}

const std::string& DayRawPageCache::update(std::chrono::year_month_day today) {
    if (cached_date_ == today) return text_;
    // Set before the early returns, so a failed lookup or read also counts as done for this date.
    cached_date_ = today;
    text_.clear();
    if (!enabled_) return text_;
    const auto path = resolve_resource_path(folders_, dir_, day_file_name(today, ".html"), "day_raw");
    if (!path) return text_;
    ++read_count_;
    const auto bytes = read_file_bytes(*path, max_day_file_bytes);
    if (!bytes) return text_;  // silently: the card shows the fallback text
    // Invalid bytes go through a decode and encode first, so the extraction works on UTF-8.
    const std::string page = is_valid_utf8(*bytes) ? *bytes : encode_utf8(decode_utf8(*bytes));
    text_ = extract_jewish_history(page);
    return text_;
}

}  // namespace merovan
