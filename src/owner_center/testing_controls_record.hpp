#pragma once
// The testing controls' own record (the Advanced page): the message of their last button
// (testing_controls_model.hpp). The settings they edit are the board's test mode, not the
// editor's. No worker: a poll finds nothing to take.

#include "owner_center/page_record.hpp"

#include <optional>
#include <string>

namespace merovan {

struct TestingControlsRecord final : PageRecord {
    std::optional<std::string> message;  // the outcome of the last button

    PagePoll poll(AppConfig&) override { return {}; }
    bool busy() const override { return false; }
    void clear() override { message.reset(); }
};

}  // namespace merovan
