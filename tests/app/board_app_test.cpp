/*
 * Drives BoardApp frame by frame with hand-made wall and monotonic times and checks what it
 * builds, draws, beeps, reports and reloads. A test makes a FrameInput, passes it to update, which
 * handles the clock, content and keys, and may then call draw or next_frame with it. Counting
 * providers write into a log owned by the test, so content builds and provider changes can be told
 * apart. The HotReload fixture adds a real configuration file whose modification times are set by
 * hand. Time passes by changing the numbers given to the board, not by sleeping; only the payment
 * test waits, for requests that reach its local server.
 */
#include "app/board_app.hpp"

#include "config/config_file.hpp"
#include "counting_beeper.hpp"
#include "render/recording_painter.hpp"
#include "render/theme_palette.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/onboarded_config.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::CountingBeeper;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

// Counts what the application asks of its providers.
struct ProviderLog {
    // Raised by the factory: once when the board starts and once more for each configuration
    // applied. HotReload::reloads() relies on this.
    int providers_built = 0;
    std::vector<Instant> builds;  // the instant of each display_data call
};

// Keeps a reference to the log, so the log must outlive the board that owns the provider; tests
// declare the log before the app. The ticker text is passed through, which lets a test see whose
// configuration reached the build.
class CountingProvider final : public DisplayDataProvider {
public:
    explicit CountingProvider(ProviderLog& log) : log_(log) {}
    DisplayData display_data(Instant effective_instant, std::string ticker_text) override {
        log_.builds.push_back(effective_instant);
        DisplayData data;
        data.ticker_text = std::move(ticker_text);
        return data;
    }

private:
    ProviderLog& log_;
};

ProviderFactory counting_factory(ProviderLog& log) {
    // The configuration and path are ignored, so each call gives the same kind of provider
    // whatever was applied. The log is captured by reference and must outlive the factory too.
    return [&log](const AppConfig&, const fs::path&) {
        ++log.providers_built;
        return std::make_unique<CountingProvider>(log);
    };
}

// 2026-06-15 12:00:00 UTC and an arbitrary monotonic origin.
const Instant noon = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + 12h;
// Far enough from zero that tests can start a board at start - 1h and still have a positive time.
const SteadyTime start = SteadyTime{} + 1000h;

FrameInput frame(Instant now, SteadyTime monotonic) {
    FrameInput input;
    input.now = now;
    input.monotonic = monotonic;
    input.frame_seconds = 0.016;
    return input;
}

FrameInput frame_with_keys(Instant now, SteadyTime monotonic, std::vector<KeyPress> keys) {
    FrameInput input = frame(now, monotonic);
    input.key_presses = std::move(keys);
    // One key event goes in for each press, so the two lists agree on how many presses the frame
    // had.
    for (std::size_t i = 0; i < input.key_presses.size(); ++i) input.events.push_back(InputEventKind::key);
    return input;
}

// The first two frames are 800 ms apart on the wall clock but share one whole second, so the
// second one reuses the first build. The frame at noon + 1s opens a new second and builds again.
TEST(BoardApp, content_is_built_once_per_whole_second_of_the_effective_instant) {
    ProviderLog log;
    BoardApp app(AppConfig{}, "missing.toml", start, counting_factory(log));
    EXPECT_EQ(app.content().generation(), 0u);
    app.update(frame(noon + 100ms, start));
    app.update(frame(noon + 900ms, start + 16ms));
    EXPECT_EQ(log.builds.size(), 1u);
    EXPECT_EQ(app.content().last_second(), whole_second(noon));
    EXPECT_EQ(app.content().generation(), 1u);  // numbered once per build, so the panels know the texts stayed
    app.update(frame(noon + 1s, start + 32ms));
    ASSERT_EQ(log.builds.size(), 2u);
    // The provider receives the effective instant itself, which without test mode is the wall time
    // of the frame.
    EXPECT_EQ(log.builds[1], noon + 1s);
    EXPECT_EQ(app.content().generation(), 2u);
}

