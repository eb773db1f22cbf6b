#pragma once
// The remote-management feature of the board: the exchange with the service (RemoteClient), what
// the board does with a received configuration, the commands the service sends, and the workers of
// the two commands that take time (screenshot upload, credential rotation). One result per handled
// command goes back to the service with the next exchange.
//
// Each frame, in this order (update), then once the frame's windows are drawn (take_capture_requests):
//   1. screenshots  the captured frames of pending capture_screenshot ids start their uploads;
//                   an id still waiting for its frame after 60 s fails
//   2. uploads      finished upload workers give their results
//   3. rotations    finished rotation workers: a new credential is saved, then reported
//   4. exchange     only while the Owner Center is closed: RemoteClient::tick; a received
//                   configuration is saved and applied, then the commands run in order
//   5. captures     the ids whose screenshot is to be taken of this frame; none is taken while the
//                   Owner Center is shown (it can show credentials): those ids fail instead
//
//   command             effect                                              result
//   ------------------  --------------------------------------------------  ---------------------------
//   capture_screenshot  this frame is captured (an id already pending:      after the upload
//                       nothing at all)
//   rotate_credentials  a rotation worker starts (an id already running:    after the rotation
//                       nothing at all)
//   restart_app         nothing                                             failed, "Remote restart is
//                                                                           not supported on this
//                                                                           platform build"
//   refresh_data,       the live configuration applied again                "Display data reloaded"
//   reload_display
//   enter_test_mode     test day offset 1 (a time override stays)           "Test mode enabled with a
//                                                                           one-day offset"
//   exit_test_mode      offset 0, no time override (its text stays)         "Test mode disabled"
//   anything else       nothing (names compared byte for byte)              failed, "Unknown command
//                                                                           rejected"
//
// A rotated credential is saved into the configuration file before it is reported. The service has
// already revoked the old one, so when the save fails the new credential still becomes the live one
// (the board would be locked out otherwise), the failure is reported, and the save is tried again
// every 30 s until it succeeds or another configuration replaces the credential.

#include "app/frame_input.hpp"
#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_client.hpp"
#include "remote/remote_protocol.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

class BoardApp;

/// One running screenshot upload or credential rotation.
struct CommandWorker {
    std::string id;  // the command's id as the service sent it
    OneShotReceiver<CommandWorkerMessage> receiver;
};

/// How long a capture_screenshot id may wait for its frame.
inline constexpr std::chrono::seconds screenshot_capture_deadline{60};
/// Time between two tries to save a rotated credential whose save failed.
inline constexpr std::chrono::seconds credential_save_retry_interval{30};

inline constexpr std::string_view screenshot_refused_text = "Screenshot not taken while the Owner Center is open";
inline constexpr std::string_view screenshot_expired_text = "Screenshot was not captured within 60 seconds";

class RemoteCommands {
public:
    explicit RemoteCommands(RemoteTransport transport = {});

    /// Steps 1 to 4 above for one frame of `app`.
    void update(BoardApp& app, const FrameInput& input, bool owner_center_open);

    /// Step 5: the ids to capture from the frame just drawn, or none when the Owner Center was
    /// drawn in it (those ids fail).
    std::vector<std::string> take_capture_requests(bool owner_center_open);

    const RemoteClient& client() const { return client_; }
    /// The capture_screenshot ids accepted and not yet reported.
    std::vector<std::string> pending_screenshot_ids() const;
    /// A rotated credential that is live but not yet saved.
    bool credential_unsaved() const { return unsaved_credential_.has_value(); }

private:
    struct PendingScreenshot {
        std::string id;
        std::chrono::steady_clock::time_point accepted;
        bool uploading = false;  // its frame arrived and its upload worker runs
    };
    struct UnsavedCredential {
        std::string token;
        std::chrono::steady_clock::time_point next_try;
    };

    void start_uploads(BoardApp& app, const FrameInput& input);
    void expire_screenshots(std::chrono::steady_clock::time_point now);
    void take_uploads();
    void take_rotations(BoardApp& app, std::chrono::steady_clock::time_point now);
    void persist_rotated_credential(BoardApp& app, const std::string& id, std::string token,
                                    std::chrono::steady_clock::time_point now);
    void retry_credential_save(BoardApp& app, std::chrono::steady_clock::time_point now);
    void apply_sync_outcome(BoardApp& app, SyncTick tick, std::chrono::steady_clock::time_point now);
    void apply_received_config(BoardApp& app, ReceivedConfig received);
    void dispatch_remote_command(BoardApp& app, const RemoteCommand& command,
                                 std::chrono::steady_clock::time_point now);
    PendingScreenshot* find_screenshot(std::string_view id);

    RemoteClient client_;
    RemoteTransport transport_;
    std::vector<PendingScreenshot> pending_screenshots_;
    std::vector<std::string> capture_requests_;  // ids whose frame is to be captured at the end of this frame
    std::vector<CommandWorker> screenshot_workers_;
    std::vector<std::string> pending_rotation_ids_;
    std::vector<CommandWorker> rotation_workers_;
    std::optional<UnsavedCredential> unsaved_credential_;
};

}  // namespace merovan
