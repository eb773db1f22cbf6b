#pragma once
// The backup and transfer controls' own record (the Advanced page): the paste box and the message
// of the last copy or load (backup_transfer_model.hpp). No worker: a poll finds nothing to take.

#include "owner_center/page_record.hpp"

#include <optional>
#include <string>

namespace merovan {

struct BackupRecord final : PageRecord {
    std::string paste_text;              // the paste box
    std::optional<std::string> message;  // the outcome of the last copy or load

    PagePoll poll(AppConfig&) override { return {}; }
    bool busy() const override { return false; }
    void clear() override {
        paste_text.clear();
        message.reset();
    }
};

}  // namespace merovan
