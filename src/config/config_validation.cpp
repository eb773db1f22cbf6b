/*
 * Checks an AppConfig that has already been read against limits its types do not express, and
 * collects an issue for each broken rule instead of stopping at the first. find_config_issues
 * builds a Validation for one pass; its run method calls the section checks in a fixed order, and
 * they append to one shared list through add, so that order is the order of the messages. Several
 * sections are skipped while their switch is off. validate_config reduces the same result to its
 * texts. An empty list means that no rule was broken.
 */
#include "config/config_validation.hpp"

#include "common/escaped_text.hpp"
#include "common/time_zone.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "config/payment_accounts.hpp"
#include "config/time_of_day.hpp"
#include "config/value_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace merovan {
namespace {

// Inclusive range tests; a value that is not finite fails every range.
bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }
// Float limits are compared as float, so a stored 0.1F equals the limit 0.1F exactly and passes.
bool within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }
// T is deduced from all three arguments, so callers name it: in within(minutes, 0, 300) a 64-bit
// value and two int literals would not agree on one type.
template <class T>
bool within(T value, T low, T high) requires std::is_integral_v<T> {
    return value >= low && value <= high;
}

// A value quoted in a message: at most max_quoted_value_bytes of it with its control characters
// escaped, so that a message stays one short line whatever the value holds.
std::string quoted(std::string_view text) {
    // The cut comes before the escaping, so an escape sequence is never split and the limit counts
    // bytes of the value, not of the message. The dots go outside the closing quote and appear
    // only when something was cut.
    const std::string_view shown = utf8_prefix(text, max_quoted_value_bytes);
    return "\"" + escape_control_characters(shown) + "\"" + (shown.size() < text.size() ? "..." : "");
}

// How the messages name each payment account, in method order.
constexpr std::array<std::pair<PaymentMethod, std::string_view>, 5> account_labels{{
    {PaymentMethod::zelle, "Zelle"},
    {PaymentMethod::cash_app, "Cash App"},
    {PaymentMethod::venmo, "Venmo"},
    {PaymentMethod::paypal, "PayPal"},
    {PaymentMethod::custom, "Other payment link"},
}};

// Serves one pass over one configuration, which is held by reference and must outlive the object.
class Validation {
public:
    explicit Validation(const AppConfig& config) : config_(config) {}

    std::vector<ConfigIssue> run() {
        location_and_zone();
        zmanim();
        times_of_day();
        rules();
        if (!within(config_.ui.scroll_speed_multiplier, 0.1F, 3.0F))
            add("Scroll speed multiplier must be between 0.1 and 3.0.");
        if (config_.weather.enabled) weather();
        data_sources();
        if (config_.alerts.sof_zman_ksh_enabled) alerts();
        if (config_.experimental.web_embed_enabled) live_stream();
        if (config_.remote_management.enabled) remote_management();
        if (config_.payments.enabled) payments();
        // A member is not moved implicitly on return, so without std::move the list would be
        // copied. This leaves issues_ moved from, so run is for one call per object.
        return std::move(issues_);
    }

private:
    // Only the location and timezone checks name a field; the other issues carry none.
    void add(std::string message, std::optional<ConfigField> field = std::nullopt) {
        issues_.push_back({std::move(message), field});
    }

    void location_and_zone() {
        const LocationConfig& location = config_.location;
        if (!within(location.latitude, -90.0, 90.0)) add("Latitude must be between -90 and 90.", ConfigField::latitude);
        if (!within(location.longitude, -180.0, 180.0))
            add("Longitude must be between -180 and 180.", ConfigField::longitude);
        if (!within(location.elevation_meters, -500.0, 9000.0))
            add("Elevation must be between -500 and 9000 meters.", ConfigField::elevation);
        // A configuration without a timezone passes; one that is present must be known to
        // find_time_zone.
        if (config_.timezone && find_time_zone(*config_.timezone) == nullptr)
            add("Invalid timezone: " + quoted(*config_.timezone) + " (example: America/New_York).",
                ConfigField::timezone);
    }

