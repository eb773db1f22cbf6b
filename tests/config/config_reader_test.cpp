/*
 * Exercises parse_app_config_toml, which turns TOML text into an AppConfig or an error, and
 * root_keys_left_out, which compares such a text with the configuration it would replace. Most
 * successful readings go through read_ok, and read_failure reduces an error to its message and the
 * bytes its span covers, so expectations can be written as plain text. Together the tests fix how
 * gaps are filled from defaults, how arrays and date-times stand in for tables, how numbers narrow
 * to their fields and which of several faults is reported.
 */
#include "config/config_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace merovan {
namespace {

// After a failed reading this returns a default AppConfig, so the calling test carries on and may
// report further mismatches. The failure that prints the error's display text is the one to look
// at first.
AppConfig read_ok(std::string_view text) {
    auto result = parse_app_config_toml(text);
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().display());
    if (!result) return {};
    return std::move(*result);
}

// The message of a failed reading and the document bytes its span covers.
struct Failure {
    std::string message;
    std::string spanned;
};

Failure read_failure(std::string_view text) {
    auto result = parse_app_config_toml(text);
    EXPECT_FALSE(result.has_value()) << text;
    if (result) return {};
    const auto& error = result.error();
    // A quoted line and a position must come together or both be absent, and this is checked for
    // each failed reading that passes through here.
    EXPECT_EQ(error.quoted.has_value(), error.span.has_value());
    std::string spanned;
    // The span is a range of byte offsets with the end left out. In `fullscreen = "true"` the
    // value starts at 13 and ends at 19, which gives six bytes, quotes included. An error without
    // a span leaves the string empty.
    if (error.span) spanned = std::string(text.substr(error.span->start, error.span->end - error.span->start));
    return {error.message, spanned};
}

// A text that does not mention onboarding_completed reads as true, while a fresh AppConfig holds
// false. Comparing an empty reading with AppConfig{} would therefore fail.
AppConfig file_defaults() {
    AppConfig config;
    config.onboarding_completed = true;
    return config;
}

TEST(ConfigReader, empty_document_is_the_defaults_set_up) {
    EXPECT_EQ(read_ok(""), file_defaults());
    AppConfig expected;  // onboarding_completed false: the guided setup is still to do
    EXPECT_EQ(read_ok("onboarding_completed = false\n"), expected);
}

TEST(ConfigReader, top_level_keys) {
    const AppConfig config = read_ok(R"(
config_revision = 18446744073709551615
window_title = "Board"
Fullscreen = false
WINDOW_TITLE = "ignored"
sample_mode = true
ticker_text = "Welcome"
timezone = ""
)");
    // This is 2^64 - 1, the top of the unsigned 64-bit range, so the reader must not squeeze
    // integers through a signed 64-bit type on the way.
    EXPECT_EQ(config.config_revision, 18446744073709551615u);
    // WINDOW_TITLE neither overwrites window_title nor counts as a duplicate of it: keys are
    // matched by exact case and unknown ones are passed over.
    EXPECT_EQ(config.window_title, "Board");
    EXPECT_TRUE(config.fullscreen);  // a key spelled with a capital names no field
    EXPECT_TRUE(config.sample_mode);
    EXPECT_EQ(config.ticker_text, "Welcome");
    ASSERT_TRUE(config.timezone.has_value());  // an empty string is a set, empty zone
    EXPECT_EQ(*config.timezone, "");
    EXPECT_EQ(read_ok("").config_revision, 2u);
    EXPECT_FALSE(read_ok("").timezone.has_value());
}

TEST(ConfigReader, sections_left_out_empty_or_given_as_empty_array_read_the_same) {
    // A date-time standing where a section belongs is treated like a table that has none of the
    // section's keys, so it gives the defaults instead of a type fault. An empty array does the
    // same because it fills no field.
    for (std::string_view text : {"", "[location]\n[zmanim]\n[alerts]\n", "location = []\nzmanim = []\nalerts = []\n",
                                  "location = 1979-05-27\nzmanim = 07:32:00\nalerts = 1979-05-27T07:32:00Z\n"}) {
        SCOPED_TRACE(std::string(text));
        const AppConfig config = read_ok(text);
        EXPECT_EQ(config.location, LocationConfig{});
        EXPECT_EQ(config.zmanim, ZmanimConfig{});
        EXPECT_EQ(config.alerts, AlertsConfig{});
    }
}

