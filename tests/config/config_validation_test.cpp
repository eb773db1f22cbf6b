/*
 * Checks the configuration rules by editing a default AppConfig, one fault or edge at a time, and
 * comparing the complete list of messages that comes back. Most tests hand a table of cases to one
 * helper, which applies each edit to a fresh configuration. Lists are compared as a whole, so the
 * wording, the number and the order of the messages are all fixed here. Rewording a message or
 * moving a rule therefore means changing the expected lists too. Many edits set a whole section by
 * position, so they also depend on the order of that section's members.
 */
#include "config/config_validation.hpp"

#include "config/value_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace merovan {
namespace {

using Messages = std::vector<std::string>;

// One row of a test table: an edit to the default configuration and the exact messages it must
// cause. An empty expected list means that the edited configuration is valid.
struct Case {
    std::string name;
    // Edits the configuration in place. What it leaves alone keeps its built-in value, and several
    // cases rely on that, for example on a section that is enabled by default.
    std::function<void(AppConfig&)> change;
    Messages expected;
};

// Runs the rows one after another. A row that fails does not stop those behind it, and the trace
// adds the row's name to its failure.
void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for each row keeps one row's edit from leaking into the next.
        AppConfig config;
        c.change(config);
        // Comparing the whole vector also catches an extra message or two messages in swapped
        // order, which a search for the expected text would miss.
        EXPECT_EQ(validate_config(config), c.expected);
    }
}

// Every ordered comparison with NaN is false, so a check written as "below the minimum or above
// the maximum" would let it pass. The rows that use it require a message.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ConfigValidation, defaults_are_valid) {
    EXPECT_TRUE(validate_config(AppConfig{}).empty());
    AppConfig payments_on;
    // Turning payments on brings the accounts under the rules, so this also proves that the
    // built-in ones are complete.
    payments_on.payments.enabled = true;  // the two enabled accounts have packaged images
    EXPECT_TRUE(validate_config(payments_on).empty());
}

// Limits are inclusive: 90, 180, -500 and 9000 pass while 90.0001, -180.0001 and 9000.01 fail.
// Zone names are matched exactly, so a leading blank or lower case is refused. In the huge value,
// "Europe/" is 7 bytes and the line breaks plus the escape sequence are 6 more. These 13 count as
// raw bytes, not as their longer escaped forms, which leaves max_quoted_value_bytes - 13 for the
// x's. The dots after the closing quote mark the cut.
TEST(ConfigValidation, location_and_time_zone) {
    run({
        {"edges pass", [](AppConfig& c) { c.location = {"", "", 90, 180, -500, false}; }, {}},
        {"other edges pass", [](AppConfig& c) { c.location = {"", "", -90, -180, 9000, false}; }, {}},
        {"just outside",
         [](AppConfig& c) { c.location = {"", "", 90.0001, -180.0001, 9000.01, false}; },
         {"Latitude must be between -90 and 90.", "Longitude must be between -180 and 180.",
          "Elevation must be between -500 and 9000 meters."}},
        {"NaN fails all three",
         [](AppConfig& c) { c.location = {"", "", nan, nan, nan, false}; },
         {"Latitude must be between -90 and 90.", "Longitude must be between -180 and 180.",
          "Elevation must be between -500 and 9000 meters."}},
        {"infinity",
         [](AppConfig& c) { c.location.latitude = std::numeric_limits<double>::infinity(); },
         {"Latitude must be between -90 and 90."}},
        {"known zone", [](AppConfig& c) { c.timezone = "America/New_York"; }, {}},
        {"empty zone", [](AppConfig& c) { c.timezone = ""; }, {"Invalid timezone: \"\" (example: America/New_York)."}},
        {"zone with a leading blank",
         [](AppConfig& c) { c.timezone = " America/New_York"; },
         {"Invalid timezone: \" America/New_York\" (example: America/New_York)."}},
        {"zone in lower case",
         [](AppConfig& c) { c.timezone = "america/new_york"; },
         {"Invalid timezone: \"america/new_york\" (example: America/New_York)."}},
        {"file that is not a zone",
         [](AppConfig& c) { c.timezone = "localtime"; },
         {"Invalid timezone: \"localtime\" (example: America/New_York)."}},
        {"path outside the zone folder",
         [](AppConfig& c) { c.timezone = "../../etc/passwd"; },
         {"Invalid timezone: \"../../etc/passwd\" (example: America/New_York)."}},
        // A value of megabytes with line breaks and escapes is quoted short, on one line.
        {"huge zone with control characters",
         [](AppConfig& c) { c.timezone = "Europe/\r\n\x1B[2J" + std::string(10'000'000, 'x'); },
         {"Invalid timezone: \"Europe/\\r\\n\\x1B[2J" + std::string(max_quoted_value_bytes - 13, 'x') +
          "\"... (example: America/New_York)."}},
    });
}