// Three builds are expected: at noon, at 07:00 once the override takes hold, and after the new
// configuration. The third happens although the override keeps the effective second the same,
// because applying a configuration discards the content.
TEST(BoardApp, applying_a_configuration_rebuilds_the_content_within_the_same_second) {
    ProviderLog log;
    AppConfig config;
    config.ticker_text = "first";
    BoardApp app(config, "missing.toml", start, counting_factory(log));
    app.update(frame(noon, start));
    app.clock().set_time_override(7h);
    app.update(frame(noon + 1s, start + 16ms));  // the override applies from this frame on
    const auto offset_before = app.clock().test_mode();

    config.ticker_text = "second";
    app.apply_config(config);
    // The old content is gone as soon as the configuration is applied, before another frame runs;
    // the new provider fills it at the next update.
    EXPECT_FALSE(app.content().data().has_value());
    EXPECT_EQ(log.providers_built, 2);
    app.update(frame(noon + 1s + 10ms, start + 32ms));
    ASSERT_TRUE(app.content().data().has_value());
    // The new ticker text shows that the build used the applied configuration and not the one
    // given at construction.
    EXPECT_EQ(app.content().data()->ticker_text, "second");
    EXPECT_EQ(log.builds.size(), 3u);
    EXPECT_EQ(app.content().generation(), 3u);  // a new number within the same second
    // Test mode is not part of the configuration.
    EXPECT_EQ(app.clock().test_mode().time_override, offset_before.time_override);
}

TEST(BoardApp, sample_mode_chooses_the_sample_provider_and_a_change_switches_it) {
    AppConfig config;
    config.sample_mode = true;
    // No factory is passed, so the board itself picks the provider from sample_mode.
    BoardApp app(config, "missing.toml", start);
    app.update(frame(noon, start));
    ASSERT_TRUE(app.content().data().has_value());
    EXPECT_FALSE(app.content().data()->yom_chabad.empty());  // the sample's own text

    config.sample_mode = false;  // the live content: nothing configured for this day
    app.apply_config(config);
    app.update(frame(noon + 2s, start + 16ms));
    ASSERT_TRUE(app.content().data().has_value());
    EXPECT_TRUE(app.content().data()->yom_chabad.empty());
    // Ten rows also show that the sun times came out, since a failed calculation leaves the list
    // empty.
    EXPECT_EQ(app.content().data()->zmanim.size(), 10u);

    config.sample_mode = true;
    app.apply_config(config);
    // The wall second is the same as in the frame before, so the fresh content comes from the
    // provider change and not from the clock.
    app.update(frame(noon + 2s, start + 32ms));
    ASSERT_TRUE(app.content().data().has_value());
    EXPECT_FALSE(app.content().data()->yom_chabad.empty());
}

// The rows run in turn on one board, so each offset_after counts on from the row before. The last
// row starts at -4: page up gives -3, home gives 0 and page up gives 1. The comma row leaves the
// offset at 2.
TEST(BoardApp, test_day_keys_move_the_next_frames_clock) {
    struct Step {
        std::vector<KeyPress> keys;
        std::int32_t offset_after;
    };
    const Step steps[] = {
        {{{BoardKey::page_up}}, 1},
        {{{BoardKey::page_up}, {BoardKey::page_up}}, 3},  // two quick presses in one frame: two steps
        {{{BoardKey::page_down}}, 2},
        {{{BoardKey::comma}}, 2},
        {{{BoardKey::home}}, 0},
        {{{BoardKey::page_down}}, -1},
        {{{BoardKey::page_up}, {BoardKey::page_down}}, -1},
        {{{BoardKey::page_down}, {BoardKey::page_down}, {BoardKey::page_down}}, -4},
        {{{BoardKey::page_up}, {BoardKey::home}, {BoardKey::page_up}}, 1},  // in the order pressed
    };
    ProviderLog log;
    // Onboarded: a new board opens the guided setup, which would have the keys.
    BoardApp app(testing::onboarded(), "missing.toml", start, counting_factory(log));
    SteadyTime monotonic = start;
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(index++);
        const std::int32_t offset_before = app.clock().test_mode().test_day_offset;
        // The wall time stays at noon in every row, so a change of the effective instant can come
        // only from the day offset.
        app.update(frame_with_keys(noon, monotonic += 16ms, step.keys));
        // This frame's clock was computed before its keys were read.
        EXPECT_EQ(*app.clock().effective(), noon + std::chrono::days(offset_before));
        // The keys have been handled by the time update returns, so the new offset is visible here
        // although the effective instant shows it one frame later.
        EXPECT_EQ(app.clock().test_mode().test_day_offset, step.offset_after);
    }
}