TEST(ConfigReader, nested_records_are_completed_from_their_own_defaults) {
    // TOML lets [payments.venmo] and [payments.zelle] come before [payments], and the keys of all
    // three headers end up in one table.
    const AppConfig config = read_ok(R"(
[location]
israel = true
Latitude = 1.0

[payments.venmo]
payment_url = "https://venmo.com/u/x"

[payments.zelle]
enabled = true

[payments]
paypal = {}
custom = []
)");
    EXPECT_TRUE(config.location.israel);
    EXPECT_EQ(config.location.latitude, 40.7128);
    // A record that is given, even as {} or [], is completed from PaymentAccountConfig's own
    // defaults and not from what PaymentsConfig holds for that account. Changing this to a merge
    // with the section default would alter zelle, which here sets nothing but enabled.
    EXPECT_EQ(config.payments.venmo, (PaymentAccountConfig{true, "", "https://venmo.com/u/x", "", std::nullopt}));
    EXPECT_EQ(config.payments.zelle, (PaymentAccountConfig{true, "", "", "", std::nullopt}));  // label and image lost
    EXPECT_EQ(config.payments.paypal, PaymentAccountConfig{});
    EXPECT_EQ(config.payments.custom, PaymentAccountConfig{});
    EXPECT_EQ(config.payments.cash_app, PaymentsConfig{}.cash_app);  // not given: the section default
}

TEST(ConfigReader, services_and_classes) {
    const AppConfig config = read_ok(R"(
[services]
mincha = ["13:30"]
maariv = []

[[services.rules]]
service = "maariv"
anchor = "tzeis"

[[services.rules]]
enabled = false
rounding = { up = {} }
rounding_minutes = 0
days = ["friday", "saturday", "friday"]
offset_minutes = -9223372036854775808

[[classes.items]]
time = "19:00"
label_he = "שיעור"

[[classes.items]]
label_he = "x"
time = "7:5"
)");
    // A list that is given replaces the built-in one whole: mincha ends with a single time and
    // maariv with none, while shacharis, not mentioned, keeps its built-in times.
    EXPECT_EQ(config.services.shacharis, ServicesConfig{}.shacharis);
    EXPECT_EQ(config.services.mincha, std::vector<std::string>{"13:30"});
    EXPECT_TRUE(config.services.maariv.empty());
    ASSERT_EQ(config.services.rules.size(), 2u);
    ServiceRule first;
    first.service = ServiceKind::maariv;
    first.anchor = ScheduleAnchor::tzeis;
    EXPECT_EQ(config.services.rules[0], first);
    // Reading checks type and width, not sense. Zero rounding minutes, the smallest 64-bit offset
    // and a repeated friday all come through as written, the days in file order.
    EXPECT_FALSE(config.services.rules[1].enabled);
    EXPECT_EQ(config.services.rules[1].rounding, ScheduleRounding::up);
    EXPECT_EQ(config.services.rules[1].rounding_minutes, 0u);
    EXPECT_EQ(config.services.rules[1].offset_minutes, INT64_MIN);
    EXPECT_EQ(config.services.rules[1].days,
              (std::vector<ScheduleDay>{ScheduleDay::friday, ScheduleDay::saturday, ScheduleDay::friday}));
    // In table form the order of the two keys does not matter, and the time stays plain text:
    // "7:5" is not rejected or padded.
    EXPECT_EQ(config.classes.items, (std::vector<ClassItem>{{"19:00", "שיעור"}, {"7:5", "x"}}));
    // Leaving items out keeps the built-in classes, whereas an empty list removes them.
    EXPECT_EQ(read_ok("[classes]\n").classes, ClassesConfig{});
    EXPECT_TRUE(read_ok("[classes]\nitems = []\n").classes.items.empty());
    // Three levels of arrays: the section, its items, then one item as time and label. The huge
    // third element would be an overflow fault if it were read, so this shows that surplus
    // elements are skipped before their value is looked at.
    EXPECT_EQ(
        read_ok("classes = [[[\"19:00\", \"שיעור\", 99999999999999999999999999999999999999999]]]\n").classes.items,
        (std::vector<ClassItem>{{"19:00", "שיעור"}}));
}

