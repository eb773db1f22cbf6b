/*
 * Tests a channel that carries at most one message from a worker to its receiver. Polling gives
 * waiting, then the message once, then closed; a sender that goes away unsent leads straight to
 * closed. Going the other way, dropping the receiver asks the worker to stop through a stop token.
 * The last tests run real background jobs on top of the channel.
 */
#include "common/one_shot.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace merovan {
namespace {

TEST(OneShot, waiting_until_the_message_then_the_message_once_then_closed) {
    auto [sender, receiver] = make_one_shot<std::string>();
    EXPECT_EQ(receiver.try_receive().status, OneShotStatus::waiting);
    // Sending consumes the sender, hence the std::move; a second message through the same end is
    // not intended.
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
    // Ownership passes to the new object. Destroying the old one must not be taken for a dropped
    // sender, or the poll below would read closed.
    auto moved = std::move(sender);
    { auto gone = std::move(sender); }  // the moved-from end owns nothing
    EXPECT_EQ(receiver.try_receive().status, OneShotStatus::waiting);
    std::move(moved).send(7);
    EXPECT_EQ(receiver.try_receive().message, 7);
}

// A payload that counts how often a live copy of it is destroyed (moved-from shells do not count),
// so a test can tell a message that was dropped from one that leaked or was destroyed twice.
class Counted {
public:
    explicit Counted(int& destroyed) : destroyed_(&destroyed) {}
    // Clearing the source makes its destructor count nothing, so one payload is counted once
    // however often it moves.
    Counted(Counted&& other) noexcept : destroyed_(std::exchange(other.destroyed_, nullptr)) {}
    Counted& operator=(Counted&& other) noexcept {
        // Without this check, assigning an object to itself would release its own payload and
        // count a destruction that never happened.
        if (this != &other) {
            // The payload being overwritten ends here, so it is counted before the new one is
            // taken over.
            release();
            destroyed_ = std::exchange(other.destroyed_, nullptr);
        }
        return *this;
    }
    ~Counted() { release(); }

private:
    void release() {
        if (destroyed_ != nullptr) ++*destroyed_;
        destroyed_ = nullptr;
    }
    // Points at a counter in the test, which must outlive the payload; the tests therefore declare
    // it before the channel.
    int* destroyed_;
};

TEST(OneShot, send_after_the_receiver_is_gone_destroys_the_message_at_once) {
    int destroyed = 0;
    auto [sender, receiver] = make_one_shot<Counted>();
    { auto gone = std::move(receiver); }
    std::move(sender).send(Counted(destroyed));
    // Checked while the sender variable is still in scope, so the message cannot merely be waiting
    // for the channel's end.
    EXPECT_EQ(destroyed, 1);
}

TEST(OneShot, a_message_is_destroyed_exactly_once_whether_taken_or_left) {
    int taken_destroyed = 0;
    {
        auto [sender, receiver] = make_one_shot<Counted>();
        std::move(sender).send(Counted(taken_destroyed));
        EXPECT_EQ(taken_destroyed, 0);  // held by the channel until taken
        auto poll = receiver.try_receive();
        ASSERT_EQ(poll.status, OneShotStatus::message);
        EXPECT_EQ(taken_destroyed, 0);  // now held by the poll
    }
    // The poll owned the payload and died with the block, giving exactly one; two would mean that
    // the channel destroyed it as well.
    EXPECT_EQ(taken_destroyed, 1);

    int left_destroyed = 0;
    {
        auto [sender, receiver] = make_one_shot<Counted>();
        std::move(sender).send(Counted(left_destroyed));
    }  // never polled: dropped with the receiver
    EXPECT_EQ(left_destroyed, 1);
}

TEST(OneShot, a_receiver_dropped_or_replaced_asks_its_worker_to_stop) {
    auto [sender, receiver] = make_one_shot<int>();
    // The token is taken early and stays usable on its own, as a worker would hold it.
    const std::stop_token wanted = sender.stop_token();
    EXPECT_FALSE(wanted.stop_requested());
    auto moved = std::move(receiver);  // the same receiver elsewhere: still wanted
    EXPECT_FALSE(wanted.stop_requested());

    auto [newer_sender, newer_receiver] = make_one_shot<int>();
    // Assigning over a live receiver counts as dropping it, so the older job is told to stop while
    // the newer one goes on.
    moved = std::move(newer_receiver);  // a newer job's receiver takes its place
    EXPECT_TRUE(wanted.stop_requested());
    EXPECT_FALSE(newer_sender.stop_token().stop_requested());
    { auto gone = std::move(moved); }
    EXPECT_TRUE(newer_sender.stop_token().stop_requested());
}

TEST(OneShot, detached_job_answers_once) {
    auto receiver =
        start_one_shot_job<int>([value = 41](OneShotSender<int> sender) { std::move(sender).send(value + 1); });
    // Blocks until the detached job has answered or dropped its sender, so no sleep is needed.
    const auto poll = receiver.receive_blocking();
    ASSERT_EQ(poll.status, OneShotStatus::message);
    EXPECT_EQ(poll.message, 42);
}

TEST(OneShot, job_that_ends_without_sending_or_throws_reads_closed) {
    // The job owns its sender as a parameter, so returning destroys it unsent and the waiting side
    // is released.
    auto silent = start_one_shot_job<int>([](OneShotSender<int>) {});
    EXPECT_EQ(silent.receive_blocking().status, OneShotStatus::closed);
    // The exception must be stopped inside the worker, since one leaving a thread function ends
    // the program. The receiver only learns that no message will come.
    auto throwing = start_one_shot_job<int>([](OneShotSender<int>) { throw std::runtime_error("worker failed"); });
    EXPECT_EQ(throwing.receive_blocking().status, OneShotStatus::closed);
}

}  // namespace
}  // namespace merovan
