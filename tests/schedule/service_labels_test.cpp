/*
 * Pins the exact label text of the three services; two of the Hebrew labels have a second word
 * that the English ones lack.
 */
#include "schedule/service_labels.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(ServiceLabels, one_label_per_service_in_each_language) {
    EXPECT_EQ(service_labels(DisplayLanguage::english), (ServiceLabels{"Shacharis", "Mincha", "Maariv"}));
    EXPECT_EQ(service_labels(DisplayLanguage::hebrew), (ServiceLabels{"שחרית", "מנחה חול", "מעריב חול"}));
}

}  // namespace
}  // namespace merovan
