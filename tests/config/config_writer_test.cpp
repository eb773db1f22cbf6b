#include "config/config_writer.hpp"

#include "config/config_reader.hpp"

#include <cmath>
#include <limits>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace merovan {
namespace {

std::string file_text(const AppConfig& config) {
    auto text = config_to_toml(config);
    EXPECT_TRUE(text.has_value()) << (text ? "" : text.error());
    return text ? *text : std::string();
}

// Positions of the lines that start with each marker, which must come in this order.
void expect_in_order(const std::string& text, const std::vector<std::string>& markers) {
    std::size_t from = 0;
    for (const auto& marker : markers) {
        const std::size_t at = text.find(marker, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << marker;
        from = at + marker.size();
    }
}

TEST(ConfigWriter, default_file_layout) {
    const std::string text = file_text(AppConfig{});
    expect_in_order(text, {"config_revision = 2\n", "onboarding_completed = false\n", "window_title = \"Merovan\"\n",
                           "fullscreen = true\n", "sample_mode = false\n", "ticker_text = \"\"\n",
                           "\n[external_display]\n", "\n[location]\n", "\n[zmanim]\n", "\n[services]\n",
                           "shacharis = [\n    \"06:30\",\n    \"07:00\",\n    \"07:45\",\n]\n",
                           "mincha = [\"17:00\"]\n", "rules = []\n", "\n[[classes.items]]\n", "\n[[classes.items]]\n",
                           "\n[[classes.items]]\n", "\n[[classes.items]]\n", "\n[ui]\n", "\n[ui.font]\n",
                           "\n[overrides]\n", "\n[datasets]\n", "\n[weather]\n", "\n[branding]\n",
                           "background_opacity = 0.86\n", "logo_opacity = 0.35\n", "logo_height = 22.0\n",
                           "\n[payments]\n", "\n[payments.zelle]\n", "\n[payments.cash_app]\n", "\n[payments.venmo]\n",
                           "\n[payments.paypal]\n", "\n[payments.custom]\n", "\n[remote_management]\n", "\n[alerts]\n",
                           "\n[experimental]\n", "\n[content]\n", "mispalelim_he = []\n"});
    EXPECT_EQ(text.find("[classes]"), std::string::npos);
    EXPECT_EQ(text.find("timezone"), std::string::npos);
    EXPECT_EQ(text.find("background_image"), std::string::npos);
    EXPECT_EQ(text.find("logo_image"), std::string::npos);
    EXPECT_EQ(text.find("qr_image_data"), std::string::npos);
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
    config.classes.items.clear();
    const std::string text = file_text(config);
    EXPECT_NE(text.find("\n[classes]\nitems = []\n"), std::string::npos);
}

TEST(ConfigWriter, values_are_written_exactly) {
    AppConfig config;
    config.remote_management.applied_revision = std::numeric_limits<std::uint64_t>::max();
    config.timezone = "";
    config.branding.logo_image = "";
    config.payments.zelle.qr_image_data = "";
    config.ticker_text = std::string("a\"b\\c\n\t\x01\x7f\0z", 11);
    config.zmanim.alos_minutes_before_sunrise = std::numeric_limits<std::int64_t>::min();
    config.ui.scroll_speed_multiplier = std::numeric_limits<float>::infinity();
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
    config.content.hayom_yom_en = "bad \xFF byte";
    EXPECT_FALSE(config_to_toml(config).has_value());
    EXPECT_FALSE(config_to_compact_toml(config).has_value());
}

// [SECTION] Round trip over generated configurations

class ConfigGenerator {
public:
    explicit ConfigGenerator(std::uint64_t seed) : rng_(seed) {}

    AppConfig next() {
        AppConfig c;
        c.config_revision = u64();
        c.onboarding_completed = coin();
        c.window_title = text();
        c.fullscreen = coin();
        c.sample_mode = coin();
        c.external_display.mode = pick<ExternalDisplayMode>(3);
        c.ticker_text = text();
        c.timezone = maybe_text();
        c.location = {text(), text(), f64(), f64(), f64(), coin()};
        c.zmanim = {i64(), i64(), i64(), i64(), i64()};
        c.services.shacharis = texts();
        c.services.mincha = texts();
        c.services.maariv = texts();
        for (int n = count(3); n > 0; --n) {
            ServiceRule rule{coin(), pick<ServiceKind>(3), pick<ScheduleAnchor>(5), i64(), pick<ScheduleRounding>(4),
                             static_cast<std::uint32_t>(u64()), {}};
            for (int d = count(8); d > 0; --d) rule.days.push_back(pick<ScheduleDay>(7));
            c.services.rules.push_back(rule);
        }
        c.classes.items.clear();
        for (int n = count(4); n > 0; --n) c.classes.items.push_back({text(), text()});
        c.ui = {pick<DisplayLanguage>(2), pick<ThemePreset>(6), {pick<FontPreset>(4), text()}, f32()};
        c.overrides = {coin(), text()};
        c.datasets = {coin(), text(), coin(), text()};
        c.weather = {coin(), u64(), text(), static_cast<std::size_t>(u64())};
        c.branding = {maybe_text(), f32(), maybe_text(), f32(), f32(), pick<LogoPosition>(3)};
        c.payments = {coin(), pick<PaymentReplacePanel>(6), u64(), coin(), text(), text(), text(), coin(),
                      account(), account(), account(), account(), account()};
        c.remote_management = {coin(), text(), text(), text(), text(), u64(), u64(), static_cast<std::uint8_t>(u64())};
        c.alerts = {coin(), u64(), f32(), coin(), u64()};
        c.experimental = {coin(), pick<WebEmbedPreset>(3), text(), pick<WebEmbedKind>(2), coin(), coin(),
                          pick<WebEmbedReplacePanel>(3), static_cast<std::uint32_t>(u64()),
                          static_cast<std::uint32_t>(u64()), static_cast<std::uint8_t>(u64()),
                          static_cast<std::size_t>(u64()), u64()};
        c.content = {text(), text(), text(), text(), text(), text(), text(), text(), coin(), coin(), coin(), texts(), text()};
        return c;
    }

private:
    bool coin() { return rng_() & 1u; }
    int count(int max) { return static_cast<int>(rng_() % static_cast<unsigned>(max + 1)); }
    template <class E>
    E pick(unsigned n) { return static_cast<E>(rng_() % n); }

    std::uint64_t u64() {
        switch (rng_() % 4) {
            case 0: return 0;
            case 1: return std::numeric_limits<std::uint64_t>::max();
            case 2: return rng_() % 1000;
            default: return rng_();
        }
    }
    std::int64_t i64() {
        switch (rng_() % 4) {
            case 0: return std::numeric_limits<std::int64_t>::min();
            case 1: return std::numeric_limits<std::int64_t>::max();
            case 2: return static_cast<std::int64_t>(rng_() % 2000) - 1000;
            default: return static_cast<std::int64_t>(rng_());
        }
    }
    double f64() {
        switch (rng_() % 5) {
            case 0: return std::numeric_limits<double>::infinity() * (coin() ? 1 : -1);
            case 1: return static_cast<double>(static_cast<std::int64_t>(rng_() % 2000) - 1000) / 8.0;
            case 2: return std::numeric_limits<double>::denorm_min();
            default: {
                double d;
                do {
                    const std::uint64_t bits = rng_();
                    std::memcpy(&d, &bits, sizeof d);
                } while (std::isnan(d));
                return d;
            }
        }
    }
    float f32() {
        switch (rng_() % 5) {
            case 0: return std::numeric_limits<float>::infinity() * (coin() ? 1.0F : -1.0F);
            case 1: return static_cast<float>(rng_() % 1000) / 100.0F;
            case 2: return std::numeric_limits<float>::max();
            default: {
                float f;
                do {
                    const auto bits = static_cast<std::uint32_t>(rng_());
                    std::memcpy(&f, &bits, sizeof f);
                } while (std::isnan(f));
                return f;
            }
        }
    }
    std::string text() {
        static const std::vector<std::string> pieces = {
            "a", "Z", " ", "\"", "\\", "\n", "\r\n", "\t", std::string(1, '\0'), "\x7f", "\x1b", "'''", "\"\"\"",
            "שלום", "רמב\"ם", "\xF0\x9F\x95\x8E", "\xC2\xA0", "#", "=", "[x]", "${", "\\u0041", "é"};
        std::string out;
        for (int n = count(6); n > 0; --n) out += pieces[rng_() % pieces.size()];
        return out;
    }
    std::optional<std::string> maybe_text() { return coin() ? std::optional<std::string>(text()) : std::nullopt; }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int n = count(3); n > 0; --n) out.push_back(text());
        return out;
    }
    PaymentAccountConfig account() { return {coin(), text(), text(), text(), maybe_text()}; }

    std::mt19937_64 rng_;
};

TEST(ConfigWriter, reading_the_text_gives_the_same_configuration) {
    ConfigGenerator generator(20261217);
    for (int i = 0; i < 3000; ++i) {
        const AppConfig config = generator.next();
        for (bool compact : {false, true}) {
            auto text = compact ? config_to_compact_toml(config) : config_to_toml(config);
            ASSERT_TRUE(text.has_value());
            auto back = parse_app_config_toml(*text);
            ASSERT_TRUE(back.has_value()) << back.error().display() << "\n" << *text;
            ASSERT_EQ(*back, config) << "case " << i << (compact ? " (compact)" : "") << "\n" << *text;
        }
    }
}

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
    EXPECT_EQ(back->payments.zelle.account_label, product::default_zelle_label);
}

}  // namespace
}  // namespace merovan
