#pragma once
// Moving a configuration of an earlier release forward, in place, right after it is read and before it is
// validated. Idempotent: a second run changes nothing and logs nothing.

#include "config/app_config.hpp"

namespace merovan {

/// Current layout revision of the configuration file.
inline constexpr std::uint64_t current_config_revision = 2;

/// Applies, in order: revision raised to 2; the outdated placeholder weather User-Agent replaced by the
/// default one; weather switched off (one WARN on merovan::config) while its User-Agent has no contact;
/// the legacy Kotel stream address moved to the kotel preset.
void migrate_config(AppConfig& config);

/// The same without the WARN line, for a configuration that is only being checked, not taken into use.
void migrate_config_quietly(AppConfig& config);

}  // namespace merovan
