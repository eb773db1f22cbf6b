/*
 * Checks how JSON text becomes an AppConfig, and with which message it is refused. The text is
 * parsed into a value by parse_json_value and then read by read_app_config_json; read_ok and
 * read_failure wrap that path for the two outcomes. Generated configurations are also written out
 * and read back. The remaining tests pin the defaults for absent fields, the number limits, the
 * object and array forms of a record, and the names accepted for enumerated values.
 */
#include "remote/config_json_reader.hpp"

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "remote/config_json_writer.hpp"
#include "stream_presets/stream_presets.hpp"
#include "support/config_generator.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace merovan {
namespace {

// Parsing and reading both report errors as text. The EXPECT on the parse step keeps them apart:
// malformed JSON in a test fails that test, even one that wants a failure, so an expected message
// has to come from the reader.
std::expected<AppConfig, std::string> read_text(std::string_view text) {
    auto value = parse_json_value(text, max_config_reply_bytes);
    EXPECT_TRUE(value.has_value()) << text << "\n" << (value ? "" : value.error());
    if (!value) return std::unexpected(value.error());
    return read_app_config_json(std::move(*value));
}

// A failed read marks the test as failed but hands back a default AppConfig, so callers can look
// at fields without checking first. Further mismatches after such a failure are only its
// consequences.
AppConfig read_ok(std::string_view text) {
    auto config = read_text(text);
    EXPECT_TRUE(config.has_value()) << text << "\n" << (config ? "" : config.error());
    return config ? std::move(*config) : AppConfig{};
}

// An unexpected success fails the EXPECT and returns an empty string, which equals none of the
// messages the tests compare with.
std::string read_failure(std::string_view text) {
    auto config = read_text(text);
    EXPECT_FALSE(config.has_value()) << text;
    return config ? std::string() : config.error();
}

// What a received configuration that says nothing gives: the defaults, set up.
AppConfig received_defaults() {
    // All but the flag below comes from AppConfig itself, so a changed default needs no change
    // here. Tests set the few fields their JSON gives and compare whole configurations, which also
    // catches a field altered by accident.
    AppConfig config;
    config.onboarding_completed = true;
    return config;
}

// [SECTION] Round trip over generated configurations

TEST(ConfigJsonReader, reading_the_written_json_gives_the_same_configuration) {
    // JSON has no number for the infinities (they go out as null), so the generated floats are finite.
    testing::ConfigGenerator generator(20261218, testing::GeneratedFloats::finite);
    // One generator serves the whole loop. To meet a reported case again, keep its arguments and
    // draw the same number of configurations before it.
    for (int i = 0; i < 2000; ++i) {
        const AppConfig config = generator.next();
        auto value = write_app_config_json(config);
        // ASSERT rather than EXPECT: the test must stop before an error result is dereferenced in
        // the next step.
        ASSERT_TRUE(value.has_value()) << value.error();
        // Going through text, not just the value tree, also catches numbers that lose digits or
        // strings that are escaped wrongly on the way out.
        auto text = write_json_text(*value);
        ASSERT_TRUE(text.has_value()) << text.error();
        auto back = read_text(*text);
        ASSERT_TRUE(back.has_value()) << back.error() << "\n" << *text;
        ASSERT_EQ(*back, config) << "case " << i << "\n" << *text;
    }
}

// [SECTION] Objects

TEST(ConfigJsonReader, an_empty_object_is_the_default_configuration_set_up) {
    EXPECT_EQ(read_ok("{}"), received_defaults());
    // True is only what an absent key gives; an explicit false is kept.
    EXPECT_FALSE(read_ok(R"({"onboarding_completed": false})").onboarding_completed);
}

// Key names are matched by exact case, so "Fullscreen" and "Language" are unknown keys and their
// values are not checked against any field type.
TEST(ConfigJsonReader, unknown_keys_are_skipped_at_every_depth_whatever_they_hold) {
    AppConfig expected = received_defaults();
    // The one trace the text leaves: naming zelle gives it a fresh account record, although the
    // single key inside is unknown. The unknown "bitcoin" may even be null, which a known account
    // could not be.
    expected.payments.zelle = PaymentAccountConfig{true, "", "", "", std::nullopt};
    EXPECT_EQ(read_ok(R"({"Fullscreen": null, "ui": {"Language": 5, "font": {"x": [{}]}},
                         "payments": {"zelle": {"Enabled": "no"}, "bitcoin": null}})"),
              expected);
}