// The location's messages name the field they are about, so an editor can mark it; the others
// name none.
TEST(ConfigValidation, issues_pin_the_location_fields_and_the_time_zone) {
    AppConfig config;
    config.location = {"", "", 95.0, -190.0, 9500.0, false};
    config.timezone = "Mars/Olympus";
    // 400 is over the limit of 300. It is here to show an issue outside the location that carries
    // no field.
    config.zmanim.alos_minutes_before_sunrise = 400;
    const std::vector<ConfigIssue> expected = {
        {"Latitude must be between -90 and 90.", ConfigField::latitude},
        {"Longitude must be between -180 and 180.", ConfigField::longitude},
        {"Elevation must be between -500 and 9000 meters.", ConfigField::elevation},
        {"Invalid timezone: \"Mars/Olympus\" (example: America/New_York).", ConfigField::timezone},
        {"Alos offset must be between 0 and 300 minutes.", std::nullopt},
    };
    EXPECT_EQ(find_config_issues(config), expected);
    // The plain message list must have one entry for each issue. Only the counts are compared
    // here, since the texts are checked above.
    EXPECT_EQ(validate_config(config).size(), expected.size());
}

// Each offset may be 0 to 300 inclusive, and each one out of range gets its own message instead of
// the first one ending the check.
TEST(ConfigValidation, zmanim_offsets) {
    run({
        {"alos -1",
         [](AppConfig& c) { c.zmanim.alos_minutes_before_sunrise = -1; },
         {"Alos offset must be between 0 and 300 minutes."}},
        {"300 passes", [](AppConfig& c) { c.zmanim.tzeis_minutes_after_sunset = 300; }, {}},
        {"all five out, in key order",
         [](AppConfig& c) {
             // The values fill the five offsets in member order. The 64-bit limits matter as well:
             // the smallest value cut down to 32 bits would be 0 and would wrongly pass.
             c.zmanim = {301, std::numeric_limits<std::int64_t>::min(), 999, -5,
                         std::numeric_limits<std::int64_t>::max()};
         },
         {"Alos offset must be between 0 and 300 minutes.", "Tefillin offset must be between 0 and 300 minutes.",
          "Tzeis offset must be between 0 and 300 minutes.",
          "Motzaei Shabbos offset must be between 0 and 300 minutes.",
          "Candle-lighting offset must be between 0 and 300 minutes."}},
    });
}

