#pragma once
// A channel of at most `capacity` messages between two threads, for a worker that answers many
// times (a video stream's frames). Each end is owned by one thread; dropping an end closes the
// channel for the other, which is how either side says "stop".
//
//   call                         room        full                 receiver gone
//   ---------------------------  ----------  -------------------  -------------
//   sender.send(m)   (blocks)    queued      waits for room       false
//   sender.try_send(m)           queued      dropped: full        closed
//
//   call                          something queued   empty, sender alive     empty, sender gone
//   ----------------------------  -----------------  ----------------------  ------------------
//   receiver.try_receive()        message            empty                   closed
//   receiver.receive_for(t)       message            waits up to t: empty    closed
//
// Messages queued before the sender went are still delivered before `closed`.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace merovan {

enum class ChannelStatus {
    message,  // a message was taken
    empty,    // nothing queued; more may come
    closed,   // nothing queued and the sender is gone
};

template <class T>
struct ChannelPoll {
    ChannelStatus status = ChannelStatus::empty;
    std::optional<T> message;  // set exactly when status is message
};

enum class TrySendResult { sent, full, closed };

namespace detail {

template <class T>
struct BoundedChannelState {
    explicit BoundedChannelState(std::size_t cap) : capacity(cap == 0 ? 1 : cap) {}
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<T> queue;
    std::size_t capacity;
    bool sender_alive = true;
    bool receiver_alive = true;
};

}  // namespace detail

template <class T>
class BoundedReceiver;

template <class T>
class BoundedSender {
public:
    BoundedSender(BoundedSender&& other) noexcept = default;
    BoundedSender& operator=(BoundedSender&& other) noexcept {
        if (this != &other) {
            close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    BoundedSender(const BoundedSender&) = delete;
    BoundedSender& operator=(const BoundedSender&) = delete;
    ~BoundedSender() { close(); }

    /// Queues the message, waiting while the channel is full; false when the receiver is gone.
    bool send(T message) {
        if (!state_) return false;
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return !state_->receiver_alive || state_->queue.size() < state_->capacity; });
        if (!state_->receiver_alive) return false;
        state_->queue.push_back(std::move(message));
        lock.unlock();
        state_->changed.notify_all();
        return true;
    }

    /// Queues the message only if there is room; never waits.
    TrySendResult try_send(T message) {
        if (!state_) return TrySendResult::closed;
        std::unique_lock lock(state_->mutex);
        if (!state_->receiver_alive) return TrySendResult::closed;
        if (state_->queue.size() >= state_->capacity) return TrySendResult::full;
        state_->queue.push_back(std::move(message));
        lock.unlock();
        state_->changed.notify_all();
        return TrySendResult::sent;
    }

private:
    template <class U>
    friend std::pair<BoundedSender<U>, BoundedReceiver<U>> make_bounded_channel(std::size_t capacity);

    explicit BoundedSender(std::shared_ptr<detail::BoundedChannelState<T>> state) : state_(std::move(state)) {}

    void close() {
        const auto state = std::exchange(state_, nullptr);
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            state->sender_alive = false;
        }
        state->changed.notify_all();
    }

    std::shared_ptr<detail::BoundedChannelState<T>> state_;
};

template <class T>
class BoundedReceiver {
public:
    BoundedReceiver(BoundedReceiver&& other) noexcept = default;
    BoundedReceiver& operator=(BoundedReceiver&& other) noexcept {
        if (this != &other) {
            close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    BoundedReceiver(const BoundedReceiver&) = delete;
    BoundedReceiver& operator=(const BoundedReceiver&) = delete;
    ~BoundedReceiver() { close(); }

    /// Takes the oldest message; never waits.
    ChannelPoll<T> try_receive() {
        std::unique_lock lock(state_->mutex);
        return take(lock);
    }

    /// Takes the oldest message, waiting up to `timeout` for one. Not for the UI thread.
    ChannelPoll<T> receive_for(std::chrono::milliseconds timeout) {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait_for(lock, timeout, [&] { return !state_->queue.empty() || !state_->sender_alive; });
        return take(lock);
    }

private:
    template <class U>
    friend std::pair<BoundedSender<U>, BoundedReceiver<U>> make_bounded_channel(std::size_t capacity);

    explicit BoundedReceiver(std::shared_ptr<detail::BoundedChannelState<T>> state) : state_(std::move(state)) {}

    ChannelPoll<T> take(std::unique_lock<std::mutex>& lock) {
        if (state_->queue.empty())
            return {state_->sender_alive ? ChannelStatus::empty : ChannelStatus::closed, std::nullopt};
        ChannelPoll<T> poll{ChannelStatus::message, std::move(state_->queue.front())};
        state_->queue.pop_front();
        lock.unlock();
        state_->changed.notify_all();  // a sender waiting for room
        return poll;
    }

    void close() {
        const auto state = std::exchange(state_, nullptr);
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            state->receiver_alive = false;
            state->queue.clear();  // nobody will read them; free their memory now
        }
        state->changed.notify_all();
    }

    std::shared_ptr<detail::BoundedChannelState<T>> state_;
};

/// A new channel holding at most `capacity` messages (0 counts as 1).
template <class T>
std::pair<BoundedSender<T>, BoundedReceiver<T>> make_bounded_channel(std::size_t capacity) {
    auto state = std::make_shared<detail::BoundedChannelState<T>>(capacity);
    return {BoundedSender<T>(state), BoundedReceiver<T>(state)};
}

}  // namespace merovan
