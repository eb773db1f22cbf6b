/*
 * Steps the board's exchange with the service: tick either polls the running worker's channel or
 * starts a new worker, and take_message folds the answer back into the client's queued results and
 * held rejection. The worker is given its own values when it starts, so it does not read the
 * client's members while later ticks and calls change them. The result ids recorded at the start
 * tie a later success to what that exchange carried. Both workers follow one path: send the
 * request, turn a failure at any step into a SyncFailure, decode the configuration, and send one
 * message.
 */
#include "remote/remote_client.hpp"

#include "common/white_space.hpp"
#include "json/json_writer.hpp"
#include "remote/config_json_writer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace merovan {

RemoteClient::RemoteClient(RemoteTransport transport) : transport_(std::move(transport)) {}

void RemoteClient::queue_result(std::string id, bool success, std::string_view result) {
    pending_results_.push_back({std::move(id), success, std::string(result)});
    // With no last start, exchange_due skips the interval. A running exchange must still end
    // first, and it does not carry this result, because its list was copied when it started.
    last_poll_.reset();
}

// A later rejection replaces an earlier one, so just the newest is reported.
void RemoteClient::hold_rejection(std::uint64_t revision, std::string reason) {
    rejected_revision_ = revision;
    rejection_reason_ = std::move(reason);
}

SyncTick RemoteClient::tick(const AppConfig& live, std::chrono::steady_clock::time_point now) {
    if (in_flight_) {
        OneShotPoll<SyncMessage> poll = in_flight_->try_receive();
        if (poll.status == OneShotStatus::waiting) return std::nullopt;
        // Dropped before the answer is handled: after an empty close, exchange_due below no longer
        // sees a running exchange and may start the next one in this same tick.
        in_flight_.reset();
        std::vector<std::string> sent = std::exchange(sent_result_ids_, {});
        if (poll.status == OneShotStatus::message) return take_message(std::move(*poll.message), sent);
        // Closed without a message: as if no exchange had run.
    }
    // last_poll_ still holds the start of an exchange that closed empty, so its successor waits
    // out the rest of the interval unless queue_result has reset it.
    if (exchange_due(live, now)) start_exchange(live, now);
    return std::nullopt;
}

SyncTick RemoteClient::take_message(SyncMessage message, const std::vector<std::string>& sent) {
    if (!message) {
        SyncFailure& failure = message.error();
        // remote_sync_worker sets the revision just for a refused configuration, so a transport
        // failure leaves an earlier rejection held. The text is copied here because the next line
        // moves it out.
        if (failure.rejected_revision) hold_rejection(*failure.rejected_revision, failure.message);
        return std::unexpected(std::move(failure.message));
    }
    SyncOutcome& outcome = *message;
    // Commands first: one the service repeats in the very reply that delivers its result is dropped too.
    std::erase_if(outcome.commands, [&](const RemoteCommand& command) {
        // Compares with results queued during the exchange as well as those it carried: a command
        // already handled must not reach the board a second time.
        return std::ranges::any_of(pending_results_, [&](const CommandResult& r) { return r.id == command.id; });
    });
    // Results queued after the start stay for the next exchange: with "a" sent and "a", "b"
    // pending, "b" remains.
    std::erase_if(pending_results_,
                  [&](const CommandResult& r) { return std::ranges::find(sent, r.id) != sent.end(); });
    // Cleared before the outcome is returned, so a hold_rejection the board makes when it cannot
    // save this configuration comes later and is kept.
    rejection_reason_.reset();
    return std::move(outcome);
}

bool RemoteClient::exchange_due(const AppConfig& live, std::chrono::steady_clock::time_point now) const {
    const RemoteManagementConfig& remote = live.remote_management;
    if (in_flight_ || !remote.enabled || is_blank(remote.board_id) || is_blank(remote.board_token)) return false;
    if (!last_poll_) return true;
    // A time before the last start would give a negative count, which the unsigned cast below
    // would turn into a huge one and make the exchange due.
    if (now < *last_poll_) return false;
    // The cast drops fractions: after 14.9 seconds elapsed is 14, which is not yet due even with
    // poll_seconds 0, since the minimum of 15 applies.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *last_poll_).count();
    return static_cast<std::uint64_t>(elapsed) >= std::max(remote.poll_seconds, min_poll_seconds);
}