// Times are read loosely but quoted as they were typed, so a message keeps the blanks around a bad
// entry.
TEST(ConfigValidation, tefillah_and_class_times) {
    run({
        {"loose but valid forms",
         [](AppConfig& c) {
             // A single digit for the hour or the minute is enough, and blanks around a time are
             // ignored.
             c.services.shacharis = {"7:5", " 07:05 "};
         },
         {}},
        {"mincha 1:30 pm",
         [](AppConfig& c) { c.services.mincha = {"1:30 pm"}; },
         {"Mincha time \"1:30 pm\" must use HH:MM (24-hour)."}},
        {"each list in order",
         [](AppConfig& c) {
             // Only the bad entry of a list is reported: "24:00" gets a message and "06:00" none.
             // The hour ends at 23, the minute at 59, and a part for seconds is refused.
             c.services.shacharis = {"24:00", "06:00"};
             c.services.mincha = {" 07:60"};
             c.services.maariv = {"07:05:00"};
         },
         {"Shacharis time \"24:00\" must use HH:MM (24-hour).", "Mincha time \" 07:60\" must use HH:MM (24-hour).",
          "Maariv time \"07:05:00\" must use HH:MM (24-hour)."}},
        {"class 25:00",
         [](AppConfig& c) {
             // The message for a class quotes its title as well as its time, because the time
             // alone would not tell two classes apart.
             c.classes.items = {{"25:00", "שיעור"}};
         },
         {"Shiur time \"25:00\" for \"שיעור\" must use HH:MM (24-hour)."}},
        {"no fixed time and only a disabled rule",
         [](AppConfig& c) {
             // All three lists must be emptied, since one built-in time would satisfy the rule.
             // The built-in classes stay in place and do not count as tefillah times.
             c.services.shacharis.clear();
             c.services.mincha.clear();
             c.services.maariv.clear();
             // The first member of a rule is its enabled flag, so this rule exists but is switched
             // off and does not count.
             c.services.rules = {ServiceRule{false}};
         },
         {"At least one fixed tefillah time or enabled automatic rule is required."}},
        {"an enabled rule is enough",
         [](AppConfig& c) {
             c.services.shacharis.clear();
             c.services.mincha.clear();
             c.services.maariv.clear();
             // A default rule is enabled, which makes up for the three empty lists.
             c.services.rules = {ServiceRule{}};
         },
         {}},
        {"a blank entry counts as an entry",
         [](AppConfig& c) {
             // A list that holds only blanks is not empty. The entry is reported for its form, and
             // the message about having no time at all does not appear.
             c.services.shacharis.clear();
             c.services.mincha.clear();
             c.services.maariv = {"  "};
         },
         {"Maariv time \"  \" must use HH:MM (24-hour)."}},
    });
}

// A disabled rule is held to the same limits as an enabled one, so switching it on later cannot
// bring in a bad value.
TEST(ConfigValidation, rules_are_checked_enabled_or_not) {
    run({
        {"edges pass",
         [](AppConfig& c) {
             c.services.rules = {ServiceRule{}, ServiceRule{}};
             // Both ends of the offset range are inclusive, 720 minutes being 12 hours either way.
             c.services.rules[0].offset_minutes = -720;
             c.services.rules[1].offset_minutes = 720;
         },
         {}},
        {"third rule 721 and bad rounding, row 9 before row 10 per rule",
         [](AppConfig& c) {
             c.services.rules = {ServiceRule{}, ServiceRule{}, ServiceRule{}, ServiceRule{}};
             // Messages number the rules from 1, so index 1 is reported as rule 2. The default
             // rounding mode uses the increment, which makes 0 an error here.
             c.services.rules[1].rounding_minutes = 0;
             // This rule is disabled and breaks both limits by one: 721 is over 720 and 61 is over
             // 60. Its offset is reported before its rounding.
             c.services.rules[2] = {false, ServiceKind::mincha, ScheduleAnchor::sunset, 721, ScheduleRounding::up, 61,
                                    {}};
             // Without rounding the increment has no use, so the 0 below draws no message, unlike
             // the same 0 in rule 2.
             c.services.rules[3].rounding = ScheduleRounding::none;
             c.services.rules[3].rounding_minutes = 0;
         },
         {"Tefillah rule 2 rounding increment must be between 1 and 60 minutes.",
          "Tefillah rule 3 offset must be between -720 and 720 minutes.",
          "Tefillah rule 3 rounding increment must be between 1 and 60 minutes."}},
    });
}