// Page up at the largest 32-bit offset must leave it there, since signed overflow is undefined in
// C++. Home then clears the day offset alone; the time override has to survive it.
TEST(BoardApp, home_keeps_the_time_override_and_saturates_nothing) {
    BoardApp app(testing::onboarded(), "missing.toml", start);
    app.clock().set_time_override(6h);
    app.clock().set_day_offset(std::numeric_limits<std::int32_t>::max());
    app.update(frame_with_keys(noon, start, {{BoardKey::page_up}}));
    EXPECT_EQ(app.clock().test_mode().test_day_offset, std::numeric_limits<std::int32_t>::max());
    app.update(frame_with_keys(noon, start + 16ms, {{BoardKey::home}}));
    EXPECT_EQ(app.clock().test_mode().test_day_offset, 0);
    EXPECT_EQ(app.clock().test_mode().time_override, 6h);
}

TEST(BoardApp, an_override_freezes_the_content) {
    AppConfig config;
    config.timezone = "America/New_York";
    ProviderLog log;
    BoardApp app(config, "missing.toml", start, counting_factory(log));
    app.clock().set_time_override(9h + 30min);
    // The wall clock moves on by four seconds over these five frames, but the overridden effective
    // instant stays in one second, so one build is enough.
    for (int i = 0; i < 5; ++i) app.update(frame(noon + std::chrono::seconds(i), start + i * 1s));
    ASSERT_EQ(log.builds.size(), 1u);
    // 09:30 in New York on 15 June 2026 (daylight time, UTC-4).
    EXPECT_EQ(log.builds[0], noon + 1h + 30min);
}

TEST(BoardApp, only_input_that_shows_a_user_counts_as_activity) {
    BoardApp app(AppConfig{}, "missing.toml", start);
    // Construction counts as the first activity, which gives idle time a starting point before any
    // input arrives.
    EXPECT_EQ(app.user_activity().last, start);
    FrameInput moved = frame(noon, start + 1s);
    moved.events = {InputEventKind::pointer_moved, InputEventKind::pointer_left, InputEventKind::focus_changed,
                    InputEventKind::input_method};
    // These four kinds can arrive without anyone using the board, so together they must leave the
    // last activity at the start time.
    app.update(moved);
    EXPECT_EQ(app.user_activity().last, start);
    SteadyTime when = start + 2s;
    for (const auto kind :
         {InputEventKind::text, InputEventKind::key, InputEventKind::pointer_button, InputEventKind::zoom,
          InputEventKind::rotation, InputEventKind::touch, InputEventKind::mouse_wheel}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind gets its own time, so a value left over from the kind before cannot pass the
        // check.
        when += 1s;
        FrameInput input = frame(noon, when);
        // An ignored kind comes first in the list, so the board has to look past it to find the
        // one that counts.
        input.events = {InputEventKind::pointer_moved, kind};
        app.update(input);
        EXPECT_EQ(app.user_activity().last, when);
    }
}