TEST(ConfigReader, default_class_label_keeps_its_ascii_quote) {
    const std::string label = ClassesConfig{}.items[2].label_he;
    // The comparison is by bytes because \x22, the ASCII quote, is easily swapped for a
    // similar-looking Hebrew mark when the text is edited.
    EXPECT_EQ(label, "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8\x20\xD7\xA8\xD7\x9E\xD7\x91\x22\xD7\x9D");
    EXPECT_EQ(read_ok("").classes.items[2].label_he, label);
}

TEST(ConfigReader, appearance_sections) {
    // Values in an array go to fields by position: language, theme, font and speed for ui, image
    // and opacity for branding. Fields past the end of the array keep their defaults, as
    // logo_height does with 22, and the nested font array follows the same rule.
    const AppConfig config = read_ok(R"(
ui = ["english", "forest", ["custom"], 40]
branding = ["bg.png", 0.5]
)");
    EXPECT_EQ(config.ui.language, DisplayLanguage::english);
    EXPECT_EQ(config.ui.theme, ThemePreset::forest);
    EXPECT_EQ(config.ui.font.preset, FontPreset::custom);
    EXPECT_EQ(config.ui.font.custom_path, "");
    EXPECT_EQ(config.ui.scroll_speed_multiplier, 40.0F);  // an integer reads into a float field
    EXPECT_EQ(config.branding.background_image, std::optional<std::string>("bg.png"));
    EXPECT_EQ(config.branding.background_opacity, 0.5F);
    EXPECT_FALSE(config.branding.logo_image.has_value());
    EXPECT_EQ(config.branding.logo_height, 22.0F);
    EXPECT_EQ(read_ok("[branding]\nbackground_image = \"\"\n").branding.background_image,
              std::optional<std::string>(""));
}

TEST(ConfigReader, float_fields_narrow_to_32_bits) {
    const AppConfig config = read_ok("[alerts]\nsof_zman_ksh_flash_hz = 0.1\n[ui]\nscroll_speed_multiplier = 1e300\n");
    EXPECT_EQ(config.alerts.sof_zman_ksh_flash_hz, 0.1F);
    // 1e300 fits a double but lies far above the largest float, about 3.4e38, so it turns into
    // infinity without an error. Code that uses these fields must be ready for infinity and NaN.
    EXPECT_TRUE(std::isinf(config.ui.scroll_speed_multiplier));
    EXPECT_TRUE(std::isnan(read_ok("[ui]\nscroll_speed_multiplier = nan\n").ui.scroll_speed_multiplier));
    EXPECT_EQ(read_ok("[location]\nlatitude = 40\n").location.latitude, 40.0);
}

// An integer in a float field becomes the float of the field's own width nearest to it, in one rounding
// (going through a double first rounds twice and can land on the other neighbour).
TEST(ConfigReader, integers_in_float_fields_round_once_to_the_field_width) {
    struct Case {
        std::string_view text;
        double latitude;  // f64 field
        float flash_hz;   // f32 field
    };
    // The rows ending in 8447 and 8448 are neighbours around the halfway point 2^128 - 2^103. The
    // first still rounds down to the largest float, the second is the tie and goes to infinity,
    // while as doubles both give the same number.
    const Case cases[] = {
        {"40", 40.0, 40.0F},
        {"-7", -7.0, -7.0F},
        // 2^53 + 2^29 + 1: a double rounds it down to 2^53 + 2^29, which then ties to 2^53 as a float;
        // the nearest float is 2^53 + 2^30.
        {"9007199791611905", 9007199791611904.0, 9007200328482816.0F},
        {"-9007199791611905", -9007199791611904.0, -9007200328482816.0F},
        // Beyond the signed 64-bit range.
        {"18446744073709551615", 18446744073709551616.0, 18446744073709551616.0F},
        // 2^128 - 2^104 is the largest float; from half a step above it the nearest is infinity.
        {"340282346638528859811704183484516925440", 3.4028234663852886e38, std::numeric_limits<float>::max()},
        {"340282356779733661637539395458142568447", 3.4028235677973366e38, std::numeric_limits<float>::max()},
        {"340282356779733661637539395458142568448", 3.4028235677973366e38, std::numeric_limits<float>::infinity()},
        {"-170141183460469231731687303715884105728", -1.7014118346046923e38, -1.7014118346046923e38F},  // -2^127
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // One document carries the same digits into a 64-bit and a 32-bit field, so both widths
        // are checked against the same integer.
        const AppConfig config = read_ok("[location]\nlatitude = " + std::string(c.text) +
                                         "\n[alerts]\nsof_zman_ksh_flash_hz = " + std::string(c.text) + "\n");
        EXPECT_EQ(config.location.latitude, c.latitude);
        EXPECT_EQ(config.alerts.sof_zman_ksh_flash_hz, c.flash_hz);
    }
}

