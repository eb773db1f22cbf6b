#pragma once
// The configuration of a board whose owner has finished the guided setup.

#include "config/app_config.hpp"

namespace merovan::testing {

/// The defaults, with the guided setup done: the Owner Center stays closed until it is asked for.
inline AppConfig onboarded() {
    AppConfig config;
    config.onboarding_completed = true;
    return config;
}

}  // namespace merovan::testing