// Messages show what was found and then what was wanted: strings in quotes, numbers and booleans
// in backquotes, null and containers by kind alone.
TEST(ConfigJsonReader, a_section_that_is_not_a_record_names_the_record) {
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {R"({"location": null})", "invalid type: null, expected struct LocationConfig"},
        {R"({"ui": "english"})", "invalid type: string \"english\", expected struct UiConfig"},
        {R"({"payments": {"venmo": true}})", "invalid type: boolean `true`, expected struct PaymentAccountConfig"},
        {R"({"ui": {"font": 2.5}})", "invalid type: floating point `2.5`, expected struct FontConfig"},
        // Keys are taken in byte order, so `alerts` is met before `zmanim`.
        {R"({"zmanim": 4, "alerts": 5})", "invalid type: integer `5`, expected struct AlertsConfig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_failure(c.text), c.message);
    }
}

// "Invalid type" means the JSON kind does not fit the field; "invalid value" means an integer of
// the right kind lies outside its range. So 300 for a u8 is a value error, while 30.0 for a u64 is
// a type error although it is a whole number.
TEST(ConfigJsonReader, values_are_checked_by_their_field_kind) {
    // The large figures sit one past a limit: 4294967296 is 2^32, just above u32, and
    // 9223372036854775808 is 2^63, just above i64. An exponent makes a number floating point, so
    // 1e1 is reported as 10.0. Null does not stand for the default here.
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {R"({"fullscreen": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"window_title": 7})", "invalid type: integer `7`, expected a string"},
        {R"({"timezone": false})", "invalid type: boolean `false`, expected a string"},
        {R"({"remote_management": {"poll_seconds": -1}})", "invalid value: integer `-1`, expected u64"},
        {R"({"remote_management": {"poll_seconds": 30.0}})", "invalid type: floating point `30.0`, expected u64"},
        {R"({"remote_management": {"protocol_version": 300}})", "invalid value: integer `300`, expected u8"},
        {R"({"remote_management": {"applied_revision": "1"}})", "invalid type: string \"1\", expected u64"},
        {R"({"experimental": {"native_inline_fps": 4294967296}})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"experimental": {"native_inline_queue": -2}})", "invalid value: integer `-2`, expected usize"},
        {R"({"weather": {"max_periods": null}})", "invalid type: null, expected usize"},
        {R"({"zmanim": {"alos_minutes_before_sunrise": 9223372036854775808}})",
         "invalid value: integer `9223372036854775808`, expected i64"},
        {R"({"zmanim": {"alos_minutes_before_sunrise": 1e1}})", "invalid type: floating point `10.0`, expected i64"},
        {R"({"location": {"latitude": "40"}})", "invalid type: string \"40\", expected f64"},
        {R"({"ui": {"scroll_speed_multiplier": null}})", "invalid type: null, expected f32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_failure(c.text), c.message);
    }
}

TEST(ConfigJsonReader, numbers_convert_to_the_fields_width) {
    const AppConfig config = read_ok(
        R"({"location": {"latitude": 40, "longitude": -74}, "zmanim": {"alos_minutes_before_sunrise": -9223372036854775808},
        "ui": {"scroll_speed_multiplier": 1e300}, "alerts": {"sof_zman_ksh_flash_hz": 16777217},
        "branding": {"background_opacity": 0.8600000143051147, "logo_opacity": -1e-300},
        "weather": {"max_periods": 18446744073709551615}, "remote_management": {"protocol_version": 255}})");
    // Floating-point fields accept JSON integers; the reverse is refused, as the table above
    // shows.
    EXPECT_EQ(config.location.latitude, 40.0);
    EXPECT_EQ(config.location.longitude, -74.0);
    // The lowest i64 is -2^63. Its positive counterpart does not fit the type, so reading the
    // digits first and negating them in an i64 would overflow.
    EXPECT_EQ(config.zmanim.alos_minutes_before_sunrise, std::numeric_limits<std::int64_t>::min());
    // 1e300 is finite as a double but beyond the largest float, about 3.4e38. Narrowing gives
    // infinity instead of an error.
    EXPECT_EQ(config.ui.scroll_speed_multiplier, std::numeric_limits<float>::infinity());
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies halfway between 16777216 and
    // 16777218, and the tie goes to the even significand, 16777216.
    EXPECT_EQ(config.alerts.sof_zman_ksh_flash_hz, 16777216.0F);
    // The text is 0.86F written out with the digits of a double, so narrowing it must give back
    // exactly the same float.
    EXPECT_EQ(config.branding.background_opacity, 0.86F);
    EXPECT_EQ(config.branding.logo_opacity, 0.0F);
    // The tiny value underflows to negative zero. That compares equal to 0.0F, so the line above
    // cannot see whether the sign survived.
    EXPECT_TRUE(std::signbit(config.branding.logo_opacity));
    // 2^64 - 1, the largest 64-bit size; it would be lost if the number passed through a signed
    // integer or a double.
    EXPECT_EQ(config.weather.max_periods, std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(config.remote_management.protocol_version, 255);
}