// A section that is switched off may hold any value, so these rows come in pairs: bad values with
// the switch on are reported, and with it off they are not. 0.1F is slightly more than 0.1 when
// widened to double, so the lower scroll edge passes in either type.
TEST(ConfigValidation, scrolling_and_gated_sections) {
    run({
        {"scroll edges", [](AppConfig& c) { c.ui.scroll_speed_multiplier = 0.1F; }, {}},
        {"scroll top edge", [](AppConfig& c) { c.ui.scroll_speed_multiplier = 3.0F; }, {}},
        {"scroll 0.09",
         [](AppConfig& c) { c.ui.scroll_speed_multiplier = 0.09F; },
         {"Scroll speed multiplier must be between 0.1 and 3.0."}},
        {"scroll 3.01",
         [](AppConfig& c) { c.ui.scroll_speed_multiplier = 3.01F; },
         {"Scroll speed multiplier must be between 0.1 and 3.0."}},
        {"weather off holds anything",
         [](AppConfig& c) {
             c.weather = {false, 0, "", 1};
         },
         {}},
        {"weather on, rows in order",
         [](AppConfig& c) {
             // The user agent is reported first although the interval stands before it in the
             // section. A user agent of blanks counts as missing.
             c.weather = {true, 0, " ", 1};
         },
         {"Weather User-Agent must include real operator contact information.",
          "Weather refresh interval must be at least one minute.",
          "Weather forecast periods must be between 2 and 40."}},
        {"placeholder contact",
         [](AppConfig& c) {
             // The text is not blank but still holds the placeholder wording, so it is refused. 41
             // is one more than the 40 periods allowed, while an interval of 30 is fine.
             c.weather = {true, 30, "Board (set contact in config.toml)", 41};
         },
         {"Weather User-Agent must include real operator contact information.",
          "Weather forecast periods must be between 2 and 40."}},
        {"blank folders",
         [](AppConfig& c) {
             // Overrides and the Hayom Yom dataset are on by default and need no switch here,
             // while the raw day dataset has to be turned on.
             c.overrides.dir = "   ";
             c.datasets.hayom_yom_dir = "";
             c.datasets.day_raw_enabled = true;
             // These two bytes are a no-break space in UTF-8, which counts as blank just as an
             // ordinary space does.
             c.datasets.day_raw_dir = "\xC2\xA0";
         },
         {"Overrides directory cannot be empty when overrides are enabled.",
          "Hayom Yom dataset directory cannot be empty when the dataset is enabled.",
          "Raw day dataset directory cannot be empty when the dataset is enabled."}},
        {"blank folders switched off",
         [](AppConfig& c) {
             c.overrides = {false, ""};
             c.datasets = {false, "", false, ""};
         },
         {}},
        {"alerts on",
         [](AppConfig& c) {
             // The lead of 0, the rate of 0.2 and the duration of 121 are each just outside their
             // range. The duration is reported even though the flag before it is false.
             c.alerts = {true, 0, 0.2F, false, 121};
         },
         {"Sof Zman Shema alert lead must be between 1 and 3600 seconds.",
          "Sof Zman Shema flash rate must be between 0.25 and 10 Hz.",
          "Sof Zman Shema sound duration cannot exceed 120 seconds."}},
        {"alerts NaN flash",
         [](AppConfig& c) { c.alerts.sof_zman_ksh_flash_hz = std::numeric_limits<float>::quiet_NaN(); },
         {"Sof Zman Shema flash rate must be between 0.25 and 10 Hz."}},
        {"alerts edges",
         [](AppConfig& c) {
             // The upper limits themselves are allowed: 3600 seconds, 10 Hz and 120 seconds.
             c.alerts = {true, 3600, 10.0F, true, 120};
         },
         {}},
        {"alerts off",
         [](AppConfig& c) {
             c.alerts = {false, 0, 0.0F, true, 121};
         },
         {}},
        {"live stream without address",
         [](AppConfig& c) {
             c.experimental.web_embed_enabled = true;
             // An address made only of blanks counts as empty.
             c.experimental.web_embed_url = " ";
         },
         {"Live stream URL cannot be empty while embedding is enabled."}},
        {"live stream off without address", [](AppConfig& c) { c.experimental.web_embed_url = ""; }, {}},
        {"live stream address with a NUL",
         [](AppConfig& c) {
             c.experimental.web_embed_enabled = true;
             // The NUL is appended as a character because a string built from a plain literal
             // would end there. The check must look at the whole string, including what follows
             // the NUL.
             c.experimental.web_embed_url = std::string("https://streams.example/a.m3u8") + '\0' + " -y /tmp/x";
         },
         {"Live stream URL cannot contain control characters."}},
        {"live stream address with an escape sequence or a C1 control",
         [](AppConfig& c) {
             c.experimental.web_embed_enabled = true;
             // The literal is split because a hex escape takes every hex digit after it, so the
             // "a" of the file name would join \x9B. The bytes C2 9B are U+009B, a control
             // character that a test for bytes below 0x20 would miss.
             c.experimental.web_embed_url =
                 "https://streams.example/\x1B[2J\xC2\x9B"
                 "a.m3u8";
         },
         {"Live stream URL cannot contain control characters."}},
        {"live stream address with a line break around it (trimmed)",
         [](AppConfig& c) {
             c.experimental.web_embed_enabled = true;
             // The tab and the line break are trimmed before the check for control characters, so
             // only those inside the address matter.
             c.experimental.web_embed_url = "\thttps://streams.example/a.m3u8\r\n";
         },
         {}},
        {"live stream off with a control character",
         [](AppConfig& c) { c.experimental.web_embed_url = std::string("a\0b", 3); },
         {}},
    });
}