TEST(BoardApp, a_frame_with_nothing_moving_asks_for_the_next_one_at_the_next_whole_second) {
    AppConfig config;
    config.onboarding_completed = true;                  // no guided setup over the board
    BoardApp app(config, "missing.toml", start - 1h);  // the display controls are long gone
    const FrameInput input = frame(noon + 250ms, start);
    app.update(input);
    // The frame is 250 ms into its second, which leaves 750 ms until the content can change.
    EXPECT_EQ(app.next_frame(input).due, start + 750ms);
}

// A ticker keeps the board drawing at the frame interval; the Owner Center open does too; the
// display controls ask for the frame in which they go.
TEST(BoardApp, a_moving_ticker_an_open_owner_center_or_the_controls_going_bring_the_next_frame_sooner) {
    AppConfig config;
    config.onboarding_completed = true;
    config.sample_mode = true;
    config.ticker_text = "Rain after noon";
    BoardApp app(config, "missing.toml", start - 1h);
    const FrameInput input = frame(noon + 250ms, start);
    app.update(input);
    RecordingPainter painter;
    app.draw(painter, {1280, 720}, input, std::nullopt);
    // The next whole second is 750 ms away, so the ticker's 16 ms interval wins: the earliest
    // reason to draw decides.
    EXPECT_EQ(app.next_frame(input).due, start + 16ms);

    config.ticker_text.clear();
    // The board started 9 s ago and the controls last 10 s from then, so they go at start + 1s.
    BoardApp quiet(config, "missing.toml", start - 9s);  // the controls show for one more second
    quiet.update(input);
    quiet.draw(painter, {1280, 720}, input, std::nullopt);
    EXPECT_EQ(quiet.next_frame(input).due, start + 750ms);  // the next second comes first
    const FrameInput later = frame(noon + 1s + 100ms, start + 850ms);
    quiet.update(later);
    quiet.draw(painter, {1280, 720}, later, std::nullopt);
    // This frame is at start + 850ms and 100 ms into its second, so the next second would come at
    // start + 1750ms; the controls go at start + 1s, which is earlier.
    EXPECT_EQ(quiet.next_frame(later).due, start + 1s);  // the controls go before the next second

    config.onboarding_completed = false;  // the guided setup is open
    BoardApp setup(config, "missing.toml", start - 1h);
    setup.update(input);
    // The sample content has no ticker here and the controls went long ago, so the short interval
    // comes from the open setup.
    EXPECT_EQ(setup.next_frame(input).due, start + 16ms);
}

// Content whose latest-Shema countdown runs for the 300 seconds before noon + 5 minutes.
class CountdownProvider final : public DisplayDataProvider {
public:
    DisplayData display_data(Instant effective_instant, std::string) override {
        DisplayData data;
        // Floored to whole seconds: exactly at noon 300 are left, at noon + 250ms it is 299.75 and
        // so 299.
        const auto left = std::chrono::floor<std::chrono::seconds>(noon + 5min - effective_instant).count();
        // Outside 0..300 the field stays unset, which means that no countdown is running.
        if (left >= 0 && left <= 300) data.sof_zman_alert_seconds = left;
        return data;
    }
};

