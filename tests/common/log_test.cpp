#include "common/log.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(Log, observer_sees_level_target_and_message) {
    testing::LogCapture capture;
    log::warn("merovan::config", "disabling weather");
    log::debug("merovan::config", "filtered out at the default level");
    const auto events = capture.events("merovan::config");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message, "disabling weather");
}

}  // namespace
}  // namespace merovan
