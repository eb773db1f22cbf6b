#pragma once
// Collects the log events logged while it lives (one capture at a time).

#include "common/log.hpp"

#include <mutex>
#include <string>
#include <vector>

namespace merovan::testing {

struct CapturedEvent {
    log::Level level;
    std::string target;
    std::string message;
};

class LogCapture final : public log::Observer {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void on_event(const log::Event& event) override;
    std::vector<CapturedEvent> events() const;
    /// Events of one target only.
    std::vector<CapturedEvent> events(std::string_view target) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<CapturedEvent> events_;
};

}  // namespace merovan::testing
