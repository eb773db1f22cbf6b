#include "common/one_shot.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace merovan {
namespace {

TEST(OneShot, waiting_until_the_message_then_the_message_once_then_closed) {
    auto [sender, receiver] = make_one_shot<std::string>();
    EXPECT_EQ(receiver.try_receive().status, OneShotStatus::waiting);
    std::move(sender).send("done");
    auto poll = receiver.try_receive();
    ASSERT_EQ(poll.status, OneShotStatus::message);
    EXPECT_EQ(poll.message, "done");
    EXPECT_EQ(receiver.try_receive().status, OneShotStatus::closed);
}

TEST(OneShot, sender_dropped_without_a_message_reads_closed) {
    auto [sender, receiver] = make_one_shot<int>();
    { auto gone = std::move(sender); }
    const auto poll = receiver.try_receive();
    EXPECT_EQ(poll.status, OneShotStatus::closed);
    EXPECT_FALSE(poll.message.has_value());
}

TEST(OneShot, moved_from_sender_neither_closes_nor_sends) {
    auto [sender, receiver] = make_one_shot<int>();
    auto moved = std::move(sender);
    { auto gone = std::move(sender); }  // the moved-from end owns nothing
    EXPECT_EQ(receiver.try_receive().status, OneShotStatus::waiting);
    std::move(moved).send(7);
    EXPECT_EQ(receiver.try_receive().message, 7);
}

TEST(OneShot, send_after_the_receiver_is_gone_is_ignored) {
    auto [sender, receiver] = make_one_shot<std::string>();
    { auto gone = std::move(receiver); }
    std::move(sender).send("nobody listens");
    SUCCEED();
}

TEST(OneShot, detached_job_answers_once) {
    auto receiver = start_one_shot_job<int>([value = 41](OneShotSender<int> sender) { std::move(sender).send(value + 1); });
    const auto poll = receiver.receive_blocking();
    ASSERT_EQ(poll.status, OneShotStatus::message);
    EXPECT_EQ(poll.message, 42);
}

TEST(OneShot, job_that_ends_without_sending_or_throws_reads_closed) {
    auto silent = start_one_shot_job<int>([](OneShotSender<int>) {});
    EXPECT_EQ(silent.receive_blocking().status, OneShotStatus::closed);
    auto throwing = start_one_shot_job<int>([](OneShotSender<int>) { throw std::runtime_error("worker failed"); });
    EXPECT_EQ(throwing.receive_blocking().status, OneShotStatus::closed);
}

}  // namespace
}  // namespace merovan
