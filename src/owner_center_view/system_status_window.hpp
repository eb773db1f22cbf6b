#pragma once
// The "System Status" window: whether the parts the board depends on work, the configuration's
// problems, the effective date with any test offset, and a button that rebuilds the data sources.
// Drawn in the board's own style (not the Owner Center's), in the status colours of the live
// theme (render/status_palette.hpp), from the live configuration and the board content of the
// current second.

#include "board/display_data.hpp"
#include "common/instant.hpp"
#include "config/app_config.hpp"
#include "owner_center/system_status_model.hpp"
#include "owner_center_view/owner_style.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace merovan {

/// What the window shows besides the live configuration.
struct StatusInputs {
    const DisplayData* data = nullptr;  // none before the first build
    std::int32_t test_day_offset = 0;
    std::optional<std::chrono::nanoseconds> time_override;
    std::chrono::year_month_day today;  // the system's local date
    Instant now{};                      // this frame's system time: the day of the zone's offset
    std::optional<FileNotLoadedNotice> file_not_loaded;  // the file on disk did not load
};

/// Shows the window while `open` is set (its close button clears it). True when the owner asked
/// to refresh the data sources this frame.
bool show_system_status_window(const OwnerUi& ui, bool& open, const AppConfig& live, const StatusInputs& inputs);

}  // namespace merovan