TEST(ConfigReader, experimental_section_and_aliases) {
    const AppConfig config = read_ok(R"(
[experimental]
web_embed_preset = "kotel"
web_embed_kind = "stream_vu_direct_hls"
)");
    EXPECT_EQ(config.experimental.web_embed_preset, WebEmbedPreset::kotel);
    EXPECT_EQ(config.experimental.web_embed_url, product::live_770_player_page);  // reading never applies a preset
    EXPECT_EQ(config.experimental.web_embed_kind, WebEmbedKind::streamvu_direct_hls);
    // Some variants have two accepted spellings: 770 and live_770, i_frame and iframe,
    // stream_vu_direct_hls and streamvu_direct_hls. Dropping one of a pair would make files that
    // use it fail with an unknown variant.
    EXPECT_EQ(read_ok("[experimental]\nweb_embed_preset = \"770\"\n").experimental.web_embed_preset,
              WebEmbedPreset::live_770);
    EXPECT_EQ(read_ok("[experimental]\nweb_embed_kind = \"i_frame\"\n").experimental.web_embed_kind,
              WebEmbedKind::iframe);
    ExperimentalConfig enabled;
    enabled.web_embed_enabled = true;
    EXPECT_EQ(read_ok("experimental = [true]\n").experimental, enabled);
    // Zero is kept as given and not replaced by the default, so code using the frame rate has to
    // deal with it.
    EXPECT_EQ(read_ok("[experimental]\nnative_inline_fps = 0\n").experimental.native_inline_fps, 0u);
}

TEST(ConfigReader, array_forms_read_leading_keys_and_drop_the_rest_unread) {
    // Arrays may be shorter or longer than their section. `[true]` sets the first field and leaves
    // the rest at their defaults, while "surplus" after the two values of overrides, and the table
    // and long integer after the five values of alerts, are dropped.
    const AppConfig config = read_ok(R"(
remote_management = [true]
weather = [true]
overrides = [false, "days", "surplus"]
alerts = [false, 1, 3.0, false, 2, {}, 123456789012345678901234567890]
external_display = []
)");
    RemoteManagementConfig remote;
    remote.enabled = true;
    EXPECT_EQ(config.remote_management, remote);
    EXPECT_TRUE(config.weather.enabled);
    EXPECT_EQ(config.weather.user_agent, product::default_weather_user_agent());
    EXPECT_EQ(config.overrides, (OverridesConfig{false, "days"}));
    EXPECT_EQ(config.alerts, (AlertsConfig{false, 1, 3.0F, false, 2}));
    EXPECT_EQ(config.external_display.mode, ExternalDisplayMode::automatic);
    EXPECT_TRUE(read_ok("payments = [true]\n").payments.enabled);
    EXPECT_EQ(read_ok("payments = [true]\n").payments.zelle, PaymentsConfig{}.zelle);
    // The given values replace enabled and the label; the remaining fields come from the record's
    // own defaults, not from the venmo entry built into the section.
    EXPECT_EQ(read_ok("[payments]\nvenmo = [false, \"label\"]\n").payments.venmo,
              (PaymentAccountConfig{false, "label", "", "", std::nullopt}));
}

TEST(ConfigReader, date_time_for_a_rule_gives_the_default_rule) {
    // The date-time again acts as a table without known keys, and since a rule has a default for
    // each field, one default rule results. The same value in classes.items fails with a missing
    // `time`, because a class item has required fields.
    const AppConfig config = read_ok("[services]\nrules = [1979-05-27T00:32:00-07:00]\n");
    EXPECT_EQ(config.services.rules, std::vector<ServiceRule>{ServiceRule{}});
}

