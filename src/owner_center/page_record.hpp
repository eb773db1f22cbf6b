#pragma once
// Each Owner Center page keeps what belongs to it alone (a worker's receiving end, the service the
// worker asks, its message lines, its inputs) in a record of its own, and the window reaches every
// record through this one interface, over one list (page_records in owner_center_state.hpp). A new
// page adds its record and its place in that list, and touches nothing another page owns.
//
//   call    when                                       what the record does
//   -----   ----------------------------------------   -----------------------------------------------
//   poll    every frame while the window is open       takes its worker's answer when it has come,
//                                                      without waiting, into the working copy and its
//                                                      message
//   busy    its page draws its buttons                 true while its worker runs
//   clear   the window opens or closes (toggle_open)   drops its running worker (the answer is
//                                                      abandoned), its messages and its inputs; what
//                                                      it was configured with (a service) stays

#include "config/app_config.hpp"

#include <span>

namespace merovan {

/// What one poll of a record, or of a list of them, saw.
struct PagePoll {
    bool awaited = false;          // a worker that wants quick repaints is still running
    bool rewrote_working = false;  // something other than the owner's typing rewrote the working
                                   // copy: the pages must end a text edit in progress
    bool operator==(const PagePoll&) const = default;
};

class PageRecord {
public:
    /// Takes the answer of the record's worker if it has come.
    virtual PagePoll poll(AppConfig& working) = 0;
    /// True while the record's worker runs.
    virtual bool busy() const = 0;
    /// Drops the running worker, the messages and the inputs.
    virtual void clear() = 0;

protected:
    // A record is owned by its state as a plain member and never deleted through this interface.
    PageRecord() = default;
    PageRecord(const PageRecord&) = default;
    PageRecord(PageRecord&&) = default;
    PageRecord& operator=(const PageRecord&) = default;
    PageRecord& operator=(PageRecord&&) = default;
    ~PageRecord() = default;
};

/// Polls every record once, in order: awaited when any of them awaits, rewrote_working when any
/// of them rewrote the working copy.
PagePoll poll_page_records(std::span<PageRecord* const> records, AppConfig& working);

/// Clears every record.
void clear_page_records(std::span<PageRecord* const> records);

}  // namespace merovan
