#pragma once
// AppConfig: the board's whole configuration, one record per section.
//
// Every record is a plain value (copying copies everything; nothing is shared) and its default
// member values are the built-in defaults, so `AppConfig{}` is the built-in configuration.
// Fields are declared in the order of the file's keys: that order is the write order, the order of
// a record's array form and the order of the JSON form. Keep it.
// The file form (names, kinds, missing-key values) is described once in config/config_schema.hpp,
// which lists every place a new key is written.

#include "config/config_enums.hpp"
#include "config/service_defaults.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace merovan {

struct ExternalDisplayConfig {
    ExternalDisplayMode mode = ExternalDisplayMode::automatic;  // read and written, acted on by nothing

    bool operator==(const ExternalDisplayConfig&) const = default;
};

struct LocationConfig {
    std::string name = "New York, NY";
    std::string zip_code;
    double latitude = 40.7128;   // degrees, north positive
    double longitude = -74.006;  // degrees, east positive
    double elevation_meters = 10.0;
    bool israel = false;  // Israel calendar of holidays and readings

    bool operator==(const LocationConfig&) const = default;
};

struct ZmanimConfig {
    std::int64_t alos_minutes_before_sunrise = 90;
    std::int64_t tefillin_minutes_before_sunrise = 52;
    std::int64_t tzeis_minutes_after_sunset = 30;
    std::int64_t motzaei_shabbat_minutes_after_sunset = 42;
    std::int64_t candle_lighting_minutes_before_sunset = 18;

    bool operator==(const ZmanimConfig&) const = default;
};

/// One automatic tefillah time: the anchor's time + offset, rounded to a multiple of the step.
struct ServiceRule {
    bool enabled = true;
    ServiceKind service = ServiceKind::mincha;
    ScheduleAnchor anchor = ScheduleAnchor::sunset;
    std::int64_t offset_minutes = -15;
    ScheduleRounding rounding = ScheduleRounding::nearest;
    std::uint32_t rounding_minutes = 5;  // 0 counts as 1, above 60 as 60
    std::vector<ScheduleDay> days;       // empty: every day

    bool operator==(const ServiceRule&) const = default;
};

struct ServicesConfig {
    std::vector<std::string> shacharis = {"06:30", "07:00", "07:45"};  // "HH:MM", 24-hour
    std::vector<std::string> mincha = {"17:00"};
    std::vector<std::string> maariv = {"17:50", "19:45", "21:30"};
    std::vector<ServiceRule> rules;

    bool operator==(const ServicesConfig&) const = default;
};

/// One class (shiur). Both keys are required in the file.
struct ClassItem {
    std::string time;      // "HH:MM", 24-hour
    std::string label_he;  // shown in either display language

    bool operator==(const ClassItem&) const = default;
};

struct ClassesConfig {
    std::vector<ClassItem> items = {
        {"06:15", "\xD7\x97\xD7\xA1\xD7\x99\xD7\x93\xD7\x95\xD7\xAA"},  // חסידות
        {"07:05", "\xD7\x97\xD7\xA1\xD7\x99\xD7\x93\xD7\x95\xD7\xAA"},  // חסידות
        // שיעור רמב"ם, with an ASCII quotation mark (not U+05F4)
        {"19:00", "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8\x20\xD7\xA8\xD7\x9E\xD7\x91\x22\xD7\x9D"},
        {"20:00", "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8"},  // שיעור
    };

    bool operator==(const ClassesConfig&) const = default;
};

struct FontConfig {
    FontPreset preset = FontPreset::noto_sans_hebrew;
    std::string custom_path;  // used by the custom preset only

    bool operator==(const FontConfig&) const = default;
};

struct UiConfig {
    DisplayLanguage language = DisplayLanguage::hebrew;
    ThemePreset theme = ThemePreset::heritage;
    FontConfig font;
    float scroll_speed_multiplier = 0.5F;  // self-scrolling areas move at 22 pt/s times this (clamped 0.1..3.0)

    bool operator==(const UiConfig&) const = default;
};

struct OverridesConfig {
    bool enabled = true;
    std::string dir = "content/days";  // one "YYYY-MM-DD.toml" per civil date

    bool operator==(const OverridesConfig&) const = default;
};

struct DatasetsConfig {
    bool hayom_yom_enabled = true;
    std::string hayom_yom_dir = "content/hayomyom";
    bool day_raw_enabled = false;
    std::string day_raw_dir = "content/day_raw_2026-2029";

    bool operator==(const DatasetsConfig&) const = default;
};

struct WeatherConfig {
    bool enabled = false;
    std::uint64_t refresh_minutes = 30;
    std::string user_agent = std::string(product::default_weather_user_agent());
    std::size_t max_periods = 14;  // the fetch clamps it to 2..40

    bool operator==(const WeatherConfig&) const = default;
};

struct BrandingConfig {
    std::optional<std::string> background_image;  // file path, web address or "data:" text
    float background_opacity = 0.86F;
    std::optional<std::string> logo_image;
    float logo_opacity = 0.35F;
    float logo_height = 22.0F;  // points
    LogoPosition logo_position = LogoPosition::center;