TEST(ConfigJsonReader, an_optional_text_takes_null_as_unset_and_keeps_an_empty_string) {
    EXPECT_EQ(read_ok(R"({"timezone": null})").timezone, std::nullopt);
    // Set but empty is a different state from unset, so the expected side is an optional holding
    // an empty string.
    EXPECT_EQ(read_ok(R"({"timezone": ""})").timezone, std::optional<std::string>(""));
    // Surrounding spaces are kept; the reader does not trim.
    EXPECT_EQ(read_ok(R"({"ticker_text": "  spaced  "})").ticker_text, "  spaced  ");
}

TEST(ConfigJsonReader, a_class_item_needs_both_keys_and_reads_present_ones_first) {
    EXPECT_EQ(read_failure(R"({"classes": {"items": [{"time": "07:00"}]}})"), "missing field `label_he`");
    // With both keys absent, the first field of the record is the one named.
    EXPECT_EQ(read_failure(R"({"classes": {"items": [{}]}})"), "missing field `time`");
    // `time` is absent here too, yet the bad label is reported: absent keys are looked for only
    // after the present ones have been read.
    EXPECT_EQ(read_failure(R"({"classes": {"items": [{"label_he": 5}]}})"),
              "invalid type: integer `5`, expected a string");
    // No "items" key leaves the default rows in place, whereas an empty list replaces them with
    // none.
    EXPECT_EQ(read_ok(R"({"classes": {}})").classes, AppConfig{}.classes);
    EXPECT_TRUE(read_ok(R"({"classes": {"items": []}})").classes.items.empty());
}

