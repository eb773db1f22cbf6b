/*
 * Carries out the commands that come with the remote exchange: screenshots, credential rotations,
 * test mode and data reloads. Each update first takes what earlier work produced (captured frames,
 * worker answers, a save to repeat), then the outcome of the exchange, and last starts at most one
 * rotation or capture. A screenshot goes from waiting to capturing to uploading, while rotation
 * ids wait in a queue of their own. Configuration changes gather in a Step, whose effects go back
 * to the board; results for the service are queued on the client.
 */
#include "app/remote_commands.hpp"

#include "common/log.hpp"
#include "config/config_file.hpp"
#include "remote/credential_rotation.hpp"
#include "remote/screenshot_upload.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

namespace {

constexpr std::string_view log_target = "merovan::app";

// Takes the worker's answer when it has one (the worker is then gone); a channel that closed
// without a message is the worker's failure `stopped`.
std::optional<CommandWorkerMessage> poll_command_worker(std::optional<CommandWorker>& worker,
                                                        std::string_view stopped) {
    if (!worker) return std::nullopt;
    OneShotPoll<CommandWorkerMessage> poll = worker->receiver.try_receive();
    if (poll.status == OneShotStatus::waiting) return std::nullopt;
    // Destroys the worker, its id included, so callers copy the id before polling. The message is
    // already held by `poll`.
    worker.reset();
    if (poll.message) return std::move(*poll.message);
    // An answer that holds a failure, unlike the nullopt above, which means there is no answer
    // yet.
    return std::unexpected(std::string(stopped));
}

}  // namespace

// What one update works on. It holds references to the caller's arguments, so it must not outlive
// the call. Later steps read the configuration through live() and so build on what earlier steps
// rotated or saved.
struct RemoteCommands::Step {
    const AppConfig& board;  // the live configuration as the board has it
    const std::filesystem::path& config_path;
    RemoteEffects effects;
    std::optional<AppConfig> rotated;  // the board's configuration with the credential rotated in this step

    /// The live configuration as the effects gathered so far leave it.
    const AppConfig& live() const {
        // Looked at first because a received configuration is taken after a rotation within one
        // update, and so is the newer of the two.
        if (effects.saved_config) return *effects.saved_config;
        return rotated ? *rotated : board;
    }
};

// client_ has to read `transport` before it is moved from. Members are initialised in the order of
// their declaration, so client_ must be declared before transport_.
RemoteCommands::RemoteCommands(RemoteTransport transport) : client_(transport), transport_(std::move(transport)) {}

RemoteEffects RemoteCommands::update(const AppConfig& live, const std::filesystem::path& config_path,
                                     const FrameInput& input, bool owner_center_open) {
    Step step{live, config_path, {}, std::nullopt};
    // Before expire_capture: a frame that arrives just as its deadline passes is already uploading
    // by then and does not expire.
    start_upload(step, input);
    expire_capture(input.monotonic);
    take_upload();
    take_rotation(step, input.monotonic);
    retry_credential_save(step, input.monotonic);
    // A rotation waiting or running holds back new exchanges; the one running is still taken.
    if (!owner_center_open && (pending_rotation_ids_.empty() || client_.exchange_running()))
        apply_sync_outcome(step, client_.tick(step.live(), input.monotonic));
    // After the exchange's outcome, so a command received in this update can start in it.
    start_next_worker(step, input.monotonic, owner_center_open);
    return std::move(step.effects);
}

// Hands each request out once. The Owner Center may have opened since start_next_worker queued a
// request; then the screenshot is dropped and answered as refused, which also frees the place for
// the next one.
std::vector<std::string> RemoteCommands::take_capture_requests(bool owner_center_open) {
    std::vector<std::string> requests = std::exchange(capture_requests_, {});
    if (!owner_center_open) return requests;
    for (const auto& id : requests) {
        std::erase_if(pending_screenshots_, [&](const PendingScreenshot& p) { return p.id == id; });
        client_.queue_result(id, false, screenshot_refused_text);
    }
    return {};
}

std::vector<std::string> RemoteCommands::pending_screenshot_ids() const {
    std::vector<std::string> ids;
    for (const auto& pending : pending_screenshots_) ids.push_back(pending.id);
    return ids;
}

// Null when no screenshot has the id. Use the pointer before pending_screenshots_ is changed.
RemoteCommands::PendingScreenshot* RemoteCommands::find_screenshot(std::string_view id) {
    const auto it = std::ranges::find(pending_screenshots_, id, &PendingScreenshot::id);
    return it == pending_screenshots_.end() ? nullptr : &*it;
}

// Capturing and uploading both count. This keeps screenshots to one at a time, so start_upload
// cannot replace an upload that is still running.
bool RemoteCommands::screenshot_under_way() const {
    return std::ranges::any_of(pending_screenshots_,
                               [](const PendingScreenshot& p) { return p.stage != ScreenshotStage::waiting; });
}

