/*
 * Checks what migrate_config does to an AppConfig in place: raising the revision, judging the
 * weather User-Agent and moving an old stream address to a preset. The tests go through migrate,
 * which runs the migration on its own copy under a log capture and hands back the resulting config
 * with a count of one particular warning. State and logging thus come from the same run, and a
 * result can be passed in again to show that a second run is quiet.
 */
#include "config/config_migration.hpp"

#include "support/log_capture.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

constexpr std::string_view warning = "disabling weather until a real operator contact is configured in its User-Agent";

struct Migrated {
    AppConfig config;
    std::size_t warnings = 0;
};

// The config comes in by value, so the caller's object stays unchanged and can still be compared
// afterwards. The capture has to exist before migrate_config runs, or the warning would not be
// recorded.
Migrated migrate(AppConfig config) {
    testing::LogCapture capture;
    migrate_config(config);
    std::size_t warnings = 0;
    // The text must equal the constant exactly, so rewording the message in the migration turns
    // the rows that expect 1 into a count of 0.
    for (const auto& e : capture.events("merovan::config"))
        if (e.level == log::Level::warn && e.message == warning) ++warnings;
    return {config, warnings};
}

TEST(ConfigMigration, revision_is_raised_to_two_and_never_lowered) {
    for (std::uint64_t revision : {0u, 1u}) {
        AppConfig config;
        config.config_revision = revision;
        EXPECT_EQ(migrate(config).config.config_revision, 2u);
    }
    AppConfig later;
    later.config_revision = 7;
    EXPECT_EQ(migrate(later).config.config_revision, 7u);
}

TEST(ConfigMigration, weather_user_agent_rules) {
    struct Case {
        std::string name;
        bool enabled;
        std::string user_agent;
        bool enabled_after;
        std::string user_agent_after;
        std::size_t warnings;
    };
    const std::string placeholder(product::outdated_weather_user_agent);
    const std::string standard(product::default_weather_user_agent());
    // Blanks around the placeholder do not stop it from being replaced, but a placeholder inside
    // longer text is kept and weather is switched off instead. \xC2\xA0 is the UTF-8 no-break
    // space, so blanks here go beyond ASCII. With weather already off nothing is logged.
    const Case cases[] = {
        {"placeholder with blanks, weather on", true, " " + placeholder + "\t", true, standard, 0},
        {"placeholder, weather off", false, placeholder, false, standard, 0},
        {"placeholder inside a longer text", true, "x " + placeholder, false, "x " + placeholder, 1},
        {"blanks only, weather on", true, " \xC2\xA0 ", false, " \xC2\xA0 ", 1},
        {"blanks only, weather off", false, "   ", false, "   ", 0},
        {"other letter case", true, "Board (Set Contact: me@example.org)", true, "Board (Set Contact: me@example.org)",
         0},
        {"real contact", true, "Board (me@example.org)", true, "Board (me@example.org)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        config.weather.enabled = c.enabled;
        config.weather.user_agent = c.user_agent;
        const Migrated result = migrate(config);
        EXPECT_EQ(result.config.weather.enabled, c.enabled_after);
        EXPECT_EQ(result.config.weather.user_agent, c.user_agent_after);
        EXPECT_EQ(result.warnings, c.warnings);
    }
}

TEST(ConfigMigration, legacy_stream_address_moves_to_the_kotel_preset) {
    AppConfig config;
    config.experimental.web_embed_enabled = true;
    config.experimental.web_embed_url = "  https://video.example/embed/KW9TA3LM2QX  ";
    config.experimental.native_inline_fps = 20;
    // Preset, page and kind change together, while the enabled flag and the frame rate are carried
    // over.
    const AppConfig migrated = migrate(config).config;
    EXPECT_EQ(migrated.experimental.web_embed_preset, WebEmbedPreset::kotel);
    EXPECT_EQ(migrated.experimental.web_embed_url, product::kotel_player_page);
    EXPECT_EQ(migrated.experimental.web_embed_kind, WebEmbedKind::iframe);
    EXPECT_TRUE(migrated.experimental.web_embed_enabled);
    EXPECT_EQ(migrated.experimental.native_inline_fps, 20u);
}

TEST(ConfigMigration, second_run_changes_nothing_and_logs_nothing) {
    AppConfig config;
    config.config_revision = 0;
    config.weather.enabled = true;
    config.weather.user_agent = "(set contact)";
    config.experimental.web_embed_url = "kw9ta3lm2qx";
    const Migrated once = migrate(config);
    EXPECT_EQ(once.warnings, 1u);
    // The first result goes back in. The User-Agent is still unusable, but weather is off by now,
    // so there is nothing left to warn about.
    const Migrated twice = migrate(once.config);
    EXPECT_EQ(twice.config, once.config);
    EXPECT_EQ(twice.warnings, 0u);
}

TEST(ConfigMigration, defaults_are_left_alone) {
    const Migrated result = migrate(AppConfig{});
    EXPECT_EQ(result.config, AppConfig{});
    EXPECT_EQ(result.warnings, 0u);
}

}  // namespace
}  // namespace merovan
