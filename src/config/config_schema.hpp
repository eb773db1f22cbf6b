/*
 * Maps the configuration structs to their stored form at compile time. An EnumSchema pairs
 * enumeration values with names, and a RecordSchema pairs keys with member pointers. Code driven
 * by them starts at RecordSchema<AppConfig>, goes from a member that is itself a record to that
 * record's schema, and ends at plain values or EnumSchema names. There is no run-time state. The
 * order of entries is part of the format: a record below the root may be written as a bare array,
 * whose values are matched by position.
 */
#pragma once
// The file form of every configuration record and enumeration: keys in declaration order, the
// members they fill, missing-key values, stored names and reading aliases. Readers and writers of
// every form (the TOML file, the remote service's JSON) are driven by these tables: none of them
// changes for a new key of a type they already read. A new key is written in three places, in the
// same order in each:
//
//   place                            holds
//   config/app_config.hpp            the member; its default is the built-in value
//   here                             its field(...) entry (a new enumeration: its values in
//                                    config/config_enums.hpp, their names in an EnumSchema here)
//   config.standard.toml             its line, with a comment above it, where the writer puts it;
//                                    tests/config/config_template_test.cpp fails until the line is
//                                    there with the built-in value (an absent optional text or an
//                                    empty list of records: commented out, as its header says)
//
// Not checked by any test: tests/support/config_generator.hpp gives every field a value so that the
// round-trip tests cover it (a field it leaves out stays at its default); a key with limits also
// needs its rule in config/config_validation.cpp, and a key the owner sets, its field on an Owner
// Center page (owner_center_view).

#include "config/app_config.hpp"
#include "config/schema.hpp"

#include <array>
#include <tuple>