void RemoteClient::start_exchange(const AppConfig& live, std::chrono::steady_clock::time_point now) {
    // Set at the start and not at the answer, so a failed exchange is retried after the interval
    // rather than on the next frame.
    last_poll_ = now;
    sent_result_ids_.clear();
    for (const auto& result : pending_results_) sent_result_ids_.push_back(result.id);
    const RemoteManagementConfig& remote = live.remote_management;
    const std::string base = remote_base_address(remote.service_url);

    if (remote.protocol_version < 2) {
        // The captures are copies because the job runs on after this call returns; mutable lets
        // the job move them into the worker.
        in_flight_ = start_one_shot_job<SyncMessage>(
            [url = legacy_poll_url(base, remote.applied_revision), token = remote.board_token,
             transport = transport_](OneShotSender<SyncMessage> sender) mutable {
                legacy_config_poll_worker(std::move(url), std::move(token), std::move(transport), std::move(sender));
            });
        return;
    }
    // The pending results are copied, not moved: they stay queued until a success names them in
    // sent_result_ids_, so a failed sync loses none.
    DeviceSyncJob job{device_sync_url(base), remote.board_token, live, pending_results_, std::nullopt, {}, transport_};
    // The rejection is copied too and goes out again with each sync until one succeeds.
    if (rejection_reason_) {
        job.rejected_revision = rejected_revision_;
        job.rejection_reason = *rejection_reason_;
    }
    in_flight_ = start_one_shot_job<SyncMessage>([job = std::move(job)](OneShotSender<SyncMessage> sender) mutable {
        remote_sync_worker(std::move(job), std::move(sender));
    });
}

namespace {

SyncFailure failure(std::string message, std::optional<std::uint64_t> rejected_revision = std::nullopt) {
    return SyncFailure{rejected_revision, std::move(message)};
}

}  // namespace

// Each early return sends its failure first, so the receiver gets a message on each path. The
// refused configuration is the one failure that carries a revision, which take_message then holds
// for the next sync.
void remote_sync_worker(DeviceSyncJob job, OneShotSender<SyncMessage> sender) {
    V2SyncRequest request;
    request.applied_revision = job.config.remote_management.applied_revision;
    auto bootstrap = write_app_config_json(job.config);
    // A configuration that cannot be written goes out as null instead of ending the sync, so
    // health, results and the rejection still reach the service.
    request.bootstrap_config = bootstrap ? std::move(*bootstrap) : nlohmann::json(nullptr);
    request.health = current_sync_health();
    request.command_results = std::move(job.command_results);
    request.rejected_revision = job.rejected_revision;
    request.rejection_reason = std::move(job.rejection_reason);
    auto body = write_json_text(request_json(request));
    if (!body) return std::move(sender).send(std::unexpected(failure(std::move(body.error()))));

    RemoteRequest http{true,
                       std::move(job.url),
                       std::move(*body),
                       "application/json",
                       {bearer_authorization(job.board_token)},
                       job.transport.request_timeout,
                       max_remote_config_reply_bytes};
    auto reply = send_remote_request(http, job.transport, device_sync_texts);
    if (!reply) return std::move(sender).send(std::unexpected(failure(std::move(reply.error()))));
    auto response = read_remote_reply<V2SyncResponse>(reply->body, device_sync_texts);
    if (!response) return std::move(sender).send(std::unexpected(failure(std::move(response.error()))));

    SyncOutcome outcome;
    if (response->config) {
        // Kept apart because the value is moved into the decoder, and a refusal must still name
        // its revision.
        const std::uint64_t revision = response->config->revision;
        auto decoded = decode_remote_config(std::move(response->config->value), revision);
        // A refused configuration takes the reply's commands with it.
        if (!decoded) return std::move(sender).send(std::unexpected(failure(std::move(decoded.error()), revision)));
        outcome.config = std::move(*decoded);
    }
    outcome.commands = std::move(response->commands);
    std::move(sender).send(std::move(outcome));
}

void legacy_config_poll_worker(std::string url, std::string board_token, RemoteTransport transport,
                               OneShotSender<SyncMessage> sender) {
    RemoteRequest http{false,
                       std::move(url),
                       {},
                       std::nullopt,
                       {bearer_authorization(board_token)},
                       transport.request_timeout,
                       max_remote_config_reply_bytes};
    auto reply = send_remote_request(http, transport, legacy_poll_texts);
    if (!reply) return std::move(sender).send(std::unexpected(failure(std::move(reply.error()))));
    // Handled before the body is read as JSON. The empty outcome counts as a success, so
    // take_message drops the sent results and clears the rejection.
    if (reply->status == 204) return std::move(sender).send(SyncOutcome{});
    auto response = read_remote_reply<RemoteConfigResponse>(reply->body, legacy_poll_texts);
    if (!response) return std::move(sender).send(std::unexpected(failure(std::move(response.error()))));
    // The legacy protocol has nowhere to report a refused configuration.
    auto decoded = decode_remote_config(std::move(response->config), response->revision);
    // No revision is passed, so take_message gives the board the text and leaves the held
    // rejection as it is.
    if (!decoded) return std::move(sender).send(std::unexpected(failure(std::move(decoded.error()))));
    SyncOutcome outcome;
    outcome.config = std::move(*decoded);
    std::move(sender).send(std::move(outcome));
}

}  // namespace merovan
