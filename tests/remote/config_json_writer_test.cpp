/*
 * Checks the JSON that write_app_config_json builds from an AppConfig, as a value and as text.
 * Tests about content go through written() and index the parsed value. Tests about spacing, member
 * order or number spelling go through body_text(), because a parsed value no longer shows these.
 * The tests start from a default AppConfig and change just the members under test, so several
 * expected texts rest on the defaults.
 */
#include "remote/config_json_writer.hpp"

#include "json/json_writer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace merovan {
namespace {

using nlohmann::json;

// Turns a failed write into a recorded test failure and a null value. Null has no members, so a
// caller that indexes the result without checking is_object() first gets an exception from
// nlohmann.
json written(const AppConfig& config) {
    auto value = write_app_config_json(config);
    EXPECT_TRUE(value.has_value()) << (value ? "" : value.error());
    return value ? std::move(*value) : json();
}

// Chains the two writers. A failure of write_json_text is recorded and gives an empty text, in
// which later searches for a piece find nothing.
std::string body_text(const AppConfig& config) {
    auto text = write_json_text(written(config));
    EXPECT_TRUE(text.has_value());
    return text ? *text : std::string();
}

// Every object of a text, in the order its member names stand in the text, at every depth.
void expect_members_sorted(const nlohmann::ordered_json& value, const std::string& path) {
    // The value has to be an ordered_json, which keeps members as parsed; plain json sorts them by
    // name, so the check would then pass for any text.
    if (value.is_object()) {
        std::string previous;
        // Without this flag a first member would be compared with the empty initial string, as if
        // a member had come before it.
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            EXPECT_TRUE(first || previous < name) << path << ": " << previous << " before " << name;
            previous = name;
            first = false;
            // The path serves the failure message alone; it grows from the caller's prefix to
            // something like ".services.rules[0].days".
            expect_members_sorted(member, path + "." + name);
        }
    } else if (value.is_array()) {
        // Elements themselves may stand in any order; the loop is there to reach the objects
        // inside them.
        for (std::size_t i = 0; i < value.size(); ++i)
            expect_members_sorted(value[i], path + "[" + std::to_string(i) + "]");
    }
}

TEST(ConfigJsonWriter, the_default_configuration_has_every_member_with_nulls_for_unset_texts) {
    const json value = written(AppConfig{});
    ASSERT_TRUE(value.is_object());
    // A new top-level member changes this count and the list of names in the next test.
    EXPECT_EQ(value.size(), 22u);
    // The value is const, so operator[] does not insert a missing name as null: the member has to
    // be there for the lookup to be valid.
    EXPECT_TRUE(value["timezone"].is_null());
    EXPECT_TRUE(value["branding"]["background_image"].is_null());
    EXPECT_TRUE(value["branding"]["logo_image"].is_null());
    for (const char* account : {"zelle", "cash_app", "venmo", "paypal", "custom"}) {
        SCOPED_TRACE(account);
        ASSERT_EQ(value["payments"][account].size(), 5u);
        EXPECT_TRUE(value["payments"][account]["qr_image_data"].is_null());
    }
    // An empty list has to be [], which json does not treat as equal to null.
    EXPECT_EQ(value["services"]["rules"], json::array());
    EXPECT_EQ(value["content"]["mispalelim_he"], json::array());
    // Comparing whole objects also fails on an extra member, while the blanks and member order of
    // the literal do not matter.
    EXPECT_EQ(value["ui"]["font"], json::parse(R"({"preset": "noto_sans_hebrew", "custom_path": ""})"));
    EXPECT_EQ(value["external_display"], json::parse(R"({"mode": "automatic"})"));
}

TEST(ConfigJsonWriter, a_body_is_compact_with_members_in_byte_order_at_every_depth) {
    AppConfig config;
    // The default rule list is empty, so one rule is added to give the order check an object
    // inside an array.
    config.services.rules = {ServiceRule{}};
    config.classes.items = {{"07:00", "Z"}};
    const std::string text = body_text(config);
    EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos);
    // These searches cover the whole body, texts included, so they hold as long as no configured
    // text contains the same characters.
    EXPECT_EQ(text.find("\": "), std::string::npos);
    EXPECT_EQ(text.find(", \""), std::string::npos);
    EXPECT_TRUE(text.starts_with(R"({"alerts":{"sof_zman_ksh_enabled":true,"sof_zman_ksh_flash_hz":2.0,)")) << text;
    const auto in_text_order = nlohmann::ordered_json::parse(text);
    std::vector<std::string> top;
    for (const auto& [name, member] : in_text_order.items()) top.push_back(name);
    // Sorted order alone would not reveal a missing member; the full list does.
    EXPECT_EQ(top, (std::vector<std::string>{"alerts",
                                             "branding",
                                             "classes",
                                             "config_revision",
                                             "content",
                                             "datasets",
                                             "experimental",
                                             "external_display",
                                             "fullscreen",
                                             "location",
                                             "onboarding_completed",
                                             "overrides",
                                             "payments",
                                             "remote_management",
                                             "sample_mode",
                                             "services",
                                             "ticker_text",
                                             "timezone",
                                             "ui",
                                             "weather",
                                             "window_title",
                                             "zmanim"}));
    expect_members_sorted(in_text_order, "");
    // The item was initialised with the time first, yet label_he comes first in the text: the
    // order follows the names, not the fields.
    EXPECT_NE(text.find(R"("items":[{"label_he":"Z","time":"07:00"}])"), std::string::npos) << text;
}