namespace merovan {

// [SECTION] Enumerations

template <>
struct EnumSchema<ExternalDisplayMode> {
    // The array length is written by hand beside the rows. A row too many does not compile, but a
    // row too few need not be noticed, since std::array value-initializes what is left over, so
    // change the count together with the rows.
    static constexpr std::array<EnumName<ExternalDisplayMode>, 3> values{{
        {ExternalDisplayMode::automatic, "automatic"},
        {ExternalDisplayMode::device_only, "device_only"},
        {ExternalDisplayMode::system_mirror, "system_mirror"},
    }};
};

// The stored form is the full lower-case day name. An abbreviation such as "sun" matches no row,
// and an unknown name fails the whole reading instead of being skipped as an unknown key is.
template <>
struct EnumSchema<ScheduleDay> {
    static constexpr std::array<EnumName<ScheduleDay>, 7> values{{
        {ScheduleDay::sunday, "sunday"},
        {ScheduleDay::monday, "monday"},
        {ScheduleDay::tuesday, "tuesday"},
        {ScheduleDay::wednesday, "wednesday"},
        {ScheduleDay::thursday, "thursday"},
        {ScheduleDay::friday, "friday"},
        {ScheduleDay::saturday, "saturday"},
    }};
};

// Names for a rule's service key. The same three words are also keys of ServicesConfig, where they
// hold lists of fixed times; the two uses are independent, so a rename in one leaves the other as
// it was.
template <>
struct EnumSchema<ServiceKind> {
    static constexpr std::array<EnumName<ServiceKind>, 3> values{{
        {ServiceKind::shacharis, "shacharis"},
        {ServiceKind::mincha, "mincha"},
        {ServiceKind::maariv, "maariv"},
    }};
};

template <>
struct EnumSchema<ScheduleAnchor> {
    static constexpr std::array<EnumName<ScheduleAnchor>, 5> values{{
        {ScheduleAnchor::sunrise, "sunrise"},
        {ScheduleAnchor::chatzos, "chatzos"},
        {ScheduleAnchor::mincha_gedolah, "mincha_gedolah"},
        {ScheduleAnchor::sunset, "sunset"},
        {ScheduleAnchor::tzeis, "tzeis"},
    }};
};

// The value none also switches off a check: validation looks at rounding_minutes only for the
// other three, so none with 0 minutes passes while nearest with 0 is reported.
template <>
struct EnumSchema<ScheduleRounding> {
    static constexpr std::array<EnumName<ScheduleRounding>, 4> values{{
        {ScheduleRounding::none, "none"},
        {ScheduleRounding::nearest, "nearest"},
        {ScheduleRounding::up, "up"},
        {ScheduleRounding::down, "down"},
    }};
};

template <>
struct EnumSchema<DisplayLanguage> {
    static constexpr std::array<EnumName<DisplayLanguage>, 2> values{{
        {DisplayLanguage::hebrew, "hebrew"},
        {DisplayLanguage::english, "english"},
    }};
};

// A saved text holds these names, not the enumerators' numbers. Renaming a string therefore makes
// texts that use the old name fail to read, unless the old name stays in its row as an alias.
template <>
struct EnumSchema<ThemePreset> {
    static constexpr std::array<EnumName<ThemePreset>, 6> values{{
        {ThemePreset::heritage, "heritage"},
        {ThemePreset::classic_dark, "classic_dark"},
        {ThemePreset::steel_blue, "steel_blue"},
        {ThemePreset::forest, "forest"},
        {ThemePreset::high_contrast, "high_contrast"},
        {ThemePreset::paper_light, "paper_light"},
    }};
};

template <>
struct EnumSchema<FontPreset> {
    static constexpr std::array<EnumName<FontPreset>, 4> values{{
        {FontPreset::noto_sans_hebrew, "noto_sans_hebrew"},
        {FontPreset::david_libre, "david_libre"},
        {FontPreset::original_david, "original_david"},
        {FontPreset::custom, "custom"},
    }};
};

template <>
struct EnumSchema<LogoPosition> {
    static constexpr std::array<EnumName<LogoPosition>, 3> values{{
        {LogoPosition::left, "left"},
        {LogoPosition::center, "center"},
        {LogoPosition::right, "right"},
    }};
};

template <>
struct EnumSchema<WebEmbedPreset> {
    // The optional third string is an alias accepted when reading. Both "live_770" and "770" give
    // WebEmbedPreset::live_770, while "live_770" is the stored name.
    static constexpr std::array<EnumName<WebEmbedPreset>, 3> values{{
        {WebEmbedPreset::live_770, "live_770", "770"},
        {WebEmbedPreset::kotel, "kotel"},
        {WebEmbedPreset::custom, "custom"},
    }};
};

template <>
struct EnumSchema<WebEmbedKind> {
    // The aliases split the words differently from the stored names: "i_frame" reads as iframe and
    // "stream_vu_direct_hls" as streamvu_direct_hls. Removing one makes a text that uses it fail
    // as a whole.
    static constexpr std::array<EnumName<WebEmbedKind>, 2> values{{
        {WebEmbedKind::iframe, "iframe", "i_frame"},
        {WebEmbedKind::streamvu_direct_hls, "streamvu_direct_hls", "stream_vu_direct_hls"},
    }};
};

template <>
struct EnumSchema<WebEmbedReplacePanel> {
    static constexpr std::array<EnumName<WebEmbedReplacePanel>, 3> values{{
        {WebEmbedReplacePanel::jewish_history, "jewish_history"},
        {WebEmbedReplacePanel::hayom_yom_hebrew, "hayom_yom_hebrew"},
        {WebEmbedReplacePanel::hayom_yom_english, "hayom_yom_english"},
    }};
};

// The first three names equal those of WebEmbedReplacePanel, but the enumerations are separate
// types with separate tables. "tehillim" is a name for payments.replace and not for
// experimental.web_embed_replace.
template <>
struct EnumSchema<PaymentReplacePanel> {
    static constexpr std::array<EnumName<PaymentReplacePanel>, 6> values{{
        {PaymentReplacePanel::jewish_history, "jewish_history"},
        {PaymentReplacePanel::hayom_yom_hebrew, "hayom_yom_hebrew"},
        {PaymentReplacePanel::hayom_yom_english, "hayom_yom_english"},
        {PaymentReplacePanel::tehillim, "tehillim"},
        {PaymentReplacePanel::daily_study, "daily_study"},
        {PaymentReplacePanel::mispalelim, "mispalelim"},
    }};
};

// [SECTION] Records

template <>
struct RecordSchema<ExternalDisplayConfig> {
    // The text repeats the struct's name by hand, as in the records below. Nothing ties the two
    // together, so a renamed struct needs its string changed too.
    static constexpr std::string_view type_name = "ExternalDisplayConfig";
    static constexpr auto fields = std::make_tuple(field("mode", &ExternalDisplayConfig::mode));
};

template <>
struct RecordSchema<LocationConfig> {
    static constexpr std::string_view type_name = "LocationConfig";
    // Position matters for the array form. With 40.7 and -74.0 in third and fourth place, swapping
    // the latitude and longitude entries here would read latitude -74.0 and longitude 40.7; both
    // lie within validation's ranges, so nothing would report it.
    static constexpr auto fields = std::make_tuple(
        field("name", &LocationConfig::name), field("zip_code", &LocationConfig::zip_code),
        field("latitude", &LocationConfig::latitude), field("longitude", &LocationConfig::longitude),
        field("elevation_meters", &LocationConfig::elevation_meters), field("israel", &LocationConfig::israel));
};

template <>
struct RecordSchema<ZmanimConfig> {
    static constexpr std::string_view type_name = "ZmanimConfig";
    // These are minute counts whose direction is in the key's name and not in the sign: 72 minutes
    // before sunrise is stored as 72. Validation accepts 0 to 300, so a negative count is
    // reported.
    static constexpr auto fields = std::make_tuple(
        field("alos_minutes_before_sunrise", &ZmanimConfig::alos_minutes_before_sunrise),
        field("tefillin_minutes_before_sunrise", &ZmanimConfig::tefillin_minutes_before_sunrise),
        field("tzeis_minutes_after_sunset", &ZmanimConfig::tzeis_minutes_after_sunset),
        field("motzaei_shabbat_minutes_after_sunset", &ZmanimConfig::motzaei_shabbat_minutes_after_sunset),
        field("candle_lighting_minutes_before_sunset", &ZmanimConfig::candle_lighting_minutes_before_sunset));
};

template <>
struct RecordSchema<ServiceRule> {
    static constexpr std::string_view type_name = "ServiceRule";
    // In the array form a rule lists its values in this order, so a key inserted in the middle
    // would shift the meaning of those after it. The limits on the minutes are applied later, by
    // Validation::rules.
    static constexpr auto fields =
        std::make_tuple(field("enabled", &ServiceRule::enabled), field("service", &ServiceRule::service),
                        field("anchor", &ServiceRule::anchor), field("offset_minutes", &ServiceRule::offset_minutes),
                        field("rounding", &ServiceRule::rounding),
                        field("rounding_minutes", &ServiceRule::rounding_minutes), field("days", &ServiceRule::days));
};

template <>
struct RecordSchema<ServicesConfig> {
    static constexpr std::string_view type_name = "ServicesConfig";
    // The first three keys hold lists of HH:MM texts, and rules holds a list of ServiceRule
    // records. A text that writes all four as empty lists can be read, but validation then reports
    // it.
    static constexpr auto fields =
        std::make_tuple(field("shacharis", &ServicesConfig::shacharis), field("mincha", &ServicesConfig::mincha),
                        field("maariv", &ServicesConfig::maariv), field("rules", &ServicesConfig::rules));
};

template <>
struct RecordSchema<ClassItem> {
    static constexpr std::string_view type_name = "ClassItem";
    static constexpr auto fields =
        std::make_tuple(field("time", &ClassItem::time), field("label_he", &ClassItem::label_he));
    // Set for this record alone among the tables here. It marks time and label_he as keys an entry
    // has to give, where other records fall back to missing-key values.
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<ClassesConfig> {
    static constexpr std::string_view type_name = "ClassesConfig";
    // One key wraps the list, so the array form nests three deep: in classes = [[["07:30",
    // "text"]]] the brackets are the record, its items list and one entry with time and label_he.
    static constexpr auto fields = std::make_tuple(field("items", &ClassesConfig::items));
};

template <>
struct RecordSchema<FontConfig> {
    static constexpr std::string_view type_name = "FontConfig";
    static constexpr auto fields =
        std::make_tuple(field("preset", &FontConfig::preset), field("custom_path", &FontConfig::custom_path));
};

template <>
struct RecordSchema<UiConfig> {
    static constexpr std::string_view type_name = "UiConfig";
    // font is a nested record and takes one place in the array form: ["english", "forest",
    // ["custom", "a.ttf"], 1.5] fills language, theme, both font keys and scroll_speed_multiplier.
    static constexpr auto fields = std::make_tuple(
        field("language", &UiConfig::language), field("theme", &UiConfig::theme), field("font", &UiConfig::font),
        field("scroll_speed_multiplier", &UiConfig::scroll_speed_multiplier));
};

template <>
struct RecordSchema<OverridesConfig> {
    static constexpr std::string_view type_name = "OverridesConfig";
    static constexpr auto fields =
        std::make_tuple(field("enabled", &OverridesConfig::enabled), field("dir", &OverridesConfig::dir));
};

template <>
struct RecordSchema<DatasetsConfig> {
    static constexpr std::string_view type_name = "DatasetsConfig";
    // Two independent pairs of switch and directory. A blank day_raw_dir matters to validation
    // only with day_raw_enabled set, whatever hayom_yom_enabled says.
    static constexpr auto fields = std::make_tuple(field("hayom_yom_enabled", &DatasetsConfig::hayom_yom_enabled),
                                                   field("hayom_yom_dir", &DatasetsConfig::hayom_yom_dir),
                                                   field("day_raw_enabled", &DatasetsConfig::day_raw_enabled),
                                                   field("day_raw_dir", &DatasetsConfig::day_raw_dir));
};

template <>
struct RecordSchema<WeatherConfig> {
    static constexpr std::string_view type_name = "WeatherConfig";
    // max_periods is entered with usize_field while its neighbours use field; native_inline_queue
    // in ExperimentalConfig is the only other such key. Validation range-checks max_periods as a
    // std::size_t.
    static constexpr auto fields = std::make_tuple(
        field("enabled", &WeatherConfig::enabled), field("refresh_minutes", &WeatherConfig::refresh_minutes),
        field("user_agent", &WeatherConfig::user_agent), usize_field("max_periods", &WeatherConfig::max_periods));
};

template <>
struct RecordSchema<BrandingConfig> {
    static constexpr std::string_view type_name = "BrandingConfig";
    static constexpr auto fields = std::make_tuple(
        field("background_image", &BrandingConfig::background_image),
        field("background_opacity", &BrandingConfig::background_opacity),
        field("logo_image", &BrandingConfig::logo_image), field("logo_opacity", &BrandingConfig::logo_opacity),
        field("logo_height", &BrandingConfig::logo_height), field("logo_position", &BrandingConfig::logo_position));
};

template <>
struct RecordSchema<PaymentAccountConfig> {
    static constexpr std::string_view type_name = "PaymentAccountConfig";
    // qr_image_data may be absent as well as blank, and validation treats both as no imported
    // image. It then looks for a usable link, and falls back on qr_image only when there is none.
    static constexpr auto fields = std::make_tuple(
        field("enabled", &PaymentAccountConfig::enabled), field("account_label", &PaymentAccountConfig::account_label),
        field("payment_url", &PaymentAccountConfig::payment_url), field("qr_image", &PaymentAccountConfig::qr_image),
        field("qr_image_data", &PaymentAccountConfig::qr_image_data));
};

template <>
struct RecordSchema<PaymentsConfig> {
    static constexpr std::string_view type_name = "PaymentsConfig";
    // The five accounts share one record type, so a key added to PaymentAccountConfig appears in
    // all of them. board_id here is separate from remote_management.board_id despite the equal
    // key; only this one is checked as a gateway identifier.
    static constexpr auto fields = std::make_tuple(
        field("enabled", &PaymentsConfig::enabled), field("replace", &PaymentsConfig::replace),
        field("rotation_seconds", &PaymentsConfig::rotation_seconds),
        field("gateway_enabled", &PaymentsConfig::gateway_enabled),
        field("gateway_base_url", &PaymentsConfig::gateway_base_url), field("board_id", &PaymentsConfig::board_id),
        field("campaign_id", &PaymentsConfig::campaign_id),
        field("track_impressions", &PaymentsConfig::track_impressions), field("zelle", &PaymentsConfig::zelle),
        field("cash_app", &PaymentsConfig::cash_app), field("venmo", &PaymentsConfig::venmo),
        field("paypal", &PaymentsConfig::paypal), field("custom", &PaymentsConfig::custom));
};

template <>
struct RecordSchema<RemoteManagementConfig> {
    static constexpr std::string_view type_name = "RemoteManagementConfig";
    static constexpr auto fields = std::make_tuple(
        field("enabled", &RemoteManagementConfig::enabled), field("service_url", &RemoteManagementConfig::service_url),
        field("display_name", &RemoteManagementConfig::display_name),
        field("board_id", &RemoteManagementConfig::board_id),
        field("board_token", &RemoteManagementConfig::board_token),
        field("applied_revision", &RemoteManagementConfig::applied_revision),
        field("poll_seconds", &RemoteManagementConfig::poll_seconds),
        field("protocol_version", &RemoteManagementConfig::protocol_version));
};

template <>
struct RecordSchema<AlertsConfig> {
    static constexpr std::string_view type_name = "AlertsConfig";
    // Validation checks these values only when sof_zman_ksh_enabled is set. The sound has a switch
    // of its own, but its 120-second limit applies even with that switch off.
    static constexpr auto fields =
        std::make_tuple(field("sof_zman_ksh_enabled", &AlertsConfig::sof_zman_ksh_enabled),
                        field("sof_zman_ksh_lead_seconds", &AlertsConfig::sof_zman_ksh_lead_seconds),
                        field("sof_zman_ksh_flash_hz", &AlertsConfig::sof_zman_ksh_flash_hz),
                        field("sof_zman_ksh_sound_enabled", &AlertsConfig::sof_zman_ksh_sound_enabled),
                        field("sof_zman_ksh_sound_seconds", &AlertsConfig::sof_zman_ksh_sound_seconds));
};

template <>
struct RecordSchema<ExperimentalConfig> {
    static constexpr std::string_view type_name = "ExperimentalConfig";
    static constexpr auto fields =
        std::make_tuple(field("web_embed_enabled", &ExperimentalConfig::web_embed_enabled),
                        field("web_embed_preset", &ExperimentalConfig::web_embed_preset),
                        field("web_embed_url", &ExperimentalConfig::web_embed_url),
                        field("web_embed_kind", &ExperimentalConfig::web_embed_kind),
                        field("web_embed_autoplay", &ExperimentalConfig::web_embed_autoplay),
                        field("web_embed_muted", &ExperimentalConfig::web_embed_muted),
                        field("web_embed_replace", &ExperimentalConfig::web_embed_replace),
                        field("native_inline_fps", &ExperimentalConfig::native_inline_fps),
                        field("native_inline_max_width", &ExperimentalConfig::native_inline_max_width),
                        field("native_inline_jpeg_quality", &ExperimentalConfig::native_inline_jpeg_quality),
                        usize_field("native_inline_queue", &ExperimentalConfig::native_inline_queue),
                        field("native_inline_repaint_ms", &ExperimentalConfig::native_inline_repaint_ms));
};

template <>
struct RecordSchema<ContentConfig> {
    static constexpr std::string_view type_name = "ContentConfig";
    // The show_ switches are the ninth to eleventh keys, with two more texts after them. In the
    // array form a text moved across them lands where a switch is expected, and a value of the
    // wrong kind fails the whole reading.
    static constexpr auto fields = std::make_tuple(
        field("yom_chabad_he", &ContentConfig::yom_chabad_he), field("hayom_yom_he", &ContentConfig::hayom_yom_he),
        field("hayom_yom_en", &ContentConfig::hayom_yom_en), field("tehillim_he", &ContentConfig::tehillim_he),
        field("shiurei_limud_he", &ContentConfig::shiurei_limud_he),
        field("jewish_history_he", &ContentConfig::jewish_history_he),
        field("daily_thought_he", &ContentConfig::daily_thought_he),
        field("laws_and_customs_he", &ContentConfig::laws_and_customs_he),
        field("show_jewish_history_panel", &ContentConfig::show_jewish_history_panel),
        field("show_daily_thought_panel", &ContentConfig::show_daily_thought_panel),
        field("show_laws_and_customs_panel", &ContentConfig::show_laws_and_customs_panel),
        field("mispalelim_he", &ContentConfig::mispalelim_he),
        field("bottom_status_he", &ContentConfig::bottom_status_he));
};

template <>
struct RecordSchema<AppConfig> {
    static constexpr std::string_view type_name = "AppConfig";
    // This order is also the one in which root_keys_left_out lists what a text does not write. It
    // does not decide which of several faults is reported, because a table is read by ascending
    // key: with faults in both zmanim and alerts, the one in alerts is reported, though zmanim
    // stands earlier here.
    static constexpr auto fields = std::make_tuple(
        field("config_revision", &AppConfig::config_revision),
        field("onboarding_completed", &AppConfig::onboarding_completed),
        field("window_title", &AppConfig::window_title), field("fullscreen", &AppConfig::fullscreen),
        field("sample_mode", &AppConfig::sample_mode), field("external_display", &AppConfig::external_display),
        field("ticker_text", &AppConfig::ticker_text), field("timezone", &AppConfig::timezone),
        field("location", &AppConfig::location), field("zmanim", &AppConfig::zmanim),
        field("services", &AppConfig::services), field("classes", &AppConfig::classes), field("ui", &AppConfig::ui),
        field("overrides", &AppConfig::overrides), field("datasets", &AppConfig::datasets),
        field("weather", &AppConfig::weather), field("branding", &AppConfig::branding),
        field("payments", &AppConfig::payments), field("remote_management", &AppConfig::remote_management),
        field("alerts", &AppConfig::alerts), field("experimental", &AppConfig::experimental),
        field("content", &AppConfig::content));

    /// A file that exists but leaves out `onboarding_completed` counts as set up.
    static AppConfig missing_key_values() {
        // Starts from the member defaults, so the other missing keys keep their built-in values.
        // An explicit onboarding_completed = false in the text still wins, because this value
        // serves only for a key left out.
        AppConfig config;
        config.onboarding_completed = true;
        return config;
    }
};

}  // namespace merovan