TEST(ConfigReader, enumerations_in_table_form) {
    // A variant can be written as a string or as a table with exactly one key, the variant's name,
    // whose value is an empty table or an empty array. The fault rows further down cover the
    // shapes that are refused.
    EXPECT_EQ(read_ok("[external_display]\nmode = { device_only = {} }\n").external_display.mode,
              ExternalDisplayMode::device_only);
    EXPECT_EQ(read_ok("[external_display]\nmode = { system_mirror = [] }\n").external_display.mode,
              ExternalDisplayMode::system_mirror);
    EXPECT_EQ(read_ok("[services]\n[[services.rules]]\nanchor = { sunset = {} }\n").services.rules[0].anchor,
              ScheduleAnchor::sunset);
}

// Every reading fault: its exact message and the bytes its position covers.
TEST(ConfigReader, faults_have_exact_messages_and_positions) {
    struct Case {
        std::string_view text;
        std::string_view message;
        // Exact source text, so a string includes its quotes, an inline table its braces, and a
        // record opened by a header is represented by that header.
        std::string_view spanned;
    };
    // A value of the wrong kind gives "invalid type", one of the right kind but out of range gives
    // "invalid value": for a u64, 1.5 is the former and -1 the latter. 2^128 - 1 still parses and
    // then fails the u64 range, while 2^128 is already an overflow. Overflows are reported even
    // below unknown keys such as zzz, unlike surplus array elements. Faults in an enumeration's
    // table form span the whole table. [[payments]] is an array, so its first element, a table,
    // lands in the boolean enabled.
    const Case cases[] = {
        {"location = \"Brooklyn\"\n", "invalid type: string \"Brooklyn\", expected struct LocationConfig",
         "\"Brooklyn\""},
        {"fullscreen = \"true\"\n", "invalid type: string \"true\", expected a boolean", "\"true\""},
        {"config_revision = -1\n", "invalid value: integer `-1`, expected u64", "-1"},
        {"config_revision = 1.5\n", "invalid type: floating point `1.5`, expected u64", "1.5"},
        {"window_title = 7\n", "invalid type: integer `7`, expected a string", "7"},
        {"timezone = []\n", "invalid type: sequence, expected a string", "[]"},
        {"window_title = 1979-05-27\n", "invalid type: map, expected a string", "1979-05-27"},
        {"window_title = { a = 1 }\n", "invalid type: map, expected a string", "{ a = 1 }"},
        {"[location]\nlatitude = \"x\"\n", "invalid type: string \"x\", expected f64", "\"x\""},
        {"[zmanim]\nalos_minutes_before_sunrise = 1.0\n", "invalid type: floating point `1.0`, expected i64", "1.0"},
        {"[zmanim]\nalos_minutes_before_sunrise = 9223372036854775808\n",
         "invalid value: integer `9223372036854775808`, expected i64", "9223372036854775808"},
        {"[alerts]\nsof_zman_ksh_lead_seconds = -1\n", "invalid value: integer `-1`, expected u64", "-1"},
        {"[alerts]\nsof_zman_ksh_flash_hz = true\n", "invalid type: boolean `true`, expected f32", "true"},
        {"[location]\nisrael = {}\n", "invalid type: map, expected a boolean", "{}"},
        {"[remote_management]\nprotocol_version = 300\n", "invalid value: integer `300`, expected u8", "300"},
        {"[services]\n[[services.rules]]\nrounding_minutes = 4294967296\n",
         "invalid value: integer `4294967296`, expected u32", "4294967296"},
        {"[weather]\nmax_periods = -3\n", "invalid value: integer `-3`, expected usize", "-3"},
        {"[experimental]\nnative_inline_queue = 1.0\n", "invalid type: floating point `1.0`, expected usize", "1.0"},
        {"[experimental]\nnative_inline_jpeg_quality = 300\n", "invalid value: integer `300`, expected u8", "300"},
        {"[content]\nmispalelim_he = \"one\"\n", "invalid type: string \"one\", expected a sequence", "\"one\""},
        {"[content]\nmispalelim_he = [\"a\", 2]\n", "invalid type: integer `2`, expected a string", "2"},
        {"zzz = 1e999\n", "floating-point number overflowed", "1e999"},
        {"[x]\ny = [1, { z = 340282366920938463463374607431768211456 }]\n", "integer number overflowed",
         "340282366920938463463374607431768211456"},
        {"window_title = 340282366920938463463374607431768211456\n", "integer number overflowed",
         "340282366920938463463374607431768211456"},
        {"location = 1e999\n", "floating-point number overflowed", "1e999"},
        {"config_revision = 340282366920938463463374607431768211455\n",
         "invalid value: integer `340282366920938463463374607431768211455`, expected u64",
         "340282366920938463463374607431768211455"},
        {"[ui]\ntheme = \"Forest\"\n",
         "unknown variant `Forest`, expected one of `heritage`, `classic_dark`, `steel_blue`, `forest`, "
         "`high_contrast`, `paper_light`",
         "\"Forest\""},
        {"[external_display]\nmode = \"Automatic\"\n",
         "unknown variant `Automatic`, expected one of `automatic`, `device_only`, `system_mirror`", "\"Automatic\""},
        {"[experimental]\nweb_embed_preset = \"Kotel\"\n",
         "unknown variant `Kotel`, expected one of `770`, `live_770`, `kotel`, `custom`", "\"Kotel\""},
        {"[experimental]\nweb_embed_kind = \"x\"\n",
         "unknown variant `x`, expected one of `i_frame`, `iframe`, `stream_vu_direct_hls`, `streamvu_direct_hls`",
         "\"x\""},
        {"[ui]\nlanguage = \"he\"\n", "unknown variant `he`, expected `hebrew` or `english`", "\"he\""},
        {"[ui]\nlanguage = 1\n", "wanted string or table", "1"},
        {"[ui]\nlanguage = [\"hebrew\"]\n", "wanted string or table", "[\"hebrew\"]"},
        {"[ui]\nlanguage = {}\n", "wanted exactly 1 element, found 0 elements", "{}"},
        {"[ui]\nlanguage = { hebrew = {}, english = {} }\n", "wanted exactly 1 element, more than 1 element",
         "{ hebrew = {}, english = {} }"},
        {"[ui]\nlanguage = { hebrew = 1 }\n", "expected table, found integer", "{ hebrew = 1 }"},
        {"[ui]\nlanguage = { hebrew = \"x\" }\n", "expected table, found string", "{ hebrew = \"x\" }"},
        {"[ui]\nlanguage = { hebrew = { a = 1 } }\n", "expected empty table", "{ hebrew = { a = 1 } }"},
        {"[ui]\nlanguage = { hebrew = [1] }\n", "expected empty array", "{ hebrew = [1] }"},
        {"[ui]\nlanguage = { klingon = {} }\n", "unknown variant `klingon`, expected `hebrew` or `english`",
         "{ klingon = {} }"},
        {"[services]\n[[services.rules]]\nanchor = \"Sunset\"\n",
         "unknown variant `Sunset`, expected one of `sunrise`, `chatzos`, `mincha_gedolah`, `sunset`, `tzeis`",
         "\"Sunset\""},
        {"[services]\n[[services.rules]]\ndays = \"friday\"\n", "invalid type: string \"friday\", expected a sequence",
         "\"friday\""},
        {"[services]\nshacharis = [\"06:30\", 7]\n", "invalid type: integer `7`, expected a string", "7"},
        {"[classes]\n[[classes.items]]\nlabel_he = \"x\"\n", "missing field `time`", "[[classes.items]]"},
        {"[classes]\n[[classes.items]]\ntime = \"19:00\"\n", "missing field `label_he`", "[[classes.items]]"},
        {"[classes]\nitems = [{}]\n", "missing field `time`", "{}"},
        {"[classes]\nitems = [[\"19:00\"]]\n", "invalid length 1, expected struct ClassItem with 2 elements",
         "[\"19:00\"]"},
        {"[classes]\nitems = [[]]\n", "invalid length 0, expected struct ClassItem with 2 elements", "[]"},
        {"[classes]\nitems = [[42]]\n", "invalid type: integer `42`, expected a string", "42"},
        {"[classes]\nitems = [1979-05-27]\n", "missing field `time`", "1979-05-27"},
        {"alerts = [\"on\"]\n", "invalid type: string \"on\", expected a boolean", "\"on\""},
        {"[ui]\nfont = \"custom\"\n", "invalid type: string \"custom\", expected struct FontConfig", "\"custom\""},
        {"[payments]\nzelle = 5\n", "invalid type: integer `5`, expected struct PaymentAccountConfig", "5"},
        {"[payments]\nreplace = \"Tehillim\"\n",
         "unknown variant `Tehillim`, expected one of `jewish_history`, `hayom_yom_hebrew`, `hayom_yom_english`, "
         "`tehillim`, `daily_study`, `mispalelim`",
         "\"Tehillim\""},
        {"[payments]\nrotation_seconds = -1\n", "invalid value: integer `-1`, expected u64", "-1"},
        {"[[payments]]\nenabled = true\n", "invalid type: map, expected a boolean", "[[payments]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // Both parts are compared in full, so a changed word, backquote or offset in the reader
        // fails the matching row.
        const Failure failure = read_failure(c.text);
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.spanned, c.spanned);
    }
}