TEST(ConfigJsonReader, a_payment_account_given_starts_from_its_own_record_not_the_default_account) {
    const AppConfig config =
        read_ok(R"({"payments": {"venmo": {"payment_url": "https://venmo.com/u/x"}, "zelle": {}}})");
    AppConfig expected = received_defaults();
    // The third value is payment_url, the only one the text gives. The others come from the
    // account record itself and not from the venmo account of a default AppConfig.
    expected.payments.venmo = PaymentAccountConfig{true, "", "https://venmo.com/u/x", "", std::nullopt};
    expected.payments.zelle = PaymentAccountConfig{true, "", "", "", std::nullopt};
    // Comparing everything also proves that the accounts left out keep their defaults.
    EXPECT_EQ(config, expected);
}

TEST(ConfigJsonReader, an_empty_rule_is_an_enabled_mincha_at_sunset) {
    const AppConfig config = read_ok(R"({"services": {"rules": [{}]}})");
    EXPECT_EQ(config.services.rules,
              (std::vector<ServiceRule>{
                  {true, ServiceKind::mincha, ScheduleAnchor::sunset, -15, ScheduleRounding::nearest, 5, {}}}));
    // Giving "rules" alone leaves the neighbouring lists untouched. The times are spelled out
    // here, so a change of these defaults has to be made in this test as well.
    EXPECT_EQ(config.services.shacharis, (std::vector<std::string>{"06:30", "07:00", "07:45"}));
    EXPECT_EQ(config.services.maariv, (std::vector<std::string>{"17:50", "19:45", "21:30"}));
}

TEST(ConfigJsonReader, a_preset_read_does_not_choose_the_stream_address) {
    // Preset, address and kind are three independent fields to the reader. Naming kotel changes
    // the first; the other two are absent and so keep their defaults, which belong to live 770.
    const AppConfig config = read_ok(R"({"experimental": {"web_embed_preset": "kotel"}})");
    EXPECT_EQ(config.experimental.web_embed_preset, WebEmbedPreset::kotel);
    EXPECT_EQ(config.experimental.web_embed_url, product::live_770_player_page);
    EXPECT_EQ(config.experimental.web_embed_kind, WebEmbedKind::streamvu_direct_hls);
}

// `alerts` comes before `payments` in byte order and reads well, but the result holds either a
// configuration or an error, so nothing of it is passed on.
TEST(ConfigJsonReader, a_fault_deep_in_one_account_refuses_the_whole_configuration) {
    EXPECT_EQ(
        read_failure(R"({"alerts": {"sof_zman_ksh_enabled": false}, "payments": {"paypal": {"qr_image_data": 1}}})"),
        "invalid type: integer `1`, expected a string");
}

// [SECTION] Arrays

TEST(ConfigJsonReader, an_empty_array_is_the_default_configuration_set_up) {
    // A record may also be given as an array whose elements fill its fields in order. With no
    // elements each field gets its missing value, just as with {}.
    EXPECT_EQ(read_ok("[]"), received_defaults());
}

TEST(ConfigJsonReader, a_record_array_refuses_surplus_elements_only_after_reading_the_rest) {
    std::string elements =
        R"(2, true, "t", true, false, {}, "", null, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {})";
    // The 22 elements fill the whole record, so the added 0 is the 23rd.
    EXPECT_EQ(read_failure("[" + elements + ", 0]"), "invalid length 23, expected fewer elements in array");
    EXPECT_TRUE(read_text("[" + elements + "]").has_value());
    // The null in sixth place is reported although the array is also one element too long: the
    // length is judged after the fields have been read.
    EXPECT_EQ(
        read_failure(
            R"([2, true, "t", true, false, null, "", null, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0])"),
        "invalid type: null, expected struct ExternalDisplayConfig");
    // The same rule holds in a nested record: ui takes four elements, and "extra" is the fifth.
    EXPECT_EQ(read_failure(R"({"ui": ["english", "heritage", {}, 1, "extra"]})"),
              "invalid length 5, expected fewer elements in array");
}

TEST(ConfigJsonReader, an_array_short_of_its_last_fields_gives_their_missing_values) {
    // Timezone is the eighth element. The fields after it are not given at all and take their
    // missing values.
    EXPECT_EQ(read_ok(R"([2, true, "t", true, false, {}, "", null])").timezone, std::nullopt);
    EXPECT_EQ(read_ok(R"([2, true, "t", true, false, {}, "", ""])").timezone, std::optional<std::string>(""));

    AppConfig expected = received_defaults();
    expected.ui.language = DisplayLanguage::english;
    // Language is the first field of ui, so one element sets it and the rest of the section stays
    // at its defaults.
    EXPECT_EQ(read_ok(R"({"ui": ["english"]})"), expected);
}

TEST(ConfigJsonReader, a_short_payments_array_keeps_the_default_accounts) {
    AppConfig expected = received_defaults();
    expected.payments.enabled = true;
    expected.payments.replace = PaymentReplacePanel::mispalelim;
    EXPECT_EQ(read_ok(R"({"payments": [true, "mispalelim"]})"), expected);

    // Nine elements reach as far as zelle, whose empty array counts as given and yields a fresh
    // account record. The accounts after it lie beyond the end of the array and keep their
    // defaults.
    const AppConfig config =
        read_ok(R"({"payments": [false, "tehillim", 10, false, "https://g.example", "main", "general", true, []]})");
    EXPECT_EQ(config.payments.zelle, (PaymentAccountConfig{true, "", "", "", std::nullopt}));
    EXPECT_EQ(config.payments.cash_app, AppConfig{}.payments.cash_app);
    EXPECT_EQ(config.payments.custom, AppConfig{}.payments.custom);
}

TEST(ConfigJsonReader, a_rule_array_and_a_class_row_array) {
    // The outer array is the list and the inner one a single rule. Its two elements set the first
    // two fields; the others match those of an empty rule.
    EXPECT_EQ(read_ok(R"({"services": {"rules": [[true, "maariv"]]}})").services.rules,
              (std::vector<ServiceRule>{
                  {true, ServiceKind::maariv, ScheduleAnchor::sunset, -15, ScheduleRounding::nearest, 5, {}}}));
    // A class row has no missing values to fall back on, so it needs exactly two elements. Too few
    // and too many give different messages. The list itself has no object form, hence the error
    // for {}.
    const struct {
        std::string_view items;
        std::string_view message;
    } cases[] = {
        {R"([["07:00"]])", "invalid length 1, expected struct ClassItem with 2 elements"},
        {R"([[]])", "invalid length 0, expected struct ClassItem with 2 elements"},
        {R"([["07:00", "a", "b"]])", "invalid length 3, expected fewer elements in array"},
        {R"([[700, "a"]])", "invalid type: integer `700`, expected a string"},
        {R"({})", "invalid type: map, expected a sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(read_failure(R"({"classes": {"items": )" + std::string(c.items) + "}}"), c.message);
    }
    // Three levels of brackets: the classes section as an array, its list of items, and one row.
    EXPECT_EQ(read_ok(R"({"classes": [[["07:00", "שיעור"]]]})").classes.items,
              (std::vector<ClassItem>{{"07:00", "שיעור"}}));
}

TEST(ConfigJsonReader, experimental_as_an_array_keeps_the_live_770_address) {
    // Address and kind are not among the two elements, so they fall back to their defaults just as
    // in the object form.
    const AppConfig config = read_ok(R"({"experimental": [true, "kotel"]})");
    EXPECT_TRUE(config.experimental.web_embed_enabled);
    EXPECT_EQ(config.experimental.web_embed_preset, WebEmbedPreset::kotel);
    EXPECT_EQ(config.experimental.web_embed_url, product::live_770_player_page);
    EXPECT_EQ(config.experimental.web_embed_kind, WebEmbedKind::streamvu_direct_hls);
}

TEST(ConfigJsonReader, forms_mix_at_any_depth) {
    // An array on the outside with objects in sixth and ninth place: external_display and
    // location.
    const AppConfig array_form =
        read_ok(R"([7, false, "t", true, false, {"mode": "device_only"}, "", null, {"name": "Here"}])");
    EXPECT_EQ(array_form.config_revision, 7u);
    EXPECT_EQ(array_form.external_display.mode, ExternalDisplayMode::device_only);
    EXPECT_EQ(array_form.location.name, "Here");
    // The location object names one key, so its other fields keep their defaults even inside an
    // array form.
    EXPECT_EQ(array_form.location.latitude, AppConfig{}.location.latitude);

    // The other way round: objects outside, with a rule given as a full array of seven elements
    // whose last is itself a list.
    const AppConfig object_form =
        read_ok(R"({"services": {"rules": [[false, "shacharis", "sunrise", 10, "up", 15, ["monday"]]]}})");
    EXPECT_EQ(object_form.services.rules, (std::vector<ServiceRule>{{false,
                                                                     ServiceKind::shacharis,
                                                                     ScheduleAnchor::sunrise,
                                                                     10,
                                                                     ScheduleRounding::up,
                                                                     15,
                                                                     {ScheduleDay::monday}}}));
}

// [SECTION] Lists

TEST(ConfigJsonReader, lists_keep_order_and_repeats_and_fail_whole) {
    // Days are a plain list, not a set: repeats are neither merged nor refused.
    EXPECT_EQ(read_ok(R"({"services": {"rules": [{"days": ["monday", "monday"]}]}})").services.rules[0].days,
              (std::vector<ScheduleDay>{ScheduleDay::monday, ScheduleDay::monday}));
    EXPECT_TRUE(read_ok(R"({"services": {"rules": [{"days": []}]}})").services.rules[0].days.empty());
    // Null is not taken as an empty list.
    EXPECT_EQ(read_failure(R"({"services": {"rules": [{"days": null}]}})"), "invalid type: null, expected a sequence");
    // The first two rules are valid, but the third refuses the whole text; no shortened list is
    // returned.
    EXPECT_EQ(read_failure(R"({"services": {"rules": [{}, {}, {"anchor": "noon"}]}})"),
              "unknown variant `noon`, expected one of `sunrise`, `chatzos`, `mincha_gedolah`, `sunset`, `tzeis`");
    EXPECT_EQ(read_failure(R"({"content": {"mispalelim_he": ["a", 1]}})"),
              "invalid type: integer `1`, expected a string");
    // A single string is not taken as a list of one.
    EXPECT_EQ(read_failure(R"({"services": {"mincha": "17:00"}})"),
              "invalid type: string \"17:00\", expected a sequence");
}

// [SECTION] Enumerated values

TEST(ConfigJsonReader, enumerated_values_by_name_alias_or_one_entry_object) {
    // Several names may lead to one value, as "770" and "live_770" do. A value may also be an
    // object whose single key is the name and whose content is null.
    const struct {
        std::string_view value;
        WebEmbedPreset preset;
    } presets[] = {
        {R"("770")", WebEmbedPreset::live_770},
        {R"("live_770")", WebEmbedPreset::live_770},
        {R"("custom")", WebEmbedPreset::custom},
        {R"({"kotel": null})", WebEmbedPreset::kotel},
    };
    for (const auto& c : presets) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(read_ok(R"({"experimental": {"web_embed_preset": )" + std::string(c.value) + "}}")
                      .experimental.web_embed_preset,
                  c.preset);
    }
    // Both spellings are read as the same kind: "i_frame" here, and "iframe" is listed among the
    // accepted names in the test below.
    EXPECT_EQ(read_ok(R"({"experimental": {"web_embed_kind": "i_frame"}})").experimental.web_embed_kind,
              WebEmbedKind::iframe);
    EXPECT_EQ(read_ok(R"({"experimental": {"web_embed_kind": "stream_vu_direct_hls"}})").experimental.web_embed_kind,
              WebEmbedKind::streamvu_direct_hls);
}

// Names match exactly, with no trimming or change of case. In the object form the key is checked
// like a plain name, and its content must be null: even {} or an empty string is refused. No entry
// or two entries are refused as well.
TEST(ConfigJsonReader, enumerated_values_that_match_no_name_list_every_accepted_name) {
    // The wording depends on the number of names: two are joined as "`hebrew` or `english`",
    // longer lists begin with "one of". Aliases are listed too, so adding one changes these
    // messages.
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {R"({"experimental": {"web_embed_preset": "Kotel"}})",
         "unknown variant `Kotel`, expected one of `770`, `live_770`, `kotel`, `custom`"},
        {R"({"experimental": {"web_embed_preset": " kotel"}})",
         "unknown variant ` kotel`, expected one of `770`, `live_770`, `kotel`, `custom`"},
        {R"({"experimental": {"web_embed_kind": "hls"}})",
         "unknown variant `hls`, expected one of `i_frame`, `iframe`, `stream_vu_direct_hls`, `streamvu_direct_hls`"},
        {R"({"ui": {"language": "French"}})", "unknown variant `French`, expected `hebrew` or `english`"},
        {R"({"ui": {"language": {"french": null}}})", "unknown variant `french`, expected `hebrew` or `english`"},
        {R"({"experimental": {"web_embed_preset": {"kotel": 1}}})", "invalid type: integer `1`, expected unit"},
        {R"({"experimental": {"web_embed_preset": {"kotel": {}}}})", "invalid type: map, expected unit"},
        {R"({"experimental": {"web_embed_preset": {"kotel": ""}}})", "invalid type: string \"\", expected unit"},
        {R"({"experimental": {"web_embed_preset": {}}})", "invalid value: map, expected map with a single key"},
        {R"({"experimental": {"web_embed_preset": {"kotel": null, "custom": null}}})",
         "invalid value: map, expected map with a single key"},
        {R"({"experimental": {"web_embed_preset": ["kotel"]}})", "invalid type: sequence, expected string or map"},
        {R"({"external_display": {"mode": null}})", "invalid type: null, expected string or map"},
        {R"({"ui": {"theme": 0}})", "invalid type: integer `0`, expected string or map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_failure(c.text), c.message);
    }
}

}  // namespace
}  // namespace merovan
