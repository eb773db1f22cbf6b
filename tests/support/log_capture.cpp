/*
 * Keeps copies of the log events handed to the observer in a list, with one mutex guarding every
 * write, read and clear of it.
 */
#include "support/log_capture.hpp"

namespace merovan::testing {

LogCapture::LogCapture() { log::set_observer(this); }
LogCapture::~LogCapture() { log::set_observer(nullptr); }

void LogCapture::on_event(const log::Event& event) {
    std::lock_guard lock(mutex_);
    // Target and message are copied into strings, so a captured event owns its text after the
    // logging call returns.
    events_.push_back({event.level, std::string(event.target), std::string(event.message)});
}

std::vector<CapturedEvent> LogCapture::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<CapturedEvent> LogCapture::events(std::string_view target) const {
    std::lock_guard lock(mutex_);
    std::vector<CapturedEvent> out;
    for (const auto& e : events_)
        if (e.target == target) out.push_back(e);
    return out;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace merovan::testing
