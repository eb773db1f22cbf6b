#pragma once
// RemoteClient: the board's side of the periodic exchange with the remote-management service. The
// board calls tick once per frame while the Owner Center is closed; the exchange itself runs on a
// worker (the legacy configuration poll below protocol 2, the device sync from 2 on), at most one
// at a time, and answers over a one-shot channel.
//
//   tick finds                        it does
//   --------------------------------  ------------------------------------------------------------
//   an exchange running, no answer    nothing
//   the channel closed empty          forgets the exchange and goes on as if none ran
//   a failure                         forgets it; queued results stay queued; a refused configuration
//                                     of a device sync becomes the held rejection; gives the text
//   an outcome                        forgets it; drops commands whose id has a result still queued,
//                                     then the results that exchange carried; clears the rejection;
//                                     gives the outcome
//   no exchange, one due              starts one: enabled, board id and token not blank, and no
//                                     exchange yet or max(poll_seconds, 15) whole seconds since the
//                                     last start (queue_result makes the next one due at once)
//
// A device sync carries every queued result and the held rejection; the legacy poll carries
// neither, but the results it was started with still count as delivered when it succeeds.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/received_config.hpp"
#include "remote/remote_protocol.hpp"
#include "remote/remote_replies.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// A finished exchange: the reply's commands (none from the legacy poll) and its configuration.
struct SyncOutcome {
    std::vector<RemoteCommand> commands;
    std::optional<ReceivedConfig> config;
};

/// A failed exchange.
struct SyncFailure {
    std::optional<std::uint64_t> rejected_revision;  // a device sync brought this configuration and it was refused
    std::string message;
};

/// The one message of an exchange's worker.
using SyncMessage = std::expected<SyncOutcome, SyncFailure>;

/// What one tick gives the board: nothing, a failure text, or an outcome.
using SyncTick = std::optional<std::expected<SyncOutcome, std::string>>;

/// Shortest wait between the starts of two exchanges, whatever poll_seconds says.
inline constexpr std::uint64_t min_poll_seconds = 15;

class RemoteClient {
public:
    explicit RemoteClient(RemoteTransport transport = {});

    /// Takes the running exchange's answer, or starts the next exchange when one is due. `now` is
    /// the monotonic clock of this frame. Never blocks.
    SyncTick tick(const AppConfig& live, std::chrono::steady_clock::time_point now);

    /// Queues a handled command's result for the next exchange and makes that exchange due at once.
    void queue_result(std::string id, bool success, std::string_view result);

    /// Holds a rejection for the next device syncs (the board could not save a received configuration).
    void hold_rejection(std::uint64_t revision, std::string reason);

    bool exchange_running() const { return in_flight_.has_value(); }
    const std::vector<CommandResult>& pending_results() const { return pending_results_; }
    /// The held rejection's reason; none when no rejection is held.
    const std::optional<std::string>& rejection_reason() const { return rejection_reason_; }
    std::uint64_t rejected_revision() const { return rejected_revision_; }

private:
    SyncTick take_message(SyncMessage message, const std::vector<std::string>& sent);
    bool exchange_due(const AppConfig& live, std::chrono::steady_clock::time_point now) const;
    void start_exchange(const AppConfig& live, std::chrono::steady_clock::time_point now);

    std::optional<OneShotReceiver<SyncMessage>> in_flight_;
    std::vector<std::string> sent_result_ids_;    // the results the running exchange carries
    std::vector<CommandResult> pending_results_;  // not yet delivered, in queued order
    std::uint64_t rejected_revision_ = 0;         // meaningful only while rejection_reason_ is set
    std::optional<std::string> rejection_reason_;
    std::optional<std::chrono::steady_clock::time_point> last_poll_;  // start of the last exchange
    RemoteTransport transport_;
};

/// What a device-sync worker owns.
struct DeviceSyncJob {
    std::string url;
    std::string board_token;
    AppConfig config;  // written as bootstrap_config on the worker
    std::vector<CommandResult> command_results;
    std::optional<std::uint64_t> rejected_revision;
    std::string rejection_reason;
    RemoteTransport transport;
};

/// The device sync: POST the request, read the reply, decode its configuration; one message.
void remote_sync_worker(DeviceSyncJob job, OneShotSender<SyncMessage> sender);

/// The legacy poll: GET the configuration (204: none), decode it; one message.
void legacy_config_poll_worker(std::string url, std::string board_token, RemoteTransport transport,
                               OneShotSender<SyncMessage> sender);

}  // namespace merovan
