/*
 * Picks the service labels by language; anything but English gets the Hebrew set.
 */
#include "schedule/service_labels.hpp"

namespace merovan {

ServiceLabels service_labels(DisplayLanguage language) {
    if (language == DisplayLanguage::english) return {"Shacharis", "Mincha", "Maariv"};
    return {"שחרית", "מנחה חול", "מעריב חול"};
}

}  // namespace merovan