TEST(ConfigReader, first_fault_in_key_order_is_reported) {
    // `alerts` sorts before `weather`, whatever the order in the file.
    const Failure failure = read_failure("[weather]\nenabled = 1\n\n[alerts]\nsof_zman_ksh_enabled = 2\n");
    EXPECT_EQ(failure.message, "invalid type: integer `2`, expected a boolean");
    const Failure inner = read_failure("[location]\nname = 1\nlatitude = \"a\"\n");
    EXPECT_EQ(inner.message, "invalid type: string \"a\", expected f64");  // "latitude" < "name"
}

TEST(ConfigReader, syntax_errors_carry_the_quoted_line_and_a_position) {
    // The repeated key is refused although `a` names no field, so this happens whatever the
    // configuration knows. The quoted text is the line without its newline, and lines count from
    // 1.
    auto result = parse_app_config_toml("a = 1\na = 2\n");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().span.has_value());
    ASSERT_TRUE(result.error().quoted.has_value());
    EXPECT_EQ(result.error().quoted->text, "a = 2");
    EXPECT_EQ(result.error().quoted->line, 2u);
    EXPECT_FALSE(parse_app_config_toml("[overrides]\nenabled = true\nenabled = false\n"));
    // The byte 0xFF cannot occur in valid UTF-8, so the whole document is refused.
    EXPECT_FALSE(parse_app_config_toml("title = \"\xFF\"\n"));
}