    void zmanim() {
        const ZmanimConfig& z = config_.zmanim;
        const std::array<std::pair<std::int64_t, std::string_view>, 5> offsets{{
            {z.alos_minutes_before_sunrise, "Alos offset"},
            {z.tefillin_minutes_before_sunrise, "Tefillin offset"},
            {z.tzeis_minutes_after_sunset, "Tzeis offset"},
            {z.motzaei_shabbat_minutes_after_sunset, "Motzaei Shabbos offset"},
            {z.candle_lighting_minutes_before_sunset, "Candle-lighting offset"},
        }};
        // Both ends are allowed: 0 and 300 pass, -1 and 301 are reported.
        for (const auto& [minutes, label] : offsets)
            if (!within<std::int64_t>(minutes, 0, 300)) add(std::string(label) + " must be between 0 and 300 minutes.");
    }

    void times_of_day() {
        const ServicesConfig& s = config_.services;
        const std::array<std::pair<const std::vector<std::string>*, std::string_view>, 3> lists{
            {{&s.shacharis, "Shacharis"}, {&s.mincha, "Mincha"}, {&s.maariv, "Maariv"}}};
        for (const auto& [entries, label] : lists)
            for (const std::string& entry : *entries)
                if (!parse_hh_mm(entry))
                    add(std::string(label) + " time " + quoted(entry) + " must use HH:MM (24-hour).");
        for (const ClassItem& item : config_.classes.items)
            if (!parse_hh_mm(item.time))
                add("Shiur time " + quoted(item.time) + " for " + quoted(item.label_he) + " must use HH:MM (24-hour).");
        const bool any_rule_enabled =
            std::any_of(s.rules.begin(), s.rules.end(), [](const ServiceRule& rule) { return rule.enabled; });
        // Entries are counted here, not judged: a list holding just "7am" draws the HH:MM message
        // above but not this one. A rule that exists but is disabled does not count.
        if (s.shacharis.empty() && s.mincha.empty() && s.maariv.empty() && !any_rule_enabled)
            add("At least one fixed tefillah time or enabled automatic rule is required.");
    }

    // Every rule, enabled or not.
    void rules() {
        // Numbers start at 1 and include disabled rules, so they match the rule's place in the
        // configured list.
        std::size_t n = 0;
        for (const ServiceRule& rule : config_.services.rules) {
            const std::string number = std::to_string(++n);
            if (!within<std::int64_t>(rule.offset_minutes, -720, 720))
                add("Tefillah rule " + number + " offset must be between -720 and 720 minutes.");
            if (rule.rounding != ScheduleRounding::none && !within<std::uint32_t>(rule.rounding_minutes, 1, 60))
                add("Tefillah rule " + number + " rounding increment must be between 1 and 60 minutes.");
        }
    }

    void weather() {
        const WeatherConfig& w = config_.weather;
        // A text that still contains the phrase "set contact" counts as not filled in, just like a
        // blank one.
        if (is_blank(w.user_agent) || w.user_agent.find("set contact") != std::string::npos)
            add("Weather User-Agent must include real operator contact information.");
        if (w.refresh_minutes == 0) add("Weather refresh interval must be at least one minute.");
        if (!within<std::size_t>(w.max_periods, 2, 40)) add("Weather forecast periods must be between 2 and 40.");
    }

    // Only the configured texts are checked; whether a directory exists is not looked at.
    void data_sources() {
        if (config_.overrides.enabled && is_blank(config_.overrides.dir))
            add("Overrides directory cannot be empty when overrides are enabled.");
        const DatasetsConfig& d = config_.datasets;
        if (d.hayom_yom_enabled && is_blank(d.hayom_yom_dir))
            add("Hayom Yom dataset directory cannot be empty when the dataset is enabled.");
        if (d.day_raw_enabled && is_blank(d.day_raw_dir))
            add("Raw day dataset directory cannot be empty when the dataset is enabled.");
    }

