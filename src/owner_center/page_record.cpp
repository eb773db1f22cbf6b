/*
 * Runs one operation over a list of page records in list order, merging what their polls report.
 */
#include "owner_center/page_record.hpp"

namespace merovan {

PagePoll poll_page_records(std::span<PageRecord* const> records, AppConfig& working) {
    PagePoll all;
    for (PageRecord* record : records) {
        // Polled before the flags are merged, so an earlier true never skips a later record.
        const PagePoll one = record->poll(working);
        all.awaited = all.awaited || one.awaited;
        all.rewrote_working = all.rewrote_working || one.rewrote_working;
    }
    return all;
}

void clear_page_records(std::span<PageRecord* const> records) {
    for (PageRecord* record : records) record->clear();
}

}  // namespace merovan
