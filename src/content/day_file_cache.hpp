#pragma once
// The live provider's cache of one kind of per-date content file (day overrides, Hayom Yom dataset).
//
// The provider builds the board once per second of effective time and calls `update` each time; the
// disk is looked at only when a check is due:
//
//   situation                                          | what update does
//   ---------------------------------------------------+----------------------------------------------
//   kind switched off                                  | forgets the record (every build, no disk access)
//   same date, < 5 s of effective time since the check | nothing (a clock moved backwards counts as < 5 s)
//   a new date, or 5 s passed                          | resolves the path, reads the modification time
//     file missing, or no folder configured            | forgets the record, silently
//     metadata unreadable                              | forgets the record, WARN
//     same file, same modification time as last read   | keeps the record (also "none" after a parse failure)
//     otherwise                                        | reads the file and parses it
//       read fails                                     | forgets the record, WARN; tried again when due
//       parse fails                                    | forgets the record, WARN; not read again until
//                                                      | the file or the date changes
//
// A WARN line is written once per failure: a failure that repeats unchanged at the following checks
// (same line, same modification time) is not logged again, so a bad file does not fill the log of a
// board that runs for months.

#include "common/instant.hpp"
#include "common/resource_path.hpp"
#include "content/day_overrides.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// One kind of per-date file: where the configuration puts it and the words of its log lines.
struct DayFileKind {
    std::string_view label;  // "overrides" or "hayom_yom_dataset" (the lookup's DEBUG lines)
    std::string_view noun;   // "daily override" or "hayom yom dataset" (the WARN lines)
};

inline constexpr DayFileKind day_overrides_kind{"overrides", "daily override"};
inline constexpr DayFileKind hayom_yom_dataset_kind{"hayom_yom_dataset", "hayom yom dataset"};

/// The configuration of one kind, copied when the provider is built.
struct DayFileSettings {
    bool enabled = true;
    std::string dir;  // the content folder as configured
};

/// The disk side of a day-file cache: decides when to look, reads changed files, reports failures.
class DayFileWatch {
public:
    enum class Change {
        none,     // keep the current record
        cleared,  // there is no record for today
        read,     // new bytes were read: parse them
    };
    struct Outcome {
        Change change = Change::none;
        std::string bytes;           // when read
        std::filesystem::path path;  // when read
    };

    DayFileWatch(DayFileKind kind, DayFileSettings settings, ResourceSearchFolders folders);

    /// The reload check of the build for the effective instant `now`, whose local civil date is `today`.
    Outcome check(std::chrono::year_month_day today, Instant now);

    /// Reports that the bytes just read from `path` do not parse; the file is not read again until it changes.
    void report_parse_failure(const std::filesystem::path& path, std::string_view message);

    /// Number of times a file was opened for reading (successfully or not) since construction.
    std::uint64_t read_count() const { return read_count_; }

private:
    Outcome clear(std::chrono::year_month_day today);
    void warn_once(std::string message, std::optional<std::filesystem::file_time_type> modified);

    DayFileKind kind_;
    DayFileSettings settings_;
    ResourceSearchFolders folders_;
    std::optional<std::chrono::year_month_day> cached_date_;
    std::optional<Instant> last_check_;
    // The file last read and its modification time; a new path counts as a change even at an equal time.
    std::optional<std::filesystem::path> known_path_;
    std::optional<std::filesystem::file_time_type> known_modified_;
    // The last failure logged, kept to log each failure once.
    std::optional<std::string> reported_message_;
    std::optional<std::filesystem::file_time_type> reported_modified_;
    std::uint64_t read_count_ = 0;
};

/// The cached record of one kind for the current date.
template <class Record>
class DayFileCache {
public:
    using Parser = std::expected<Record, std::string> (*)(std::string_view bytes);

    DayFileCache(DayFileKind kind, Parser parse, DayFileSettings settings, ResourceSearchFolders folders)
        : watch_(kind, std::move(settings), std::move(folders)), parse_(parse) {}

    /// Runs the reload check for this build and returns the record of `today`, if any.
    const std::optional<Record>& update(std::chrono::year_month_day today, Instant now) {
        DayFileWatch::Outcome outcome = watch_.check(today, now);
        switch (outcome.change) {
            case DayFileWatch::Change::none: break;
            case DayFileWatch::Change::cleared: replace(std::nullopt); break;
            case DayFileWatch::Change::read: {
                auto parsed = parse_(outcome.bytes);
                if (parsed) {
                    replace(std::move(*parsed));
                } else {
                    watch_.report_parse_failure(outcome.path, parsed.error());
                    replace(std::nullopt);
                }
                break;
            }
        }
        return record_;
    }

    const std::optional<Record>& record() const { return record_; }
    /// Changes whenever the record changes, so work derived from it can be kept until then.
    std::uint64_t generation() const { return generation_; }
    /// Number of file reads so far (see DayFileWatch::read_count).
    std::uint64_t read_count() const { return watch_.read_count(); }

private:
    void replace(std::optional<Record> record) {
        if (record == record_) return;
        record_ = std::move(record);
        ++generation_;
    }

    DayFileWatch watch_;
    Parser parse_;
    std::optional<Record> record_;
    std::uint64_t generation_ = 0;
};

using DayOverridesCache = DayFileCache<DayOverrides>;
using HayomYomCache = DayFileCache<HayomYomDataset>;

/// The day override cache for the `overrides` settings.
DayOverridesCache make_day_overrides_cache(DayFileSettings settings, ResourceSearchFolders folders);

/// The Hayom Yom dataset cache for the `hayom_yom_*` settings of `datasets`.
HayomYomCache make_hayom_yom_cache(DayFileSettings settings, ResourceSearchFolders folders);

}  // namespace merovan