TEST(BoardApp, the_sound_alert_beeps_once_a_second_up_to_its_limit_and_again_after_the_clock_moves_back) {
    int beeps = 0;
    AppConfig config;
    // The limit counts beeps, one for each second of the countdown, so the sound stops after four
    // while the countdown itself goes on.
    config.alerts.sof_zman_ksh_sound_seconds = 4;
    // In UTC a 12h override lands exactly on `noon`, where the provider reports 300 seconds left.
    config.timezone = "Etc/UTC";
    BoardApp app(
        config, "missing.toml", start,
        [](const AppConfig&, const fs::path&) { return std::make_unique<CountdownProvider>(); },
        BoardAppServices{.beeper = std::make_unique<CountingBeeper>(beeps)});
    // Frames every 250 ms for 10 s: four beeps in the first four seconds, then none.
    SteadyTime monotonic = start;
    std::vector<int> beeps_by_second;
    for (int i = 0; i < 40; ++i) {
        app.update(frame(noon + i * 250ms, monotonic += 250ms));
        // Four frames make a second, so i = 3, 7, 11 and so on are the last frames of each; the
        // beep total is noted there.
        if (i % 4 == 3) beeps_by_second.push_back(beeps);
    }
    EXPECT_EQ(beeps_by_second, (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4, 4, 4}));

    // Test mode sets the clock back to 12:00:00 (290 seconds were left): a new countdown beeps again.
    app.clock().set_time_override(12h);
    app.update(frame(noon + 10s, monotonic += 250ms));
    EXPECT_EQ(beeps, 5);
    // The seconds left had fallen to 291 by the last frame of the loop and now rise to 300. A
    // rising value marks a new countdown, which gets its beeps afresh.
    EXPECT_EQ(app.sound_alert().state().last_seconds_left, 300);

    // Sound switched off: silence, and the count starts over.
    config.alerts.sof_zman_ksh_sound_enabled = false;
    app.apply_config(config);
    app.clock().set_time_override(std::nullopt);
    // Without the override 289 seconds are left and only one of the four beeps is used, so the
    // silence comes from the switch alone.
    app.update(frame(noon + 11s, monotonic += 250ms));
    EXPECT_EQ(beeps, 5);
    EXPECT_EQ(app.sound_alert().state().beeps_played, 0u);
}

// The configuration file on disk and a board that watches it, with the monotonic clock in the
// test's hands. File times are set explicitly, so that every change is one.
class HotReload : public ::testing::Test {
protected:
    // The order matters: the file needs its content and time before it is loaded, and must be
    // loaded before the board starts, so that the board takes this version as its baseline and a
    // good copy exists beside it.
    HotReload() {
        write("window_title = \"First\"\n", 0s);
        // Start-up loads the file once (which also leaves its last-known-good copy).
        auto loaded = load_config(path);
        // EXPECT is used because the ASSERT macros return from the function, which does not
        // compile in a constructor.
        EXPECT_TRUE(loaded.has_value());
        app = std::make_unique<BoardApp>(*loaded, path, start, counting_factory(log));
    }

    void write(std::string_view text, std::chrono::seconds file_time) {
        dir.write("config.toml", text);
        // Set after writing, because the write itself gives the file the present time.
        touch(file_time);
    }
    // Times are counted from one fixed origin, so two calls with different values always look like
    // a change, however fast the test runs.
    void touch(std::chrono::seconds file_time) { fs::last_write_time(path, file_origin + file_time); }

    // One 16 ms frame.
    void step() {
        // Only the monotonic clock moves; the wall time stays at noon, so the reload interval is
        // measured on the monotonic clock alone and the content does not rebuild by itself.
        monotonic += 16ms;
        app->update(frame(noon, monotonic));
    }
    // Runs 16 ms frames until `until` (monotonic, from the start).
    void run_frames_until(std::chrono::milliseconds until) {
        while (monotonic < start + until) step();
    }

    // The first provider belongs to start-up and is taken off.
    int reloads() const { return log.providers_built - 1; }

    // The order of these members matters: `path` is initialised from `dir`, and `app` is destroyed
    // before `log`, to which its provider holds a reference.
    testing::TempDir dir;
    fs::path path = dir / "config.toml";
    // A day back, so the offsets of a few seconds used by the tests stay in the past.
    const fs::file_time_type file_origin = fs::file_time_type::clock::now() - 24h;
    ProviderLog log;
    std::unique_ptr<BoardApp> app;
    SteadyTime monotonic = start;
    testing::LogCapture capture;
};