void RemoteCommands::start_upload(const Step& step, const FrameInput& input) {
    for (const ScreenshotEvent& event : input.screenshots) {
        PendingScreenshot* pending = find_screenshot(event.tag);
        // Ignores a frame whose screenshot was removed, for instance by its deadline, and a second
        // frame for the same tag.
        if (pending == nullptr || pending->stage != ScreenshotStage::capturing) continue;
        pending->stage = ScreenshotStage::uploading;
        screenshot_worker_.emplace(
            CommandWorker{event.tag, spawn_screenshot_upload(step.live(), event.tag, event.frame, transport_)});
    }
}

void RemoteCommands::expire_capture(std::chrono::steady_clock::time_point now) {
    std::erase_if(pending_screenshots_, [&](const PendingScreenshot& pending) {
        // Only the capture has a deadline here; a waiting or uploading screenshot stays. A capture
        // exactly screenshot_capture_deadline old expires.
        if (pending.stage != ScreenshotStage::capturing || now - pending.asked < screenshot_capture_deadline)
            return false;
        client_.queue_result(pending.id, false, screenshot_expired_text);
        // Withdraws a request the board has not fetched yet, so that it captures no frame for a
        // screenshot already given up.
        std::erase(capture_requests_, pending.id);
        return true;
    });
}

void RemoteCommands::take_upload() {
    if (!screenshot_worker_) return;
    std::string id = screenshot_worker_->id;
    auto message = poll_command_worker(screenshot_worker_, "screenshot upload worker stopped unexpectedly");
    if (!message) return;
    std::erase_if(pending_screenshots_, [&](const PendingScreenshot& p) { return p.id == id; });
    // Moves the id away, so the removal above, which compares with it, has to come first.
    client_.queue_result(std::move(id), message->has_value(), *message ? **message : message->error());
}

void RemoteCommands::take_rotation(Step& step, std::chrono::steady_clock::time_point now) {
    if (!rotation_worker_) return;
    std::string id = rotation_worker_->id;
    auto message = poll_command_worker(rotation_worker_, "credential rotation worker stopped unexpectedly");
    if (!message) return;
    // The id goes whether the rotation succeeded or failed: a failed one is not repeated from
    // here, and new exchanges are no longer held back by it.
    std::erase(pending_rotation_ids_, id);
    if (*message) {
        persist_rotated_credential(step, id, std::move(**message), now);
    } else {
        client_.queue_result(std::move(id), false, message->error());
    }
}

// Rotations go first: while one is queued no new capture starts, even if the rotation itself has
// to wait. It waits for an upload or exchange under way, as these may still use the credential it
// replaces. An open Owner Center holds back screenshots but not rotations.
void RemoteCommands::start_next_worker(const Step& step, std::chrono::steady_clock::time_point now,
                                       bool owner_center_open) {
    if (!pending_rotation_ids_.empty()) {
        if (rotation_worker_ || screenshot_under_way() || client_.exchange_running()) return;
        // The id stays at the front until take_rotation removes it; meanwhile it holds back
        // exchanges and captures, and a repeated command with the same id is ignored.
        const std::string& id = pending_rotation_ids_.front();
        rotation_worker_.emplace(CommandWorker{id, spawn_credential_rotation(step.live(), id, transport_)});
        return;
    }
    if (owner_center_open || screenshot_under_way()) return;
    const auto next = std::ranges::find(pending_screenshots_, ScreenshotStage::waiting, &PendingScreenshot::stage);
    if (next == pending_screenshots_.end()) return;
    next->stage = ScreenshotStage::capturing;
    // The capture deadline counts from here, not from the arrival of the command.
    next->asked = now;
    capture_requests_.push_back(next->id);
}

void RemoteCommands::persist_rotated_credential(Step& step, const std::string& id, std::string token,
                                                std::chrono::steady_clock::time_point now) {
    AppConfig copy = step.live();
    copy.remote_management.board_token = token;
    auto saved = save_config(copy, step.config_path);
    // Live also while the file keeps the old one (it is saved again later); the board's editor takes
    // it either way, so it never saves the old one back.
    step.effects.board_token = token;
    // From here on live() has the new credential, so the exchange and the workers later in this
    // update use it.
    step.rotated = std::move(copy);
    if (saved) {
        // Also drops an older credential still waiting to be saved, which this one replaces.
        unsaved_credential_.reset();
        step.effects.config_written = true;
        client_.queue_result(id, true, "Replacement credential persisted; previous credentials revoked");
        return;
    }
    const std::string error = saved.error().text();
    log::warn(log_target,
              "failed to persist replacement credential: " + error + "; it stays in use and is saved again");
    unsaved_credential_ = UnsavedCredential{std::move(token), now + credential_save_retry_interval};
    // The service hears of the failure once; a later successful retry is logged but queues no
    // second result.
    client_.queue_result(id, false, "failed to persist replacement credential: " + error);
}

