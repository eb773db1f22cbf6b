/*
 * Decides at each build whether the day's file must be looked at, read or forgotten, and hands new
 * bytes to the parsing cache as an Outcome. The tests in check run from the cheapest to the
 * dearest: switch, elapsed time, path lookup, modification time, read. The date, path and time of
 * the last read are the shared state that lets a later check stop early, and clear drops the path
 * and time. A parse failure is reported after check has returned and relies on the time stored
 * there.
 */
#include "content/day_file_cache.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "content/day_file_name.hpp"

#include <system_error>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::data";
constexpr auto check_interval = std::chrono::seconds(5);

}  // namespace

DayFileWatch::DayFileWatch(DayFileKind kind, DayFileSettings settings, ResourceSearchFolders folders)
    : kind_(kind), settings_(std::move(settings)), folders_(std::move(folders)) {}

DayFileWatch::Outcome DayFileWatch::clear(std::chrono::year_month_day today) {
    cached_date_ = today;
    known_path_.reset();
    known_modified_.reset();
    return {Change::cleared, {}, {}};
}

void DayFileWatch::warn_once(std::string message, std::optional<std::filesystem::file_time_type> modified) {
    // Both the text and the time must match to stay silent: a file saved again with the same fault
    // is logged again.
    if (reported_message_ == message && reported_modified_ == modified) return;
    log::warn(log_target, message);
    reported_message_ = std::move(message);
    reported_modified_ = modified;
}

DayFileWatch::Outcome DayFileWatch::check(std::chrono::year_month_day today, Instant now) {
    if (!settings_.enabled) {
        reported_message_.reset();
        return clear(today);
    }
    // A new date skips the wait. After a check at 10:00:00, builds up to 10:00:04 end here and the
    // one at 10:00:05 goes on.
    if (cached_date_ == today && last_check_ && now - *last_check_ < check_interval) return {};
    last_check_ = now;

    const auto path = resolve_resource_path(folders_, settings_.dir, day_file_name(today, ".toml"), kind_.label);
    if (!path) {
        reported_message_.reset();
        return clear(today);
    }

    std::error_code error;
    // Taken before the read, so a write that comes in between shows as a different time at the
    // next due check.
    const auto modified = std::filesystem::last_write_time(*path, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory)
            reported_message_.reset();
        else
            warn_once("failed stat " + std::string(kind_.noun) + " " + display_path(*path) + ": " + error.message(),
                      std::nullopt);
        return clear(today);
    }
    if (cached_date_ == today && known_modified_ == modified && known_path_ == *path) return {};

    cached_date_ = today;
    known_path_ = *path;
    known_modified_ = modified;
    ++read_count_;
    auto bytes = read_file_bytes(*path, max_day_file_bytes);
    if (!bytes) {
        if (bytes.error().not_found())
            reported_message_.reset();
        else
            warn_once(
                "failed reading " + std::string(kind_.noun) + " " + display_path(*path) + ": " + bytes.error().message,
                modified);
        // Drops the path and time stored above, so the unchanged-file test cannot hold back
        // another read at the next due check.
        return clear(today);
    }
    reported_message_.reset();
    return {Change::read, std::move(*bytes), *path};
}

void DayFileWatch::report_parse_failure(const std::filesystem::path& path, std::string_view message) {
    // The modification time stays known, so the file is not read (nor reported) again until it changes.
    warn_once("failed parsing " + std::string(kind_.noun) + " " + display_path(path) + ": " + std::string(message),
              known_modified_);
}

DayOverridesCache make_day_overrides_cache(DayFileSettings settings, ResourceSearchFolders folders) {
    return DayOverridesCache(day_overrides_kind, parse_day_overrides, std::move(settings), std::move(folders));
}

HayomYomCache make_hayom_yom_cache(DayFileSettings settings, ResourceSearchFolders folders) {
    return HayomYomCache(hayom_yom_dataset_kind, parse_hayom_yom_dataset, std::move(settings), std::move(folders));
}

}  // namespace merovan
