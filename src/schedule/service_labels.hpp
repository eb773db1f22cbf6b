#pragma once
// The label of each service in the tefillah list, in the board's display language.

#include "config/config_enums.hpp"

#include <array>
#include <string_view>

namespace merovan {

/// One label per service, indexed by ServiceKind (shacharis, mincha, maariv).
using ServiceLabels = std::array<std::string_view, 3>;

/// "Shacharis", "Mincha", "Maariv" in English; "שחרית", "מנחה חול", "מעריב חול" otherwise.
ServiceLabels service_labels(DisplayLanguage language);

}  // namespace merovan