// The address must be a bare HTTPS origin. A port, one closing slash, an upper-case scheme and
// blanks around it pass. A path, a user name, or a "?" or "#" with nothing behind it does not.
TEST(ConfigValidation, remote_management) {
    // Builds the edit for a row from the values that vary, with defaults that are valid. The inner
    // lambda captures by value because it runs after these parameters are gone.
    const auto remote = [](std::string url, std::uint64_t poll = 30, std::uint8_t protocol = 1) {
        return [=](AppConfig& c) { c.remote_management = {true, url, "", "", "", 0, poll, protocol}; };
    };
    const std::string https_origin = "Remote management service must be an HTTPS origin.";
    // Polling is inclusive at both ends: 14 is reported, while 15 and 3600 pass. The row that is
    // off has polling 0 and protocol 9 and still gives no message.
    run({
        {"host with port", remote("https://board.example.org:8443"), {}},
        {"upper-case scheme and blanks", remote("  HTTPS://board.example.org/ "), {}},
        {"path", remote("https://board.example.org/api"), {https_origin}},
        {"http", remote("http://board.example.org"), {https_origin}},
        {"user name", remote("https://me@board.example.org"), {https_origin}},
        {"lone question mark", remote("https://board.example.org?"), {https_origin}},
        {"fragment", remote("https://board.example.org#top"), {https_origin}},
        {"lone hash", remote("https://board.example.org/#"), {https_origin}},
        {"not a URL", remote("board.example.org"), {https_origin}},
        {"polling and protocol",
         remote("https://board.example.org", 14, 0),
         {"Remote management polling must be between 15 and 3600 seconds.",
          "Remote management protocol must be version 1 or 2."}},
        {"protocol 3",
         remote("https://board.example.org", 3600, 3),
         {"Remote management protocol must be version 1 or 2."}},
        {"protocol 2", remote("https://board.example.org", 15, 2), {}},
        {"off", [](AppConfig& c) { c.remote_management = {false, "", "", "", "", 0, 0, 9}; }, {}},
    });
}