TEST_F(HotReload, an_edited_file_is_applied_within_a_second_of_frames) {
    run_frames_until(300ms);
    write("window_title = \"Second\"\n", 10s);
    const SteadyTime edited = monotonic;
    while (app->config().window_title != "Second" && monotonic < edited + 5s) step();
    // The loop also ends after 5 s of frames, so a reload that never comes fails here instead of
    // hanging the test.
    EXPECT_EQ(app->config().window_title, "Second");
    // One second leaves room for the 750 ms between two looks at the file and the frame in which
    // the look falls due.
    EXPECT_LE(monotonic - edited, 1s);
    EXPECT_EQ(reloads(), 1);
    const auto events = capture.events("merovan::app");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::info);
    EXPECT_EQ(events[0].message, "config reloaded from " + path.string());
}

// The full file is loaded first, so that both the running configuration and the good copy hold it.
// Each shorter piece then has to be refused against that, with one error each, and the longer
// final text is accepted again.
TEST_F(HotReload, a_file_cut_short_is_refused_once_per_change_and_never_becomes_the_copy) {
    const std::string full = "# the board\nwindow_title = \"Full\"\nticker_text = \"Welcome\"\n";
    write(full, 5s);
    run_frames_until(1s);
    ASSERT_EQ(app->config().window_title, "Full");
    // Drops the message of the first reload, so that only the refusals are counted below.
    capture.clear();

    // Emptied, then written again a piece at a time by an outside editor: every prefix reads as a
    // configuration, but none is applied or kept.
    const std::vector<std::string> pieces = {"", "# the board\n", "# the board\nwindow_title = \"Full\"\n"};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        // Times 10, 11 and 12 s make each piece a change of its own, and the frames run on to 2, 3
        // and 4 s, which gives each piece at least one look.
        write(pieces[i], std::chrono::seconds(10 + i));
        run_frames_until(std::chrono::seconds(2 + i));
        EXPECT_EQ(app->config().window_title, "Full");
        EXPECT_EQ(app->config().ticker_text, "Welcome");
        // The copy must stay whole: if a short piece replaced it, a later fallback would load the
        // damaged text.
        EXPECT_EQ(testing::read_file(dir / "config.toml.last-good"), full);
    }
    // Still the one reload of the full file; a refused piece builds no provider.
    EXPECT_EQ(reloads(), 1);
    const auto events = capture.events("merovan::app");
    ASSERT_EQ(events.size(), 3u);
    for (const auto& event : events) {
        EXPECT_EQ(event.level, log::Level::error);
        EXPECT_TRUE(event.message.starts_with("config hot-reload failed: configuration " + path.string() +
                                              " appears truncated ("))
            << event.message;
        EXPECT_TRUE(event.message.ends_with("; keeping the running configuration")) << event.message;
    }

    // The write completes: applied.
    write(full + "# done\n", 20s);
    run_frames_until(6s);
    EXPECT_EQ(reloads(), 2);
    EXPECT_EQ(capture.events("merovan::app").back().message, "config reloaded from " + path.string());
}

TEST_F(HotReload, the_file_is_looked_at_no_more_than_every_750_ms) {
    // The file changes every 100 ms for a second: checks 750 ms apart see at most two changes.
    for (int i = 1; i <= 10; ++i) {
        touch(std::chrono::seconds(i));
        run_frames_until(std::chrono::milliseconds(100 * i));
    }
    // The last touch comes at about 900 ms, so the run goes on long enough for the look that finds
    // it. Touches between two looks count as one change.
    run_frames_until(3s);
    EXPECT_EQ(reloads(), 2);
}

TEST_F(HotReload, an_unchanged_file_is_not_loaded_again) {
    // Three seconds cover several looks, and each finds the time recorded at start-up.
    run_frames_until(3s);
    EXPECT_EQ(reloads(), 0);
}

TEST_F(HotReload, a_touched_file_is_applied_again_and_a_time_moving_back_is_a_change) {
    run_frames_until(1s);
    touch(5s);
    run_frames_until(2s);
    EXPECT_EQ(reloads(), 1);
    // Older than the time before it, so the watch has to test for a different time and not for a
    // newer one, as when a backup is put back.
    touch(-5s);
    run_frames_until(3s);
    // The text is the same throughout, so both reloads follow from the file time alone.
    EXPECT_EQ(reloads(), 2);
    EXPECT_EQ(app->config().window_title, "First");
}

