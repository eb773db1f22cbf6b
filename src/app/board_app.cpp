/*
 * Runs the board's frames around one live configuration. A new configuration from the file, the
 * remote service or the owner's windows, and a plain refresh too, goes through apply_config, which
 * raises the generation and rebuilds the content. Each frame calls update first, then draw, the
 * display controls and the windows with the same input; next_frame and take_screenshot_requests
 * come last because they read what those steps left behind. Content can be absent after a
 * configuration change, so the code that reads content_.data() tests it first.
 */
#include "app/board_app.hpp"

#include "ui/display_controls_view.hpp"
#include "ui/sdl_beeper.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

// Members are initialised in the order the class declares them. The parameters config and
// config_path are moved from at once, so content_ and owner_ read config_ and the path held by
// reload_ instead; both must stay declared after those two.
BoardApp::BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
                   ProviderFactory make_provider, BoardAppServices services)
    : config_(std::move(config)),
      reload_(std::move(config_path), now),
      content_(std::move(make_provider), config_, reload_.watch().config_path),
      sound_(services.beeper ? std::move(services.beeper) : make_sdl_beeper()),
      activity_{now},
      owner_(config_, reload_.watch().config_path, services.programs),
      remote_(std::move(services.remote_transport)),
      board_contents_(services.programs) {}

// Taken by value, so callers may pass config_ itself: the copy is made before the assignment. The
// assignment comes first because the rebuild reads config_. The generation rises even when the new
// configuration equals the old one.
void BoardApp::apply_config(AppConfig config) {
    config_ = std::move(config);
    ++config_generation_;
    controls_.config_changed();
    content_.rebuild(config_, config_path());
}

void BoardApp::apply_remote_effects(RemoteEffects effects) {
    const bool config_changed = effects.board_token || effects.saved_config;
    // The token goes in before saved_config is applied, so when both are present the saved
    // configuration replaces the whole record, this token included.
    if (effects.board_token) config_.remote_management.board_token = std::move(*effects.board_token);
    // The board's own write of what it runs on is read back (refreshing the last-known-good copy)
    // but not applied a second time.
    if (effects.config_written || effects.saved_config) reload_.note_written();
    if (effects.saved_config) apply_config(std::move(*effects.saved_config));
    if (config_changed) owner_.remote_config_changed(config_);
    // Each round is a full rebuild: a count of 2 raises the generation by 2.
    for (std::uint32_t i = 0; i < effects.reapplications; ++i) apply_config(config_);
    // Only the override is cleared; its text is handed back so that it stays as it was.
    if (effects.clear_time_override) clock_.set_time_override(std::nullopt, clock_.test_mode().time_override_text);
    if (effects.test_day_offset) clock_.set_day_offset(*effects.test_day_offset);
}

// Depends on the flag that draw_windows sets, so it has to be called after it; an earlier call
// would judge by the previous frame.
std::vector<std::string> BoardApp::take_screenshot_requests() {
    return remote_.take_capture_requests(owner_center_drawn_);
}

void BoardApp::update(const FrameInput& input) {
    // Taken before the remote effects and the keys, so a test day or time they change moves the
    // effective instant from the next frame on.
    const Instant effective = clock_.update(input.now, config_.timezone);
    if (!owner_.is_open()) reload_if_changed(input);
    apply_remote_effects(remote_.update(config_, config_path(), input, owner_.is_open()));
    content_.update(effective, config_.ticker_text);
    // Runs after the content update so that the countdown belongs to this frame's data; without
    // data there is no countdown.
    sound_.update(config_.alerts, content_.data() ? content_.data()->sof_zman_alert_seconds : std::nullopt);
    if (owner_.handle_keys(input, config_, clock_) > 0) controls_.escape();
    activity_.update(input);
    if (!input.events.empty()) last_input_ = input.monotonic;
    owner_.poll_workers();
}

FrameRequest BoardApp::next_frame(const FrameInput& input) const {
    FrameScheduleInputs schedule;
    schedule.frame_start = input.monotonic;
    schedule.now = input.now;
    // Without content, draw returned early and board_report_ may describe an older board, so a
    // plain one-second wait is used.
    schedule.board_repaint_seconds = content_.data() ? board_report_.next_repaint_seconds : 1.0;
    schedule.windows_open = owner_.is_open() || owner_.status_open();
    // With a linger of 10 s and the last activity at 100 s, a frame at 104 s sets the hide time to
    // 110 s. At 110 s the test fails, so a hide time already reached is not scheduled again.
    if (!owner_.is_open() && input.monotonic - activity_.last < display_controls_linger)
        schedule.controls_hide = activity_.last + display_controls_linger;
    schedule.last_input = last_input_;
    return FrameRequest{next_frame_due(schedule)};
}

void BoardApp::show_display_controls(const FontAtlas& fonts, const FrameInput& input) {
    if (!controls_.begin_frame(input.monotonic, activity_.last, owner_.is_open())) return;
    const DisplayControlsActions actions = display_controls_overlay(
        controls_.menu_open(), clock_.test_mode().test_day_offset, controls_.problem_count(config_), fonts);
    controls_.act(actions, clock_);
    owner_.handle_menu(actions.open_settings, actions.open_status, config_);
}

void BoardApp::draw(Painter& painter, Vec2 window_size, const FrameInput& input,
                    std::optional<TextureHandle> background, std::optional<TextureHandle> logo,
                    const PaymentTextures& payment_textures) {
    const auto& data = content_.data();
    // Returning here also skips end_frame: board_report_ keeps its earlier values, and neither the
    // player's visibility nor an impression is handled in this frame.
    if (!data) return;
    const TestMode& test = clock_.test_mode();
    BoardInputs inputs{window_size,
                       input.running_seconds,
                       static_cast<float>(std::max(input.frame_seconds, 0.0)),
                       test.test_day_offset,
                       test.time_override,
                       background,
                       logo};
    // Must come before draw_board, whose card bodies read the time, click and pictures stored
    // here.
    board_contents_.begin_frame(input.monotonic, input.click, payment_textures);
    board_contents_.note_content_generation(content_.generation());
    board_report_ = draw_board(painter, *data, config_, inputs, board_contents_);
    board_contents_.end_frame(board_report_, config_.payments, input.running_seconds);
}

void BoardApp::draw_windows(const OwnerUi& ui, const FrameInput& input) {
    // A frame that showed the Owner Center (it can show credentials) is never uploaded as a screenshot,
    // also when the window closed while this frame drew it.
    owner_center_drawn_ = owner_.is_open();
    OwnerWindowsOutcome outcome = owner_.draw(ui, config_, content_.data(), clock_, input.now, reload_.file_error());
    owner_center_drawn_ = owner_center_drawn_ || owner_.is_open();
    // When a refresh and a save arrive together, both are applied, the saved one last so that it
    // stays in force.
    if (outcome.refresh) apply_config(config_);
    // Applied now; the hot reload's baseline stays, so its first check after the window has closed
    // loads the saved file and applies it again, which leaves the last-known-good copy equal to it
    // and gives the editor a fresh start (the guided setup's end included).
    if (outcome.saved) {
        reload_.note_saved();
        apply_config(std::move(*outcome.saved));
    }
}

// Called from update only while the Owner Center is closed, because the rebuild at the end
// replaces its editor. That rebuild reads config_, since the loaded value has been moved away by
// then.
void BoardApp::reload_if_changed(const FrameInput& input) {
    auto loaded = reload_.poll(input.monotonic);
    if (!loaded) return;
    apply_config(std::move(*loaded));
    owner_.rebuild(config_);
}

}  // namespace merovan