// An enabled account needs a usable link or an image, while a faulty link is reported even on a
// disabled account.
TEST(ConfigValidation, payments) {
    // The rows capture this helper by reference, which works because run finishes before the test
    // returns.
    const auto payments_on = [](AppConfig& c) { c.payments.enabled = true; };
    run({
        {"every account disabled and empty",
         [&](AppConfig& c) {
             payments_on(c);
             // Zelle and Cash App are the accounts enabled by default, so turning both off leaves
             // no method to show.
             c.payments.zelle.enabled = false;
             c.payments.cash_app.enabled = false;
         },
         {"Enable at least one payment method when the payment panel is enabled."}},
        {"rotation",
         [&](AppConfig& c) {
             payments_on(c);
             c.payments.rotation_seconds = 301;
         },
         {"Payment QR rotation must be between 1 and 300 seconds."}},
        {"zelle without link or image",
         [&](AppConfig& c) {
             payments_on(c);
             // Blanking the image is enough for the error, since the built-in Zelle account has no
             // link to take its place.
             c.payments.zelle.qr_image = " ";
         },
         {"Zelle needs a payment URL or an official QR image."}},
        {"imported image needs nothing else",
         [&](AppConfig& c) {
             payments_on(c);
             // The last value is an imported image. With it present, neither the empty label nor
             // the text that is not a link draws a message.
             c.payments.zelle = {true, "", "not a link", "", "data:image/png;base64,AA=="};
         },
         {}},
        {"bad link on a disabled account still reported",
         [&](AppConfig& c) {
             payments_on(c);
             c.payments.venmo = {false, "", "https://evil.example/pay", "", std::nullopt};
         },
         {"Venmo payment URL must use venmo.com."}},
        {"bad link and no image on an enabled account",
         [&](AppConfig& c) {
             payments_on(c);
             // A link that fails its check does not count as a link, so the account is reported
             // twice: first for having nothing to show, then for the link itself.
             c.payments.paypal = {true, "", "http://paypal.com/x", "", std::nullopt};
         },
         {"PayPal needs a payment URL or an official QR image.", "PayPal payment URL must begin with https://."}},
        {"cashtag from the label",
         [&](AppConfig& c) {
             payments_on(c);
             // With no link given, the cashtag is taken from the label.
             c.payments.cash_app = {true, "$Shul_Fund", "", "", std::nullopt};
         },
         {}},
        {"bad cashtag",
         [&](AppConfig& c) {
             payments_on(c);
             // "$123" has no letter, so it is no valid cashtag and the account is left without a
             // link as well.
             c.payments.cash_app = {true, "", "$123", "", std::nullopt};
         },
         {"Cash App needs a payment URL or an official QR image.",
          "Cash App Cashtag must contain 1-20 letters, numbers, or underscores and include a letter."}},
        {"gateway identifiers",
         [&](AppConfig& c) {
             payments_on(c);
             c.payments.gateway_enabled = true;
             c.payments.board_id = "main board";
             // 65 characters is one over the limit, and the board ID fails because of its blank.
             c.payments.campaign_id = std::string(65, 'a');
         },
         {"Payment board ID must contain 1-64 letters, numbers, hyphens, or underscores.",
          "Payment campaign ID must contain 1-64 letters, numbers, hyphens, or underscores."}},
        {"64-byte identifier passes",
         [&](AppConfig& c) {
             payments_on(c);
             c.payments.gateway_enabled = true;
             c.payments.campaign_id = std::string(64, 'a');
         },
         {}},
        {"bad gateway repeated behind every linked account",
         [&](AppConfig& c) {
             payments_on(c);
             c.payments.gateway_enabled = true;
             // The path makes the gateway address invalid. It is reported once for itself and
             // again for Venmo, which has a link though it is disabled. Zelle and Cash App have no
             // link and add nothing.
             c.payments.gateway_base_url = "https://gateway.example/path";
             c.payments.venmo = {false, "", "https://venmo.com/u/shul", "", std::nullopt};
         },
         {"payment gateway URL must be an HTTPS origin without a path.",
          "Venmo payment gateway URL must be an HTTPS origin without a path."}},
        {"payments off holds anything",
         [](AppConfig& c) {
             // With the first flag false nothing else is looked at, not even the rotation of 0,
             // the bad gateway or the enabled account with a bad link.
             c.payments = {false, PaymentReplacePanel::tehillim,     0,  true, "nonsense", " ", "",
                           true,  {true, "", "x", "", std::nullopt}, {}, {},   {},         {}};
         },
         {}},
    });
}

TEST(ConfigValidation, order_follows_the_rules_not_the_file) {
    AppConfig config;
    // The faults are set in the reverse of the order in which they must be reported. Alerts come
    // before payments in the messages, although the written file has them the other way round.
    config.payments.enabled = true;
    config.payments.rotation_seconds = 0;
    config.alerts.sof_zman_ksh_lead_seconds = 0;
    config.location.latitude = 100;
    EXPECT_EQ(validate_config(config), (Messages{"Latitude must be between -90 and 90.",
                                                 "Sof Zman Shema alert lead must be between 1 and 3600 seconds.",
                                                 "Payment QR rotation must be between 1 and 300 seconds."}));
}

}  // namespace
}  // namespace merovan
