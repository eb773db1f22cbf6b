/*
 * Checks the text that a configuration is written as, and that reading this text gives the same
 * configuration back. Some tests look for exact lines in the output for the layout and for values
 * that are hard to write. The others pass the text to the reader and compare the result. Writing
 * can fail, so the tests look at the result before they use the text.
 */
#include "config/config_writer.hpp"

#include "config/config_reader.hpp"
#include "support/config_generator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace merovan {
namespace {

// Gives the normal form of the file. A failed write is recorded as a test failure and gives an
// empty string, so the caller goes on and its own checks fail too.
std::string file_text(const AppConfig& config) {
    auto text = config_to_toml(config);
    EXPECT_TRUE(text.has_value()) << (text ? "" : text.error());
    return text ? *text : std::string();
}

// Positions of the lines that start with each marker, which must come in this order.
void expect_in_order(const std::string& text, const std::vector<std::string>& markers) {
    // Each search starts behind the previous match, so a marker listed four times needs four
    // separate places in the text. A failed assertion leaves only this helper, not the test that
    // called it.
    std::size_t from = 0;
    for (const auto& marker : markers) {
        const std::size_t at = text.find(marker, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << marker;
        from = at + marker.size();
    }
}

TEST(ConfigWriter, default_file_layout) {
    // An array of several entries is spread over lines with a comma after the last one, while one
    // entry or none stays on a single line.
    const std::string text = file_text(AppConfig{});
    expect_in_order(text, {"config_revision = 2\n",
                           "onboarding_completed = false\n",
                           "window_title = \"Merovan\"\n",
                           "fullscreen = true\n",
                           "sample_mode = false\n",
                           "ticker_text = \"\"\n",
                           "\n[external_display]\n",
                           "\n[location]\n",
                           "\n[zmanim]\n",
                           "\n[services]\n",
                           "shacharis = [\n    \"06:30\",\n    \"07:00\",\n    \"07:45\",\n]\n",
                           "mincha = [\"17:00\"]\n",
                           "rules = []\n",
                           "\n[[classes.items]]\n",
                           "\n[[classes.items]]\n",
                           "\n[[classes.items]]\n",
                           "\n[[classes.items]]\n",
                           "\n[ui]\n",
                           "\n[ui.font]\n",
                           "\n[overrides]\n",
                           "\n[datasets]\n",
                           "\n[weather]\n",
                           "\n[branding]\n",
                           "background_opacity = 0.86\n",
                           "logo_opacity = 0.35\n",
                           "logo_height = 22.0\n",
                           "\n[payments]\n",
                           "\n[payments.zelle]\n",
                           "\n[payments.cash_app]\n",
                           "\n[payments.venmo]\n",
                           "\n[payments.paypal]\n",
                           "\n[payments.custom]\n",
                           "\n[remote_management]\n",
                           "\n[alerts]\n",
                           "\n[experimental]\n",
                           "\n[content]\n",
                           "mispalelim_he = []\n"});
    // The entries' own [[classes.items]] headers are enough while the list has entries. The
    // optional texts below are not set by default, so their keys must be missing altogether, not
    // written as empty.
    EXPECT_EQ(text.find("[classes]"), std::string::npos);
    EXPECT_EQ(text.find("timezone"), std::string::npos);
    EXPECT_EQ(text.find("background_image"), std::string::npos);
    EXPECT_EQ(text.find("logo_image"), std::string::npos);
    EXPECT_EQ(text.find("qr_image_data"), std::string::npos);
    // Three line breaks in a row would mean two blank lines together.
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(ConfigWriter, compact_form_writes_every_array_on_one_line) {
    auto text = config_to_compact_toml(AppConfig{});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("shacharis = [\"06:30\", \"07:00\", \"07:45\"]\n"), std::string::npos);
    EXPECT_NE(text->find("maariv = [\"17:50\", \"19:45\", \"21:30\"]\n"), std::string::npos);
}

TEST(ConfigWriter, classes_header_only_while_the_list_is_empty) {
    AppConfig config;
    // With no entries there is no [[classes.items]] header to write, so the empty list needs a
    // plain table to stand in.
    config.classes.items.clear();
    const std::string text = file_text(config);
    EXPECT_NE(text.find("\n[classes]\nitems = []\n"), std::string::npos);
}

TEST(ConfigWriter, values_are_written_exactly) {
    AppConfig config;
    // This is larger than a signed 64-bit integer can hold, so it must be written as unsigned.
    config.remote_management.applied_revision = std::numeric_limits<std::uint64_t>::max();
    // A text that is set but empty is written as "", unlike one that is not set, so that the two
    // stay different after reading.
    config.timezone = "";
    config.branding.logo_image = "";
    config.payments.zelle.qr_image_data = "";
    config.ticker_text = std::string("a\"b\\c\n\t\x01\x7f\0z", 11);
    config.zmanim.alos_minutes_before_sunrise = std::numeric_limits<std::int64_t>::min();
    config.ui.scroll_speed_multiplier = std::numeric_limits<float>::infinity();
    // Negative zero compares equal to zero, so only the written text can show that the sign was
    // kept.
    config.location.longitude = -0.0;
    const std::string text = file_text(config);
    EXPECT_NE(text.find("applied_revision = 18446744073709551615\n"), std::string::npos);
    EXPECT_NE(text.find("timezone = \"\"\n"), std::string::npos);
    EXPECT_NE(text.find("logo_image = \"\"\n"), std::string::npos);
    EXPECT_NE(text.find("qr_image_data = \"\"\n"), std::string::npos);
    EXPECT_NE(text.find("ticker_text = \"a\\\"b\\\\c\\n\\t\\u0001\\u007F\\u0000z\"\n"), std::string::npos);
    EXPECT_NE(text.find("alos_minutes_before_sunrise = -9223372036854775808\n"), std::string::npos);
    EXPECT_NE(text.find("scroll_speed_multiplier = inf\n"), std::string::npos);
    EXPECT_NE(text.find("longitude = -0.0\n"), std::string::npos);
}

TEST(ConfigWriter, text_that_is_not_utf8_is_refused) {
    AppConfig config;
    // The byte FF never occurs in UTF-8. Both forms must refuse it instead of writing a file that
    // cannot be read.
    config.content.hayom_yom_en = "bad \xFF byte";
    EXPECT_FALSE(config_to_toml(config).has_value());
    EXPECT_FALSE(config_to_compact_toml(config).has_value());
}

// [SECTION] Round trip over generated configurations

TEST(ConfigWriter, reading_the_text_gives_the_same_configuration) {
    // The seed is fixed so that a failing case number can be found again. Both forms are tried for
    // each of the 3000 configurations, which makes 6000 round trips.
    testing::ConfigGenerator generator(20261217);
    for (int i = 0; i < 3000; ++i) {
        const AppConfig config = generator.next();
        for (bool compact : {false, true}) {
            auto text = compact ? config_to_compact_toml(config) : config_to_toml(config);
            ASSERT_TRUE(text.has_value());
            auto back = parse_app_config_toml(*text);
            ASSERT_TRUE(back.has_value()) << back.error().display() << "\n" << *text;
            // The first difference ends the test, and the message shows the case, the form and the
            // whole text.
            ASSERT_EQ(*back, config) << "case " << i << (compact ? " (compact)" : "") << "\n" << *text;
        }
    }
}

// NaN is not equal to itself, so comparing whole configurations cannot show that it survived. The
// test asks isnan instead, once for a float and once for a double.
TEST(ConfigWriter, nan_floats_read_back_as_nan) {
    AppConfig config;
    config.ui.scroll_speed_multiplier = std::numeric_limits<float>::quiet_NaN();
    config.location.latitude = std::numeric_limits<double>::quiet_NaN();
    auto back = parse_app_config_toml(file_text(config));
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan(back->ui.scroll_speed_multiplier));
    EXPECT_TRUE(std::isnan(back->location.latitude));
}

TEST(ConfigWriter, default_configuration_round_trips_with_its_packaged_values) {
    AppConfig config;
    auto back = parse_app_config_toml(file_text(config));
    ASSERT_TRUE(back);
    config.onboarding_completed = false;
    EXPECT_EQ(*back, config);
    // Equality alone would also hold if both sides had the same wrong label, so this compares it
    // with the packaged constant.
    EXPECT_EQ(back->payments.zelle.account_label, product::default_zelle_label);
}

}  // namespace
}  // namespace merovan