TEST(ConfigJsonWriter, numbers_keep_their_kind_and_floats_go_out_at_double_width) {
    AppConfig config;
    // The pieces for offset_minutes, scroll_speed_multiplier and protocol_version are not set in
    // this test; they come from defaults.
    config.services.rules = {ServiceRule{}};
    config.zmanim.candle_lighting_minutes_before_sunset = 18;
    config.branding.logo_height = 22.0F;
    // The float nearest to 0.86 is 0.8600000143051147 when widened to double, and those digits are
    // expected below.
    config.branding.background_opacity = 0.86F;
    // JSON has no spelling for NaN or infinity; both become null and the write still succeeds.
    config.branding.logo_opacity = std::numeric_limits<float>::quiet_NaN();
    config.location.latitude = std::numeric_limits<double>::infinity();
    config.location.longitude = -74.006;
    // 2^64 - 1 fits neither a signed 64-bit integer nor a double exactly, so a detour through
    // either would change the digits.
    config.config_revision = std::numeric_limits<std::uint64_t>::max();
    const std::string text = body_text(config);
    // The closing comma in the pieces marks the end of the number: without it, 18 would also match
    // 180.
    for (std::string_view piece :
         {R"("offset_minutes":-15,)", R"("candle_lighting_minutes_before_sunset":18,)", R"("logo_height":22.0,)",
          R"("background_opacity":0.8600000143051147,)", R"("logo_opacity":null,)", R"("latitude":null,)",
          R"("longitude":-74.006,)", R"("scroll_speed_multiplier":0.5,)", R"("config_revision":18446744073709551615,)",
          R"("protocol_version":1,)"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    }
}

TEST(ConfigJsonWriter, enumerations_go_out_by_their_stored_names) {
    AppConfig config;
    config.ui.language = DisplayLanguage::english;
    config.experimental.web_embed_kind = WebEmbedKind::iframe;
    config.experimental.web_embed_preset = WebEmbedPreset::live_770;
    config.payments.replace = PaymentReplacePanel::mispalelim;
    const json value = written(config);
    EXPECT_EQ(value["ui"]["language"], "english");
    EXPECT_EQ(value["experimental"]["web_embed_kind"], "iframe");
    EXPECT_EQ(value["experimental"]["web_embed_preset"], "live_770");
    EXPECT_EQ(value["payments"]["replace"], "mispalelim");
}

TEST(ConfigJsonWriter, lists_keep_their_order_and_their_repeats) {
    AppConfig config;
    ServiceRule first;
    first.service = ServiceKind::maariv;
    // Friday stands before Monday and appears twice, so sorting the days or storing them as a set
    // would change the result.
    first.days = {ScheduleDay::friday, ScheduleDay::monday, ScheduleDay::friday};
    ServiceRule second;
    second.service = ServiceKind::shacharis;
    config.services.rules = {first, second};
    // The two letters are in reverse alphabetical order, so a sort would swap them.
    config.content.mispalelim_he = {"ב", "א"};
    const json value = written(config);
    ASSERT_EQ(value["services"]["rules"].size(), 2u);
    EXPECT_EQ(value["services"]["rules"][0]["service"], "maariv");
    EXPECT_EQ(value["services"]["rules"][0]["days"], json::parse(R"(["friday", "monday", "friday"])"));
    EXPECT_EQ(value["services"]["rules"][1]["service"], "shacharis");
    EXPECT_EQ(value["content"]["mispalelim_he"], json::parse(R"(["ב", "א"])"));
}

TEST(ConfigJsonWriter, a_text_that_is_not_utf8_fails_the_whole_configuration) {
    AppConfig config;
    // The byte FF cannot occur in UTF-8. It sits in one nested optional text, which is enough to
    // make the writer return an error instead of a partial value.
    config.payments.custom.qr_image_data = std::string("data:\xFF");
    const auto value = write_app_config_json(config);
    ASSERT_FALSE(value.has_value());
    EXPECT_EQ(value.error(), "configuration text is not valid UTF-8");
}

}  // namespace
}  // namespace merovan