    bool operator==(const BrandingConfig&) const = default;
};

/// One payment account. The member defaults are the record default, which a key left out of an
/// account table takes; the five accounts of PaymentsConfig have defaults of their own.
struct PaymentAccountConfig {
    bool enabled = true;
    std::string account_label;
    std::string payment_url;
    std::string qr_image;                      // path of an official QR image file
    std::optional<std::string> qr_image_data;  // imported image as a "data:" URL

    bool operator==(const PaymentAccountConfig&) const = default;
};

struct PaymentsConfig {
    bool enabled = false;
    PaymentReplacePanel replace = PaymentReplacePanel::jewish_history;
    std::uint64_t rotation_seconds = 10;
    bool gateway_enabled = false;
    std::string gateway_base_url = std::string(product::service_origin);
    std::string board_id = "main";
    std::string campaign_id = "general";
    bool track_impressions = true;
    PaymentAccountConfig zelle = {true, std::string(product::default_zelle_label), "", "assets/payments/zelle.png", {}};
    PaymentAccountConfig cash_app = {true, "", "", "assets/payments/cash-app.png", {}};
    PaymentAccountConfig venmo = {false, "", "", "", {}};
    PaymentAccountConfig paypal = {false, "", "", "", {}};
    PaymentAccountConfig custom = {false, "", "", "", {}};

    bool operator==(const PaymentsConfig&) const = default;
};

struct RemoteManagementConfig {
    bool enabled = false;
    std::string service_url = std::string(product::service_origin);
    std::string display_name = "Main merovan";
    std::string board_id;
    std::string board_token;  // bearer credential: never logged
    std::uint64_t applied_revision = 0;
    std::uint64_t poll_seconds = 30;  // the client waits at least 15 s whatever this says
    std::uint8_t protocol_version = 1;

    bool operator==(const RemoteManagementConfig&) const = default;
};

struct AlertsConfig {
    bool sof_zman_ksh_enabled = true;
    std::uint64_t sof_zman_ksh_lead_seconds = 300;
    float sof_zman_ksh_flash_hz = 2.0F;  // flash changes per second (the flash uses at least 0.2)
    bool sof_zman_ksh_sound_enabled = true;
    std::uint64_t sof_zman_ksh_sound_seconds = 10;  // at most this many beeps per alert

    bool operator==(const AlertsConfig&) const = default;
};

/// The live-stream card. The default is the live_770 preset applied to the record.
struct ExperimentalConfig {
    bool web_embed_enabled = false;
    WebEmbedPreset web_embed_preset = WebEmbedPreset::live_770;
    std::string web_embed_url = std::string(product::live_770_player_page);
    WebEmbedKind web_embed_kind = WebEmbedKind::streamvu_direct_hls;
    bool web_embed_autoplay = true;
    bool web_embed_muted = true;
    WebEmbedReplacePanel web_embed_replace = WebEmbedReplacePanel::jewish_history;
    std::uint32_t native_inline_fps = 12;         // clamped 1..30 by the card
    std::uint32_t native_inline_max_width = 960;  // clamped 320..1920
    std::uint8_t native_inline_jpeg_quality = 6;  // ffmpeg scale, 2 best .. 31 worst
    std::size_t native_inline_queue = 2;          // frames in flight, clamped 1..8
    std::uint64_t native_inline_repaint_ms = 33;  // clamped 16..500

    bool operator==(const ExperimentalConfig&) const = default;
};

struct ContentConfig {
    std::string yom_chabad_he;
    std::string hayom_yom_he;
    std::string hayom_yom_en;
    std::string tehillim_he;  // kept and written, read by nothing on the board
    std::string shiurei_limud_he;
    std::string jewish_history_he;
    std::string daily_thought_he;
    std::string laws_and_customs_he;
    bool show_jewish_history_panel = true;
    bool show_daily_thought_panel = false;
    bool show_laws_and_customs_panel = false;
    std::vector<std::string> mispalelim_he;  // one names box per entry; the board shows the first two
    std::string bottom_status_he;            // owner's notes, parts separated by "•"

    bool operator==(const ContentConfig&) const = default;
};

struct AppConfig {
    std::uint64_t config_revision = 2;
    bool onboarding_completed = false;  // a file without the key reads true
    std::string window_title = "Merovan";
    bool fullscreen = true;
    bool sample_mode = false;
    ExternalDisplayConfig external_display;
    std::string ticker_text;
    std::optional<std::string> timezone;  // IANA name; absent: the computer's own zone
    LocationConfig location;
    ZmanimConfig zmanim;
    ServicesConfig services;
    ClassesConfig classes;
    UiConfig ui;
    OverridesConfig overrides;
    DatasetsConfig datasets;
    WeatherConfig weather;
    BrandingConfig branding;
    PaymentsConfig payments;
    RemoteManagementConfig remote_management;
    AlertsConfig alerts;
    ExperimentalConfig experimental;
    ContentConfig content;

    bool operator==(const AppConfig&) const = default;
};

}  // namespace merovan
