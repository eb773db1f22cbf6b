#pragma once
// The remote-management feature of the board: the exchange with the service (RemoteClient), what
// the board does with a received configuration, the commands the service sends, and the workers of
// the two commands that take time (screenshot upload, credential rotation). One result per handled
// command goes back to the service with the next exchange.
//
// RemoteCommands never reaches into the board: update reads the live configuration and its file's
// path as arguments and returns what the board must do (RemoteEffects), which the board applies at
// once. Within one update each step reads the live configuration as the earlier steps left it.
//
// Each frame, in this order (update), then once the frame's windows are drawn (take_capture_requests):
//   1. screenshots  the frame captured for the screenshot being taken starts its upload; one whose
//                   frame has not arrived 60 s after it was asked for fails
//   2. uploads      the finished upload worker gives its result
//   3. rotations    the finished rotation worker: a new credential is saved, then reported
//   4. exchange     only while the Owner Center is closed: RemoteClient::tick; a received
//                   configuration is saved and applied, then the commands run in order. While a
//                   rotation waits or runs no exchange starts (the one running is still taken).
//   5. next worker  the first waiting rotation starts when no upload and no exchange runs; else,
//                   with no rotation waiting and the Owner Center closed, the first waiting
//                   screenshot asks for the frame about to be drawn
//   6. captures     the ids whose screenshot is to be taken of this frame; none is taken while the
//                   Owner Center is shown (it can show credentials): those ids fail instead
//
// Requests that carry the credential are ordered around a rotation: it starts only once no upload
// and no exchange is under way, and none starts until it has reported, so every request goes out
// with the credential in force when it is sent (a service that retires the old credential as it
// issues the new one refuses none of them). Screenshots are taken and uploaded one at a time, each
// of the frame drawn when its turn comes: at most one frame and one PNG are held, whatever the
// service asks for.
//
//   command             effect                                              result
//   ------------------  --------------------------------------------------  ---------------------------
//   capture_screenshot  waits for its turn (an id already pending: nothing  after the upload
//                       at all); 8 already pending: refused at once         failed, "Screenshot not taken:
//                                                                           8 screenshots are already
//                                                                           waiting"
//   rotate_credentials  waits for its turn (an id already pending:          after the rotation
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
// A command's name is read into RemoteCommandKind (remote/remote_replies.hpp), and the dispatch is a
// switch with a case per kind and no default: a command added there does not build until it is
// handled here.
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
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// What one frame of remote management asks of the board, applied in the order of its fields; with
/// board_token or saved_config the Owner Center's editor then takes the new live configuration, so it
/// never saves an older one back. Empty in a frame where nothing came (built without allocating).
struct RemoteEffects {
    /// A rotated credential to make live, saved or not, without applying the configuration again.
    std::optional<std::string> board_token;
    /// The configuration file was written with the live configuration (a rotated credential saved):
    /// the write becomes the hot-reload baseline.
    bool config_written = false;
    /// A received configuration, already saved to the file: to apply, with the write as the
    /// hot-reload baseline.
    std::optional<AppConfig> saved_config;
    /// How many times to apply the live configuration again (refresh_data, reload_display).
    std::uint32_t reapplications = 0;
    /// exit_test_mode: no time override (its text stays).
    bool clear_time_override = false;
    /// The test day offset the last test-mode command set (1 entering, 0 leaving).
    std::optional<std::int32_t> test_day_offset;

    bool operator==(const RemoteEffects&) const = default;
};

/// One running screenshot upload or credential rotation.
struct CommandWorker {
    std::string id;  // the command's id as the service sent it
    OneShotReceiver<CommandWorkerMessage> receiver;
};

/// How long a capture_screenshot id may wait for its frame.
inline constexpr std::chrono::seconds screenshot_capture_deadline{60};
/// Time between two tries to save a rotated credential whose save failed.
inline constexpr std::chrono::seconds credential_save_retry_interval{30};

/// Most capture_screenshot commands held at once, the one being taken included.
inline constexpr std::size_t max_pending_screenshots = 8;

inline constexpr std::string_view screenshot_refused_text = "Screenshot not taken while the Owner Center is open";
inline constexpr std::string_view screenshot_expired_text = "Screenshot was not captured within 60 seconds";
inline constexpr std::string_view screenshot_queue_full_text =
    "Screenshot not taken: 8 screenshots are already waiting";

class RemoteCommands {
public:
    explicit RemoteCommands(RemoteTransport transport = {});

    /// Steps 1 to 5 above for one frame of the board whose live configuration is `live`, kept in
    /// `config_path`; the board applies what it returns before anything else reads `live`.
    RemoteEffects update(const AppConfig& live, const std::filesystem::path& config_path, const FrameInput& input,
                         bool owner_center_open);

    /// Step 6: the ids to capture from the frame just drawn, or none when the Owner Center was
    /// drawn in it (those ids fail).
    std::vector<std::string> take_capture_requests(bool owner_center_open);

    const RemoteClient& client() const { return client_; }
    /// The capture_screenshot ids accepted and not yet reported, in the order they came.
    std::vector<std::string> pending_screenshot_ids() const;
    /// The rotate_credentials ids accepted and not yet reported, in the order they came.
    const std::deque<std::string>& pending_rotation_ids() const { return pending_rotation_ids_; }
    /// A rotated credential that is live but not yet saved.
    bool credential_unsaved() const { return unsaved_credential_.has_value(); }

private:
    enum class ScreenshotStage {
        waiting,    // for its turn
        capturing,  // its frame was asked for
        uploading,  // its frame arrived and its upload worker runs
    };
    struct PendingScreenshot {
        std::string id;
        ScreenshotStage stage = ScreenshotStage::waiting;
        std::chrono::steady_clock::time_point asked;  // when its frame was asked for
    };
    struct UnsavedCredential {
        std::string token;
        std::chrono::steady_clock::time_point next_try;
    };

    struct Step;  // one update: what it reads of the board and the effects gathered so far

    void start_upload(const Step& step, const FrameInput& input);
    void expire_capture(std::chrono::steady_clock::time_point now);
    void take_upload();
    void take_rotation(Step& step, std::chrono::steady_clock::time_point now);
    void persist_rotated_credential(Step& step, const std::string& id, std::string token,
                                    std::chrono::steady_clock::time_point now);
    void retry_credential_save(Step& step, std::chrono::steady_clock::time_point now);
    void apply_sync_outcome(Step& step, SyncTick tick);
    void apply_received_config(Step& step, ReceivedConfig received);
    void dispatch_remote_command(Step& step, const RemoteCommand& command);
    void start_next_worker(const Step& step, std::chrono::steady_clock::time_point now, bool owner_center_open);
    PendingScreenshot* find_screenshot(std::string_view id);
    /// A screenshot's frame is asked for, or its upload runs.
    bool screenshot_under_way() const;

    RemoteClient client_;
    RemoteTransport transport_;
    std::vector<PendingScreenshot> pending_screenshots_;  // in the order they came, at most 8
    std::vector<std::string> capture_requests_;  // ids whose frame is to be captured at the end of this frame
    std::optional<CommandWorker> screenshot_worker_;
    std::deque<std::string> pending_rotation_ids_;  // in the order they came; the running one first
    std::optional<CommandWorker> rotation_worker_;
    std::optional<UnsavedCredential> unsaved_credential_;
};

}  // namespace merovan