// A text that leaves out a root key gives it its built-in value; the key is named only when that
// differs from the configuration the text replaces.
TEST(ConfigReader, root_keys_left_out_names_what_a_text_sets_back_to_built_in_values) {
    // Starting from file_defaults() keeps onboarding_completed equal to what a text without it
    // yields. The five keys changed below are then the ones that can be reported as left out.
    AppConfig current = file_defaults();
    current.timezone = "Asia/Jerusalem";
    current.ticker_text = "Welcome";
    current.location.name = "Crown Heights";
    current.services.mincha = {"13:45"};
    current.ui.theme = ThemePreset::forest;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string_view> left_out;
    };
    // The names are compared in order: the plain keys ticker_text and timezone first, then
    // location, services and ui. A root key counts as present once the text mentions it, even
    // through [location.extra], although location.name then falls back to its built-in value. Key
    // by key differences inside a section that is present are not reported.
    const Case cases[] = {
        {"a snippet of one section",
         "[ui]\ntheme = \"paper_light\"\n",
         {"ticker_text", "timezone", "location", "services"}},
        {"a section given with other values is not left out",
         "[location]\nname = \"Other\"\n",
         {"ticker_text", "timezone", "services", "ui"}},
        {"a section written only through a deeper header is there",
         "ticker_text = \"Welcome\"\ntimezone = \"Asia/Jerusalem\"\n[location.extra]\n[services.more]\n"
         "[ui]\ntheme = \"forest\"\n",
         {}},
        {"an empty text", "", {"ticker_text", "timezone", "location", "services", "ui"}},
        {"not a TOML document", "[ui\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text "[ui\n" does not parse, so the defaults stand in for its reading. They differ
        // from current in five keys, yet the expected list is empty: root_keys_left_out has to
        // notice the broken text itself and not rely on the comparison.
        const AppConfig read = parse_app_config_toml(c.text).value_or(file_defaults());
        EXPECT_EQ(root_keys_left_out(c.text, read, current), c.left_out);
    }
}

}  // namespace
}  // namespace merovan