TEST_F(HotReload, a_broken_file_without_a_good_copy_warns_once_and_waits_for_the_next_change) {
    // Start-up left a good copy, which would be applied in place of the broken file; without it
    // the board has nothing to fall back on.
    fs::remove(dir / "config.toml.last-good");
    write("window_title = \"broken\n", 10s);
    // Several looks happen in this time but one warning is expected, so the time of the broken
    // file is remembered even though its load failed.
    run_frames_until(3s);
    const auto warnings = capture.events("merovan::app");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, log::Level::warn);
    EXPECT_TRUE(warnings[0].message.starts_with("config hot-reload failed: ")) << warnings[0].message;
    EXPECT_EQ(reloads(), 0);
    EXPECT_EQ(app->config().window_title, "First");

    // The failure leaves the watch working: a new file time is enough for another attempt.
    write("window_title = \"Fixed\"\n", 20s);
    run_frames_until(4s);
    EXPECT_EQ(app->config().window_title, "Fixed");
    const auto events = capture.events("merovan::app");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].message, "config reloaded from " + path.string());
}

// The closing quote is left out, so the file does not parse, and the copy made at start-up is
// loaded in its place. The title is the same as before, so the provider count and the message
// naming the copy are what show the reload.
TEST_F(HotReload, a_broken_file_with_a_good_copy_applies_the_copy_once) {
    write("window_title = \"broken\n", 10s);
    run_frames_until(3s);
    EXPECT_EQ(reloads(), 1);
    EXPECT_EQ(app->config().window_title, "First");
    const auto events = capture.events("merovan::app");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, "config reloaded from " + (dir / "config.toml.last-good").string());
}

TEST_F(HotReload, a_deleted_file_changes_nothing) {
    fs::remove(path);
    run_frames_until(3s);
    EXPECT_EQ(reloads(), 0);
    EXPECT_EQ(app->config().window_title, "First");
    // A file that is gone is passed over quietly, unlike a broken one, which is logged.
    EXPECT_TRUE(capture.events("merovan::app").empty());
    // When it comes back with another time it is loaded.
    write("window_title = \"Back\"\n", 30s);
    run_frames_until(4s);
    EXPECT_EQ(app->config().window_title, "Back");
}

// Uses its own directory and not the HotReload fixture, because the fixture writes a file before
// the board starts.
TEST(ConfigWatch, a_board_started_without_a_file_has_no_baseline) {
    testing::TempDir dir;
    AppConfig config;
    config.onboarding_completed = true;  // no guided setup open, which would hold the reload
    BoardApp app(config, dir / "config.toml", start);
    EXPECT_FALSE(app.hot_reload().watch().config_mtime.has_value());
    // The file created later is a change.
    dir.write("config.toml", "window_title = \"New\"\n");
    // A single frame is enough, since one second is already past the 750 ms between looks.
    app.update(frame(noon, start + 1s));
    EXPECT_EQ(app.config().window_title, "New");
}