    void alerts() {
        const AlertsConfig& a = config_.alerts;
        if (!within<std::uint64_t>(a.sof_zman_ksh_lead_seconds, 1, 3600))
            add("Sof Zman Shema alert lead must be between 1 and 3600 seconds.");
        if (!within(a.sof_zman_ksh_flash_hz, 0.25F, 10.0F))
            add("Sof Zman Shema flash rate must be between 0.25 and 10 Hz.");
        if (a.sof_zman_ksh_sound_seconds > 120) add("Sof Zman Shema sound duration cannot exceed 120 seconds.");
    }

    void live_stream() {
        // Surrounding white space is dropped first, so a URL of spaces alone counts as empty.
        const std::string_view url = trim(config_.experimental.web_embed_url);
        if (url.empty()) add("Live stream URL cannot be empty while embedding is enabled.");
        // The address becomes an argument of ffmpeg, yt-dlp or a player, which would see it cut at a NUL.
        if (has_control_character(url)) add("Live stream URL cannot contain control characters.");
    }

    // The origin test's own error text is dropped here in favour of a message naming the service,
    // while payments passes it on as it is.
    void remote_management() {
        const RemoteManagementConfig& r = config_.remote_management;
        // The service address passes the same HTTPS-origin test as the payment gateway's.
        if (!validate_gateway_base_url(r.service_url)) add("Remote management service must be an HTTPS origin.");
        if (!within<std::uint64_t>(r.poll_seconds, 15, 3600))
            add("Remote management polling must be between 15 and 3600 seconds.");
        if (r.protocol_version != 1 && r.protocol_version != 2)
            add("Remote management protocol must be version 1 or 2.");
    }

    void payments() {
        const PaymentsConfig& p = config_.payments;
        if (!within<std::uint64_t>(p.rotation_seconds, 1, 300))
            add("Payment QR rotation must be between 1 and 300 seconds.");
        if (std::none_of(all_payment_methods.begin(), all_payment_methods.end(),
                         [&](PaymentMethod method) { return payment_account(p, method).enabled; }))
            add("Enable at least one payment method when the payment panel is enabled.");
        // The identifiers are trimmed before the test, so surrounding spaces alone raise no issue.
        if (p.gateway_enabled) {
            if (auto origin = validate_gateway_base_url(p.gateway_base_url); !origin) add(origin.error());
            if (!is_gateway_identifier(trim(p.board_id)))
                add("Payment board ID must contain 1-64 letters, numbers, hyphens, or underscores.");
            if (!is_gateway_identifier(trim(p.campaign_id)))
                add("Payment campaign ID must contain 1-64 letters, numbers, hyphens, or underscores.");
        }
        // Disabled accounts are visited as well, since a link error in one is still reported.
        for (const auto& [method, label] : account_labels) account(method, label);
    }

    // An imported QR image needs no link; otherwise the account needs a usable link or an image file.
    void account(PaymentMethod method, std::string_view label) {
        const PaymentAccountConfig& account = payment_account(config_.payments, method);
        if (account.qr_image_data && !is_blank(*account.qr_image_data)) return;
        // There are three outcomes: a usable link, no link, or an error. The first ends the check;
        // the other two go on to the tests below.
        const PaymentLinkResult link = payment_display_link(method, config_.payments);
        if (link && link->has_value()) return;
        // An enabled account with a link error and no image file draws this message and the next.
        // A disabled one, or one with an image file, draws only the link error. No link and no
        // error can be reported only here.
        if (account.enabled && is_blank(account.qr_image))
            add(std::string(label) + " needs a payment URL or an official QR image.");
        if (!link) add(std::string(label) + " " + link.error());
    }

    const AppConfig& config_;
    std::vector<ConfigIssue> issues_;
};

}  // namespace

std::vector<ConfigIssue> find_config_issues(const AppConfig& config) { return Validation(config).run(); }

std::vector<std::string> validate_config(const AppConfig& config) {
    std::vector<std::string> messages;
    // The returned vector lives until the loop ends, so its texts can be moved out instead of
    // copied; the field of each issue is dropped.
    for (ConfigIssue& issue : find_config_issues(config)) messages.push_back(std::move(issue.message));
    return messages;
}

}  // namespace merovan