// Saves a credential that is in use but not yet in the file. The board must have put
// effects.board_token into its live configuration before the next update; otherwise the comparison
// below takes the credential for replaced and forgets it.
void RemoteCommands::retry_credential_save(Step& step, std::chrono::steady_clock::time_point now) {
    if (!unsaved_credential_) return;
    // Another configuration took the credential's place (the owner's, the file's, the service's).
    if (step.live().remote_management.board_token != unsaved_credential_->token) {
        unsaved_credential_.reset();
        return;
    }
    if (now < unsaved_credential_->next_try) return;
    // Writes the whole configuration as it is now, so changes made since the first attempt are
    // kept.
    if (auto saved = save_config(step.live(), step.config_path); !saved) {
        unsaved_credential_->next_try = now + credential_save_retry_interval;
        return;
    }
    unsaved_credential_.reset();
    step.effects.config_written = true;
    log::info(log_target, "replacement credential saved");
}

void RemoteCommands::apply_sync_outcome(Step& step, SyncTick tick) {
    // Empty when the exchange has nothing to report in this frame; otherwise it holds an outcome
    // or an error.
    if (!tick) return;
    if (!tick->has_value()) {
        // A service that quotes the credential back in an error page must not put it into the log.
        log::warn(log_target, "remote management: " +
                                  mask_secret(std::move(tick->error()), step.live().remote_management.board_token));
        return;
    }
    SyncOutcome& outcome = **tick;
    // Before the commands are dispatched and the next worker starts, so a worker started in this
    // update gets the received configuration.
    if (outcome.config) apply_received_config(step, std::move(*outcome.config));
    for (const RemoteCommand& command : outcome.commands) dispatch_remote_command(step, command);
}

void RemoteCommands::apply_received_config(Step& step, ReceivedConfig received) {
    // A refusal concerns the connection settings only; the rest of the configuration is still
    // saved and applied. The call comes before the save so that the file gets the settings it
    // leaves in place.
    if (auto refused = keep_remote_credentials(step.live().remote_management, received.config.remote_management,
                                               received.revision)) {
        log::warn(log_target, "remote configuration revision=" + std::to_string(received.revision) +
                                  " switches to protocol 2 with an unusable " + *refused +
                                  "; the board keeps its own connection settings");
    }
    // Written before it counts as live: if the write fails, the board stays with the configuration
    // it has. A rotated credential, in contrast, goes live either way.
    if (auto saved = save_config(received.config, step.config_path); !saved) {
        const std::string error = saved.error().text();
        client_.hold_rejection(received.revision, error);
        log::warn(log_target, "failed to save remote configuration: " + error);
        return;
    }
    log::info(log_target, "applied remote configuration revision=" + std::to_string(received.revision));
    step.effects.saved_config = std::move(received.config);
}

void RemoteCommands::dispatch_remote_command(Step& step, const RemoteCommand& command) {
    // No default: a command added to RemoteCommandKind does not build until it is handled here.
    switch (command.kind()) {
        case RemoteCommandKind::capture_screenshot:
            // A repeated id gets no result of its own, as the screenshot already pending will
            // answer it. Once that one is finished, the same id counts as new.
            if (find_screenshot(command.id) != nullptr) return;
            // The screenshot being captured or uploaded counts towards the limit as well as the
            // waiting ones.
            if (pending_screenshots_.size() >= max_pending_screenshots) {
                client_.queue_result(command.id, false, screenshot_queue_full_text);
                return;
            }
            pending_screenshots_.push_back({command.id, ScreenshotStage::waiting, {}});
            return;
        case RemoteCommandKind::rotate_credentials:
            if (std::ranges::find(pending_rotation_ids_, command.id) != pending_rotation_ids_.end()) return;
            pending_rotation_ids_.push_back(command.id);
            return;
        case RemoteCommandKind::restart_app:
            client_.queue_result(command.id, false, "Remote restart is not supported on this platform build");
            return;
        case RemoteCommandKind::refresh_data:
        case RemoteCommandKind::reload_display:
            // Counted rather than flagged: two such commands in one exchange give 2. The result is
            // queued here, before the board acts on the count.
            ++step.effects.reapplications;
            client_.queue_result(command.id, true, "Display data reloaded");
            return;
        case RemoteCommandKind::enter_test_mode:
            // The last command decides the offset: enter then exit in one exchange leaves 0. Exit
            // then enter leaves 1, with clear_time_override still set.
            step.effects.test_day_offset = 1;
            client_.queue_result(command.id, true, "Test mode enabled with a one-day offset");
            return;
        case RemoteCommandKind::exit_test_mode:
            step.effects.test_day_offset = 0;
            step.effects.clear_time_override = true;
            client_.queue_result(command.id, true, "Test mode disabled");
            return;
        case RemoteCommandKind::unknown: client_.queue_result(command.id, false, "Unknown command rejected"); return;
    }
}

}  // namespace merovan