TEST(BoardApp, draws_the_board_once_it_has_content_and_keeps_the_frame_report) {
    ProviderLog log;
    AppConfig config;
    config.ui.theme = ThemePreset::forest;
    config.experimental.web_embed_enabled = true;
    config.experimental.web_embed_replace = WebEmbedReplacePanel::hayom_yom_english;
    config.experimental.web_embed_autoplay = false;  // the card without a stream: nothing starts
    // The counting provider returns nearly empty data, which is enough for the board to draw its
    // background and the live-stream card.
    BoardApp app(config, "missing.toml", start, counting_factory(log));
    RecordingPainter before;
    app.draw(before, {1280, 720}, frame(noon, start), std::nullopt);
    EXPECT_TRUE(before.ops().empty());  // no content yet: nothing to draw

    app.update(frame(noon, start));
    RecordingPainter painter;
    app.draw(painter, {1280, 720}, frame(noon, start), TextureHandle{3, 10, 10});
    // ASSERT stops the test here if too little was painted, because the next lines read the first
    // two operations by index.
    ASSERT_GE(painter.ops().size(), 2u);
    // The order is checked as well: the fill comes first and the picture over it, since the other
    // way round would cover the picture.
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).colour, theme_palette(ThemePreset::forest).board_fill);
    EXPECT_EQ(std::get<ImageOp>(painter.ops()[1]).texture.id, 3u);  // the background picture
    EXPECT_TRUE(app.board_report().live_stream_drawn);
    const auto texts = painter.texts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const TextOp& op) { return op.text == "Retry inline"; }))
        << "the live-stream card in its slot";
    // The card is on the board while the stream stays off, because drawing it must not start
    // playback when autoplay is off.
    EXPECT_FALSE(app.live_stream().started);

    config.experimental.web_embed_enabled = false;
    app.apply_config(config);
    app.update(frame(noon, start + 16ms));
    RecordingPainter after;
    app.draw(after, {1280, 720}, frame(noon, start + 16ms), std::nullopt);
    // The report describes the latest draw, so the flag has to fall again once the card is
    // switched off.
    EXPECT_FALSE(app.board_report().live_stream_drawn);
}

TEST(BoardApp, draws_the_donation_card_with_the_payment_pictures_and_reports_each_period_after_drawing) {
    testing::LoopbackServer gateway;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> bodies;
    gateway.routes().Post("/api/payments/impression", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        // The handler runs on one of the server's threads, so `bodies` is read and changed only
        // with the mutex held.
        const std::lock_guard lock(mutex);
        bodies.push_back(req.body);
        arrived.notify_all();
    });
    gateway.start();

    ProviderLog log;
    AppConfig config;
    config.payments.enabled = config.payments.gateway_enabled = config.payments.track_impressions = true;
    config.payments.gateway_base_url = gateway.base_url();
    config.payments.replace = PaymentReplacePanel::tehillim;
    // The only payment method switched on here, so each period shows the same code and the report
    // key differs only in its last number.
    config.payments.zelle.enabled = true;
    BoardApp app(config, "missing.toml", start, counting_factory(log));
    app.update(frame(noon, start));
    PaymentTextures textures;
    // Only the first slot is filled; its texture id of 9 is what the painted image is recognised
    // by below.
    textures[0] = TextureHandle{9, 264, 264};  // zelle

    for (const double seconds : {0.5, 3.0, 12.0}) {  // periods 0, 0 and 1 of 10 s
        FrameInput input = frame(noon, start);
        // The running time alone picks the period: 0.5 / 10 and 3.0 / 10 round down to 0, and 12.0
        // / 10 to 1. The wall and monotonic times stay the same.
        input.running_seconds = seconds;
        RecordingPainter painter;
        app.draw(painter, {1280, 720}, input, std::nullopt, std::nullopt, textures);
        const auto shows_code = [](const PaintOp& op) {
            const auto* image = std::get_if<ImageOp>(&op);
            return image != nullptr && image->texture.id == 9U;
        };
        // The code is drawn in each of the three frames, also in the second, which repeats a
        // period and so sends no report.
        EXPECT_EQ(std::count_if(painter.ops().begin(), painter.ops().end(), shows_code), 1) << seconds;
    }
    // The key ends with the period number, so a new period gives a new key and the same period
    // repeats the old one.
    EXPECT_EQ(app.donations().impressions().last_impression_key, "main:general:zelle:1");
    std::unique_lock lock(mutex);
    // Returns as soon as two reports are in, or after 10 s; a timeout is not checked here but
    // shows in the count below.
    arrived.wait_for(lock, 10s, [&] { return bodies.size() >= 2; });
    // Three draws but two reports, because the first two fall in the same period. The lock is held
    // again after the wait, so the list can be read.
    EXPECT_EQ(bodies.size(), 2U);
}

}  // namespace
}  // namespace merovan
