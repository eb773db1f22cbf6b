#pragma once
// The one-shot channel every background job answers through: a detached worker owns the sending
// end and sends exactly one message; the UI thread polls the receiving end without ever waiting.
// A sending end dropped without sending (the worker ended early, threw, or never started) closes
// the channel, and the receiver reads that as a failure. A message sent after the receiver was
// dropped is discarded.
//
//   sender                     receiver.try_receive()
//   ------------------------   ----------------------------------------
//   alive, nothing sent        waiting
//   sent a message             message (once; then closed)
//   dropped without sending    closed
//
// Dropping the receiving end (or moving another into it) asks the worker to stop: the sender's
// stop_token() is stopped, so a worker whose answer nobody wants any more can give up early (a
// download in progress, a wait for its turn) instead of running to its own time limit.

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace merovan {

enum class OneShotStatus {
    waiting,  // the worker is still running
    message,  // the worker's one message has arrived
    closed,   // the worker ended without a message, or the message was already taken
};

/// What one poll of a receiving end saw; `message` is set exactly when `status` is `message`.
template <class T>
struct OneShotPoll {
    OneShotStatus status = OneShotStatus::waiting;
    std::optional<T> message;
};

namespace detail {

template <class T>
struct OneShotState {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<T> message;
    bool sender_gone = false;        // sent or dropped: no message can come any more
    std::stop_source receiver_gone;  // stopped when the receiving end is dropped
};

}  // namespace detail

template <class T>
class OneShotReceiver;

/// The worker's end. Move-only; sending consumes it, so a job can answer at most once.
template <class T>
class OneShotSender {
public:
    OneShotSender(OneShotSender&& other) noexcept = default;
    OneShotSender& operator=(OneShotSender&& other) noexcept {
        if (this != &other) {
            close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    OneShotSender(const OneShotSender&) = delete;
    OneShotSender& operator=(const OneShotSender&) = delete;
    ~OneShotSender() { close(); }

    /// Stopped once the receiving end is gone: nobody wants the message any more. A sender that
    /// has sent or was moved from gives a token that never stops.
    std::stop_token stop_token() const { return state_ ? state_->receiver_gone.get_token() : std::stop_token(); }

    /// Delivers the one message. Ignored when the receiver no longer exists.
    void send(T message) && {
        const auto state = std::exchange(state_, nullptr);
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            state->message.emplace(std::move(message));
            state->sender_gone = true;
        }
        state->arrived.notify_all();
    }

private:
    template <class U>
    friend std::pair<OneShotSender<U>, OneShotReceiver<U>> make_one_shot();

    explicit OneShotSender(std::shared_ptr<detail::OneShotState<T>> state) : state_(std::move(state)) {}

    void close() {
        const auto state = std::exchange(state_, nullptr);
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            state->sender_gone = true;
        }
        state->arrived.notify_all();
    }

    std::shared_ptr<detail::OneShotState<T>> state_;
};

/// The polling end, owned by whoever started the job.
template <class T>
class OneShotReceiver {
public:
    OneShotReceiver(OneShotReceiver&&) noexcept = default;
    OneShotReceiver& operator=(OneShotReceiver&& other) noexcept {
        if (this != &other) {
            drop();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    OneShotReceiver(const OneShotReceiver&) = delete;
    OneShotReceiver& operator=(const OneShotReceiver&) = delete;
    ~OneShotReceiver() { drop(); }

    /// Takes the message if it has arrived; never blocks.
    OneShotPoll<T> try_receive() {
        std::lock_guard lock(state_->mutex);
        return take_locked();
    }

    /// Blocks until the message arrives or the channel closes. Only for threads that may wait
    /// (tests, a worker waiting on a job of its own); never call it on the UI thread.
    OneShotPoll<T> receive_blocking() {
        std::unique_lock lock(state_->mutex);
        state_->arrived.wait(lock, [&] { return state_->message.has_value() || state_->sender_gone; });
        return take_locked();
    }

private:
    template <class U>
    friend std::pair<OneShotSender<U>, OneShotReceiver<U>> make_one_shot();

    explicit OneShotReceiver(std::shared_ptr<detail::OneShotState<T>> state) : state_(std::move(state)) {}

    // Tells the worker that nobody waits for its message any more.
    void drop() {
        if (const auto state = std::exchange(state_, nullptr)) state->receiver_gone.request_stop();
    }

    OneShotPoll<T> take_locked() {
        if (state_->message) {
            OneShotPoll<T> poll{OneShotStatus::message, std::move(state_->message)};
            state_->message.reset();
            return poll;
        }
        return {state_->sender_gone ? OneShotStatus::closed : OneShotStatus::waiting, std::nullopt};
    }

    std::shared_ptr<detail::OneShotState<T>> state_;
};

/// A new channel: the sending end for the worker, the receiving end for the poller.
template <class T>
std::pair<OneShotSender<T>, OneShotReceiver<T>> make_one_shot() {
    auto state = std::make_shared<detail::OneShotState<T>>();
    return {OneShotSender<T>(state), OneShotReceiver<T>(state)};
}

/// Starts `job(sender)` on a detached thread and returns the receiving end at once. The job must
/// own everything it uses. When the thread cannot be started, or the job throws, the sending end
/// is dropped and the receiver reads `closed`: a failed start never ends the program.
template <class T, class Job>
OneShotReceiver<T> start_one_shot_job(Job job) {
    auto [sender, receiver] = make_one_shot<T>();
    try {
        std::thread([job = std::move(job), sender = std::move(sender)]() mutable {
            try {
                job(std::move(sender));
            } catch (...) {
                // The sender, if still here, closes the channel as it is destroyed.
            }
        }).detach();
    } catch (const std::exception&) {
        // std::thread could not start; the lambda and its sender are gone, so the channel is closed.
    }
    return std::move(receiver);
}

}  // namespace merovan
