/*
 * Edits a configuration in place through one worker behind both entry points, so a check and a
 * real load give the same settings and differ only in the warning.
 */
#include "config/config_migration.hpp"

#include "common/log.hpp"
#include "common/white_space.hpp"
#include "config/web_embed_preset.hpp"

namespace merovan {

namespace {

void migrate(AppConfig& config, bool log_events) {
    // A higher revision is kept: 1 becomes 2, 3 stays 3.
    if (config.config_revision < current_config_revision) config.config_revision = current_config_revision;

    WeatherConfig& weather = config.weather;
    // Runs before the contact test below, which must judge the replaced agent, not the outdated
    // one.
    if (trim(weather.user_agent) == product::outdated_weather_user_agent)
        weather.user_agent = std::string(product::default_weather_user_agent());
    if (weather.enabled &&
        (is_blank(weather.user_agent) || weather.user_agent.find("set contact") != std::string::npos)) {
        if (log_events)
            log::warn("merovan::config",
                      "disabling weather until a real operator contact is configured in its User-Agent");
        weather.enabled = false;
    }

    if (is_legacy_kotel_url(config.experimental.web_embed_url))
        apply_web_embed_preset(config.experimental, WebEmbedPreset::kotel);
}

}  // namespace

void migrate_config(AppConfig& config) { migrate(config, true); }

void migrate_config_quietly(AppConfig& config) { migrate(config, false); }

}  // namespace merovan
